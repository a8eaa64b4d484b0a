/*
 * Shows the soil windows one after another, drives them by calling their handlers directly and
 * hands each state to the caller's save function. The stratigraphy editor's soil parts run inside
 * a small host window that fills the trees from the shared tables in Mod and answers the editor's
 * questions. The language, the message interface and the database name are changed for a picture
 * and then put back. A soil database loaded on the way stays in Mod for the windows that follow.
 */
#include "ui/screenshots/schermate_terreni.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <vector>

#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "soils/soil_panel.h"
#include "soils/trn_file.h"
#include "ui/editors/ospite_stratigrafie.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/editors/vantora_form4.h"
#include "ui/editors/vantora_form5.h"
#include "ui/widgets/attendi.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/messaggi_qt.h"

namespace vantora::ui {

using widgets::Attendi;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The soil parts of the stratigraphy editor in a plain window laid out as
// the editor lays them out: the trees and the description on the left, the
// soil panel and the groundwater on the right.
class EditorTerreniDimostrativo : public QWidget, public OspiteStratigrafie {
public:
    EditorTerreniDimostrativo() {
        const bool en = Mod.LinguaInglese != 0;
        setWindowTitle(en ? "Soil stratigraphy" : "Stratigrafia terreno");
        auto* riga = new QHBoxLayout(this);
        auto* sinistra = new QVBoxLayout;
        archivio = new widgets::AlberoTerreni(widgets::kAlberoArchivio, this);
        database = new widgets::AlberoTerreni(widgets::kAlberoDatabase, this);
        lista = new QListWidget(this);
        archivio->setMinimumSize(360, 160);
        database->setMinimumSize(360, 200);
        lista->setMinimumHeight(200);
        // Keeps the pressed point and the item under it, which NodoArchivio and
        // PuntoPremutoArchivio later give to the editor. A press on an empty area leaves the node
        // null.
        archivio->Premuto = [this](int, int, Single x, Single y) {
            punto = QPointF(x, y);
            nodo = archivio->itemAt(punto.toPoint());
        };
        sinistra->addWidget(database);
        sinistra->addWidget(lista);
        sinistra->addWidget(archivio);
        riga->addLayout(sinistra);
        // Built after both trees and the list: the editor reaches them through this host's
        // overrides, and those pointers hold no valid value before they are assigned.
        editor = new TerreniEditor(*this, this);
        auto* destra = new QVBoxLayout;
        editor->Pannello()->setFixedSize(291, 600);  // the frame of the editor window
        destra->addWidget(editor->Pannello());
        destra->addWidget(editor->Falda());
        destra->addStretch(1);
        riga->addLayout(destra);
    }
    bool StratigrafiaScelta() const override { return Mod.NumStratigrafie > 0; }
    // This override and the empty ones below do nothing, because the window has no column drawing,
    // status panel, stratigraphy list or archive commands to update.
    void DisegnaStratigrafia() override {}
    void AlberoArchivi() override {
        // The current stratigraphy is read without a check, so call this only when
        // Mod.NumStratigrafie is above 0, as SchermataEditor does.
        const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
        std::vector<widgets::NodoTerreno> figli;
        for (Long k = 1; k <= s.NumTerreni; ++k) {
            // The colour table can be smaller than the archive. A soil outside it takes its own
            // number as colour index: with 2 rows, soil 4 of stratigraphy 3 gets index 4.
            const Long indice = (s.Id <= ColoreTerreniArchivio.righe() && k <= ColoreTerreniArchivio.colonne())
                                    ? ColoreTerreniArchivio(s.Id, k)
                                    : k;
            // Nodes carry the soil number plus one, so soil 1 has index 2. ScegliNodoArchivio
            // takes the one off again.
            figli.push_back({Q(TestoNodoTerreno(Mod.TerreniArchivio(s.Id, k), Mod.OrigineTerreniArchivio(s.Id, k))),
                             ColoreTavolozza(indice), k + 1});
        }
        archivio->Riempi(Mod.LinguaInglese != 0 ? "SOILS ARCHIVE" : "ARCHIVIO TERRENI", figli);
    }
    void ScegliNodoArchivio() override {
        nodo = archivio->currentItem();
        // Index 2 shows soil 1 of the archive; an index of 0 or less stands for no soil and
        // empties the panel.
        const Long indice = widgets::AlberoTerreni::IndiceNodo(nodo);
        if (indice > 0)
            editor->MostraTerrenoArchivio(indice - 1);
        else
            editor->SvuotaPannello();
    }
    bool Modificato() const override { return false; }
    void ImpostaModificato(bool) override {}
    void MostraPannelloStato(int, const std::string&) override {}
    void SvuotaElencoStratigrafie() override {}
    void AggiungiEScegliStratigrafia(const std::string&, Long) override {}
    void AbilitaEditorDopoApertura() override {}
    void AbilitaComandiArchivio() override {}
    widgets::AlberoTerreni* AlberoArchivio() override { return archivio; }
    widgets::AlberoTerreni* AlberoDatabase() override { return database; }
    QListWidget* DescrizioneDatabase() override { return lista; }
    void RiempiAlberoDatabase(bool conOrigini) override {
        std::vector<widgets::NodoTerreno> figli;
        // Searching backwards from position 0 can match only at the start, so this tests whether
        // the database name begins with "==> ".
        const bool origini = conOrigini || Mod.NomeDatabaseTerreni.rfind("==> ", 0) == 0;
        for (Long k = 1; k <= Mod.NumTerreniDatabase; ++k) {
            const Terreno& t = Mod.TerreniDatabase[k];
            // The table of origins may be shorter than the database; soils past its end are listed
            // without an origin.
            const bool haOrigine = origini && k <= OrigineTerreniDatabase.limite();
            figli.push_back({Q(haOrigine ? TestoNodoTerreno(t, OrigineTerreniDatabase[k]) : TestoNodoTerreno(t)),
                             0xFFFFFF, k + 1});
        }
        database->Riempi(Mod.LinguaInglese != 0 ? "SOILS DATABASE" : "DATABASE TERRENI", figli);
    }
    QTreeWidgetItem* NodoArchivio() const override { return nodo; }
    QPointF PuntoPremutoArchivio() const override { return punto; }

