/*
 * Connects the soil panel, the groundwater controls and the two soil trees to the job in Mod,
 * reaching the rest of the editor window through ospite_. A press on the database tree picks a
 * soil and describes it; a drag from there dropped on the archive tree adds that soil to the job,
 * selects its new node and has the host fill the panel. Edits of soil or groundwater go through
 * functions that return a result, from which the handler updates its controls, the modified flag
 * and the column drawing. The archive commands save the stratigraphies to a file, or read one,
 * merge its soils and refill the editor's controls from it.
 */
#include "ui/editors/terreni_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QToolTip>
#include <QTreeWidget>

#include "app/startup.h"
#include "core/cartella_lavoro.h"
#include "core/numtext.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"
#include "present/editors/caselle_stratigrafia.h"
#include "present/settings/casella_lasciata.h"
#include "soils/soil_editing.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"

namespace vantora::ui {

using widgets::AlberoTerreni;
using widgets::CasellaNumerica;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

using widgets::AlberoTerreni;

// The soil a child node stands for: its node index - 1 (0 for the root).
Long TerrenoDelNodo(const QTreeWidgetItem* nodo) {
    // The root has node index 1 and the first soil 2, so node 3 stands for soil 2. A missing or
    // lower index also gives 0, which is no soil.
    const Long indice = AlberoTerreni::IndiceNodo(nodo);
    return indice > 0 ? indice - 1 : 0;
}

// A node is the root when its text is either caption of its tree.
bool Radice(const QTreeWidgetItem* nodo, bool database) {
    // A null node is not a root, so callers have to test for null themselves. Both languages are
    // compared whatever the current one is.
    if (!nodo) return false;
    const QString t = nodo->text(0);
    return database ? (t == "DATABASE TERRENI" || t == "SOILS DATABASE")
                    : (t == "ARCHIVIO TERRENI" || t == "SOILS ARCHIVE");
}

// The drop-highlighted node: the current node of the tree.
void Evidenzia(QTreeWidget* albero, QTreeWidgetItem* nodo) {
    // A null node leaves the current one in place: a drag over the empty part of the tree keeps
    // the last highlight.
    if (nodo) albero->setCurrentItem(nodo);
}


// Shows a message unless the step already showed one.
class ContaMessaggi : public InterfacciaMessaggi {
public:
    // Puts itself in front of the current message interface for as long as it lives, counting each
    // message and passing it on. The previous interface is kept by reference, so it must outlive
    // this object, and nested counters must end in reverse order.
    ContaMessaggi() : precedente_(Messaggi()) { ImpostaMessaggi(this); }
    ~ContaMessaggi() override { ImpostaMessaggi(&precedente_); }
    Risposta Mostra(const Messaggio& m) override {
        ++mostrati;
        return precedente_.Mostra(m);
    }
    int mostrati = 0;

private:
    InterfacciaMessaggi& precedente_;
};

// The dialogs can start with the pattern itself as file name. Getting it back unchanged, spaces
// aside, means that no file was chosen.
bool ModelloPattern(const std::string& percorso, const char* pattern) {
    return Rifila(percorso) == pattern;
}

}  // namespace

// Starts a drag only with the left button alone, on a node that is not the root, and once the
// pointer has left the press point. There is no minimum distance: a press at (10, 12) and a move
// to (10, 13) is enough, a move event at the same point is not.
bool AvviaTrascinamento(Qt::MouseButtons pulsanti, const QTreeWidgetItem* nodo, bool radice, QPointF premuto,
                        QPointF attuale) {
    if (pulsanti != Qt::LeftButton) return false;
    if (!nodo || radice) return false;
    return attuale.x() != premuto.x() || attuale.y() != premuto.y();
}

// Cuts the last four characters, meant for an extension with its dot: "Prova.str" has 9, so the
// first 5 stay and the result is "==> Prova". A name of four characters or fewer gives the bare
// prefix.
std::string NomeDatabaseDaArchivio(const std::string& archivio) {
    const std::size_t n = archivio.size();
    return "==> " + (n > 4 ? archivio.substr(0, n - 4) : std::string());
}

