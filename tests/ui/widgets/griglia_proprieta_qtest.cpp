// The property editor driven through keyboard and mouse on the offscreen
// platform: building, the three notifications, a handler that replaces the
// edited text, and a handler that rebuilds the grid inside a notification.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "ui/widgets/griglia_proprieta.h"
#include "tests/support/qtest_main_interfaccia.h"

using vantora::widgets::GrigliaProprieta;
using vantora::widgets::VoceGriglia;
using namespace vantora::widgets;

namespace {

// A grid with one category of a text item (id 2), a list (id 3, entries 1..3)
// and a check (id 20), plus a second category with a text item carrying the
// button " Auto " (id 24).
void Costruisci(GrigliaProprieta& g, int numeroLista = 1) {
    // Emptying first lets a second call, such as one from a handler, replace the items instead of
    // adding others with the same ids.
    g.Svuota();
    VoceGriglia c = g.AggiungiCategoria(QStringLiteral("Proprietà"));
    VoceGriglia t = g.AggiungiVoce(c, kVoceTesto, QStringLiteral("Prof."), QStringLiteral("150.00"));
    t.ImpostaId(2);
    VoceGriglia l = g.AggiungiVoce(c, kVoceLista, QStringLiteral("Tipologia"));
    l.AggiungiVoceLista(QStringLiteral("Battuto"), 1);
    l.AggiungiVoceLista(QStringLiteral("Trivellato"), 2);
    l.AggiungiVoceLista(QStringLiteral("Micropali"), 3);
    // The number is the one given with the entry, not its index: 1 selects "Battuto", which stands
    // at index 0.
    l.ImpostaNumero(numeroLista);
    l.ImpostaId(3);
    VoceGriglia s = g.AggiungiVoce(c, kVoceSpunta, QStringLiteral("Testa svinc."));
    s.ImpostaId(20);
    VoceGriglia c2 = g.AggiungiCategoria(QStringLiteral("Efficienza"));
    VoceGriglia e = g.AggiungiVoce(c2, kVoceTesto, QStringLiteral("Eff."), QStringLiteral("1.000"));
    e.ImpostaId(24);
    e.AggiungiPulsante(QStringLiteral(" Auto "), 24);
    // Only list number 3 adds the item with id 5, and it goes into the first category although the
    // second already exists. A test that rebuilds with 3 can therefore tell the new grid from the
    // old one by asking for id 5.
    if (numeroLista == 3) {
        VoceGriglia extra = g.AggiungiVoce(c, kVoceTesto, QStringLiteral("Iniezione"), QStringLiteral("x"));
        extra.ImpostaId(5);
    }
}

}  // namespace

// QTest runs init and cleanup around each test function and each data row, so an edited text or an
// installed handler doesn't carry over to the next one.
class TestGriglia : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GrigliaProprieta> g_;

    // Making the item current is enough to open its editor, which the callers then pick up as the
    // focus widget. A QVERIFY that fails here leaves only this function, so the callers check that
    // widget for null themselves.
    void Apri(int id) {
        VoceGriglia v = g_->Voce(id);
        QVERIFY(v);
        g_->setCurrentIndex(v.Indice());
        // The current-item trigger opens the editor.
        QApplication::processEvents();
    }

