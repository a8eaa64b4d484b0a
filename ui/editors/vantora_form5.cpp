/*
 * Runs the soils database window over the global Mod, in one of two modes. While an opened file is
 * inspected, the tree shows TerreniFileAperto and the soil commands are off; otherwise it shows
 * the current database, TerreniDatabase, which can be edited. Tree presses go through PremiAlbero,
 * which loads the chosen soil into the panel, and Applica writes the panel back and renames the
 * node. Command2Click turns the inspected file into the current database. Button states, the
 * panel's ispezione flag and the tree have to change together whenever the mode does.
 */
#include "ui/editors/vantora_form5.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/folders.h"
#include "app/startup.h"
#include "soils/soil_editing.h"
#include "soils/soils_database.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/testo_intero.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {

using widgets::MostraTestiInteri;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
bool Inglese() { return Mod.LinguaInglese != 0; }
// Database trees carry no soil colour: white nodes.
constexpr Long kBianco = 0xFFFFFF;

// Recognises the root by its caption, in either language. The two texts must stay equal to those
// AlberoDatabase passes to Riempi, otherwise root presses would be handled as soil presses. A null
// node gives false.
bool Radice(const QTreeWidgetItem* nodo) {
    return nodo && (nodo->text(0) == "DATABASE TERRENI" || nodo->text(0) == "SOILS DATABASE");
}

}  // namespace