// The window is the Qt parent and so deletes this object. The handlers set here call ospite_ later
// on, so the host must still be there whenever a control or tree can raise an event. A tree or
// list the host does not have may be null; its part of the setup is then skipped.
TerreniEditor::TerreniEditor(OspiteStratigrafie& ospite, QWidget* finestra)
    : QObject(finestra),
      ospite_(ospite),
      vistaArchivio_(ospite.AlberoArchivio() ? ospite.AlberoArchivio()->viewport() : nullptr),
      database_(ospite.AlberoDatabase()),
      finestra_(finestra) {
    pannello_ = new PannelloTerrenoQt(VariantePannello::Editor, finestra);
    connect(pannello_, &PannelloTerrenoQt::Applica, this, &TerreniEditor::ApplicaTerreno);

    // Groundwater: Check3, Label2 "Quota falda (cm)" and the level box Text2.
    falda_ = new QWidget(finestra);
    auto* riga = new QHBoxLayout(falda_);
    riga->setContentsMargins(0, 0, 0, 0);
    check3_ = new QCheckBox(falda_);
    check3_->setObjectName("Check3");
    label2_ = new QLabel(Mod.LinguaInglese != 0 ? "Groundwater level (cm)" : "Quota falda (cm)", falda_);
    label2_->setObjectName("Label2");
    text2_ = new CasellaNumerica(falda_);
    text2_->setObjectName("Text2");
    text2_->setAlignment(Qt::AlignRight);
    // Enter and leaving the box both end in ConfermaFalda, so one edit can arrive there twice.
    text2_->ImpostaInvio(CasellaNumerica::Invio::Conferma);
    riga->addWidget(check3_);
    riga->addWidget(label2_);
    riga->addWidget(text2_, 1);
    // The enabled state of this label is more than looks: Check3Click reads it to know whether
    // groundwater is on, so it must start disabled, like the unchecked Check3.
    label2_->setEnabled(false);
    text2_->setEnabled(false);
    connect(check3_, &QCheckBox::toggled, this, [this] { Check3Click(); });
    connect(text2_, &CasellaNumerica::Confermata, this, &TerreniEditor::ConfermaFalda);
    connect(text2_, &CasellaNumerica::Lasciata, this, &TerreniEditor::ConfermaFalda);

    // Trees.
    for (AlberoTerreni* albero : {ospite_.AlberoDatabase(), ospite_.AlberoArchivio()}) {
        if (!albero) continue;
        connect(albero, &QTreeWidget::itemCollapsed, this, [albero](QTreeWidgetItem*) {
            // The root is looked up when the signal comes, not when it is connected, because
            // refilling the tree can replace its nodes.
            if (QTreeWidgetItem* r = albero->Radice()) r->setExpanded(true);
        });
    }
    if (AlberoTerreni* database = ospite_.AlberoDatabase()) {
        database->Premuto = [this](int, int, Single x, Single y) { PremiAlberoDatabase(QPointF(x, y)); };
        database->Mosso = [this, database](int pulsanti, int, Single x, Single y) {
            // The hook gives the buttons as a number, where 1 is the left button alone. Other
            // values become no button at all, which AvviaTrascinamento refuses.
            if (AvviaTrascinamento(pulsanti == 1 ? Qt::LeftButton : Qt::MouseButtons(), nodoDatabase_,
                                   Radice(nodoDatabase_, true), premutoDatabase_, QPointF(x, y)))
                TrascinaDa(database, nodoDatabase_);
        };
        database->TastoPremuto = [this, database](int tasto) {
            // Enter chooses the current node as a press does. The point (-1, -1) tells
            // PremiAlberoDatabase to take the current node instead of looking under the pointer.
            if (tasto != 13 || !database->currentItem()) return;
            Evidenzia(database, database->currentItem());
            PremiAlberoDatabase(QPointF(-1, -1));
        };
    }
    if (AlberoTerreni* archivio = ospite_.AlberoArchivio()) {
        archivio->Mosso = [this, archivio](int pulsanti, int, Single x, Single y) {
            // The press on this tree is handled by the window, so the node and the point come from
            // the host. A drag that starts here is turned down by the archive tree itself, as its
            // data does not name the database tree.
            QTreeWidgetItem* nodo = ospite_.NodoArchivio();
            if (AvviaTrascinamento(pulsanti == 1 ? Qt::LeftButton : Qt::MouseButtons(), nodo, Radice(nodo, false),
                                   ospite_.PuntoPremutoArchivio(), QPointF(x, y)))
                TrascinaDa(archivio, nodo);
        };
        // No source object is passed, so this test looks only at the name carried in the data. The
        // event filter below also checks the source.
        archivio->Accetta = [this](const QMimeData* dati) { return AccettaTrascinamento(dati, nullptr); };
        // The dropped data is not read for the soil number: the soil added is
        // terrenoDatabaseScelto_, set by the press that began the drag.
        archivio->Rilascio = [this](const QMimeData*, QPoint) { AggiungiTerrenoArchivio(); };
        archivio->setAcceptDrops(true);
        archivio->viewport()->setAcceptDrops(true);
        // The drag's source object and the highlight under the pointer.
        archivio->viewport()->installEventFilter(this);
    }
    if (QListWidget* lista = ospite_.DescrizioneDatabase()) {
        QPalette p = lista->palette();
        p.setColor(QPalette::Text, QColor(128, 128, 128));
        lista->setPalette(p);
    }
}

