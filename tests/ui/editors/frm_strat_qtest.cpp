// The stratigraphy editor window, offscreen: loading, the list, the column,
// the archive tree and the commands, each through the handlers the controls
// call.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/folders.h"
#include "core/platform/messages.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "exchange/stra_geo.h"
#include "soils/stratigraphy_editor.h"
#include "soils/trn_file.h"
#include "tests/support/temp_dir.h"
#include "ui/editors/frm_strat.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/editors/vantora_form5.h"
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/riquadro_retino.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

Terreno Suolo(Long codice, const std::string& nome, Long retino) {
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
    t.RQD = 60;
    t.Retino = retino;
    return t;
}

// Stratigraphies given by (id, name, layers, groundwater level); archive
// soils 1..3 of codes 12, 3 and 7; every layer carries soil 1.
struct Voce {
    Long id;
    std::string nome;
    Long strati;
    Single falda;
};

void Prepara(const std::vector<Voce>& voci) {
    Mod = Modello{};
    Imp = Impostazioni{};
    InizializzaDati();
    OrigineTerreniDatabase = Vettore<Testo40>{};
    ColoreTerreniArchivio = Matrice<Long>{};
    EditorStrat() = StatoEditorStratigrafie{};
    Mod.NomeArchivioStratigrafie = "Lavoro.str";
    Mod.NomeDatabaseTerreni = "mio.trn";
    Mod.NumStratigrafie = static_cast<Long>(voci.size());
    Mod.Stratigrafie.ridimensiona(Mod.NumStratigrafie);
    for (std::size_t i = 0; i < voci.size(); ++i) {
        Stratigrafia& s = Mod.Stratigrafie[static_cast<Long>(i)];
        s.Id = voci[i].id;
        s.Nome = voci[i].nome;
        s.NumStrati = voci[i].strati;
        s.NumTerreni = 3;
        s.QuotaFalda = voci[i].falda;
        Mod.UltimoIdStratigrafia = std::max(Mod.UltimoIdStratigrafia, s.Id);
    }
    RidimensionaStrati();
    RidimensionaArchivi();
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const Stratigrafia& s = Mod.Stratigrafie[static_cast<Long>(i)];
        const std::array<Long, 3> codici{12, 3, 7};
        for (Long j = 1; j <= 3; ++j) {
            Mod.TerreniArchivio(s.Id, j) = Suolo(codici[static_cast<std::size_t>(j - 1)], "T" + std::to_string(j), j + 1);
            Mod.OrigineTerreniArchivio(s.Id, j) = "db";
            ImpostaColoreArchivio(s.Id, j, 40 + j);
        }
        for (Long l = 1; l <= s.NumStrati; ++l) {
            Strato& st = Mod.Strati(s.Id, l);
            st.Spessore = 100.0f * static_cast<Single>(l);
            st.Terreno = Mod.TerreniArchivio(s.Id, 1);
            st.CodiceTerreno = st.Terreno.Codice;
            st.Origine = "db";
        }
    }
}

QColor Qc(Long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

}  // namespace

class FrmStratTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        registro_ = RegistroMessaggi{};
        ImpostaMessaggi(&registro_);
    }
    void cleanup() {
        ImpostaMessaggi(nullptr);
        ImpostaCartellaProgramma("");
        Mod.LinguaInglese = 0;
    }

    void caricaTreStratigrafie();
    void caricaAnonimo_data();
    void caricaAnonimo();
    void archivioSenzaStratigrafie();
    void faldaDaCodiceNonCancellaLaQuota();
    void etichettaDopoCancellazione();
    void colonnaClicEMenu();
    void colonnaColoriERetini();
    void rilasci_data();
    void rilasci();
    void alberoOrdineEPosizioni();
    void alberoInvioEPurga();
    void nuovaECancellaStratigrafia();
    void nomiMostratiLetteralmente();
    void chiusuraAnnullaTieneAperto();
    void siSenzaStratigrafieTieneAperto();
    void chiusuraDallaFinestraPrincipale_data();
    void chiusuraDallaFinestraPrincipale();
    void importaApreDatabaseTerreni();
    void invioNonChiudeLEditor_data();
    void invioNonChiudeLEditor();
    void caselleRifiutano_data();
    void caselleRifiutano();
    void disegniInteriNeiPulsanti();

private:
    RegistroMessaggi registro_;
};

void FrmStratTest::caricaTreStratigrafie() {
    Prepara({{1, "Alfa", 2, -1}, {2, "Beta", 1, -1}, {5, "Gamma", 3, -1}});
    FrmStrat w;
    w.Form_Load();
    QCOMPARE(w.Combo1()->count(), 3);
    QCOMPARE(w.Combo1()->currentText(), QStringLiteral("Gamma"));
    QCOMPARE(Mod.StratigrafiaCorrente, 2);
    QCOMPARE(w.Pannello(1)->text(), QStringLiteral("003/003) Gamma"));
    QCOMPARE(w.Pannello(2)->text(), QStringLiteral("mio.trn"));
    QCOMPARE(w.Pannello(3)->text(), QStringLiteral("Lavoro.str"));
    QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. 1"));
    QCOMPARE(w.Text1()->text(), QStringLiteral("100.0"));
    QCOMPARE(EditorStrat().Modificato, Integer{0});
    QCOMPARE(w.size(), QSize(871, 662));
    QCOMPARE(w.windowTitle(), QStringLiteral("Stratigrafia terreno"));
    QCOMPARE(w.Pannello(3)->toolTip(), QStringLiteral("Archivio stratigrafie corrente"));
}