VantoraForm5::VantoraForm5(QWidget* genitore) : QDialog(genitore) {
    setObjectName("Vantora_Form5");
    // Fixed single border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Inglese() ? "Soils database" : "Database terreni");

    auto* principale = new QVBoxLayout(this);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    principale->setSizeConstraint(QLayout::SetFixedSize);
    auto* barra = new QHBoxLayout;
    const QStyle* st = style();
    // The position in these arrays is the command number that Command3Click switches on, so icons,
    // tooltips and cases must keep the same order.
    const QStyle::StandardPixmap icone3[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                             QStyle::SP_DialogSaveButton, QStyle::SP_DialogCloseButton,
                                             QStyle::SP_FileDialogContentsView};
    const char* suggerimenti3[] = {"Nuovo database", "Apri database", "Salva database", "", "Carica prototipo"};
    for (int i = 0; i < 5; ++i) {
        command3_[i] = new QToolButton(this);
        command3_[i]->setObjectName(QString("Command3_%1").arg(i));
        command3_[i]->setIcon(st->standardIcon(icone3[i]));
        command3_[i]->setToolTip(suggerimenti3[i]);
        connect(command3_[i], &QToolButton::clicked, this, [this, i] { Command3Click(i); });
        // The exit button is created with the others but placed later, after the stretch, so that
        // it sits at the far right.
        if (i != 3) barra->addWidget(command3_[i]);
    }
    command3_[3]->setText(Inglese() ? "Exit" : "Esci");
    command3_[3]->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (Inglese()) {
        command3_[0]->setToolTip("New database");
        command3_[4]->setToolTip("Load prototype");
    }
    barra->addSpacing(12);
    const QStyle::StandardPixmap icone4[] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_FileLinkIcon,
                                             QStyle::SP_TrashIcon};
    const char* suggerimenti4[] = {"Nuovo terreno", "Copia terreno", "Cancella terreno"};
    for (int i = 0; i < 3; ++i) {
        command4_[i] = new QToolButton(this);
        command4_[i]->setObjectName(QString("Command4_%1").arg(i));
        command4_[i]->setIcon(st->standardIcon(icone4[i]));
        command4_[i]->setToolTip(suggerimenti4[i]);
        connect(command4_[i], &QToolButton::clicked, this, [this, i] { Command4Click(i); });
        barra->addWidget(command4_[i]);
    }
    barra->addStretch(1);
    barra->addWidget(command3_[3]);
    principale->addLayout(barra);

    auto* corpo = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    albero_ = new widgets::AlberoTerreni(widgets::kAlberoArchivio, this);
    albero_->setMinimumSize(300, 380);
    albero_->Premuto = [this](int pulsanti, int, Single x, Single y) {
        // The buttons arrive as a bit mask: 1 is left, 2 is right. Only right without left counts
        // as a right press, so 2 gives 2, while 1 and 3 give 1.
        PremiAlbero((pulsanti & 2) && !(pulsanti & 1) ? 2 : 1, QPointF(x, y));
    };
    albero_->TastoPremuto = [this](int tasto) {
        // Enter acts as a left press on the current node; the point (-1, -1) tells PremiAlbero to
        // use that node instead of looking under the pointer.
        if (tasto == 13 && albero_->currentItem()) PremiAlbero(1, QPointF(-1, -1));
    };
    // The root is expanded again after any collapse, so the soils cannot be folded away.
    connect(albero_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem*) {
        if (QTreeWidgetItem* r = albero_->Radice()) r->setExpanded(true);
    });
    sinistra->addWidget(albero_);
    command2_ = new QPushButton(Inglese() ? "Add to current store" : "Aggiungi all'archivio corrente ", this);
    command2_->setObjectName("Command2");
    connect(command2_, &QPushButton::clicked, this, &VantoraForm5::Command2Click);
    sinistra->addWidget(command2_);
    corpo->addLayout(sinistra);
    pannello_ = new PannelloTerrenoQt(VariantePannello::Database, this);
    pannello_->setObjectName("Frame1");
    connect(pannello_, &PannelloTerrenoQt::Applica, this, &VantoraForm5::Applica);
    corpo->addWidget(pannello_);
    principale->addLayout(corpo);

    auto* barraStato = new QStatusBar(this);
    barraStato->setSizeGripEnabled(false);
    stato1_ = new QLabel("Anonimo", barraStato);
    stato2_ = new QLabel("Anonimo", barraStato);
    stato1_->setToolTip("Database caricato");
    stato2_->setToolTip("Database corrente");
    barraStato->addWidget(stato1_, 1);
    barraStato->addWidget(stato2_, 1);
    principale->addWidget(barraStato);

    menuInserisci_ = new QMenu(this);
    menuInserisci_->setObjectName("menu_inserisci");
    menuInserisci_->addAction("Inserisci nuovo terreno", this, &VantoraForm5::Inserisci);

    // Form.Load: names, enabling, tree.
    if (!Mod.TitoloDatabaseTerreni.empty()) stato1_->setText(Q(Mod.TitoloDatabaseTerreni));
    if (!Mod.NomeDatabaseTerreni.empty()) stato2_->setText(Q(Mod.NomeDatabaseTerreni));
    pannello_->Stato().ispezione = Mod.DatabaseApertoDiverso != 0;
    pannello_->SvuotaEDisabilita();
    // Without a current database, or with a file under inspection, there is nothing to save or
    // edit. The add button then stays on unless no file has been loaded either.
    if (Mod.NomeDatabaseTerreni == "Anonimo" || Mod.DatabaseApertoDiverso == 1) {
        command3_[2]->setEnabled(false);
        for (auto* c : command4_) c->setEnabled(false);
        if (stato1_->text() == "Anonimo") command2_->setEnabled(false);
    } else {
        command2_->setEnabled(false);
    }
    if (Mod.DatabaseApertoDiverso == 1) {
        AlberoDatabase(Mod.NumTerreniFileAperto, Mod.TerreniFileAperto);
    } else {
        if (Mod.NomeDatabaseTerreni != "Anonimo") AlberoDatabase(Mod.NumTerreniDatabase, Mod.TerreniDatabase);
        // 0 means no soil chosen; the copy and delete commands test for it.
        pannello_->Stato().terrenoSelezionato = 0;
    }
    MostraTestiInteri(this);
    // A window of commands: Escape closes it, Enter presses the button that
    // has the focus.
    widgets::UsaTastiera(this, nullptr);
}

Long VantoraForm5::TerrenoSelezionato() const { return pannello_->Stato().terrenoSelezionato; }

void VantoraForm5::MostraNomi() {
    stato1_->setText(Q(Mod.TitoloDatabaseTerreni));
    stato2_->setText(Q(Mod.NomeDatabaseTerreni));
}