private slots:
    void init() {
        g_ = std::make_unique<GrigliaProprieta>();
        g_->resize(300, 300);
        Costruisci(*g_);
        g_->show();
        // The tests look for a focused editor and click at item rectangles, so they start only
        // once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(g_.get()));
    }
    void cleanup() { g_.reset(); }

    void costruzione() {
        const auto categorie = g_->Categorie();
        // QCOMPARE wants both sides of one type, hence the std::size_t here and the int around the
        // category constant below.
        QCOMPARE(categorie.size(), std::size_t{2});
        QCOMPARE(categorie[0].Titolo(), QStringLiteral("Proprietà"));
        QCOMPARE(categorie[0].Genere(), int{kVoceCategoria});
        // Three items, because the default list number 1 leaves out the extra one.
        QCOMPARE(g_->Voci(categorie[0]).size(), std::size_t{3});
        for (const VoceGriglia& c : categorie) QVERIFY(g_->isExpanded(c.Indice()));
        QCOMPARE(g_->Voce(3).Testo(), QStringLiteral("Battuto"));
        QCOMPARE(g_->Voce(3).Numero(), 1);
        QCOMPARE(g_->Voce(24).DidascaliaPulsante(), QStringLiteral(" Auto "));
        QCOMPARE(g_->Voce(24).IdPulsante(), 24);
        // An unknown id gives an item that tests false; Apri relies on the same test.
        QVERIFY(!g_->Voce(99));
        // The button rectangle is empty for an item without a button, so id 24 has one and id 2
        // has none.
        QVERIFY(!g_->RettangoloPulsante(g_->Voce(24)).isEmpty());
        QVERIFY(g_->RettangoloPulsante(g_->Voce(2)).isEmpty());
    }

    void testoConvalidato_data() {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("sostituto");  // empty: the handler accepts
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("accettato") << "2,5" << "" << "2,5";
        // The handler puts back "150.00", the text Costruisci gave the item, which is how a
        // handler refuses an edit.
        QTest::newRow("rifiutato") << "-3" << "150.00" << "150.00";
        QTest::newRow("riscritto") << "7" << "7.00" << "7.00";
    }
    void testoConvalidato() {
        QFETCH(QString, digitato);
        QFETCH(QString, sostituto);
        QFETCH(QString, mostrato);
        int chiamate = 0;
        QString ricevuto;
        int idRicevuto = 0;
        // The text comes by reference: what the handler leaves in it is what the item shows
        // afterwards. For the row "riscritto" it receives "7" and leaves "7.00".
        g_->ValidateEdit = [&](VoceGriglia v, QString& testo) {
            ++chiamate;
            ricevuto = testo;
            idRicevuto = v.Id();
            if (!sostituto.isEmpty()) testo = sostituto;
        };
        Apri(2);
        auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editore != nullptr);
        // With the old text selected, the typed keys replace "150.00" instead of being inserted
        // into it.
        editore->selectAll();
        QTest::keyClicks(editore, digitato);
        QTest::keyClick(editore, Qt::Key_Return);
        QApplication::processEvents();
        // One notification for the whole edit: none for the single keys, and no second one while
        // the events after Return are handled.
        QCOMPARE(chiamate, 1);
        QCOMPARE(idRicevuto, 2);
        QCOMPARE(ricevuto, digitato);
        QCOMPARE(g_->Voce(2).Testo(), mostrato);
    }

    // The Down key moves the list from entry 1 to entry 2. The handler sees number 2 and rebuilds
    // the grid with it, so the new grid must show the choice that caused the rebuild.
    void sceltaDiListaRicostruisce() {
        QList<int> scelte;
        g_->ValueChanged = [&](VoceGriglia v) {
            scelte << v.Numero();
            QCOMPARE(v.Id(), 3);
            // The rebuild inside the notification: the combo that sent it
            // must survive until it returns.
            Costruisci(*g_, v.Numero());
            // Emptying the grid inside a notification leaves a rebuild pending;
            // svuotaFuoriDaNotifica checks that outside one nothing stays pending.
            QVERIFY(g_->RicostruzioneInAttesa());
        };
        Apri(3);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo != nullptr);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("Battuto"));
        QTest::keyClick(combo, Qt::Key_Down);
        // The pending rebuild ends only once control is back in the event loop, so the test waits
        // for that before it reads the grid.
        QTRY_VERIFY(!g_->RicostruzioneInAttesa());
        QCOMPARE(scelte, QList<int>{2});
        QCOMPARE(g_->Voce(3).Numero(), scelte.last());
        // Entry numbers start at 1 and the list at 0: choice 2 is compared with the text at index
        // 1, "Trivellato".
        QCOMPARE(g_->Voce(3).Testo(), g_->Voce(3).VociLista()[scelte.last() - 1].first);
        for (const VoceGriglia& c : g_->Categorie()) QVERIFY(g_->isExpanded(c.Indice()));
    }

    void scegliereLaStessaVoceNonNotifica() {
        int chiamate = 0;
        g_->ValueChanged = [&](VoceGriglia) { ++chiamate; };
        Apri(3);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo != nullptr);
        // A combo box sends activated even when the user picks the entry that is already current,
        // so the grid has to compare the choice with the item's number before it notifies.
        emit combo->activated(0);
        QApplication::processEvents();
        QCOMPARE(chiamate, 0);
    }

    void pulsanteInLinea() {
        QList<int> premuti;
        g_->InplaceButtonDown = [&](int id) {
            premuti << id;
            // The handler replaces the item whose button is being pressed; list number 3 brings in
            // id 5 as proof of the rebuild.
            Costruisci(*g_, 3);
        };
        // Item rectangles are in viewport coordinates, so the click is sent to the viewport and
        // not to the grid itself.
        const QRect r = g_->RettangoloPulsante(g_->Voce(24));
        QTest::mouseClick(g_->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY(!g_->RicostruzioneInAttesa());
        QCOMPARE(premuti, QList<int>{24});
        QVERIFY(g_->Voce(5));  // the rebuilt grid is shown
        QVERIFY(!g_->RettangoloValore(g_->Voce(5)).isEmpty());
    }

    void spunta_data() {
        QTest::addColumn<bool>("rifiuta");
        QTest::addColumn<bool>("atteso");
        QTest::newRow("accettata") << false << true;
        QTest::newRow("riportata indietro") << true << false;
    }
    // A check passes through the same handler as a text, as "True" or "False". The click on the
    // unchecked item proposes "True"; if the handler writes "False" instead, the item stays
    // unchecked.
    void spunta() {
        QFETCH(bool, rifiuta);
        QFETCH(bool, atteso);
        QStringList testi;
        g_->ValidateEdit = [&](VoceGriglia v, QString& testo) {
            QCOMPARE(v.Id(), 20);
            testi << testo;
            if (rifiuta) testo = QStringLiteral("False");
        };
        const QRect r = g_->RettangoloValore(g_->Voce(20));
        QTest::mouseClick(g_->viewport(), Qt::LeftButton, {}, r.center());
        // No event loop runs between the click and these checks, so the notification and its
        // result must be complete when the click returns.
        QCOMPARE(testi, QStringList{QStringLiteral("True")});
        QCOMPARE(g_->Voce(20).Spuntata(), atteso);
    }

    void svuotaFuoriDaNotifica() {
        g_->Svuota();
        QVERIFY(!g_->RicostruzioneInAttesa());
        QVERIFY(g_->Categorie().empty());
        QVERIFY(!g_->Voce(2));
    }
};

VANTORA_QTEST_MAIN_INTERFACCIA(TestGriglia)
#include "griglia_proprieta_qtest.moc"