void FrmStratTest::caricaAnonimo_data() {
    QTest::addColumn<bool>("inglese");
    QTest::addColumn<QString>("file");
    QTest::newRow("italiano") << false << "prototipo.trn";
    QTest::newRow("inglese") << true << "prototype.trn";
}

void FrmStratTest::caricaAnonimo() {
    QFETCH(bool, inglese);
    QFETCH(QString, file);
    Prepara({{1, "Vecchia", 2, -1}});
    Mod.Stratigrafie[0].NumTerreni = 0;  // nothing read: the first entry holds no soil
    Mod.NomeArchivioStratigrafie = "Anonimo";
    Mod.NomeDatabaseTerreni = "Anonimo";
    Mod.LinguaInglese = inglese ? 1 : 0;
    test::CartellaTemporanea programma;
    ImpostaCartellaProgramma(programma.str());
    Vettore<Terreno> t(2);
    t[1] = Suolo(1, "Sabbia", 2);
    t[2] = Suolo(2, "Argilla", 3);
    std::filesystem::create_directories(programma.percorso() / "Data");
    programma.scrivi("Data/" + file.toStdString(), ByteFileTerreni(t, 2));
    FrmStrat w;
    w.Form_Load();
    QVERIFY(registro_.messaggi.empty());
    QCOMPARE(Mod.NumStratigrafie, 1);
    QCOMPARE(w.Combo1()->currentText(), QStringLiteral("Nuova stratigrafia n. 1"));
    QCOMPARE(Mod.Stratigrafie[0].NumStrati, 1);
    QCOMPARE(Mod.Strati(Mod.Stratigrafie[0].Id, 1).Spessore, 100.0f);
    QCOMPARE(Mod.Strati(Mod.Stratigrafie[0].Id, 1).CodiceTerreno, 0);
    QCOMPARE(EditorStrat().Modificato, Integer{1});
    QCOMPARE(w.Pannello(2)->text(), file);
    QCOMPARE(w.Pannello(3)->text(), QStringLiteral("Nuovo Archivio.str"));
    QCOMPARE(w.TreeView2()->NumeroNodi(), 3);
    QCOMPARE(w.TreeView2()->Radice()->child(0)->text(0), QStringLiteral("001  Sabbia (") + file + ")");
    QCOMPARE(w.windowTitle(), inglese ? QStringLiteral("Soils stratigraphy") : QStringLiteral("Stratigrafia terreno"));
}

void FrmStratTest::archivioSenzaStratigrafie() {
    Prepara({{1, "A", 1, -1}});
    Mod.NumStratigrafie = 0;
    Mod.Stratigrafie[0].NumTerreni = 2;  // entry 0 holds soils: no new archive
    FrmStrat w;
    w.Form_Load();
    QVERIFY(!w.Combo1()->isEnabled());
    QVERIFY(w.Command5(0)->isEnabled());
    QVERIFY(w.Command5(1)->isEnabled());
    for (int i : {0, 1, 3}) QVERIFY(w.Command2(i)->isEnabled());
    QVERIFY(!w.Command2(2)->isEnabled());
    QVERIFY(w.CommandExit()->isEnabled());
    for (int i = 0; i < 3; ++i) QVERIFY(!w.Command4(i)->isEnabled());
    for (int i = 0; i < 4; ++i) QVERIFY(!w.Command3(i)->isEnabled());
    QVERIFY(!w.Picture1()->isEnabled());
    QVERIFY(!w.TreeView1()->isEnabled());
}

void FrmStratTest::faldaDaCodiceNonCancellaLaQuota() {
    // Loading selects each in turn: a first one with groundwater keeps its level.
    Prepara({{3, "Bagnata", 1, 120}, {4, "Asciutta", 1, -1}});
    {
        FrmStrat w;
        w.Form_Load();
        QCOMPARE(Mod.Stratigrafie[0].QuotaFalda, 120.0f);
        QVERIFY(!w.Check3()->isChecked());
        QVERIFY(!w.Label2()->isEnabled());
    }
    Prepara({{1, "Secca", 2, -1}, {2, "Falda", 2, 250}});
    FrmStrat w;
    w.Form_Load();  // selects the first, then the second
    QCOMPARE(Mod.Stratigrafie[1].QuotaFalda, 250.0f);
    QVERIFY(w.Check3()->isChecked());
    QVERIFY(w.Label2()->isEnabled());
    QCOMPARE(w.Text2()->text(), QStringLiteral("250.0"));
    QVERIFY(w.Geometria().falda);
    // Back to the dry one: unticked, disabled, emptied; its level stays -1.
    w.Combo1()->setCurrentIndex(0);
    w.Combo1_Click();
    QVERIFY(!w.Check3()->isChecked());
    QVERIFY(!w.Text2()->isEnabled());
    QCOMPARE(w.Text2()->text(), QString());
    QCOMPARE(Mod.Stratigrafie[0].QuotaFalda, -1.0f);
    QCOMPARE(Mod.Stratigrafie[1].QuotaFalda, 250.0f);
    QCOMPARE(EditorStrat().Modificato, Integer{1});  // the box's own click marks the editor
}