TerreniEditor::~TerreniEditor() = default;

// --- Archive soil in the panel -------------------------------------------------------

Long TerreniEditor::TerrenoSelezionato() const { return pannello_->Stato().terrenoSelezionato; }

void TerreniEditor::MostraTerrenoArchivio(Long k) {
    // StratigrafiaCorrente is not tested here, so a stratigraphy must be chosen before the call.
    // Its soils are found by the stratigraphy's Id, not by its place in the list.
    const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    pannello_->Stato().terrenoSelezionato = k;
    pannello_->MostraTerreno(Mod.TerreniArchivio(s.Id, k));
}

void TerreniEditor::SvuotaPannello() {
    // The slider position is read before the panel is emptied, so that the preview can show that
    // hatch again afterwards: position 2 draws hatch 3. The soil number is likewise set after the
    // emptying, to -1 for none.
    const int cursore = pannello_->Stato().cursoreRetino;
    pannello_->SvuotaEDisabilita();
    pannello_->Stato().terrenoSelezionato = -1;
    pannello_->DisegnaRetino(cursore + 1);
}

void TerreniEditor::ApplicaTerreno() {
    if (ospite_.Chiusa()) return;
    PannelloTerreno& p = pannello_->Stato();
    // The name is taken straight from the box, so the test for an empty name works on what the
    // user sees.
    p.nome = pannello_->Text4()->text().toStdString();
    if (p.nome.empty() || p.terrenoSelezionato == 0) return;
    const EsitoApplica esito = ApplicaTerrenoArchivio(p);
    // The state is shown again even when nothing was written, because applying may have changed it
    // on the way to a refusal.
    pannello_->Aggiorna();
    if (!esito.scritto) return;
    if (esito.modificato) ospite_.ImpostaModificato(true);
    // The way back from soil to node adds 1, the reverse of TerrenoDelNodo: soil 2 is node 3. The
    // node text is renewed after each write, also when the soil did not count as modified.
    if (AlberoTerreni* albero = ospite_.AlberoArchivio())
        if (QTreeWidgetItem* nodo = albero->NodoConIndice(p.terrenoSelezionato + 1)) nodo->setText(0, Q(esito.testoNodo));
    ospite_.DisegnaStratigrafia();
}

// --- Groundwater ------------------------------------------------------------------------

void TerreniEditor::Check3Click() {
    if (allineando_ || ospite_.Chiusa() || !ospite_.StratigrafiaScelta()) return;
    Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    // The new state is the opposite of what the label shows, not the value of the check box. Label
    // and level box are therefore switched together below, or the next click would go the wrong
    // way.
    const bool accendi = !label2_->isEnabled();
    const EsitoFalda esito = CambiaFalda(s, accendi);
    ospite_.ImpostaModificato(true);
    label2_->setEnabled(accendi);
    text2_->setEnabled(accendi);
    text2_->setText(Q(esito.testo));
    ospite_.DisegnaStratigrafia();
}

