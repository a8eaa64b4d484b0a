#include "ui/screenshots/schermate_stratigrafie.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "core/model.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "exchange/soils_merge.h"
#include "soils/stratigraphy_editor.h"
#include "ui/editors/frm_strat.h"
#include "ui/widgets/attendi.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/riquadro_retino.h"

namespace vantora::ui {

using widgets::Attendi;

void SchermateStratigrafie(const std::function<void(QWidget*, const QString&)>& salva) {
    const Modello modello = Mod;
    const auto origini = OrigineTerreniDatabase;
    const auto colori = ColoreTerreniArchivio;
    RegistroMessaggi registro;
    registro.risposta = Risposta::Si;
    ImpostaMessaggi(&registro);
    Mod.ModoInterazione = 1;

    for (int inglese : {0, 1}) {
        Mod = modello;
        Mod.ModoInterazione = 1;
        Mod.LinguaInglese = static_cast<Integer>(inglese);
        FrmStrat w;
        w.Form_Load();
        w.show();
        Attendi(300);
        const QString lingua = inglese ? QStringLiteral("en") : QStringLiteral("it");
        salva(&w, QStringLiteral("strat-lavoro-") + lingua);
        if (inglese) continue;

        // A layer selected, then a soil of the archive.
        const GeometriaColonna& g = w.Geometria();
        if (g.tetto.size() > 2) w.Picture1_MouseDown(1, 0, 60, static_cast<Single>((g.tetto[2] + g.letto[2]) / 2));
        if (auto* r = w.TreeView1()->Radice(); r && r->childCount() > 0) {
            w.TreeView1()->setCurrentItem(r->child(0));
            w.TreeView1_MouseDown(1, 0, -1, -1);
        }
        Attendi(200);
        salva(&w, QStringLiteral("strat-strato-scelto"));

        // The two menus.
        w.ApriMenu = [&](QMenu* m, QPoint p) {
            m->popup(p);
            Attendi(200);
            salva(m, m == w.MenuDisegno() ? QStringLiteral("strat-menu-strato") : QStringLiteral("strat-menu-purga"));
            salva(&w, m == w.MenuDisegno() ? QStringLiteral("strat-menu-strato-finestra")
                                           : QStringLiteral("strat-menu-purga-finestra"));
            m->hide();
        };
        w.Picture1_MouseDown(2, 0, 60, 200);
        w.TreeView1()->SelezionaRadice();
        w.TreeView1_MouseDown(1, 0, -1, -1);
        w.TreeView1_MouseUp(2, 0, 20, 8);

        // Groundwater at 60 % of the column.
        if (Mod.NumStratigrafie > 0) {
            Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
            Single totale = 0;
            for (Long l = 1; l <= s.NumStrati; ++l) totale += Mod.Strati(s.Id, l).Spessore;
            s.QuotaFalda = 0.6f * totale;
            w.Combo1_Click();
            Attendi(200);
            salva(&w, QStringLiteral("strat-falda"));

            // Many thin layers.
            w.Label1()->setText(QStringLiteral("Strato n. 1"));
            for (int i = 0; i < 40; ++i) w.Inserisci_inf_Click();
            Attendi(200);
            salva(&w, QStringLiteral("strat-molti-strati"));
        }
        w.hide();
    }

    // The "Anonimo" start: no archive, no database; the prototype read from
    // the program folder (the picture driver lies two folders below it).
    const std::string programma = CartellaProgramma();
    if (!QFileInfo::exists(QString::fromStdString(programma) + QStringLiteral("/Data/prototipo.trn")))
        ImpostaCartellaProgramma(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin"))
                                     .absolutePath()
                                     .toStdString());
    Mod = modello;
    Mod.ModoInterazione = 0;
    Mod.LinguaInglese = 0;
    Mod.NomeArchivioStratigrafie = "Anonimo";
    Mod.NomeDatabaseTerreni = "Anonimo";
    Mod.NumStratigrafie = 0;
    Mod.Stratigrafie.ridimensiona(0);
    {
        FrmStrat w;
        w.Form_Load();
        w.show();
        Attendi(300);
        salva(&w, QStringLiteral("strat-anonimo"));
        w.hide();
    }

    ImpostaCartellaProgramma("");
    Mod = modello;
    OrigineTerreniDatabase = origini;
    ColoreTerreniArchivio = colori;
    EditorStrat() = StatoEditorStratigrafie{};
    ImpostaMessaggi(nullptr);
}

}  // namespace vantora::ui