void FrmStratTest::etichettaDopoCancellazione() {
    Prepara({{1, "Tre", 3, -1}, {2, "Uno", 1, -1}});
    FrmStrat w;
    w.Form_Load();
    w.Combo1()->setCurrentIndex(0);
    w.Combo1_Click();
    w.Label1()->setText(QStringLiteral("Strato n. 3"));
    registro_.risposte = {Risposta::Si};
    w.cancella_Click();
    QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. 2"));
    QCOMPARE(Mod.Stratigrafie[0].NumStrati, 2);
    // The next selection keeps the label: it is taken within the layers of
    // the one-layer stratigraphy, and no stale layer is written.
    w.Combo1()->setCurrentIndex(1);
    w.Combo1_Click();
    QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. 1"));
    const Strato oltre = Mod.Strati.colonne() >= 2 ? Mod.Strati(2, 2) : Strato{};
    w.Text1()->setText(QStringLiteral("300"));
    w.Picture1_MouseMove(0, 0, 10, 10);
    QCOMPARE(Mod.Strati(2, 1).Spessore, 300.0f);
    QCOMPARE(Mod.Stratigrafie[1].NumStrati, 1);
    if (Mod.Strati.colonne() >= 2) QCOMPARE(Mod.Strati(2, 2), oltre);
    std::string r;
    w.Inserisci_inf_Click();
    QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. 2"));
    QCOMPARE(Mod.Stratigrafie[1].NumStrati, 2);
}

void FrmStratTest::colonnaClicEMenu() {
    Prepara({{1, "A", 2, -1}});
    FrmStrat w;
    std::vector<QMenu*> aperti;
    w.ApriMenu = [&](QMenu* m, QPoint) { aperti.push_back(m); };
    w.Form_Load();
    const GeometriaColonna& g = w.Geometria();
    QCOMPARE(g.H, 547.0);  // 552 - 5
    // On the boundary, above and below: nothing selected.
    w.Label1()->setText(QStringLiteral("Strato n. 1"));
    for (double y : {static_cast<double>(g.letto[1]), 10.0, 549.0}) {
        w.Picture1_MouseDown(1, 0, 50, static_cast<Single>(y));
        QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. 1"));
    }
    w.Picture1_MouseDown(1, 0, 50, g.letto[1] + 3);
    QCOMPARE(w.Label1()->text(), QStringLiteral("Strato n. 2"));
    QCOMPARE(w.Text1()->text(), QStringLiteral("200.0"));
    QVERIFY(aperti.empty());
    // A right press opens the layer menu while the editor is active.
    w.Picture1_MouseDown(2, 0, 50, 10);
    QCOMPARE(aperti.size(), std::size_t{1});
    QCOMPARE(aperti[0], w.MenuDisegno());
    QCOMPARE(w.MenuDisegno()->actions().at(0)->text(), QStringLiteral("Cancella strato"));
    w.Command5(0)->setEnabled(false);
    w.Picture1_MouseDown(2, 0, 50, 100);
    QCOMPARE(aperti.size(), std::size_t{1});
}

void FrmStratTest::colonnaColoriERetini() {
    Prepara({{1, "A", 2, -1}});
    Mod.Strati(1, 2) = Strato{};  // a layer without soil
    Mod.Strati(1, 2).Spessore = 100;
    FrmStrat w;
    w.Form_Load();
    const GeometriaColonna& g = w.Geometria();
    const QImage& im = w.Picture1()->Immagine();
    // Layer 1 carries soil 1 (colour 41, hatch 2): colour band and hatch.
    const int y1 = static_cast<int>((g.tetto[1] + g.letto[1]) / 2) + 15;
    QCOMPARE(im.pixelColor(static_cast<int>(0.3 * g.W), y1), Qc(ColoreTavolozza(41)));
    int grigi = 0;
    for (int y = static_cast<int>(g.tetto[1]) + 2; y < static_cast<int>(g.letto[1]) - 2; ++y)
        if (im.pixelColor(static_cast<int>(0.8 * g.W), y) == QColor(128, 128, 128)) ++grigi;
    QVERIFY(grigi > 3);
    // Layer 2: palette colour 0 and no hatch.
    const int y2 = static_cast<int>((g.tetto[2] + g.letto[2]) / 2) + 15;
    QCOMPARE(im.pixelColor(static_cast<int>(0.3 * g.W), y2), Qc(ColoreTavolozza(0)));
    QCOMPARE(im.pixelColor(static_cast<int>(0.8 * g.W), y2), Qc(ColoreTavolozza(0)));
    // Sky white, ground line black.
    QCOMPARE(im.pixelColor(100, 10), QColor(Qt::white));
    QCOMPARE(im.pixelColor(100, static_cast<int>(g.tetto[1])), QColor(Qt::black));
    // The layer text is printed (dark pixels in the colour band's left part).
    int scuri = 0;
    for (int x = 3; x < 60; ++x)
        for (int y = y2 - 24; y < y2 - 6; ++y)
            if (im.pixelColor(x, y).lightness() < 80) ++scuri;
    QVERIFY(scuri > 10);
}