// Brings the groundwater controls in line with the current stratigraphy. If the check box
// disagrees, changing it lets Check3Click do the rest; if both say there is groundwater, only the
// level text is renewed; if both say there is none, nothing happens.
void TerreniEditor::AllineaFalda() {
    if (!ospite_.StratigrafiaScelta()) return;
    const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    // A stored level of -1 is the mark for no groundwater, so it is never shown as a level.
    const bool conFalda = s.QuotaFalda != -1;
    if (check3_->isChecked() != conFalda) {
        check3_->setChecked(conFalda);  // runs the click handler
    } else if (conFalda) {
        text2_->setText(Q(FormattaNumero(s.QuotaFalda, 1)));
    }
}

void TerreniEditor::ConfermaFalda() {
    // The box can also be left while groundwater is off or as the window goes away; in those cases
    // its text must not reach the job.
    if (ospite_.Chiusa() || !check3_->isChecked() || !text2_->isEnabled() || !ospite_.StratigrafiaScelta()) return;
    Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
    // The result tells apart the text to show, whether the job changed, whether the column needs
    // drawing and the refusal, if there is one. Typing the stored level again thus need not set
    // the modified flag.
    const CasellaStratigrafia esito = LasciaQuotaFalda(s, text2_->text().toStdString(), true);
    text2_->setText(Q(esito.testo));
    if (esito.modificato) ospite_.ImpostaModificato(true);
    if (esito.ridisegna) ospite_.DisegnaStratigrafia();
    // Shown once the box reads the stored level: the focus the message takes
    // commits that, which changes nothing.
    MostraRifiuto(esito.rifiuto);
}

// A disabled box counts as empty even if some text is still in it.
QString TerreniEditor::TestoFalda() const { return text2_->isEnabled() ? text2_->text() : QString(); }

// --- Database tree -------------------------------------------------------------------------

void TerreniEditor::PremiAlberoDatabase(QPointF punto) {
    QTreeWidget* albero = ospite_.AlberoDatabase();
    // The press point is kept for the move events that follow, which compare the pointer with it
    // to decide whether a drag starts.
    premutoDatabase_ = punto;
    if (punto.x() == -1 && punto.y() == -1) {
        nodoDatabase_ = albero->currentItem();
    } else {
        // Over the empty part of the tree itemAt gives null. nodoDatabase_ then becomes null too,
        // so moving on from there drags nothing, while terrenoDatabaseScelto_ keeps the last soil
        // chosen.
        nodoDatabase_ = albero->itemAt(punto.toPoint());
        Evidenzia(albero, nodoDatabase_);
    }
    if (!nodoDatabase_) return;
    // Only a soil node changes the chosen soil. The root just empties the description, and since
    // the root cannot be dragged, the older choice is not dropped by way of it.
    if (!Radice(nodoDatabase_, true)) {
        terrenoDatabaseScelto_ = TerrenoDelNodo(nodoDatabase_);
        DescriviTerrenoDatabase(terrenoDatabaseScelto_);
    } else if (QListWidget* lista = ospite_.DescrizioneDatabase()) {
        lista->clear();
    }
}

void TerreniEditor::DescriviTerrenoDatabase(Long k) {
    QListWidget* lista = ospite_.DescrizioneDatabase();
    // Soils count from 1 to NumTerreniDatabase, both included. A number outside that range leaves
    // the description as it was instead of emptying it.
    if (!lista || k < 1 || k > Mod.NumTerreniDatabase) return;
    lista->clear();
    for (const auto& riga : vantora::DescriviTerrenoDatabase(k, DidascalieTerreno(Mod.LinguaInglese != 0)))
        lista->addItem(Q(riga));
}

// --- Drag and drop ------------------------------------------------------------------------------

void TerreniEditor::TrascinaDa(QTreeWidget* albero, QTreeWidgetItem* nodo) {
    auto* trascina = new QDrag(albero);
    // The data carries the name of the source tree and the soil number. AccettaTrascinamento
    // compares that name, so the object names of the two trees must differ. exec returns only once
    // the drag has ended.
    trascina->setMimeData(widgets::DatiTrascinamento(albero->objectName(), TerrenoDelNodo(nodo)));
    trascina->exec(Qt::CopyAction);
}

bool TerreniEditor::AccettaTrascinamento(const QMimeData* dati, const QObject* sorgente) const {
    const QObject* database = database_.data();
    if (!dati || !database) return false;
    const auto trascinato = widgets::LeggiTrascinamento(dati);
    if (!trascinato || trascinato->sorgente != database->objectName()) return false;
    // A null source skips this last test, and the tree name in the data decides alone.
    return !sorgente || sorgente->objectName() == database->objectName();
}