// Soils are 1-based and each node carries its soil's position plus one: soil 3 gets index 4.
// PremiAlbero subtracts the one again, and lookups with NodoConIndice add it. A count of 0 leaves
// a root without soils; a negative count is treated likewise.
void VantoraForm5::AlberoDatabase(Long numero, const Vettore<Terreno>& terreni) {
    std::vector<widgets::NodoTerreno> figli;
    figli.reserve(static_cast<std::size_t>(numero > 0 ? numero : 0));
    for (Long p = 1; p <= numero; ++p) figli.push_back({Q(TestoNodoTerreno(terreni[p])), kBianco, p + 1});
    albero_->Riempi(Inglese() ? "SOILS DATABASE" : "DATABASE TERRENI", figli);
}

void VantoraForm5::Command3Click(int indice) {
    switch (indice) {
    case 0: NuovoDatabase(); break;
    case 1: ApriDatabase(); break;
    case 2: SalvaDatabase(); break;
    case 3: close(); break;
    case 4: CaricaPrototipo(); break;
    default: break;
    }
}

void VantoraForm5::Command4Click(int indice) {
    if (indice == 0) {
        Inserisci();
        // Deleting the last soil turns copy and delete off, so an insertion turns them back on.
        command4_[1]->setEnabled(true);
        command4_[2]->setEnabled(true);
    } else if (indice == 1) {
        CopiaTerreno();
    } else if (indice == 2) {
        const Long sel = TerrenoSelezionato();
        if (sel == 0) return;
        // The call returns the position to select next, or a value not above 0 when the root
        // should be chosen. The tree is rebuilt before the lookup so that node indices match the
        // array after the removal: a returned 2 selects the node with index 3.
        const Long prossimo = CancellaTerrenoDatabase(sel);
        AlberoDatabase(Mod.NumTerreniDatabase, Mod.TerreniDatabase);
        QTreeWidgetItem* nodo = prossimo > 0 ? albero_->NodoConIndice(prossimo + 1) : albero_->Radice();
        albero_->setCurrentItem(nodo);
        // setCurrentItem only moves the highlight; this simulated press loads the panel and
        // updates the selected position.
        PremiAlbero(1, QPointF(-1, -1));
        // The root counts as a node, so fewer than two means no soil is left.
        if (albero_->NumeroNodi() < 2) {
            command4_[1]->setEnabled(false);
            command4_[2]->setEnabled(false);
        }
    }
}

void VantoraForm5::ApriDatabase() {
    DialogoFile& d = dialogo_;
    d.CartellaIniziale = Mod.NomeDatabaseTerreni != "Anonimo" ? Mod.CartellaLavoro : CartellaDocumenti();
    d.Titolo = "Apri";
    d.ImpostaTipoFile("File dati", "trn", false);
    d.NomeFile = "*.trn";
    if (!d.MostraApri()) return;
    const std::string percorso = d.NomeFile;
    // Confirming the untouched pattern counts as a cancel, which is recorded in
    // Mod.AnnullaOperazione.
    if (percorso == "*.trn") {
        Mod.AnnullaOperazione = -1;
        return;
    }
    if (!NomeFileTerreniAccettato(percorso)) return;
    ApriDB(percorso);
}

// Inspection disables saving and the soil commands and enables the add button. Passing false
// restores saving but leaves the soil commands as they were.
void VantoraForm5::StatoPulsantiFile(bool ispezione) {
    command3_[2]->setEnabled(!ispezione);
    if (ispezione)
        for (auto* c : command4_) c->setEnabled(false);
    command2_->setEnabled(ispezione);
}

// Call after the file has been read, since it copies the inspection state from Mod into the panel
// before emptying it.
void VantoraForm5::PannelloBloccato() {
    pannello_->Stato().ispezione = Mod.DatabaseApertoDiverso != 0;
    pannello_->SvuotaEDisabilita();
    pannello_->DisegnaRetino(1);
}