void FrmStratTest::rilasci_data() {
    QTest::addColumn<QString>("sorgente");
    QTest::addColumn<bool>("rosso");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("assegnato");
    QTest::addColumn<int>("modificato");
    QTest::addColumn<int>("messaggi");
    QTest::newRow("archivio") << "TreeView1" << false << 300.0 << true << 1 << 0;
    QTest::newRow("sotto la colonna") << "TreeView1" << false << 549.0 << false << 1 << 0;
    QTest::newRow("campo rosso") << "TreeView1" << true << 300.0 << false << 0 << 1;
    QTest::newRow("database") << "TreeView2" << false << 300.0 << false << 0 << 0;
    QTest::newRow("estraneo") << "List1" << false << 300.0 << false << 0 << 0;
}

void FrmStratTest::rilasci() {
    QFETCH(QString, sorgente);
    QFETCH(bool, rosso);
    QFETCH(double, y);
    QFETCH(bool, assegnato);
    QFETCH(int, modificato);
    QFETCH(int, messaggi);
    Prepara({{1, "A", 1, -1}});
    FrmStrat w;
    w.Form_Load();
    w.TreeView1()->setCurrentItem(w.TreeView1()->NodoConIndice(3));  // archive soil 2, code 3
    w.TreeView1_MouseDown(1, 0, -1, -1);
    QCOMPARE(EditorStrat().TerrenoSelezionato, 2);
    QCOMPARE(w.Terreni()->TerrenoSelezionato(), 2);
    QVERIFY(!w.Terreni()->Pannello()->Stato().QualcheRossa());
    w.Terreni()->Pannello()->Stato().rossa[kCasellaPhi] = rosso;  // a value marked invalid
    EditorStrat().Modificato = 0;
    w.Picture1_DragDrop(sorgente, 50, static_cast<Single>(y));
    QCOMPARE(Mod.Strati(1, 1).CodiceTerreno == 3, assegnato);
    QCOMPARE(EditorStrat().Modificato, Integer(modificato));
    QCOMPARE(static_cast<int>(registro_.messaggi.size()), messaggi);
    // The column's drop filter: foreign or malformed data is refused.
    QMimeData estraneo;
    estraneo.setData(QStringLiteral("text/plain"), "TreeView1\n1");
    QVERIFY(!w.Picture1()->Accetta(&estraneo));
    std::unique_ptr<QMimeData> db(widgets::DatiTrascinamento(QStringLiteral("TreeView2"), 1));
    QVERIFY(!w.Picture1()->Accetta(db.get()));
    std::unique_ptr<QMimeData> ar(widgets::DatiTrascinamento(QStringLiteral("TreeView1"), 1));
    QVERIFY(w.Picture1()->Accetta(ar.get()));
}

void FrmStratTest::alberoOrdineEPosizioni() {
    Prepara({{1, "A", 1, -1}});
    FrmStrat w;
    w.Form_Load();
    QTreeWidgetItem* r = w.TreeView1()->Radice();
    QCOMPARE(r->text(0), QStringLiteral("ARCHIVIO TERRENI"));
    QVERIFY(r->font(0).bold());
    QCOMPARE(r->child(0)->text(0), QStringLiteral("003  T2 (db)"));
    QCOMPARE(r->child(1)->text(0), QStringLiteral("007  T3 (db)"));
    QCOMPARE(r->child(2)->text(0), QStringLiteral("012  T1 (db)"));
    QCOMPARE(r->child(0)->background(0).color(), Qc(ColoreTavolozza(42)));
    w.TreeView1()->setCurrentItem(r->child(0));
    w.TreeView1_MouseDown(1, 0, -1, -1);
    QCOMPARE(EditorStrat().TerrenoSelezionato, 2);  // its own position, not the first
    QCOMPARE(w.Text4()->text(), QStringLiteral("T2"));
    QVERIFY(w.Command3(1)->isEnabled());
}

