// The soils database window: opening and classifying ".trn" files, making an
// opened file current, saving, the prototype, deleting, new soils, copies,
// a new database, the tree's presses and the apply button.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/model.h"
#include "core/platform/file_dialog.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/store.h"
#include "soils/trn_file.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/vantora_form5.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// Returns a fully filled soil, so two soils built here differ only in code and name. Tests that
// need another value overwrite a field afterwards: classificazione changes Phi from the 30 set
// here to 31.
Terreno Suolo(Long codice, const std::string& nome) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Comportamento = 2;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = 30;
    t.Eed = 100;
    t.Nu = 0.3f;
    t.E = 80;
    t.Dr = 50;
    t.Retino = 3;
    return t;
}

// Replaces the soils held in the global Mod. The array is resized before the loop writes to it,
// and k is raised before use because positions start at 1. Codes equal positions: four names give
// codes 1 to 4. The database's name and the inspection flag are not touched, so tests set those
// themselves.
void Database(std::initializer_list<const char*> nomi) {
    Mod.NumTerreniDatabase = static_cast<Long>(nomi.size());
    Mod.TerreniDatabase.ridimensiona(Mod.NumTerreniDatabase);
    Long k = 0;
    for (const char* n : nomi) {
        ++k;
        Mod.TerreniDatabase[k] = Suolo(k, n);
    }
}

}  // namespace

// Each test drives the window through its own handlers and then checks both the global Mod and the
// widgets. Command3Click takes 0 for a new database, 1 for open, 2 for save and 4 for the
// prototype; Command4Click takes 0 for a new soil, 1 for a copy and 2 for delete.
class VantoraForm5Test : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Collects the messages instead of showing them. Tests compare the running count, so an
    // unchanged count proves that a step was silent.
    RegistroMessaggi registro;
    // Stands in for the file dialog: answers are queued in risposte before the click that uses
    // them, and each request is kept in richieste. With the queue empty, opening behaves as a
    // cancelled choice.
    SceltaFileScritta scelta;

    std::string Percorso(const QString& nome) const { return (dir.path() + "/" + nome).toStdString(); }
    // Writes the soils that are in Mod at the moment of the call. Callers fill Mod first and may
    // change it afterwards, which is how a file is made to differ from memory.
    void ScriviDatabase(const QString& nome) {
        QVERIFY(ScriviFileTerreni(Percorso(nome), Mod.TerreniDatabase, Mod.NumTerreniDatabase).ok);
    }
    // Scrolls first, because the rectangle of an item outside the view is of no use as a press
    // position. The press goes straight to PremiAlbero, with 1 for the left button and 2 for the
    // right.
    static void Premi(VantoraForm5& w, QTreeWidgetItem* nodo, int pulsante = 1) {
        w.TreeView1()->scrollToItem(nodo);
        w.PremiAlbero(pulsante, QPointF(w.TreeView1()->visualItemRect(nodo).center()));
    }
    // The root takes index 1 in the tree, so soil k is node k + 1: soil 2 is node 3, and four
    // soils make five nodes.
    static QTreeWidgetItem* Nodo(VantoraForm5& w, Long k) { return w.TreeView1()->NodoConIndice(k + 1); }

