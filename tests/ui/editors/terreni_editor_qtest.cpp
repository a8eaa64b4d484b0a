// The soil parts of the stratigraphy editor on a stand-in window: applying
// the panel, the groundwater controls, the database tree with its
// description and the drop on the archive tree, and the stratigraphy archive
// commands with a scripted file dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/cartella_lavoro.h"
#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/stored_forms.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"
#include "finestra_finta.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/widgets/casella_numerica.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

namespace {

// Phi and cu follow the behaviour: an undrained soil (1) gets phi 0 and cu 0.5, the others phi 30
// and cu 0. The other fields are the same, so two soils of equal behaviour differ only in code and
// name.
Terreno Suolo(Long codice, const std::string& nome, Long comportamento) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = comportamento == 1 ? 0 : 30;
    t.C = 0.1f;
    t.Cu = comportamento == 1 ? 0.5f : 0;
    t.Eed = 100;
    t.Nu = 0.3f;
    t.E = 80;
    t.Dr = 50;
    t.RQD = 60;
    t.Retino = 2;
    return t;
}

// Three stratigraphies (ids 1, 2, 3); the first has soils 1 Sabbia and
// 2 Argilla and three layers: two carry Sabbia, one an older copy of it.
// The database holds Ghiaia, Argilla (undrained) and Granito (rock).
void PreparaModello() {
    // Resets the global model completely, so it can also be called in the middle of a test, as the
    // opening tests do after saving their file.
    Mod = Modello{};
    Imp = Impostazioni{};
    InizializzaDati();
    // These two arrays are globals outside Mod, so clearing Mod leaves them as they were. The
    // archive colours must start empty because rilascio computes a new colour from the highest one
    // in use.
    OrigineTerreniDatabase = Vettore<Testo40>{};
    ColoreTerreniArchivio = Matrice<Long>{};
    Mod.NomeArchivioStratigrafie = Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = "Anonimo";
    Mod.NumStratigrafie = 3;
    Mod.Stratigrafie.ridimensiona(3);
    const char* nomi[] = {"Prima", "Seconda", "Terza"};
    // Stratigrafie counts from 0, while the soil and layer arrays count from 1: Stratigrafie[0]
    // owns the rows with first index 1. A level of -1 means no groundwater.
    for (Long i = 0; i < 3; ++i) {
        Mod.Stratigrafie[i].Id = i + 1;
        Mod.Stratigrafie[i].Nome = nomi[i];
        Mod.Stratigrafie[i].QuotaFalda = -1;
    }
    Mod.MaxIdStratigrafie = Mod.UltimoIdStratigrafia = 3;
    Mod.Stratigrafie[0].NumStrati = 3;
    Mod.Stratigrafie[0].NumTerreni = 2;
    Mod.Strati.ridimensiona(3, 3);
    Mod.TerreniArchivio.ridimensiona(3, 2);
    Mod.OrigineTerreniArchivio.ridimensiona(3, 2);
    Mod.TerreniArchivio(1, 1) = Suolo(1, "Sabbia", 2);
    Mod.TerreniArchivio(1, 2) = Suolo(2, "Argilla", 1);
    Mod.OrigineTerreniArchivio(1, 1) = "prototipo.trn";
    Mod.OrigineTerreniArchivio(1, 2) = "prototipo.trn";
    // A layer holds a full copy of its soil as well as the code, so a change to the archive soil
    // has to be carried into the layers explicitly.
    for (Long l = 1; l <= 3; ++l) {
        Mod.Strati(1, l).CodiceTerreno = 1;
        Mod.Strati(1, l).Spessore = 100;
        Mod.Strati(1, l).Terreno = Mod.TerreniArchivio(1, 1);
    }
    // Only the name differs and the code is still 1. An apply that matched layers by code would
    // wrongly overwrite this one.
    Mod.Strati(1, 3).Terreno.Nome = "Sabbia vecchia";
    Mod.NumTerreniDatabase = 3;
    Mod.TerreniDatabase.ridimensiona(3);
    Mod.TerreniDatabase[1] = Suolo(1, "Ghiaia", 2);
    Mod.TerreniDatabase[2] = Suolo(2, "Argilla", 1);
    Mod.TerreniDatabase[3] = Suolo(3, "Granito", 3);
    Mod.ColoriTerreniDatabase.ridimensiona(3);
    OrigineTerreniDatabase.ridimensiona(3);
    // The colours are 1, 2 and 3, which makes 3 the highest in use. The origin "db.trn" differs
    // from the database's name on purpose, so that the drop tests can tell which of the two was
    // copied.
    for (Long k = 1; k <= 3; ++k) {
        Mod.ColoriTerreniDatabase[k] = k;
        OrigineTerreniDatabase[k] = "db.trn";
    }
    Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = "prototipo.trn";
}