void FrmStratTest::alberoInvioEPurga() {
    Prepara({{1, "A", 2, -1}});
    AssegnaTerrenoStrato(2, 3);  // layers use soils 1 and 3
    FrmStrat w;
    std::vector<QMenu*> aperti;
    w.ApriMenu = [&](QMenu* m, QPoint) { aperti.push_back(m); };
    w.Form_Load();
    // Enter on the root clears the panel; on a soil fills it; a letter does nothing.
    w.TreeView1_KeyPress(13);
    QCOMPARE(EditorStrat().TerrenoSelezionato, -1);
    QCOMPARE(w.TreeView1()->toolTip(), QStringLiteral("Tasto destro per opzioni"));
    // A right release on the root opens the purge menu.
    w.TreeView1_MouseUp(2, 0, 5, 5);
    QCOMPARE(aperti.size(), std::size_t{1});
    QCOMPARE(aperti[0], w.MenuPurge());
    w.TreeView1()->setCurrentItem(w.TreeView1()->NodoConIndice(4));
    w.TreeView1_KeyPress('a');
    QCOMPARE(EditorStrat().TerrenoSelezionato, -1);
    w.TreeView1_KeyPress(13);
    QCOMPARE(EditorStrat().TerrenoSelezionato, 3);
    w.TreeView1_MouseUp(2, 0, 5, 5);  // over a soil: no menu
    QCOMPARE(aperti.size(), std::size_t{1});
    w.Command3_Click(2);
    QCOMPARE(Mod.Stratigrafie[0].NumTerreni, 2);
    QCOMPARE(w.TreeView1()->NumeroNodi(), 3);
    QCOMPARE(EditorStrat().TerrenoSelezionato, -1);
    QCOMPARE(Mod.TerreniArchivio(1, 2).Codice, 7);
    // Purging when no layer has a soil empties the archive and disables the buttons.
    Mod.Strati(1, 1) = Strato{};
    Mod.Strati(1, 2) = Strato{};
    w.purge_Click();
    QCOMPARE(w.TreeView1()->NumeroNodi(), 1);
    for (int i = 1; i < 4; ++i) QVERIFY(!w.Command3(i)->isEnabled());
}

void FrmStratTest::nuovaECancellaStratigrafia() {
    Prepara({{1, "Nuova stratigrafia n. 1", 1, -1}, {3, "Nuova stratigrafia n. 4", 1, -1}});
    FrmStrat w;
    w.Form_Load();
    w.Command5_Click(0);
    QCOMPARE(w.Combo1()->count(), 3);
    QCOMPARE(w.Combo1()->currentText(), QStringLiteral("Nuova stratigrafia n. 5"));
    QCOMPARE(Mod.Stratigrafie[2].Id, 4);
    QCOMPARE(Mod.Stratigrafie[2].NumStrati, 1);
    QVERIFY(!w.Check3()->isChecked());
    // A second one is refused while the new layer has no soil.
    w.Command5_Click(0);
    QCOMPARE(w.Combo1()->count(), 3);
    QCOMPARE(registro_.messaggi.size(), std::size_t{1});
    // Delete the third: the second becomes current; No does nothing.
    registro_.risposte = {Risposta::No, Risposta::Si};
    w.Command5_Click(1);
    QCOMPARE(w.Combo1()->count(), 3);
    w.Command5_Click(1);
    QCOMPARE(w.Combo1()->count(), 2);
    QCOMPARE(Mod.StratigrafiaCorrente, 1);
    QCOMPARE(w.Combo1()->currentText(), QStringLiteral("Nuova stratigrafia n. 4"));
    QCOMPARE(w.Pannello(1)->text(), QStringLiteral("002/002) Nuova stratigrafia n. 4"));
    // New soil and copy.
    w.Command3_Click(0);
    QCOMPARE(Mod.Stratigrafie[1].NumTerreni, 4);
    QCOMPARE(Mod.TerreniArchivio(3, 4).Codice, 13);
    QCOMPARE(EditorStrat().TerrenoSelezionato, 4);
    QCOMPARE(w.TreeView1()->currentItem()->text(0), QStringLiteral("013  Nuovo terreno (Nuova stratigrafia n. 4)"));
    w.Command3_Click(1);
    QCOMPARE(Mod.TerreniArchivio(3, 5).Nome.rifilato(), std::string("Nuovo terreno(COPIA)"));
}

void FrmStratTest::nomiMostratiLetteralmente() {
    Prepara({{1, "<b>Sabbia</b> & {x}", 1, -1}});
    Mod.TerreniArchivio(1, 1).Nome = "<i>T</i>";
    Mod.Strati(1, 1).Terreno = Mod.TerreniArchivio(1, 1);
    FrmStrat w;
    w.Form_Load();
    QCOMPARE(w.Combo1()->currentText(), QStringLiteral("<b>Sabbia</b> & {x}"));
    QCOMPARE(w.Pannello(1)->textFormat(), Qt::PlainText);
    QCOMPARE(w.Pannello(1)->text(), QStringLiteral("001/001) <b>Sabbia</b> & {x}"));
    w.Picture1_MouseDown(1, 0, 50, 300);
    QTextDocument d;
    d.setHtml(w.Picture1()->toolTip());
    QCOMPARE(d.toPlainText(), QStringLiteral("<i>T</i> (db)"));
    // A rename of 50 characters: 40 stored, and the list shows the name as
    // stored; an empty text keeps the name.
    const QString lungo(50, QLatin1Char('z'));
    w.Combo1()->setEditText(lungo);
    w.Combo1_Validate();
    QCOMPARE(w.Combo1()->itemText(0), QString(40, QLatin1Char('z')));
    QCOMPARE(Mod.Stratigrafie[0].Nome.str(), std::string(40, 'z'));
    w.Combo1()->setEditText(QString());
    w.Combo1_Validate();
    QCOMPARE(Mod.Stratigrafie[0].Nome.str(), std::string(40, 'z'));
}