    widgets::AlberoTerreni* archivio;
    widgets::AlberoTerreni* database;
    QListWidget* lista;
    TerreniEditor* editor;
    // Null until a press in the archive tree or a call to ScegliNodoArchivio sets it.
    QTreeWidgetItem* nodo = nullptr;
    QPointF punto{-1, -1};
};

// Fills the soil database from the prototype in the current language. The file is read into a
// local first, so a failed read leaves Mod as it was.
void CaricaPrototipoSeManca() {
    // A database already loaded is kept, whatever its language: soils loaded for the Italian
    // picture also serve the English one.
    if (Mod.NumTerreniDatabase > 0) return;
    TerreniLetti letti;
    if (!LeggiFileTerreni(PercorsoPrototipo(Mod.LinguaInglese != 0), letti)) return;
    Mod.TerreniDatabase = std::move(letti.terreni);
    Mod.NumTerreniDatabase = letti.numero;
    Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = Mod.LinguaInglese != 0 ? "prototype.trn" : "prototipo.trn";
}

void SchermataEditor(const std::function<void(QWidget*, const QString&)>& salva, bool inglese) {
    const Integer lingua = Mod.LinguaInglese;
    // Set before the prototype is chosen and the window built, since both read the language. The
    // inner block destroys the window before the old value returns.
    Mod.LinguaInglese = inglese ? 1 : 0;
    CaricaPrototipoSeManca();
    {
        EditorTerreniDimostrativo w;
        w.show();
        w.RiempiAlberoDatabase(false);
        if (Mod.NumStratigrafie > 0) {
            // Shows the stratigraphy at index 0, whichever one the job had current; the index
            // isn't put back afterwards.
            Mod.StratigrafiaCorrente = 0;
            w.AlberoArchivi();
            w.editor->AllineaFalda();
            // Index 2 is the first soil of the archive. Selecting the node isn't enough:
            // ScegliNodoArchivio must follow to fill the panel.
            if (w.archivio->NodoConIndice(2)) {
                w.archivio->setCurrentItem(w.archivio->NodoConIndice(2));
                w.ScegliNodoArchivio();
            }
        }
        // Index 3 is the second soil of the database. The handler is called directly, with a point
        // outside the tree because there is no real press.
        if (QTreeWidgetItem* n = w.database->NodoConIndice(3)) {
            w.database->setCurrentItem(n);
            w.editor->PremiAlberoDatabase(QPointF(-1, -1));
        }
        Attendi(300);
        salva(&w, inglese ? QStringLiteral("terreni-editor-en") : QStringLiteral("terreni-editor-it"));
    }
    Mod.LinguaInglese = lingua;
}

}  // namespace