QStringList Righe(QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
    return r;
}

}  // namespace

// The tests drive the soil editor through a small window that counts redraws and records titles
// and lists. Messages and file choices go to two recorders, so no dialog opens and a test can
// check what was said or asked.
class TerreniEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FinestraFinta> f;
    RegistroMessaggi registro;
    SceltaFileScritta scelta;

    // Selects archive soil k, or the root for 0. Soil k has node index k + 1, so soil 1 is at
    // index 2. Making the node current is not enough: ScegliNodoArchivio carries out the choice.
    void ScegliArchivio(Long k) {
        f->archivio->setCurrentItem(k == 0 ? f->archivio->Radice() : f->archivio->NodoConIndice(k + 1));
        f->ScegliNodoArchivio();
    }
    // Types a text and then moves the focus to the archive tree, since it is the loss of focus
    // that commits the box.
    void Lascia(CasellaNumerica* c, const QString& testo) {
        c->setFocus(Qt::TabFocusReason);
        c->setText(testo);
        f->archivio->setFocus(Qt::TabFocusReason);
    }
    // Replays a drag as enter, move and drop, without the mouse loop of a real one. The events go
    // to the viewport, where Qt's item views receive drags. They only point at the MIME data,
    // which must therefore outlive all three.
    void Rilascia(const QString& sorgente, Long posizione) {
        std::unique_ptr<QMimeData> dati(widgets::DatiTrascinamento(sorgente, posizione));
        QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, dati.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->archivio->viewport(), &entra);
        QDragMoveEvent muovi(QPoint(5, 5), Qt::CopyAction, dati.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->archivio->viewport(), &muovi);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, dati.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->archivio->viewport(), &drop);
    }
    // In the database tree a soil is chosen with Enter; moving the current node chooses nothing,
    // as tastiScartati checks.
    void ScegliDatabase(Long k) {
        f->database->setCurrentItem(k == 0 ? f->database->Radice() : f->database->NodoConIndice(k + 1));
        QTest::keyClick(f->database, Qt::Key_Return);
    }