void FrmStratTest::chiusuraAnnullaTieneAperto() {
    Prepara({{1, "A", 1, -1}});
    Mod.ModoInterazione = 1;
    test::CartellaTemporanea scambio;
    Mod.PercorsoStraGeo = (scambio.percorso() / "stra.geo").string();
    FrmStrat w;
    w.Form_Load();
    w.show();
    w.Text1()->setText(QStringLiteral("250"));
    w.Text1_KeyPress(13);
    QCOMPARE(EditorStrat().Modificato, Integer{1});
    registro_.risposte = {Risposta::Annulla};
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(Mod.Strati(1, 1).Spessore, 250.0f);
    registro_.risposte = {Risposta::Si};
    QVERIFY(w.close());
    QVERIFY(std::filesystem::exists(scambio.percorso() / "stra.geo"));
}

// Launch mode 1, the editor alone: "Nuovo archivio stratigrafia" leaves the
// job without stratigraphies; Esci, Yes to every question, Yes to saving:
// stra.geo cannot be written without a stratigraphy. The window says so,
// naming the file, and stays open; the file handed over is as it was.
void FrmStratTest::siSenzaStratigrafieTieneAperto() {
    Prepara({{1, "A", 2, -1}, {2, "B", 1, 80}});
    Mod.ModoInterazione = 1;
    test::CartellaTemporanea scambio;
    Mod.PercorsoStraGeo = (scambio.percorso() / "stra.geo").string();
    QVERIFY(ScriviStraGeo());
    const std::string prima = scambio.leggi("stra.geo");
    FrmStrat w;
    w.Form_Load();
    w.show();
    registro_.risposte = {Risposta::Si, Risposta::Si, Risposta::Si, Risposta::Si};
    registro_.messaggi.clear();
    w.Command2(0)->click();
    w.CommandExit()->click();
    QCoreApplication::processEvents();
    QVERIFY(w.isVisible());
    QVERIFY(!registro_.messaggi.empty());
    QCOMPARE(registro_.messaggi.back().testo, TestoStraGeoSenzaStratigrafie());
    QVERIFY(registro_.messaggi.back().testo.find(Mod.PercorsoStraGeo) != std::string::npos);
    bool chiesto = false;
    for (const auto& m : registro_.messaggi) chiesto = chiesto || m.testo == TestoSalvaModifiche();
    QVERIFY(chiesto);
    QCOMPARE(scambio.leggi("stra.geo"), prima);
    // No leaves without saving, as before.
    registro_.risposte = {Risposta::Si, Risposta::No};
    QVERIFY(w.close());
    QCOMPARE(scambio.leggi("stra.geo"), prima);
}

// Opened from the main window, "Esci" keeps the edits; the close box and
// Escape leave the stratigraphies, their archives, the soils database and
// the names as the window found them, and ask nothing. Where the editor
// writes the exchange file, closing asks as it always did.
void FrmStratTest::chiusuraDallaFinestraPrincipale_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("come");
    QTest::addColumn<bool>("tiene");
    for (int modo : {0, 3, 4}) {
        QTest::addRow("mode %d, Esci", modo) << modo << "Esci" << true;
        QTest::addRow("mode %d, close box", modo) << modo << "chiudi" << false;
        QTest::addRow("mode %d, Escape", modo) << modo << "Escape" << false;
    }
}