void SchermateTerreni(const std::function<void(QWidget*, const QString&)>& salva) {
#ifdef VANTORA_CARTELLA_BIN
    // The program folder changes only if the Italian prototype isn't found from the present one,
    // and it stays changed for all the pictures below.
    if (!std::filesystem::exists(PercorsoPrototipo(false))) ImpostaCartellaProgramma(VANTORA_CARTELLA_BIN);
#endif
    SchermataEditor(salva, false);
    SchermataEditor(salva, true);

    {
        VantoraForm5 w;
        w.show();
        w.Command3Click(4);  // the installed prototype
        if (QTreeWidgetItem* n = w.TreeView1()->NodoConIndice(2)) {
            w.TreeView1()->setCurrentItem(n);
            w.PremiAlbero(1, QPointF(-1, -1));
        }
        Attendi(300);
        salva(&w, QStringLiteral("terreni-database"));
        w.Command2Click();  // made current: the panel editable
        if (QTreeWidgetItem* n = w.TreeView1()->NodoConIndice(4)) {
            w.TreeView1()->setCurrentItem(n);
            w.PremiAlbero(1, QPointF(-1, -1));
        }
        Attendi(300);
        salva(&w, QStringLiteral("terreni-database-corrente"));

        // "abc" typed into the friction angle of a sand and the box left:
        // refused with its message, the box showing its value again.
        if (QTreeWidgetItem* n = w.TreeView1()->NodoConIndice(7)) {
            w.TreeView1()->setCurrentItem(n);
            w.PremiAlbero(1, QPointF(-1, -1));
        }
        // The refusal is collected here instead of going to the interface in use, so that its box
        // can be built and saved further down.
        RegistroMessaggi registro;
        InterfacciaMessaggi& prima = Messaggi();
        ImpostaMessaggi(&registro);
        widgets::CasellaNumerica* phi = w.Pannello()->Text3(kCasellaPhi);
        phi->setFocus();
        phi->setText(QStringLiteral("abc"));
        Attendi(200);
        salva(&w, QStringLiteral("terreni-phi-abc-digitato"));
        // Setting the text doesn't count as leaving the box, so the signal is emitted by hand. The
        // picture of the typed text has to come before it, while "abc" is still there.
        emit phi->Lasciata();
        // The previous interface returns before the block ends, because the register is a local
        // and must not stay installed once destroyed.
        ImpostaMessaggi(&prima);
        // The last message collected is the one pictured; with none, that picture is skipped and
        // the window is still saved.
        if (!registro.messaggi.empty()) {
            std::unique_ptr<QMessageBox> box = widgets::MessaggiQt::CreaFinestra(registro.messaggi.back(), &w);
            box->show();
            Attendi(200);
            salva(box.get(), QStringLiteral("terreni-phi-abc-rifiutato-messaggio"));
            box->hide();
        }
        Attendi(200);
        salva(&w, QStringLiteral("terreni-phi-abc-rifiutato"));
    }
    {
        // Saved because the name is replaced for the splash and the caller's database must keep
        // its own.
        const std::string nome = Mod.NomeDatabaseTerreni;
        Mod.NomeDatabaseTerreni = "Anonimo";  // keeps the splash open for the picture
        VantoraForm4 w;
        w.show();
        Attendi(200);
        salva(&w, QStringLiteral("splash"));
        w.Image1MouseDown(Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        Attendi(100);
        salva(&w, QStringLiteral("splash-etichetta"));
        Mod.NomeDatabaseTerreni = nome;
    }
}

}  // namespace vantora::ui