void VantoraForm5::ApriDB(const std::string& percorso) {
    // A failed read showed its message and changed nothing.
    if (!ApriDatabaseTerreni(percorso)) return;
    // From here on Mod describes the opened file, so the buttons, the panel, the title and the
    // tree are refreshed from it. stato2_ is left alone because the current database has not
    // changed.
    StatoPulsantiFile(Mod.DatabaseApertoDiverso == 1);
    PannelloBloccato();
    stato1_->setText(Q(Mod.TitoloDatabaseTerreni));
    AlberoDatabase(Mod.NumTerreniFileAperto, Mod.TerreniFileAperto);
}

void VantoraForm5::CaricaPrototipo() {
    // On false the window keeps what it was showing; otherwise the prototype is presented just
    // like an opened file.
    if (!CaricaPrototipoTerreni()) return;
    StatoPulsantiFile(Mod.DatabaseApertoDiverso == 1);
    PannelloBloccato();
    stato1_->setText(Q(Mod.TitoloDatabaseTerreni));
    AlberoDatabase(Mod.NumTerreniFileAperto, Mod.TerreniFileAperto);
}

void VantoraForm5::SalvaDatabase() {
    DialogoFile& d = dialogo_;
    d.Titolo = "Salva";
    d.ImpostaTipoFile("File dati", "trn", true);
    d.CartellaIniziale = Mod.CartellaLavoro;
    d.NomeFile = NomeFileProposto();
    if (!d.MostraSalva()) return;
    const std::string percorso = d.NomeFile;
    if (percorso == "*.trn") {
        Mod.AnnullaOperazione = -1;
        return;
    }
    if (!SalvaDatabaseTerreni(percorso)) return;  // the writer showed its message
    // Both names are refreshed only after a successful write.
    MostraNomi();
}

// Makes the inspected file the current database and opens it for editing. The tree keeps its
// nodes; from now on PremiAlbero reads their indices against TerreniDatabase. The root is selected
// at the end, so no soil is chosen until the next press.
void VantoraForm5::Command2Click() {
    RendiCorrenteFileAperto();
    command3_[2]->setEnabled(true);
    for (auto* c : command4_) c->setEnabled(true);
    command2_->setEnabled(false);
    pannello_->Stato().ispezione = false;
    pannello_->SvuotaEDisabilita();
    pannello_->DisegnaRetino(1);
    stato2_->setText(Q(Mod.NomeDatabaseTerreni));
    pannello_->Stato().terrenoSelezionato = 0;
    albero_->SelezionaRadice();
}

// Handles mouse presses, Enter and the choices made by code. A real point selects the node under
// it, while (-1, -1) takes the current node. A press on empty space clears the tooltip and leaves
// the panel and the selected position unchanged.
void VantoraForm5::PremiAlbero(int pulsante, QPointF punto) {
    QTreeWidgetItem* nodo = nullptr;
    if (punto.x() == -1 && punto.y() == -1) {
        nodo = albero_->currentItem();
    } else {
        nodo = albero_->itemAt(punto.toPoint());
        if (nodo) albero_->setCurrentItem(nodo);
    }
    menuAperto_ = false;
    if (!nodo) {
        albero_->setToolTip(QString());
        return;
    }
    PannelloTerreno& stato = pannello_->Stato();
    // Read again at each press, because opening a file or adding it to the store changes the mode
    // while the window is up.
    stato.ispezione = Mod.DatabaseApertoDiverso == 1;
    const bool radice = Radice(nodo);
    if (stato.ispezione) {
        if (radice) {
            albero_->setToolTip(QString());
            pannello_->Svuota();
            pannello_->DisegnaRetino(1);
        } else {
            const Long k = widgets::AlberoTerreni::IndiceNodo(nodo) - 1;
            // During inspection the soil is only displayed; terrenoSelezionato is not set here,
            // unlike in the editing branch below.
            if (k >= 1 && k <= Mod.NumTerreniFileAperto) pannello_->MostraTerreno(Mod.TerreniFileAperto[k]);
        }
        return;
    }
    if (radice) {
        albero_->setToolTip(albero_->NumeroNodi() > 1 ? "Tasto destro per opzioni" : "");
        pannello_->SvuotaEDisabilita();
        pannello_->DisegnaRetino(1);
        stato.terrenoSelezionato = 0;
    } else {
        albero_->setToolTip(QString());
        const Long k = widgets::AlberoTerreni::IndiceNodo(nodo) - 1;
        // An index outside the database ends the press before the selection or the panel is
        // touched.
        if (k < 1 || k > Mod.NumTerreniDatabase) return;
        stato.terrenoSelezionato = k;
        pannello_->MostraTerreno(Mod.TerreniDatabase[k]);
    }
    // The insert menu belongs to the root and needs a current database. menuAperto_ is set even
    // when mostraMenu_ suppresses the popup, so it records that the menu was due.
    if (pulsante == 2 && radice) {
        if (Mod.NomeDatabaseTerreni != "Anonimo") {
            menuAperto_ = true;
            if (mostraMenu_) menuInserisci_->popup(QCursor::pos());
        }
        albero_->setToolTip(QString());
    }
}