private slots:
    // Runs before every test and every data row, since Mod is global and would carry changes over.
    // The four soils are set after InizializzaDati so that they are what the window finds.
    void init() {
        Mod = Modello{};
        InizializzaDati();
        registro = RegistroMessaggi{};
        ImpostaMessaggi(&registro);
        scelta = SceltaFileScritta{};
        ImpostaSceltaFile(&scelta);
        Database({"Sabbia", "Argilla", "Limo", "Ghiaia"});
        Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = "cantiere.trn";
        Mod.CartellaLavoro = dir.path().toStdString();
    }
    // Withdraws the pointers to this object's members and clears the program folder that prototipo
    // sets.
    void cleanup() {
        ImpostaMessaggi(nullptr);
        ImpostaSceltaFile(nullptr);
        ImpostaCartellaProgramma("");
    }

    void apertura() {
        Mod.LinguaInglese = 1;
        VantoraForm5 w;
        // The language is put back before any check, so the English texts below must have been
        // fixed while the window was built.
        Mod.LinguaInglese = 0;
        QCOMPARE(w.windowTitle(), QString("Soils database"));
        QCOMPARE(w.Command3(3)->text(), QString("Exit"));
        QCOMPARE(w.Command3(0)->toolTip(), QString("New database"));
        QCOMPARE(w.Command3(1)->toolTip(), QString("Apri database"));
        QCOMPARE(w.Command2()->text(), QString("Add to current store"));
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.PannelloStato(1)->text(), QString("cantiere.trn"));
        QVERIFY(w.Command3(2)->isEnabled());
        QVERIFY(!w.Command2()->isEnabled());
        QVERIFY(!w.Pannello()->Command1()->isEnabled());
        QCOMPARE(w.TreeView1()->NumeroNodi(), 5);
        QCOMPARE(w.TreeView1()->Radice()->text(0), QString("SOILS DATABASE"));
    }

    void aperturaSenzaDatabase() {
        // The four soils from init are still in Mod, yet the tree must stay empty: the name
        // decides whether there is a database, not the number of soils.
        Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = "Anonimo";
        VantoraForm5 w;
        QVERIFY(!w.Command3(2)->isEnabled());
        QVERIFY(!w.Command4(0)->isEnabled());
        QVERIFY(!w.Command2()->isEnabled());
        QCOMPARE(w.TreeView1()->NumeroNodi(), 0);
    }

    // Inspection starts when either the name or the content differs. The copy holds the same four
    // soils under another name; the edited case keeps the name but has Phi 31 in memory against 30
    // in the file.
    void classificazione_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("modifica");
        QTest::addColumn<bool>("ispezione");
        QTest::newRow("the loaded database's own file") << "cantiere.trn" << false << false;
        QTest::newRow("a copy under another name") << "copia.trn" << false << true;
        QTest::newRow("a soil edited in memory since") << "cantiere.trn" << true << true;
    }
    void classificazione() {
        QFETCH(QString, file);
        QFETCH(bool, modifica);
        QFETCH(bool, ispezione);
        ScriviDatabase(file);
        if (modifica) Mod.TerreniDatabase[2].Phi = 31;
        VantoraForm5 w;
        scelta.risposte.push_back(Percorso(file));
        w.Command3Click(1);
        QCOMPARE(scelta.richieste.at(0).filtro, std::string("File dati (*.trn)|*.trn"));
        QVERIFY(scelta.richieste.at(0).fileDeveEsistere);
        QCOMPARE(Mod.DatabaseApertoDiverso, Long(ispezione ? 1 : 0));
        // Save and "add to current store" are opposites here: an inspected file can be made
        // current but not saved.
        QCOMPARE(w.Command3(2)->isEnabled(), !ispezione);
        QCOMPARE(w.Command2()->isEnabled(), ispezione);
        QCOMPARE(w.PannelloStato(1)->text(), file);
        QCOMPARE(w.TreeView1()->NumeroNodi(), 5);
    }

    void ispezioneEAggiunta() {
        Database({"Roccia", "Tufo"});
        ScriviDatabase("altro.trn");
        // Memory goes back to four soils after the two-soil file is written, so the node count
        // tells which one the tree shows: 3 for the file, 5 for memory.
        Database({"Sabbia", "Argilla", "Limo", "Ghiaia"});
        {
            VantoraForm5 w;
            w.show();
            scelta.risposte.push_back(Percorso("altro.trn"));
            w.Command3Click(1);
            QCOMPARE(Mod.DatabaseApertoDiverso, Long(1));
            QCOMPARE(w.TreeView1()->NumeroNodi(), 3);
            // A soil of the opened file shown locked; the selection unchanged.
            Premi(w, Nodo(w, 2));
            QCOMPARE(w.Pannello()->Text4()->text(), QString("Tufo"));
            QVERIFY(!w.Pannello()->Text4()->isEnabled());
            QVERIFY(!w.Pannello()->Text3(kCasellaPhi)->isEnabled());
            QCOMPARE(w.TerrenoSelezionato(), 0);
            // No menu during an inspection.
            Premi(w, w.TreeView1()->Radice(), 2);
            QVERIFY(!w.MenuAperto());
        }
        // Closed and opened again: still inspecting the file.
        VantoraForm5 w;
        // The first window is already destroyed here, so the inspected soils and the flag must
        // have been kept outside it.
        w.show();
        QVERIFY(!w.Command3(2)->isEnabled());
        QVERIFY(w.Command2()->isEnabled());
        QCOMPARE(w.TreeView1()->NumeroNodi(), 3);
        // Despite the button's text, the opened soils replace the current ones: the count becomes
        // 2, not 6. This also ends the inspection, so fields unlock and a press selects again.
        w.Command2Click();
        QCOMPARE(Mod.NumTerreniDatabase, 2);
        QCOMPARE(Mod.NomeDatabaseTerreni, std::string("altro.trn"));
        QCOMPARE(w.PannelloStato(2)->text(), QString("altro.trn"));
        QVERIFY(w.Command3(2)->isEnabled());
        QVERIFY(!w.Command2()->isEnabled());
        Premi(w, Nodo(w, 1));
        QVERIFY(w.Pannello()->Text4()->isEnabled());
        QCOMPARE(w.TerrenoSelezionato(), 1);
    }

    void nomeNonTrnEAperturaFallita() {
        VantoraForm5 w;
        // No such file exists, yet the message is about compatibility and not about reading: the
        // name is checked first, and the extension in capitals is refused.
        scelta.risposte.push_back(Percorso("X.TRN"));
        w.Command3Click(1);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(registro.messaggi[0].testo, std::string("Archivio terreni non compatibile!"));
        QCOMPARE(Mod.AnnullaOperazione, Integer(-1));
        // A file that cannot be read: the reader's message naming it, nothing lost.
        scelta.risposte.push_back(Percorso("manca.trn"));
        w.Command3Click(1);
        QCOMPARE(registro.messaggi.size(), std::size_t{2});
        QVERIFY(registro.messaggi[1].testo.find("manca.trn") != std::string::npos);
        QCOMPARE(Mod.TitoloDatabaseTerreni, std::string("cantiere.trn"));
        QCOMPARE(Mod.DatabaseApertoDiverso, Long(0));
        QCOMPARE(w.TreeView1()->NumeroNodi(), 5);
        // Cancelled: silent.
        w.Command3Click(1);
        QCOMPARE(registro.messaggi.size(), std::size_t{2});
    }

    void prototipo() {
        ImpostaCartellaProgramma(dir.path().toStdString());
        VantoraForm5 w;
        w.Command3Click(4);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(registro.messaggi[0].testo, std::string("Prototipo not found!"));
        QCOMPARE(Mod.DatabaseApertoDiverso, Long(0));
        // The prototype the editor loaded, unchanged: no inspection.
        QVERIFY(QDir(dir.path()).mkpath("Data"));
        // The file receives the soils already in memory and the name is set to match, so the
        // comparison finds no difference.
        ScriviDatabase("Data/prototipo.trn");
        Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = "prototipo.trn";
        w.Command3Click(4);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(Mod.DatabaseApertoDiverso, Long(0));
        QVERIFY(w.Command3(2)->isEnabled());
        // An unreadable prototype (a folder in its place): a message, nothing changed.
        QFile::remove(QString::fromStdString(Percorso("Data/prototipo.trn")));
        // The file had to be removed first, as a folder cannot be created under a name already
        // taken.
        QVERIFY(QDir(dir.path()).mkpath("Data/prototipo.trn"));
        w.Command3Click(4);
        QCOMPARE(Mod.NumTerreniDatabase, 4);
    }

    // After a deletion the soil that moves into the freed place is shown, or the new last one if
    // there is none. Deleting 2 of 4 shows old soil 3 at place 2; deleting 4 of 4 shows place 3,
    // so both give "Limo". With none left the selection is 0.
    void cancellazione_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("cancellato");
        QTest::addColumn<int>("mostrato");
        QTest::addColumn<QString>("nome");
        QTest::newRow("soil 2 of 4") << 4 << 2 << 2 << "Limo";
        QTest::newRow("the last of 4") << 4 << 4 << 3 << "Limo";
        QTest::newRow("the only one") << 1 << 1 << 0 << "";
    }
    void cancellazione() {
        QFETCH(int, numero);
        QFETCH(int, cancellato);
        QFETCH(int, mostrato);
        QFETCH(QString, nome);
        if (numero == 1) Database({"Sabbia"});
        VantoraForm5 w;
        w.show();
        Premi(w, Nodo(w, cancellato));
        QCOMPARE(w.TerrenoSelezionato(), Long(cancellato));
        w.Command4Click(2);
        QCOMPARE(Mod.NumTerreniDatabase, Long(numero - 1));
        // Codes are renumbered to close the gap: after soil 2 goes, "Limo" changes from 3 to 2 and
        // "Ghiaia" from 4 to 3.
        for (Long k = 1; k <= Mod.NumTerreniDatabase; ++k) QCOMPARE(Mod.TerreniDatabase[k].Codice, k);
        QCOMPARE(w.TerrenoSelezionato(), Long(mostrato));
        QCOMPARE(w.Pannello()->Text4()->text(), nome);
        QCOMPARE(w.Command4(2)->isEnabled(), numero > 1);
        QCOMPARE(w.Command4(1)->isEnabled(), numero > 1);
        // Nothing chosen: delete does nothing.
        if (numero == 1) {
            w.Command4Click(2);
            QCOMPARE(Mod.NumTerreniDatabase, 0);
        }
    }

    // For a name derived from an archive the proposal drops the "==> " mark and adds ".trn", and
    // saving leaves the name as it was. A name that is a file's is proposed unchanged and then
    // replaced by the chosen one.
    void salvataggio_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("proposto");
        QTest::addColumn<QString>("dopo");
        QTest::newRow("derived from an archive") << "==> cantiere" << "cantiere.trn" << "==> cantiere";
        QTest::newRow("named by a file") << "vecchio.trn" << "vecchio.trn" << "scelto.trn";
    }
    void salvataggio() {
        QFETCH(QString, nome);
        QFETCH(QString, proposto);
        QFETCH(QString, dopo);
        Mod.NomeDatabaseTerreni = Mod.TitoloDatabaseTerreni = nome.toStdString();
        VantoraForm5 w;
        scelta.risposte.push_back(Percorso("scelto.trn"));
        w.Command3Click(2);
        const RichiestaFile& r = scelta.richieste.at(0);
        QCOMPARE(QString::fromStdString(r.nomeFile), proposto);
        QVERIFY(r.salva && r.chiediSovrascrittura);
        QCOMPARE(r.cartellaIniziale, Mod.CartellaLavoro);
        QVERIFY(QFile::exists(QString::fromStdString(Percorso("scelto.trn"))));
        QCOMPARE(QString::fromStdString(Mod.NomeDatabaseTerreni), dopo);
        QCOMPARE(w.PannelloStato(2)->text(), dopo);
    }

    void menuDestro() {
        VantoraForm5 w;
        // With the menu's display switched off, a right press on the root still makes MenuAperto
        // true, which is what the test reads. A right press on a soil only selects it.
        w.ImpostaMostraMenu(false);
        w.show();
        Premi(w, Nodo(w, 2), 2);
        QVERIFY(!w.MenuAperto());
        QCOMPARE(w.TerrenoSelezionato(), 2);
        Premi(w, w.TreeView1()->Radice(), 2);
        QVERIFY(w.MenuAperto());
        QCOMPARE(w.MenuInserisci()->actions().at(0)->text(), QString("Inserisci nuovo terreno"));
        Premi(w, w.TreeView1()->Radice(), 1);
        QCOMPARE(w.TreeView1()->toolTip(), QString("Tasto destro per opzioni"));
        // Changed with the window already open, so the name must be read again at each press.
        Mod.NomeDatabaseTerreni = "Anonimo";
        Premi(w, w.TreeView1()->Radice(), 2);
        QVERIFY(!w.MenuAperto());
    }

    void nuovoTerrenoECopia() {
        // Separates code from position: the new soil lands at position 5 but gets code 13, one
        // more than the 12 set here, and the later copy gets 14.
        Mod.TerreniDatabase[4].Codice = 12;
        Mod.TerreniDatabase[2].Nome = "Argilla limosa debolmente sabbiosa grig";  // 39 characters
        VantoraForm5 w;
        w.show();
        w.activateWindow();
        // A field reports focus only in an active window, so the hasFocus check below depends on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Command4Click(0);
        QCOMPARE(Mod.NumTerreniDatabase, 5);
        // This reference points into the array and is used only before the copy below, which makes
        // the array grow again.
        const Terreno& n = Mod.TerreniDatabase[5];
        QCOMPARE(n.Codice, 13);
        QCOMPARE(n.Nome.rifilato(), std::string("Nuovo terreno"));
        QCOMPARE(n.Comportamento, 2);
        QCOMPARE(n.Retino, 2);
        QCOMPARE(Nodo(w, 5)->text(0), QString("013) Nuovo terreno"));
        QCOMPARE(w.TerrenoSelezionato(), 5);
        QVERIFY(w.Pannello()->Text4()->hasFocus());
        QCOMPARE(w.Pannello()->Text4()->selectedText(), QString("Nuovo terreno"));

        Premi(w, Nodo(w, 2));
        w.Command4Click(1);
        QCOMPARE(Mod.NumTerreniDatabase, 6);
        QCOMPARE(Mod.TerreniDatabase[6].Codice, 14);
        const QString intero("Argilla limosa debolmente sabbiosa grig (COPIA)");
        // The 39 characters plus the 8 of " (COPIA)" make 47, but the stored name keeps 40: the
        // original and one blank. The tree's label is checked against the uncut 47.
        QCOMPARE(QString::fromStdString(Mod.TerreniDatabase[6].Nome.str()), intero.left(40));
        QCOMPARE(Nodo(w, 6)->text(0), QString("014  Argilla limosa debolmente sabbiosa grig (COPIA)"));
        QCOMPARE(w.TerrenoSelezionato(), 6);
    }

    void nuovoDatabaseFineIspezione() {
        Database({"Roccia"});
        ScriviDatabase("altro.trn");
        Database({"Sabbia", "Argilla"});
        VantoraForm5 w;
        w.show();
        scelta.risposte.push_back(Percorso("altro.trn"));
        w.Command3Click(1);
        QCOMPARE(Mod.DatabaseApertoDiverso, Long(1));
        // A new database drops both the inspected file and the two soils in memory, leaving one
        // default soil. Saving stays disabled although the inspection is over.
        w.Command3Click(0);
        QCOMPARE(Mod.DatabaseApertoDiverso, Long(0));
        QCOMPARE(Mod.NomeDatabaseTerreni, std::string("nuovo database"));
        QCOMPARE(w.PannelloStato(1)->text(), QString("nuovo database"));
        QCOMPARE(Mod.NumTerreniDatabase, 1);
        QCOMPARE(Nodo(w, 1)->text(0), QString("001) Nuovo terreno"));
        QVERIFY(!w.Command3(2)->isEnabled());
        QVERIFY(!w.Command2()->isEnabled());
        Premi(w, Nodo(w, 1));
        QVERIFY(w.Pannello()->Text4()->isEnabled());
        QCOMPARE(w.TerrenoSelezionato(), 1);
    }

    void applica() {
        VantoraForm5 w;
        w.show();
        // A soil must be chosen first: apertura shows the apply button disabled on opening, and a
        // disabled button ignores the click.
        Premi(w, Nodo(w, 3));
        w.Pannello()->Text4()->clear();
        QTest::mouseClick(w.Pannello()->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.TerreniDatabase[3].Nome.rifilato(), std::string());
        // An empty name is accepted, and the label keeps just the number and its two blanks.
        QCOMPARE(Nodo(w, 3)->text(0), QString("003  "));
        // Red phi refused with the message; corrected, the same click writes.
        w.Pannello()->Text4()->setText("Limo");
        w.Pannello()->Text3(kCasellaPhi)->setText("0");
        w.Pannello()->Option1(1)->click();
        QTest::mouseClick(w.Pannello()->Command1(), Qt::LeftButton);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        w.Pannello()->Text3(kCasellaPhi)->setText("28");
        QTest::mouseClick(w.Pannello()->Command1(), Qt::LeftButton);
        // The count still at 1 shows that the second click raised no new message; the name typed
        // before the refusal is written together with the corrected phi.
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(Mod.TerreniDatabase[3].Phi, 28.0f);
        QCOMPARE(Nodo(w, 3)->text(0), QString("003  Limo"));
    }
};

// Creates the application object that widgets need and runs the private slots, taking the rows of
// a test from the slot of the same name ending in _data. The moc file is included below because
// the class with Q_OBJECT is defined in this source.
QTEST_MAIN(VantoraForm5Test)
#include "vantora_form5_qtest.moc"