private slots:
    void init() {
        // The order matters: the model and both recorders are in place before the window is built,
        // and the window is active before the trees are filled, because the tests rely on focus
        // events.
        PreparaModello();
        registro = RegistroMessaggi{};
        ImpostaMessaggi(&registro);
        scelta = SceltaFileScritta{};
        ImpostaSceltaFile(&scelta);
        f = std::make_unique<FinestraFinta>();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->scelta = true;
        Mod.StratigrafiaCorrente = 0;
        f->AlberoArchivi();
        f->RiempiAlberoDatabase(false);
    }
    void cleanup() {
        // The window goes first, while the recorders are still installed, so a message raised
        // during its destruction still has somewhere to go.
        f.reset();
        ImpostaMessaggi(nullptr);
        ImpostaSceltaFile(nullptr);
    }

    // --- Apply -------------------------------------------------------------

    void applicaRifiutaPoiScrive() {
        ScegliArchivio(1);
        auto* p = f->editor->Pannello();
        QCOMPARE(f->editor->TerrenoSelezionato(), 1);
        QCOMPARE(p->Text4()->text(), QString("Sabbia"));
        Lascia(p->Text3(kCasellaPhi), "-5");
        // A valid change made beside the refused angle. It must not slip into the archive soil
        // now, yet it stays in the panel for the next apply.
        p->Slider1()->setValue(4);
        // The stored form covers the whole soil, so comparing it shows that no field was written,
        // not just that phi was spared.
        const ByteTerreno prima = FormaMemorizzata(Mod.TerreniArchivio(1, 1));
        QTest::mouseClick(p->Command1(), Qt::LeftButton);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(registro.messaggi[0].testo), QString("Valori del terreno non correttamente definiti.\nAngolo di resistenza al taglio (\u00B0): \"-5.0\" (ammesso oltre 0)"));
        QVERIFY(FormaMemorizzata(Mod.TerreniArchivio(1, 1)) == prima);
        QCOMPARE(f->disegni, 1);  // only the fill of the tree
        // A refused apply leaves no trace in the window either: no redraw and no modified mark.
        QVERIFY(!f->modificato);

        Lascia(p->Text3(kCasellaPhi), "32,5");
        QCOMPARE(p->Text3(kCasellaPhi)->text(), QString("32.5"));
        QTest::mouseClick(p->Command1(), Qt::LeftButton);
        // The count is still 1, so the second apply raised no message of its own.
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(Mod.TerreniArchivio(1, 1).Phi, 32.5f);
        // Slider position 4 is hatch 5, set before the refusal and written only now.
        QCOMPARE(Mod.TerreniArchivio(1, 1).Retino, 5);
        // The two layers that carried the soil follow it; the older copy stays.
        QVERIFY(ConfrontaTerreni(Mod.Strati(1, 1).Terreno, Mod.TerreniArchivio(1, 1)));
        QVERIFY(ConfrontaTerreni(Mod.Strati(1, 2).Terreno, Mod.TerreniArchivio(1, 1)));
        // The third layer has the same code but another name, so it did not carry this soil and
        // keeps its angle of 30.
        QCOMPARE(Mod.Strati(1, 3).Terreno.Phi, 30.0f);
        QVERIFY(f->modificato);
        QCOMPARE(f->disegni, 2);
        QCOMPARE(f->archivio->NodoConIndice(2)->text(0), QString("001  Sabbia (prototipo.trn)"));
    }

    void applicaViggiani() {
        ScegliArchivio(2);
        auto* p = f->editor->Pannello();
        p->Combo2()->setCurrentText("Viggiani e altri");
        // x is ten times cu, so cu 0.5 gives 5. The same cu gives 0.80 with Whitaker in the
        // panel's tests, so 1.00 also shows that the right method ran.
        QCOMPARE(p->Text3(kCasellaAlfa)->text(), QString("1.00"));  // x = 5
        QTest::mouseClick(p->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.TerreniArchivio(1, 2).MetodoAdesione, 5);
        QCOMPARE(Mod.TerreniArchivio(1, 2).Alfa, 1.0f);
    }

    void radiceSvuotaIlPannello() {
        ScegliArchivio(1);
        ScegliArchivio(0);
        // -1 stands for no selected soil.
        QCOMPARE(f->editor->TerrenoSelezionato(), -1);
        QCOMPARE(f->editor->Pannello()->Command1()->isEnabled(), false);
        QCOMPARE(f->editor->Pannello()->Text4()->text(), QString());
    }

    // --- Groundwater ---------------------------------------------------------

    void falda() {
        // A reference into the global array: it is valid as long as nothing in the test resizes
        // Stratigrafie.
        Stratigrafia& s = Mod.Stratigrafie[0];
        auto* t = f->editor->Text2();
        f->editor->Check3()->click();  // on, from no groundwater
        QCOMPARE(t->text(), QString("0.0"));
        QCOMPARE(s.QuotaFalda, 0.0f);
        QVERIFY(f->editor->Label2()->isEnabled());
        QVERIFY(f->modificato);
        // The redraws are counted from here, so the checks below do not depend on how often the
        // window was drawn before.
        const int disegni = f->disegni;

        f->modificato = false;
        t->setFocus(Qt::TabFocusReason);
        t->setText("150");
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(t->text(), QString("150.0"));
        QCOMPARE(s.QuotaFalda, 150.0f);
        // Enter commits the level but keeps the focus in the box, so the next texts can be entered
        // without setting it again.
        QVERIFY(t->hasFocus());
        QVERIFY(f->modificato);
        QCOMPARE(f->disegni, disegni + 1);
        QCOMPARE(f->editor->TestoFalda(), QString("150.0"));

        f->modificato = false;
        t->setText("-20");  // refused: said, and the stored level comes back, drawn
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(t->text(), QString("150.0"));
        QCOMPARE(s.QuotaFalda, 150.0f);
        QVERIFY(!f->modificato);
        // A refused level is redrawn too, because the stored one is put back. The redraw count and
        // the modified mark are separate results: only a real change sets the mark.
        QCOMPARE(f->disegni, disegni + 2);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        // The message quotes the text as typed, not the level that replaces it.
        QVERIFY(QString::fromStdString(registro.messaggi[0].testo).contains("\"-20\""));

        t->setText("150");  // same value: redrawn, not modified
        QTest::keyClick(t, Qt::Key_Return);
        QVERIFY(!f->modificato);
        QCOMPARE(f->disegni, disegni + 3);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});

        t->setText("120,5");  // leaving commits too
        f->archivio->setFocus(Qt::TabFocusReason);
        QCOMPARE(s.QuotaFalda, 120.5f);
        QCOMPARE(t->text(), QString("120.5"));

        f->editor->Check3()->click();  // off
        QCOMPARE(t->text(), QString());
        // Switching off stores -1, the mark for no groundwater, and the typed level is lost:
        // switching on again starts from 0 and not from 120.5.
        QCOMPARE(s.QuotaFalda, -1.0f);
        QVERIFY(!t->isEnabled());
        QCOMPARE(f->editor->TestoFalda(), QString());
        const int spenta = f->disegni;
        // With the groundwater off the box is empty, and a commit that read it could raise a
        // message or store a level.
        f->editor->ConfermaFalda();  // off: a commit does nothing
        QCOMPARE(f->disegni, spenta);

        f->editor->Check3()->click();  // on again starts from 0
        QCOMPARE(t->text(), QString("0.0"));
    }

    // AllineaFalda copies from the model to the controls. The danger is the way back: unchecking
    // Check3 for one stratigraphy must not run the switch-off that stores -1 in another, which the
    // last check covers.
    void faldaAllineataAllaStratigrafia() {
        Mod.Stratigrafie[1].QuotaFalda = 80;
        Mod.StratigrafiaCorrente = 1;
        f->editor->AllineaFalda();
        QVERIFY(f->editor->Check3()->isChecked());
        QCOMPARE(f->editor->Text2()->text(), QString("80.0"));
        Mod.StratigrafiaCorrente = 0;
        f->editor->AllineaFalda();
        QVERIFY(!f->editor->Check3()->isChecked());
        QCOMPARE(f->editor->Text2()->text(), QString());
        QCOMPARE(Mod.Stratigrafie[1].QuotaFalda, 80.0f);
    }

    // --- Database tree and description ---------------------------------------------

    void descrizione_data() {
        QTest::addColumn<int>("terreno");
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<bool>("inglese");
        // The expected rows are compared whole, while the absent ones are beginnings of rows, so a
        // row that must not appear is caught whatever value follows it.
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QStringList>("assenti");
        QTest::newRow("undrained") << 2 << 1 << false
                                   << QStringList{"Comportamento del terreno = Cond. no drenate",
                                                  "Coesione non drenata (daN/cmq) = 0.500"}
                                   << QStringList{"Angolo di resistenza", "Coesione (daN/cmq)"};
        QTest::newRow("rock") << 3 << 3 << false << QStringList{"RQD (%) = 60.000"}
                              << QStringList{"Modulo edometrico", "Densità relativa"};
        // In the English description the labels are translated but the name of the behaviour stays
        // "Cond. drenate". Phi is printed as 30, without the three decimals of the other values.
        QTest::newRow("drained, English") << 1 << 2 << true
                                          << QStringList{"Soil behavior = Cond. drenate",
                                                         "Negative friction effect on the piles = No",
                                                         "Angle of friction (°) = 30", "Cohesion (daN/cmq) = 0.100",
                                                         "Oedometric modulus (daN/cmq) = 100.000",
                                                         "Relative density Dr (%) = 50.000"}
                                          << QStringList{"Undrained", "RQD"};
        // A behaviour outside 1 to 3 has no name to print, so the row is left out. The list of
        // expected rows is empty and only the absence is tested.
        QTest::newRow("behaviour 0") << 1 << 0 << false << QStringList{} << QStringList{"Comportamento del terreno"};
    }
    void descrizione() {
        QFETCH(int, terreno);
        QFETCH(int, comportamento);
        QFETCH(bool, inglese);
        QFETCH(QStringList, attese);
        QFETCH(QStringList, assenti);
        Mod.LinguaInglese = inglese ? 1 : 0;
        // For the first three rows this repeats what PreparaModello set. Only the last row really
        // changes the soil, from 2 to 0.
        Mod.TerreniDatabase[terreno].Comportamento = comportamento;
        ScegliDatabase(terreno);
        // The rows are written at the moment of the choice, so the language can go back before
        // they are read.
        Mod.LinguaInglese = 0;
        QCOMPARE(f->editor->TerrenoDatabaseScelto(), terreno);
        const QStringList righe = Righe(f->lista);
        QCOMPARE(righe.at(1), QString(75, '-'));
        // The code is padded to three digits. The literal zeros suit the one-digit codes used
        // here.
        QVERIFY(righe.at(0).startsWith(QString("00%1  ").arg(terreno)));
        for (const QString& a : attese) QVERIFY2(righe.contains(a), qPrintable(a + " | " + righe.join(" | ")));
        for (const QString& a : assenti)
            for (const QString& r : righe) QVERIFY2(!r.startsWith(a), qPrintable(r));
        QCOMPARE(f->lista->palette().color(QPalette::Text), QColor(128, 128, 128));
        ScegliDatabase(0);  // Enter on the root clears the list
        QCOMPARE(f->lista->count(), 0);
    }

    void tastiScartati() {
        f->database->setCurrentItem(f->database->NodoConIndice(2));
        QTest::keyClick(f->database, Qt::Key_G);
        QCOMPARE(f->database->currentItem(), f->database->NodoConIndice(2));
        QCOMPARE(f->lista->count(), 0);  // nothing chosen without Enter
        // The arrow keys still move through the tree, unlike the letter G above, which must not
        // jump to another node.
        QTest::keyClick(f->database, Qt::Key_Down);
        QVERIFY(f->database->currentItem() != f->database->NodoConIndice(2));
        QCOMPARE(f->lista->count(), 0);
        // The root refuses to be closed, so the soils stay in view.
        f->database->Radice()->setExpanded(false);
        QVERIFY(f->database->Radice()->isExpanded());
    }

    void avvioTrascinamento_data() {
        QTest::addColumn<int>("pulsanti");
        QTest::addColumn<bool>("nodo");
        QTest::addColumn<bool>("radice");
        QTest::addColumn<QPointF>("punto");
        QTest::addColumn<bool>("avvia");
        // The press point is repeated as a literal in avvioTrascinamento, and the two must stay
        // equal for the first row to mean no movement.
        const QPointF premuto(10, 20);
        QTest::newRow("press without move") << int(Qt::LeftButton) << true << false << premuto << false;
        QTest::newRow("left, moved one pixel") << int(Qt::LeftButton) << true << false << QPointF(11, 20) << true;
        // Any movement starts the drag, even half a pixel, so neither whole coordinates nor Qt's
        // usual start distance may come into the test.
        QTest::newRow("left, moved a fraction") << int(Qt::LeftButton) << true << false << QPointF(10, 20.5) << true;
        QTest::newRow("right button") << int(Qt::RightButton) << true << false << QPointF(30, 40) << false;
        // The left button must be the only one down, so testing just its bit would wrongly accept
        // this row.
        QTest::newRow("two buttons") << int(Qt::LeftButton | Qt::RightButton) << true << false << QPointF(30, 40)
                                     << false;
        QTest::newRow("root") << int(Qt::LeftButton) << true << true << QPointF(30, 40) << false;
        QTest::newRow("no node") << int(Qt::LeftButton) << false << false << QPointF(30, 40) << false;
    }
    void avvioTrascinamento() {
        QFETCH(int, pulsanti);
        QFETCH(bool, nodo);
        QFETCH(bool, radice);
        QFETCH(QPointF, punto);
        QFETCH(bool, avvia);
        // An item that belongs to no tree is enough to stand for a node, because being the root is
        // passed as a separate flag.
        QTreeWidgetItem elemento;
        QCOMPARE(AvviaTrascinamento(Qt::MouseButtons(pulsanti), nodo ? &elemento : nullptr, radice, QPointF(10, 20),
                                    punto),
                 avvia);
    }

    // --- Drop on the archive tree ------------------------------------------------------

    void rilascio() {
        ScegliDatabase(1);  // Ghiaia, code 1 (Sabbia has code 1 too: a clash)
        // The position is the soil's place in the database, from 1, and the name tells which
        // control the drag came from.
        Rilascia("TreeView2", 1);
        QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 3);
        // The clashing code is kept, so a code does not identify an archive soil. The new soil is
        // told apart by its colour: the highest in use is 3, so it gets 4.
        QCOMPARE(Mod.TerreniArchivio(1, 3).Codice, 1);
        // Colour one above the highest in use (archive colours 0, database 3).
        QCOMPARE(ColoreTerreniArchivio(1, 3), 4);
        // The origin is the name of the open database, not the "db.trn" noted beside the soil. For
        // a derived database it is the other way round, as rilascioConOrigineDalDatabaseDerivato
        // checks.
        QCOMPARE(Mod.OrigineTerreniArchivio(1, 3).rifilato(), std::string("prototipo.trn"));
        QTreeWidgetItem* nuovo = f->archivio->NodoConIndice(4);
        QVERIFY(nuovo);
        QCOMPARE(nuovo->text(0), QString("001  Ghiaia (prototipo.trn)"));
        QCOMPARE(f->archivio->currentItem(), nuovo);
        QCOMPARE(f->editor->TerrenoSelezionato(), 3);
        QCOMPARE(f->editor->Pannello()->Text4()->text(), QString("Ghiaia"));
        // After a drop the new soil is selected and its name box has the focus, ready for a new
        // name.
        QVERIFY(f->editor->Pannello()->Text4()->hasFocus());
        QVERIFY(f->comandiArchivio);
        QVERIFY(f->modificato);

        // The same soil again adds nothing (but marks the editor modified).
        f->modificato = false;
        Rilascia("TreeView2", 1);
        QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 3);
        QVERIFY(f->modificato);

        // A soil differing from an archive soil only by its code adds nothing.
        Mod.TerreniDatabase[2] = Mod.TerreniArchivio(1, 2);
        Mod.TerreniDatabase[2].Codice = 9;
        ScegliDatabase(2);
        Rilascia("TreeView2", 2);
        QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 3);

        // No clash: the database soil's own colour.
        ScegliDatabase(3);
        Rilascia("TreeView2", 3);
        QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 4);
        // Code 3 is not yet in the archive, so Granito brings its database colour 3 along.
        QCOMPARE(ColoreTerreniArchivio(1, 4), 3);
        QCOMPARE(registro.messaggi.size(), std::size_t{0});
    }

    void rilascioDaAltreSorgenti() {
        // A database soil is chosen first, so the source name is the only reason left for refusing
        // the two drops.
        ScegliDatabase(3);
        Rilascia("TreeView1", 3);
        Rilascia("Picture1", 3);
        QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 2);
        QVERIFY(!f->modificato);
        // Malformed data are ignored.
        QMimeData dati;
        // The data are the source name, a line break and the position. The source is right here
        // and only the position is no number, so the drop must fail on reading it and not fall
        // back to some soil.
        dati.setData(widgets::kTipoMimeTerreno, "TreeView2\nabc");
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->archivio->viewport(), &drop);
        QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 2);
    }

    void rilascioConOrigineDalDatabaseDerivato() {
        // The "==> " prefix is the one NomeDatabaseDaArchivio puts before a database built from an
        // archive. Its soils come from several places, so the origin noted for the single soil is
        // kept instead of the database name.
        Mod.NomeDatabaseTerreni = "==> cantiere";
        OrigineTerreniDatabase[3] = "altro.str";
        ScegliDatabase(3);
        Rilascia("TreeView2", 3);
        QCOMPARE(Mod.OrigineTerreniArchivio(1, 3).rifilato(), std::string("altro.str"));
    }

    // --- Stratigraphy archive commands -----------------------------------------------

    void salvaFaldeENomi_data() {
        QTest::addColumn<float>("falda");
        QTest::addColumn<float>("attesa");
        QTest::addColumn<int>("modo");
        // The two layers of the test are 100 and 250 thick, so the bottom is at 350. A level at
        // 350 lies in no layer and is dropped, while 349.9 is kept.
        QTest::newRow("level at the bottom: none") << 350.0f << -1.0f << 0;
        QTest::newRow("level above the bottom kept") << 349.9f << 349.9f << 0;
        QTest::newRow("level at the bottom, launch mode 1") << 350.0f << -1.0f << 1;
    }
    void salvaFaldeENomi() {
        QFETCH(float, falda);
        QFETCH(float, attesa);
        QFETCH(int, modo);
        QTemporaryDir dir;
        // Leaves the third layer out of the count; with it the bottom would not be at 350.
        Mod.Stratigrafie[0].NumStrati = 2;
        Mod.Strati(1, 1).Spessore = 100;
        Mod.Strati(1, 2).Spessore = 250;
        Mod.Stratigrafie[0].QuotaFalda = falda;
        // Without layers the bottom is at 0, so a level of 0 is already at the bottom and becomes
        // -1.
        Mod.Stratigrafie[1].QuotaFalda = 0;  // no layers: none
        // Proposed beside the job: stand-alone, the folder of its archive;
        // launched, the data folder of its exchange folder.
        Mod.ModoInterazione = modo;
        // The folder that must be proposed gets this path and the other one a wrong value, with
        // the roles swapped by the launch mode. A save that looked at the wrong folder would show
        // it in the request.
        const std::string proposta = dir.path().toStdString() + "/";
        (modo == 0 ? CartellaDelLavoro() : Mod.CartellaArchivioStratigrafie) = proposta;
        (modo == 0 ? Mod.CartellaArchivioStratigrafie : CartellaDelLavoro()) = "Esempio.vtr";
        const std::string percorso = (dir.path() + "/Cantiere.STR").toStdString();
        scelta.risposte.push_back(percorso);
        f->editor->SalvaArchivioStratigrafie();
        QCOMPARE(scelta.richieste.size(), std::size_t{1});
        const RichiestaFile& r = scelta.richieste[0];
        QVERIFY(r.salva && r.chiediSovrascrittura && !r.fileDeveEsistere);
        QCOMPARE(r.titolo, std::string("Salva"));
        QCOMPARE(r.filtro, std::string("File dati (*.str)|*.str"));
        QCOMPARE(r.cartellaIniziale, proposta);
        QCOMPARE(r.nomeFile, std::string("Anonimo"));
        QCOMPARE(r.estensionePredefinita, std::string("str"));
        // The save corrects the level in the model itself, not only in the file, so the editor
        // goes on with the value that was written.
        QCOMPARE(Mod.Stratigrafie[0].QuotaFalda, attesa);
        QCOMPARE(Mod.Stratigrafie[1].QuotaFalda, -1.0f);
        QVERIFY(QFile::exists(QString::fromStdString(percorso)));  // the case of the name is kept
        // Only the file name is kept, without its folder.
        QCOMPARE(Mod.NomeArchivioStratigrafie, std::string("Cantiere.STR"));
        QCOMPARE(f->pannello3, std::string("Cantiere.STR"));
    }

    void salvaFallitaNonPerdeNulla() {
        QTemporaryDir dir;
        const QString percorso = dir.path() + "/vecchio.str";
        {
            QFile file(percorso);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("VERSIONE 3\r\n");
        }
        // The archive has a name already, so a save that renamed it before the write succeeded
        // would be caught below.
        Mod.NomeArchivioStratigrafie = "vecchio.str";
        // A folder that does not exist: the write fails.
        scelta.risposte.push_back((dir.path() + "/manca/nuovo.str").toStdString());
        f->editor->SalvaArchivioStratigrafie();
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(registro.messaggi[0].testo).contains("nuovo.str"));
        QCOMPARE(Mod.NomeArchivioStratigrafie, std::string("vecchio.str"));
        QCOMPARE(f->pannello3, std::string("Anonimo"));
        // The old file is read back byte by byte: a failed save under another name must leave it
        // as it was.
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("VERSIONE 3\r\n"));
        // Cancelled and bare-pattern answers write nothing.
        scelta.risposte.push_back(std::nullopt);
        // The bare pattern is no file name and counts as a cancel. Taken literally it would create
        // a file called "*.str".
        scelta.risposte.push_back(std::string("*.str"));
        f->editor->SalvaArchivioStratigrafie();
        f->editor->SalvaArchivioStratigrafie();
        QCOMPARE(Mod.AnnullaOperazione, Integer(-1));
        QCOMPARE(Mod.NomeArchivioStratigrafie, std::string("vecchio.str"));
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
    }

    void apriTreStratigrafie() {
        QTemporaryDir dir;
        const std::string percorso = (dir.path() + "/cantiere.str").toStdString();
        QVERIFY(SalvaFileStratigrafie(percorso).ok);
        // The model is rebuilt after saving, and the count of 1 differs from the 3 in the file, so
        // the checks below see what was read and not what was left over.
        PreparaModello();
        Mod.NumStratigrafie = 1;  // what the editor held before
        Mod.CartellaLavoro = dir.path().toStdString();
        scelta.risposte.push_back(percorso);
        QElapsedTimer orologio;
        orologio.start();
        f->editor->ApriArchivioStratigrafie();
        const RichiestaFile& r = scelta.richieste.at(0);
        QVERIFY(!r.salva && r.fileDeveEsistere);
        QCOMPARE(r.titolo, std::string("Apri"));
        QCOMPARE(r.nomeFile, std::string("*.str"));
        QCOMPARE(registro.messaggi.size(), std::size_t{0});
        QCOMPARE(Mod.NumStratigrafie, 3);
        QCOMPARE(f->elenco, (std::vector<std::string>{"Prima", "Seconda", "Terza"}));
        // The index counts from 0, so 2 is the last of the three: opening walks through them and
        // stops there.
        QCOMPARE(Mod.StratigrafiaCorrente, 2);
        // The three pauses of at least 20 ms add up to 60 ms.
        QVERIFY(orologio.elapsed() >= 3 * 20);  // each shown for the pause
        QCOMPARE(f->abilitazioni, 1);
        QVERIFY(f->editor->Check3()->isEnabled());
        QCOMPARE(f->pannello3, std::string("cantiere.str"));
        QCOMPARE(f->pannello2, std::string("==> cantiere"));
        QCOMPARE(Mod.NomeDatabaseTerreni, std::string("==> cantiere"));
        // The soils of the archive take the place of the database, under a name made from the
        // file's: "cantiere.str" gives "==> cantiere".
        QCOMPARE(Mod.TitoloDatabaseTerreni, std::string("==> cantiere"));
        // The merged database in the tree, with the origins.
        QVERIFY(Mod.NumTerreniDatabase >= 2);
        QVERIFY(f->database->NodoConIndice(2)->text(0).endsWith(")"));
    }

    void apriArchivioTroncato() {
        QTemporaryDir dir;
        const std::string percorso = (dir.path() + "/rotto.str").toStdString();
        QVERIFY(SalvaFileStratigrafie(percorso).ok);
        {
            QFile file(QString::fromStdString(percorso));
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray tutto = file.readAll();
            // Half of the file leaves a valid beginning, so the reading starts well and fails on
            // the way. That is the case in which a reader that fills the model as it goes would
            // leave it half changed.
            file.resize(tutto.size() / 2);
        }
        PreparaModello();
        Mod.NumStratigrafie = 1;
        // Taken after the rebuild, this copy serves to show that a failed opening leaves the model
        // as it was.
        const Stratigrafia prima = Mod.Stratigrafie[0];
        scelta.risposte.push_back(percorso);
        f->editor->ApriArchivioStratigrafie();
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        const QString testo = QString::fromStdString(registro.messaggi[0].testo);
        QVERIFY2(testo.contains("rotto.str"), qPrintable(testo));
        QCOMPARE(Mod.NumStratigrafie, 1);
        QVERIFY(Mod.Stratigrafie[0] == prima);
        // None of the later steps of an opening may run: no enabling, no list, no new database
        // name or title.
        QCOMPARE(f->abilitazioni, 0);
        QVERIFY(f->elenco.empty());
        QCOMPARE(Mod.NomeDatabaseTerreni, std::string("prototipo.trn"));
        QCOMPARE(f->pannello2, std::string("Anonimo"));
    }

    void apriVersioneDiversaUnSoloAvviso() {
        QTemporaryDir dir;
        const QString percorso = dir.path() + "/nuovo.str";
        {
            QFile file(percorso);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("VERSIONE 9\r\n");
        }
        scelta.risposte.push_back(percorso.toStdString());
        f->editor->ApriArchivioStratigrafie();
        // The unknown version is reported once. A general message that the file cannot be read
        // must not follow it.
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(registro.messaggi[0].testo, std::string("Stratigrafia non compatibile!"));
        QCOMPARE(f->abilitazioni, 0);
    }

    void nomeDatabaseCorto() {
        // The last four characters are cut off as the extension: 12 - 4 leaves the 8 of
        // "cantiere". With four characters or fewer nothing is left and only the prefix remains,
        // so short names must not lead to a negative length.
        QCOMPARE(NomeDatabaseDaArchivio("cantiere.str"), std::string("==> cantiere"));
        QCOMPARE(NomeDatabaseDaArchivio(".str"), std::string("==> "));
        QCOMPARE(NomeDatabaseDaArchivio("ab"), std::string("==> "));
        QCOMPARE(NomeDatabaseDaArchivio(""), std::string("==> "));
    }
};

QTEST_MAIN(TerreniEditorTest)
#include "terreni_editor_qtest.moc"