void TerreniEditor::AggiungiTerrenoArchivio() {
    if (ospite_.Chiusa() || !ospite_.StratigrafiaScelta()) return;
    // Nothing is added before a database soil has been chosen, nor when the choice lies beyond the
    // present number of soils, as it can after the database has changed.
    if (terrenoDatabaseScelto_ < 1 || terrenoDatabaseScelto_ > Mod.NumTerreniDatabase) return;
    const EsitoAggiunta esito = vantora::AggiungiTerrenoArchivio(terrenoDatabaseScelto_);
    // The modified flag is passed on before the test for an added soil, so a change to the job is
    // recorded even if no node follows.
    if (esito.modificato) ospite_.ImpostaModificato(true);
    if (!esito.aggiunto) return;
    AlberoTerreni* archivio = ospite_.AlberoArchivio();
    QTreeWidgetItem* radice = archivio ? archivio->Radice() : nullptr;
    // By now the soil is in the job; without a tree only the display steps are left out.
    if (!radice) return;
    // The new node gets index position + 1, so that TerrenoDelNodo gives the same position back
    // when the node is chosen later.
    QTreeWidgetItem* nodo =
        archivio->AggiungiFiglio({Q(esito.testoNodo), ColoreTavolozza(esito.colore), esito.posizione + 1});
    archivio->setCurrentItem(radice);
    archivio->scrollToItem(nodo);
    archivio->setCurrentItem(nodo);
    Evidenzia(archivio, nodo);
    // The host works on the selected node, so this comes after setCurrentItem. It also comes
    // before the focus is set, because filling the panel enables the name box and a disabled box
    // would not take the focus.
    ospite_.ScegliNodoArchivio();
    pannello_->Text4()->setFocus(Qt::OtherFocusReason);
    pannello_->Text4()->selectAll();
    ospite_.AbilitaComandiArchivio();
}

bool TerreniEditor::eventFilter(QObject* oggetto, QEvent* evento) {
    const bool trascinamento = evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove ||
                               evento->type() == QEvent::Drop;
    if (trascinamento && oggetto == vistaArchivio_.data()) {
        AlberoTerreni* archivio = ospite_.AlberoArchivio();
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves the
        // three kinds tested above.
        auto* e = static_cast<QDropEvent*>(evento);
        if (!AccettaTrascinamento(e->mimeData(), e->source())) {
            e->ignore();
            return true;  // other sources change nothing
        }
        // The highlight follows the pointer during the drag and is left alone at the drop. An
        // accepted event then goes on to the tree, whose Accetta and Rilascio hooks do the rest.
        if (evento->type() != QEvent::Drop) Evidenzia(archivio, archivio->itemAt(e->position().toPoint()));
    }
    return QObject::eventFilter(oggetto, evento);
}

// --- Stratigraphy archive commands ---------------------------------------------------------------

void TerreniEditor::SalvaArchivioStratigrafie() {
    // The same dialog object serves saving and opening, so each command sets title, file type,
    // folder and name again before showing it.
    DialogoFile& d = dialogo_;
    d.Titolo = "Salva";
    d.ImpostaTipoFile("File dati", "str", true);
    // Beside the job: the data folder of a launched job, the folder of the
    // job's archive in stand-alone use (the start's argument is a file).
    d.CartellaIniziale = Mod.ModoInterazione == 0 ? CartellaDelLavoro() : Mod.CartellaArchivioStratigrafie;
    d.NomeFile = Mod.NomeArchivioStratigrafie;
    if (!d.MostraSalva()) return;
    const std::string percorso = d.NomeFile;
    // Confirming without a real file name marks the operation as cancelled in Mod. Closing the
    // dialog, just above, returns without setting that mark.
    if (percorso.empty() || ModelloPattern(percorso, "*.str")) {
        Mod.AnnullaOperazione = -1;
        return;
    }
    // Groundwater at or below the bottom of the layers means none; a file
    // not written leaves it as it was.
    const std::vector<Single> falde = FaldeStratigrafie();
    AnnullaFaldeSottoGliStrati();
    const Esito esito = SalvaFileStratigrafie(percorso);
    if (!esito) {
        RimettiFalde(falde);
        // A failure that the save already reported is not reported twice. The archive name and the
        // status bar keep their old values, since they are set only after a successful write.
        if (!esito.mostrato) MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Avviso);
        return;
    }
    Mod.NomeArchivioStratigrafie = NomeFile(percorso);
    ospite_.MostraPannelloStato(3, Mod.NomeArchivioStratigrafie);
}