void FrmStratTest::chiusuraDallaFinestraPrincipale() {
    QFETCH(int, modo);
    QFETCH(QString, come);
    QFETCH(bool, tiene);
    Prepara({{1, "A", 2, -1}, {2, "B", 1, 80}});
    Mod.ModoInterazione = modo;
    const CopiaStratigrafie prima = FotografaStratigrafie();
    const std::string database = Mod.NomeDatabaseTerreni;
    FrmStrat w;
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // B is shown: its one layer 100 -> 90, then a new stratigraphy.
    w.Text1()->setText(QStringLiteral("90"));
    w.Text1_KeyPress(13);
    QCOMPARE(Mod.Strati(2, 1).Spessore, 90.0f);
    w.Command5_Click(0);
    QCOMPARE(Mod.NumStratigrafie, 3);
    registro_.messaggi.clear();
    if (come == "Esci") {
        // The new one has a layer without soil: it is given one first.
        Strato& nuovo = Mod.Strati(Mod.Stratigrafie[2].Id, 1);
        nuovo.Terreno = Mod.TerreniArchivio(1, 1);
        nuovo.CodiceTerreno = nuovo.Terreno.Codice;
        w.CommandExit_Click();
    } else if (come == "chiudi") {
        QVERIFY(w.close());
    } else {
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    QVERIFY(!w.isVisible());
    QVERIFY(registro_.messaggi.empty());
    QCOMPARE(EditorStrat().Modificato, Integer{0});
    if (tiene) {
        QCOMPARE(Mod.Strati(2, 1).Spessore, 90.0f);
        QCOMPARE(Mod.NumStratigrafie, 3);
        return;
    }
    QCOMPARE(Mod.NumStratigrafie, prima.NumStratigrafie);
    QCOMPARE(Mod.UltimoIdStratigrafia, prima.UltimoIdStratigrafia);
    QCOMPARE(Mod.MaxIdStratigrafie, prima.MaxIdStratigrafie);
    QVERIFY(Mod.Stratigrafie == prima.Stratigrafie);
    QVERIFY(Mod.Strati == prima.Strati);
    QVERIFY(Mod.TerreniArchivio == prima.TerreniArchivio);
    QVERIFY(Mod.OrigineTerreniArchivio == prima.OrigineTerreniArchivio);
    QVERIFY(ColoreTerreniArchivio == prima.Colori);
    QCOMPARE(Mod.NomeDatabaseTerreni, database);
    QCOMPARE(Mod.Strati(2, 1).Spessore, 100.0f);
}

// The import command opens the soils database window over the editor, modally;
// closing it comes back to the editor with its database tree refilled.
void FrmStratTest::importaApreDatabaseTerreni() {
    Prepara({{1, "Alfa", 2, -1}});
    FrmStrat w;
    w.Form_Load();
    bool aperta = false;
    QTimer::singleShot(0, [&aperta] {
        auto* finestra = qobject_cast<VantoraForm5*>(QApplication::activeModalWidget());
        aperta = finestra != nullptr;
        if (finestra) finestra->reject();
    });
    w.Command2_Click(3);
    QVERIFY(aperta);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Enter in a box of the editor does that box's work and nothing else: after
// a thickness edit, a name typed into the list and Enter (either key) apply
// the name; the editor stays open, asks nothing and keeps the edit.
void FrmStratTest::invioNonChiudeLEditor_data() {
    QTest::addColumn<int>("tasto");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
}

void FrmStratTest::invioNonChiudeLEditor() {
    QFETCH(int, tasto);
    Prepara({{1, "A", 2, -1}, {2, "B", 1, -1}, {3, "C", 2, 80}});
    Mod.ModoInterazione = 1;
    test::CartellaTemporanea scambio;
    Mod.PercorsoStraGeo = (scambio.percorso() / "stra.geo").string();
    FrmStrat w;
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.Text1()->setFocus(Qt::TabFocusReason);
    w.Text1()->setText(QStringLiteral("250"));
    QTest::keyClick(w.Text1(), static_cast<Qt::Key>(tasto));
    QCOMPARE(Mod.Strati(3, 1).Spessore, 250.0f);
    w.Combo1()->setFocus(Qt::TabFocusReason);
    w.Combo1()->setEditText(QStringLiteral("Prova GUI"));
    QTest::keyClick(w.Combo1(), static_cast<Qt::Key>(tasto));
    QCoreApplication::processEvents();
    QVERIFY(w.isVisible());
    QVERIFY(registro_.messaggi.empty());
    QCOMPARE(Mod.Stratigrafie[2].Nome.rifilato(), std::string("Prova GUI"));
    QCOMPARE(w.Combo1()->itemText(2), QStringLiteral("Prova GUI"));
    QCOMPARE(w.Pannello(1)->text(), QStringLiteral("003/003) Prova GUI"));
    QCOMPARE(Mod.Strati(3, 1).Spessore, 250.0f);
    QCOMPARE(EditorStrat().Modificato, Integer{1});
    QVERIFY(!std::filesystem::exists(scambio.percorso() / "stra.geo"));
    // Enter in the groundwater box likewise.
    w.Text2()->setFocus(Qt::TabFocusReason);
    w.Text2()->setText(QStringLiteral("90"));
    QTest::keyClick(w.Text2(), static_cast<Qt::Key>(tasto));
    QVERIFY(w.isVisible());
    QCOMPARE(Mod.Stratigrafie[2].QuotaFalda, 90.0f);
    QVERIFY(registro_.messaggi.empty());
    // The exit is no default button; Enter on it when it has the focus
    // closes the editor, with the question, and the edits are saved.
    QVERIFY(!w.CommandExit()->isDefault());
    registro_.risposte = {Risposta::Si};
    w.CommandExit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.CommandExit(), static_cast<Qt::Key>(tasto));
    QVERIFY(!w.isVisible());
    QCOMPARE(registro_.messaggi.size(), std::size_t{1});
    QVERIFY(std::filesystem::exists(scambio.percorso() / "stra.geo"));
}

// The thickness and level boxes refuse what they do not take with one
// message, and show the stored value again; leaving the box afterwards
// commits that and says nothing more.
void FrmStratTest::caselleRifiutano_data() {
    QTest::addColumn<bool>("falda");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("thickness, a word") << false << "abc" << "100.0";
    QTest::newRow("thickness, negative") << false << "-50" << "100.0";
    QTest::newRow("thickness, empty") << false << "" << "100.0";
    QTest::newRow("level, a word") << true << "xyz" << "80.0";
    QTest::newRow("level, negative") << true << "-1" << "80.0";
}

void FrmStratTest::caselleRifiutano() {
    QFETCH(bool, falda);
    QFETCH(QString, testo);
    QFETCH(QString, mostrato);
    Prepara({{1, "A", 2, 80}});
    FrmStrat w;
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    widgets::CasellaNumerica* box = falda ? w.Text2() : w.Text1();
    box->setFocus(Qt::TabFocusReason);
    box->setText(testo);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), mostrato);
    QCOMPARE(registro_.messaggi.size(), std::size_t{1});
    const QString messaggio = QString::fromStdString(registro_.messaggi[0].testo);
    QVERIFY2(messaggio.contains(QStringLiteral("\"%1\"").arg(testo)), qPrintable(messaggio));
    QVERIFY(registro_.messaggi[0].titolo == TitoloAvviso());
    QCOMPARE(Mod.Strati(1, 1).Spessore, 100.0f);
    QCOMPARE(Mod.Stratigrafie[0].QuotaFalda, 80.0f);
    QCOMPARE(EditorStrat().Modificato, Integer{0});
    QVERIFY(!w.Geometria().falda || w.Geometria().yFalda > w.Geometria().tetto[1]);
    w.Combo1()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(registro_.messaggi.size(), std::size_t{1});
    QCOMPARE(box->text(), mostrato);
    QVERIFY(w.isVisible());
}