// Shows a soil that already exists at posizione in TerreniDatabase: appends its node, makes it the
// selected one and loads the panel. Focus and text selection come last, so that typing at once
// replaces the name in Text4.
void VantoraForm5::NodoNuovo(const QString& testo, Long posizione) {
    QTreeWidgetItem* nodo = albero_->AggiungiFiglio({testo, kBianco, posizione + 1});
    if (nodo) albero_->setCurrentItem(nodo);
    pannello_->Stato().terrenoSelezionato = posizione;
    pannello_->Stato().ispezione = false;
    pannello_->MostraTerreno(Mod.TerreniDatabase[posizione]);
    pannello_->Text4()->setFocus(Qt::OtherFocusReason);
    pannello_->Text4()->selectAll();
}

void VantoraForm5::Inserisci() {
    const Long posizione = NuovoTerrenoDatabase();
    // 0 means no soil was added, so the tree and the panel stay as they are.
    if (posizione == 0) return;
    NodoNuovo(Q(TestoNodoNuovoTerreno(Mod.TerreniDatabase[posizione].Codice)), posizione);
}

void VantoraForm5::CopiaTerreno() {
    const Long sel = TerrenoSelezionato();
    if (sel == 0) return;
    // A copy by value: it stays valid for the node text below however the next call changes the
    // array.
    const Terreno sorgente = Mod.TerreniDatabase[sel];
    const Long posizione = CopiaTerrenoDatabase(sel);
    if (posizione == 0) return;
    NodoNuovo(Q(TestoNodoCopia(Mod.TerreniDatabase[posizione].Codice, sorgente)), posizione);
}

void VantoraForm5::NuovoDatabase() {
    command2_->setEnabled(false);
    command3_[2]->setEnabled(false);
    for (auto* c : command4_) c->setEnabled(true);
    // The qualifier is required: an unqualified call would find this member function and recurse.
    const Long posizione = vantora::NuovoDatabase();
    MostraNomi();
    // Filling with a count of 0 empties the tree down to its root; the first soil, if one was
    // created, is then appended by NodoNuovo. Filling with the real count would show that soil
    // twice.
    AlberoDatabase(0, Mod.TerreniDatabase);
    if (posizione > 0) NodoNuovo(Q(TestoNodoNuovoTerreno(Mod.TerreniDatabase[posizione].Codice)), posizione);
}

// Writes the panel's values to the selected database soil. The name is taken from Text4 only at
// this moment, so it must be stored in the state before the call. The panel is refreshed whether
// or not the values were accepted, but the node is renamed only when they were written.
void VantoraForm5::Applica() {
    PannelloTerreno& p = pannello_->Stato();
    p.nome = pannello_->Text4()->text().toStdString();
    const EsitoApplica esito = ApplicaTerrenoDatabase(p);
    pannello_->Aggiorna();
    if (!esito.scritto) return;
    // Selected soil 2 has its node at index 3.
    if (QTreeWidgetItem* nodo = albero_->NodoConIndice(p.terrenoSelezionato + 1)) nodo->setText(0, Q(esito.testoNodo));
}

}  // namespace vantora::ui