void TerreniEditor::ApriArchivioStratigrafie() {
    DialogoFile& d = dialogo_;
    // An archive still called "Anonimo" has no folder of its own to begin from, so the dialog then
    // opens in the documents folder.
    d.CartellaIniziale = Mod.NomeArchivioStratigrafie != "Anonimo" ? Mod.CartellaLavoro : CartellaDocumenti();
    d.Titolo = "Apri";
    d.ImpostaTipoFile("File dati", "str", false);
    d.NomeFile = "*.str";
    if (!d.MostraApri()) return;
    const std::string percorso = d.NomeFile;
    if (percorso.empty() || ModelloPattern(percorso, "*.str")) {
        Mod.AnnullaOperazione = -1;
        return;
    }

    // Read and merge as one: a merge that fails puts the previous
    // stratigraphies back.
    {
        TransazioneTerreni transazione;
        // The counter lives only in this block. If the reading has already shown its own message,
        // the general one below is left out.
        ContaMessaggi conta;
        Esito lettura;
        if (!ApriFileStratigrafie(percorso, &lettura)) {
            if (conta.mostrati == 0 && !lettura.messaggio.empty())
                MostraMessaggio(lettura.messaggio, TitoloAvviso(), Icona::Avviso);
            return;
        }
        // The merge works on the stratigraphies just read, so it can only follow a successful
        // read. Every return before Conferma leaves the transaction unconfirmed.
        const Esito unione = UnisciTerreniStratigrafie();
        if (!unione) {
            if (!unione.mostrato) MostraMessaggio(unione.messaggio, TitoloAvviso(), Icona::Avviso);
            return;
        }
        transazione.Conferma();
    }

    // From here on the new job is in force and the controls are rebuilt from it. The list is
    // emptied before the loop fills it; otherwise the old stratigraphies would stay among the new
    // ones.
    ospite_.AbilitaEditorDopoApertura();
    check3_->setEnabled(true);
    pannello_->AbilitaTutto(1);
    ospite_.SvuotaElencoStratigrafie();
    ospite_.RiempiAlberoDatabase(true);

    // Events run during the pauses can close and delete the window, and this object, its child,
    // goes with it. The local pointer becomes null in that case and can still be read when members
    // no longer can.
    QPointer<QWidget> finestra = finestra_;
    const Long n = Mod.NumStratigrafie;
    for (Long i = 0; i < n; ++i) {
        const Stratigrafia& s = Mod.Stratigrafie[i];
        // Adding also selects the entry, so each stratigraphy is shown in turn and the last one
        // stays current. The reference s is not used after this line, while the events run.
        ospite_.AggiungiEScegliStratigrafia(s.Nome.rifilato(), s.Id);
        // Each stratigraphy stays in view a moment; only non-user events
        // are processed, so no command starts on half-filled controls.
        QElapsedTimer orologio;
        orologio.start();
        while (orologio.elapsed() < pausa_) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            // This test stands right after the events and ahead of the next look at pausa_, which
            // is a member. The commands after the loop are given up as well.
            if (!finestra) return;
            QThread::msleep(1);
        }
    }

    const std::string nome = NomeFile(percorso);
    // A file that is itself called "Anonimo" does not replace the archive name, as that word
    // stands for an archive without a name.
    if (nome != "Anonimo") Mod.NomeArchivioStratigrafie = nome;
    ospite_.MostraPannelloStato(3, Mod.NomeArchivioStratigrafie);
    // The database name follows from the archive name set just above, so the order matters:
    // "Prova.str" gives "==> Prova". With that prefix the editor's own later fills of the database
    // tree also show the origins.
    Mod.NomeDatabaseTerreni = NomeDatabaseDaArchivio(Mod.NomeArchivioStratigrafie);
    Mod.TitoloDatabaseTerreni = Mod.NomeDatabaseTerreni;
    ospite_.MostraPannelloStato(2, Mod.NomeDatabaseTerreni);
}

}  // namespace vantora::ui