// Every drawing of the editor's buttons lies whole inside its picture, with
// a clear pixel at each edge (the delete-layer cross was cut off at its
// right edge), and the button shows the picture whole; the row under the
// column stands whole between the column and the status bar.
void FrmStratTest::disegniInteriNeiPulsanti() {
    Prepara({{1, "A", 2, -1}});
    FrmStrat w;
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const std::vector<std::pair<QString, QToolButton*>> pulsanti{
        {"new archive", w.Command2(0)}, {"import", w.Command2(3)},  {"new stratigraphy", w.Command5(0)},
        {"delete stratigraphy", w.Command5(1)}, {"layer up", w.Command4(0)}, {"layer down", w.Command4(1)},
        {"delete layer", w.Command4(2)}, {"add soil", w.Command3(0)}, {"copy soil", w.Command3(1)},
        {"purge", w.Command3(2)}, {"synchronise", w.Command3(3)}};
    for (const auto& [nome, b] : pulsanti) {
        const QImage disegno = b->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(disegno.size(), QSize(32, 32));
        int dipinti = 0;
        for (int y = 0; y < disegno.height(); ++y)
            for (int x = 0; x < disegno.width(); ++x) {
                if (qAlpha(disegno.pixel(x, y)) == 0) continue;
                ++dipinti;
                const bool bordo = x == 0 || y == 0 || x == disegno.width() - 1 || y == disegno.height() - 1;
                QVERIFY2(!bordo, qPrintable(nome + QStringLiteral(" at %1,%2").arg(x).arg(y)));
            }
        QVERIFY2(dipinti > 40, qPrintable(nome));
        // The picture as shown fits inside the button.
        QVERIFY2(b->rect().contains(QRect(QPoint(0, 0), b->iconSize()).translated(
                     (b->width() - b->iconSize().width()) / 2, (b->height() - b->iconSize().height()) / 2)),
                 qPrintable(nome));
    }
    const auto* barra = w.findChild<QStatusBar*>();
    QVERIFY(barra != nullptr);
    const QRect colonna = w.Picture1()->geometry();
    for (QWidget* c : {static_cast<QWidget*>(w.Label1()), static_cast<QWidget*>(w.Text1()),
                       static_cast<QWidget*>(w.Command4(0)), static_cast<QWidget*>(w.Command4(1)),
                       static_cast<QWidget*>(w.Command4(2))}) {
        const QRect r = c->geometry();
        QVERIFY2(r.top() > colonna.bottom() && r.bottom() < barra->geometry().top(), qPrintable(c->objectName()));
        QVERIFY2(r.right() <= colonna.right() && r.left() >= 0, qPrintable(c->objectName()));
    }
    // As drawn: the red cross of the delete button shows inside the button,
    // right half included.
    const QImage finestra = w.grab().toImage();
    const QRect cancella = w.Command4(2)->geometry();
    int rossiDestra = 0;
    for (int y = cancella.top(); y <= cancella.bottom(); ++y)
        for (int x = cancella.center().x(); x <= cancella.right(); ++x) {
            const QColor c = finestra.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 70 && c.blue() < 70) ++rossiDestra;
        }
    QVERIFY2(rossiDestra > 10, qPrintable(QString::number(rossiDestra)));
}

QTEST_MAIN(FrmStratTest)
#include "frm_strat_qtest.moc"
