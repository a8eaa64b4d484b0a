// The side panels on the main window, offscreen: an acquisition and an
// information click fill the grid, the boxes and the soil column; edits
// through keyboard and mouse reach the edit copy; the three buttons.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#define VANTORA_SENZA_GTEST
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/store.h"
#include "exchange/soils_merge.h"
#include "tests/support/fixture_pannelli.h"
#include "present/window/altre_finestre.h"
#include "present/window/esegui.h"
#include "ui/main/frm_main.h"
#include "present/panels/grafico_stratigrafia.h"
#include "present/panels/pannello_proprieta.h"
#include "present/window/stato_finestra.h"
#include "present/panels/testi_elemento.h"
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/rich_text.h"
#include "ui/planview/riquadro.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;
using vantora::test::ModelloPannelli;

namespace {

// The colour is packed with red in the low byte, green in the next and blue in the third, so 255
// gives pure red and 0xFF0000 gives pure blue. Comparing pixels with an unconverted value would
// swap red and blue.
QColor Colore(Long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// What the plan view's click with the acquire tool does.
void Acquisisci(Long el) {
    // The current element is set first because the four calls after it take no element number,
    // except the last, which gets the type text. They go through the hooks in Altre(), so the
    // tests drive the same entry points as the window.
    Mod.ElementoCorrente = el;
    Altre().LeggiProp();
    Altre().DatiInfo();
    Altre().PannelloPropriet();
    Altre().GraficoStratigrafia(Mod.Elementi[el].Tipo.str());
}

// ... and with the information tool.
void Informazioni(Long el) {
    // The element goes into ElementoInformazioni, not Mod.ElementoCorrente. The informazioni test
    // relies on this difference: looking at an element must not make it the one being edited.
    StatoFinestra().ElementoInformazioni = el;
    Altre().StampaINFO();
    Altre().StampaSolle();
    Altre().GraficoInformazioni();
}

}  // namespace

// Runs the real main window against a small prepared model. A typical test adds an element,
// acquires it, acts on the grid or a button, then compares two things: Mod.CopiaElemento, the copy
// that edits reach, and Mod.Elementi[el], the stored element, which changes only when Command2
// applies the copy. Model, window state, hooks, message sink and soil colours are globals, so init
// and cleanup reset them around each test and no test may count on what another left.
class PannelliTest : public QObject {
    Q_OBJECT

    RegistroMessaggi registro;
    ModelloPannelli modello;
    // Held by pointer so that each test gets a new window and cleanup can destroy it at a chosen
    // moment, before the globals it works on are reset.
    std::unique_ptr<FrmMain> f;

    GrigliaProprieta& Griglia() { return *f->PropertyGrid1(); }
    // Termina is called on the drawing surface before its image is read. The result is a reference
    // and not a snapshot, so a test that compares before and after must take a copy() first. The
    // cast holds only while PictureGraf is a RiquadroPianta.
    const QImage& Immagine() {
        auto* r = static_cast<pianta::RiquadroPianta*>(f->PictureGraf());
        r->Superficie_().Termina();
        return r->Superficie_().Immagine();
    }
    // Opens the editor of one grid item by giving the grid the focus and making the item's cell
    // current. Callers then find the editor through QApplication::focusWidget(). A failed QVERIFY
    // here leaves only this helper, not the test, so each caller must still check the widget it
    // gets.
    void Apri(int id) {
        VoceGriglia v = Griglia().Voce(id);
        QVERIFY(v);
        Griglia().setFocus();
        Griglia().setCurrentIndex(v.Indice());
        QApplication::processEvents();
    }

private slots:
    void init() {
        // Messages are recorded instead of shown, so no modal box can stop a test that nobody is
        // there to answer.
        ImpostaMessaggi(&registro);
        registro.messaggi.clear();
        StatoFinestra() = StatoFinestraPrincipale{};
        // The hooks are emptied before the window is built, so none left by an earlier window can
        // be called.
        Altre() = AltreFinestre{};
        modello.Prepara();
        // Rows are stratigraphies and columns are layers, holding palette indexes. Row 1 gives 5
        // and 7, the two strip colours the acquisition test looks for in the soil column.
        ColoreTerreniArchivio.ridimensiona(2, 2);
        ColoreTerreniArchivio(1, 1) = 5;
        ColoreTerreniArchivio(1, 2) = 7;
        ColoreTerreniArchivio(2, 1) = 9;
        CopiaLetta(false);
        f = std::make_unique<FrmMain>();
        f->resize(1200, 800);
        // 8 is the state with the property panel, 7 the one the information test uses, 0 the one
        // Command3 leaves. It is set before the window is shown and laid out, so the panel's
        // widgets have their size when a test draws on them.
        StatoFinestra().StatoPannello = 8;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->Ridisponi();
        QApplication::processEvents();
    }
    void cleanup() {
        // The window goes first, while the message sink, hooks and model it may use still exist.
        // Resetting those earlier would leave a live window on emptied globals.
        f.reset();
        ImpostaMessaggi(nullptr);
        Altre() = AltreFinestre{};
        ColoreTerreniArchivio = Matrice<Long>{};
        Mod = Modello{};
    }

    void acquisizione_data() {
        // The expected counts follow the element: shallow types have one category with 2 items, a
        // plain pile 5 categories with 15. Micropiles add item 5, and repeated injection adds
        // items 6, 7 and 8, hence 15 + 1 + 3 = 19.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("palo");
        QTest::addColumn<int>("iniezione");
        QTest::addColumn<int>("categorie");
        QTest::addColumn<int>("voci");
        QTest::newRow("plinto") << "PLN" << 0 << 0 << 1 << 2;
        QTest::newRow("trave") << "TRV" << 0 << 0 << 1 << 2;
        QTest::newRow("platea") << "PLT" << 0 << 0 << 1 << 2;
        QTest::newRow("palo singolo") << "PAL" << 2 << 0 << 5 << 15;
        QTest::newRow("micropali, iniezione ripetuta") << "PLP 7" << 3 << 3 << 5 << 19;
    }
    void acquisizione() {
        QFETCH(QString, tipo);
        QFETCH(int, palo);
        QFETCH(int, iniezione);
        QFETCH(int, categorie);
        QFETCH(int, voci);
        Elemento e = test::Palo(tipo.toStdString().c_str(), palo);
        e.TipoIniezione = iniezione;
        const Long el = modello.Aggiungi(e);
        Acquisisci(el);
        const auto cat = Griglia().Categorie();
        QCOMPARE(static_cast<int>(cat.size()), categorie);
        // Only the items under the categories are counted, not the category rows, and each
        // category must already be open without a click.
        int n = 0;
        for (const VoceGriglia& c : cat) {
            QVERIFY(Griglia().isExpanded(c.Indice()));
            n += static_cast<int>(Griglia().Voci(c).size());
        }
        QCOMPARE(n, voci);
        QCOMPARE(Griglia().Voce(1).Testo(), QStringLiteral("01) Argille"));
        QCOMPARE(f->RichTextBox1()->RTF(), TestoDatiElemento(el));
        QVERIFY(f->RichTextBox1()->toPlainText().contains(QStringLiteral("Argille")));

        // The soil column: sky on top, the colour strip of each layer, water
        // through the hatch below the water level only.
        const QImage& img = Immagine();
        QCOMPARE(img.size(), f->PictureGraf()->size());
        // These fractions repeat the layout of the drawing and must change with it. Ground level
        // is at 10% of the height, the first layer ends 30% of the way down the rest, water starts
        // at 15%. With Hp = 400, y0 is 40, strato1 is 148 and falda is 94.
        const int Wp = img.width() - 5, Hp = img.height() - 5;
        const double y0 = 0.1 * Hp, strato1 = y0 + (Hp - y0) * 0.3, falda = y0 + (Hp - y0) * 0.15;
        QCOMPARE(img.pixelColor(Wp / 20, 2), Colore(kColoreCielo));
        // The strip is sampled halfway down each layer, away from the boundary lines. With Hp =
        // 400 that is row 94 for the first layer and row 274 for the second.
        QCOMPARE(img.pixelColor(Wp / 8, static_cast<int>((y0 + strato1) / 2)), Colore(ColoreTavolozza(5)));
        QCOMPARE(img.pixelColor(Wp / 8, static_cast<int>((strato1 + Hp) / 2)), Colore(ColoreTavolozza(7)));
        // Counts the pixels of one exact colour in a band from 27% to 40% of the width. A count is
        // used because a single point could fall on a hatch line instead of the colour behind it.
        const auto conta = [&](int ya, int yb, Long colore) {
            int k = 0;
            for (int y = ya; y < yb; ++y)
                for (int x = static_cast<int>(0.27 * Wp); x < static_cast<int>(0.4 * Wp); ++x)
                    k += img.pixelColor(x, y) == Colore(colore);
            return k;
        };
        // The margins of 2 or 3 pixels keep the boundary lines out of the count. With Hp = 400,
        // water must appear in rows 96 to 145 and be absent from rows 43 to 91, where the plain
        // soil colour must show.
        QVERIFY(conta(static_cast<int>(falda) + 2, static_cast<int>(strato1) - 2, kColoreFalda) > 0);
        QCOMPARE(conta(static_cast<int>(y0) + 3, static_cast<int>(falda) - 2, kColoreFalda), 0);
        QVERIFY(conta(static_cast<int>(y0) + 3, static_cast<int>(falda) - 2, kColoreTerreno) > 0);
        // The wedge's red and, for shallow elements only, the Winkler blue.
        int rossi = 0, blu = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                rossi += img.pixelColor(x, y) == QColor(255, 0, 0);
                blu += img.pixelColor(x, y) == QColor(0, 0, 255);
            }
        QVERIFY(rossi > 0);
        // The table gives palo 0 to the shallow types only, so blue must be present for those and
        // absent for piles.
        QCOMPARE(blu > 0, palo == 0);
    }

    // A text typed into a cell and Enter: a value the item admits reaches
    // the copy; anything else (a word, an empty cell, a value out of range)
    // is refused with one message naming the item and what it admits, the
    // cell shows its value again and the copy is as it was. The cell's own
    // text left as it was is refused by nothing.
    void profonditaDaTastiera_data() {
        // The item is given by its grid id. An accepted text is expected back in the cell exactly
        // as typed, so "2,5" keeps its comma and "300" gains no decimals.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("voce");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("accettato");
        QTest::addColumn<bool>("rifiuto");  // a message shown
        QTest::newRow("accettata") << "PLN" << 2 << "300" << true << false;
        QTest::newRow("con la virgola") << "PLN" << 2 << "2,5" << true << false;
        QTest::newRow("negativa rifiutata") << "PLN" << 2 << "-5" << false << true;
        QTest::newRow("una parola") << "PLN" << 2 << "abc" << false << true;
        QTest::newRow("vuota") << "PLN" << 2 << "" << false << true;
        // This is the text the cell already shows. It counts as accepted with no message, yet the
        // copy must stay equal to what it was.
        QTest::newRow("lasciata com'era") << "PLN" << 2 << "120.00" << true << false;
        // Lengths are in centimetres: 1 km is 100000, so this value is the first whole number past
        // the limit.
        QTest::newRow("tratto svettante oltre 1 km") << "PAL" << 9 << "100001" << false << true;
        QTest::newRow("modulo, una parola") << "PAL" << 10 << "abc" << false << true;
        QTest::newRow("peso, zero") << "PAL" << 11 << "0" << false << true;
        QTest::newRow("modulo oltre 1e7 daN/cm2") << "PAL" << 10 << "20000000" << false << true;
        QTest::newRow("modulo dell'acciaio") << "PAL" << 10 << "2100000" << true << false;
        QTest::newRow("peso oltre 0.1 daN/cm3") << "PAL" << 11 << "0.5" << false << true;
        QTest::newRow("efficienza, una parola") << "PAL" << 25 << "abc" << false << true;
        QTest::newRow("gruppo, una parola") << "PAL" << 27 << "abc" << false << true;
        QTest::newRow("gruppo, intero") << "PAL" << 27 << "3" << true << false;
    }
    void profonditaDaTastiera() {
        QFETCH(QString, tipo);
        QFETCH(int, voce);
        QFETCH(QString, digitato);
        QFETCH(bool, accettato);
        QFETCH(bool, rifiuto);
        const Long el = modello.Aggiungi(tipo == "PLN" ? test::Plinto() : test::Palo(qPrintable(tipo)));
        Acquisisci(el);
        // A deep copy, taken before the edit, to tell later whether the soil column was redrawn.
        const QImage prima = Immagine().copy();
        const Elemento copia = Mod.CopiaElemento;
        const Elemento salvato = Mod.Elementi[el];
        const QString mostratoPrima = Griglia().Voce(voce).Testo();
        // The refusal message quotes the item's title, so the title is looked up by id in the
        // grid's own row table instead of being written out again here.
        QString titolo;
        for (const RigaGriglia& r : RigheGriglia())
            if (r.id == voce) titolo = QString::fromStdString(r.titolo);
        registro.messaggi.clear();
        Apri(voce);
        auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editore != nullptr);
        // Selecting everything makes the typed text replace the old value. For the empty case
        // Delete has to be pressed, since typing an empty string sends no key and would leave the
        // old value in place.
        editore->selectAll();
        if (digitato.isEmpty())
            QTest::keyClick(editore, Qt::Key_Delete);
        else
            QTest::keyClicks(editore, digitato);
        QTest::keyClick(editore, Qt::Key_Return);
        // Closing the editor can queue further work. The second pass gives events queued during
        // the first a turn before the checks.
        QApplication::processEvents();
        QApplication::processEvents();

        QCOMPARE(Griglia().Voce(voce).Testo(), accettato ? digitato : mostratoPrima);
        // The copy must be unchanged in two cases: the text was refused, or it was the text
        // already shown. In the other rows it must differ.
        QCOMPARE(Mod.CopiaElemento == copia, !accettato || digitato == mostratoPrima);
        QCOMPARE(registro.messaggi.size(), std::size_t(rifiuto ? 1 : 0));
        if (rifiuto) {
            const Messaggio& m = registro.messaggi.front();
            const QString testo = QString::fromStdString(m.testo);
            // Only the start of the message is compared, up to the admitted range, whose wording
            // differs from item to item.
            QVERIFY2(testo.startsWith("Valore non valido per \"" + titolo + "\": \"" + digitato + "\" (ammesso "),
                     qPrintable(testo));
            QCOMPARE(m.icona, Icona::Avviso);
            QCOMPARE(m.titolo, TitoloAvviso());
        }
        QVERIFY2(Mod.Elementi[el] == salvato, "the stored element waits for Applica");
        // Only the depth, item 2, is checked against the text box and the picture. The picture
        // must change exactly when a new depth was accepted, and not after a refusal or the same
        // text again.
        if (voce == 2) {
            QCOMPARE(f->RichTextBox1()->RTF(), TestoDatiElemento(el));
            QCOMPARE(Immagine() != prima, accettato && digitato != mostratoPrima);
        }
    }

    // The refusal through the program's message box: one box, shown once
    // the editor is closed, the cell showing its value again.
    void parolaRifiutataUnaVolta() {
        const Long el = modello.Aggiungi(test::Plinto());
        Acquisisci(el);
        // The real message box replaces the recorder here. It is modal and holds up the code that
        // opened it, so the timer below has to find it and press Ok from within the box's own
        // event loop.
        MessaggiQt messaggi(f.get());
        ImpostaMessaggi(&messaggi);
        int scatole = 0;
        bool editoreAperto = false;
        QTimer attesa;
        attesa.setInterval(10);
        connect(&attesa, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            ++scatole;
            // Noted while the box is still up: a line editor visible at this moment would mean the
            // message came before the cell was closed.
            for (const QLineEdit* e : Griglia().findChildren<QLineEdit*>())
                editoreAperto = editoreAperto || e->isVisible();
            box->button(QMessageBox::Ok)->click();
        });
        attesa.start();
        Apri(2);
        auto* editore = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editore != nullptr);
        editore->selectAll();
        QTest::keyClicks(editore, QStringLiteral("abc"));
        QTest::keyClick(editore, Qt::Key_Return);
        // About thirty timer ticks, enough for the box to appear and be closed, and for a second
        // one to be counted if it came.
        QTest::qWait(300);
        attesa.stop();
        // The recorder goes back in before the local message object is destroyed, or the program
        // would keep a pointer to a dead object.
        ImpostaMessaggi(&registro);
        QCOMPARE(scatole, 1);
        QVERIFY(!editoreAperto);
        QCOMPARE(Griglia().Voce(2).Testo(), QStringLiteral("120.00"));
        QCOMPARE(Mod.CopiaElemento.QuotaBase, 120.0f);
    }

    void sceltaDeiMicropali() {
        const Long el = modello.Aggiungi(test::Palo("PLP 7", 2));
        Acquisisci(el);
        QVERIFY(!Griglia().Voce(5));
        Apri(3);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo != nullptr);
        QCOMPARE(combo->itemText(2), QStringLiteral("Micropali"));
        combo->setCurrentIndex(2);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends
        // the signal itself.
        emit combo->activated(2);
        // The new type changes which items exist, and the grid rebuilds itself later, not inside
        // the signal. Items must be looked up again after the wait, and the old combo pointer must
        // not be used.
        QTRY_VERIFY(!Griglia().RicostruzioneInAttesa());
        QVERIFY(Griglia().Voce(5));
        // The stored type counts from 1 and the list from 0, so index 2 becomes 3.
        QCOMPARE(Mod.CopiaElemento.TipoPalo, 3);
        QVERIFY(!Griglia().Voce(6));
        // "Iniezione ripetuta" adds the soil and the bulb.
        Apri(5);
        combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo != nullptr);
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        QTRY_VERIFY(!Griglia().RicostruzioneInAttesa());
        QVERIFY(Griglia().Voce(7));
        QVERIFY(Griglia().Voce(6) && Griglia().Voce(8));
        // " Auto " of the bulb: 1.8 d on cohesive soil.
        QTest::mouseClick(Griglia().viewport(), Qt::LeftButton, {},
                          Griglia().RettangoloPulsante(Griglia().Voce(7)).center());
        // 1.8 times a diameter of 60 gives 108. The check retries because the cell may be updated
        // after the click has returned.
        QTRY_COMPARE(Griglia().Voce(7).Testo(), QStringLiteral("108.00"));
    }

    void sceltaDellaStratigrafia() {
        const Long el = modello.Aggiungi(test::Plinto());
        Acquisisci(el);
        Apri(1);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo != nullptr);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QApplication::processEvents();
        // The same choice is kept in two ways: the current stratigraphy counts from 0 and is 1,
        // while the id in the edit copy counts from 1 and is 2.
        QCOMPARE(Mod.StratigrafiaCorrente, 1);
        QCOMPARE(Mod.CopiaElemento.Strat.Id, 2);
        QVERIFY(f->RichTextBox1()->RTF().find("Sabbie") != std::string::npos);
    }

    void autoEfficienza() {
        const Long el = modello.Aggiungi(test::Palo("PLP 7"));
        Acquisisci(el);
        // The starting value is checked first, so the 0.874 below can only come from the click on
        // the cell's button.
        QCOMPARE(Griglia().Voce(24).Testo(), QStringLiteral("0.900"));
        QTest::mouseClick(Griglia().viewport(), Qt::LeftButton, {},
                          Griglia().RettangoloPulsante(Griglia().Voce(24)).center());
        QTRY_COMPARE(Griglia().Voce(24).Testo(), QStringLiteral("0.874"));
    }

    void pulsanti() {
        // The element is in the model but has not been acquired, so neither button has a copy to
        // work on and the reference must stay 0.
        const Long el = modello.Aggiungi(test::Plinto());
        // Before any acquisition: nothing.
        QTest::mouseClick(f->Command2(), Qt::LeftButton);
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.RiferimentoProprieta, Integer{0});
        Acquisisci(el);
        // The copy is changed directly, without the grid, so that only the button is tested. The
        // flag stands for a bearing run already done, which applying a changed element must
        // cancel.
        Mod.CopiaElemento.QuotaBase = 250;
        Mod.FlagPortanzaSup = 1;
        QTest::mouseClick(f->Command2(), Qt::LeftButton);
        QCOMPARE(Mod.Elementi[el].QuotaBase, 250.0f);
        QCOMPARE(Mod.FlagPortanzaSup, 0);
        // The one family done, named.
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(registro.messaggi[0].testo),
                 QString("La variazione delle propriet\u00e0 dell'elemento comporta l'annullamento dei calcoli di "
                         "portanza delle fondazioni superficiali eseguiti"));
        registro.messaggi.clear();
        QTest::mouseClick(f->Command2(), Qt::LeftButton);  // again, nothing changed: nothing said
        QVERIFY(registro.messaggi.empty());
        QCOMPARE(StatoFinestra().StatoPannello, Integer{8});
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.RiferimentoProprieta, Integer{-1});
        // A mouse mode other than 0 is set so that the check can see Command3 clear it together
        // with the panel state.
        StatoFinestra().ModoMouse = 124;
        QTest::mouseClick(f->Command3(), Qt::LeftButton);
        QCOMPARE(StatoFinestra().ModoMouse, Integer{0});
        QCOMPARE(StatoFinestra().StatoPannello, Integer{0});
    }

    void caricamentoRendeLaCopiaEstranea() {
        const Long el = modello.Aggiungi(test::Plinto());
        Acquisisci(el);
        // The loader does nothing, so the element stays in the model and could still receive the
        // old copy. That lets the last check show that after a load Command2 no longer stores it:
        // 999 is dropped and 120 remains.
        Altre().CaricaLavoro = [] {};
        f->Carica();
        Altre().CaricaLavoro();
        Mod.CopiaElemento.QuotaBase = 999;
        QTest::mouseClick(f->Command2(), Qt::LeftButton);
        QCOMPARE(Mod.Elementi[el].QuotaBase, 120.0f);
    }

    void informazioni() {
        const Long el = modello.Aggiungi(test::Palo("PLP 10"));
        CombElemento c;
        c.Numero = 7;
        c.Tipo = 1;
        c.N = -1000;
        modello.AggiungiCombinazione(el, c);
        StatoFinestra().StatoPannello = 7;
        f->Ridisponi();
        // The expected text and the current element are taken before the information click, so the
        // checks also catch a click that alters either of them.
        const std::string info = TestoInformazioniElemento(el);
        const Long corrente = Mod.ElementoCorrente;
        Informazioni(el);
        QCOMPARE(f->RichTextBox1()->RTF(), info);
        QCOMPARE(f->RichTextBox2()->RTF(), TestoAzioniElemento(el));
        QVERIFY(f->RichTextBox2()->toPlainText().contains(QStringLiteral("007")));
        // The information tool shows the element: it makes it neither the
        // element the panel edits nor a reference candidate.
        QCOMPARE(Mod.RiferimentoPalo, Integer{0});
        QCOMPARE(Mod.ElementoCorrente, corrente);
        // With an element only looked at and none acquired, Command1 must set no reference, where
        // after an acquisition it gives -1.
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(Mod.RiferimentoProprieta, Integer{0});
    }

    void didascalieInglesi() {
        // The language is set before the acquisition, which is when the grid gets its captions.
        // The checks fix which texts change: the category title and the value of item 3 are
        // English, while the title and value of item 28 stay Italian.
        Mod.LinguaInglese = 1;
        const Long el = modello.Aggiungi(test::Palo("PAL"));
        Acquisisci(el);
        QCOMPARE(Griglia().Categorie()[0].Titolo(), QStringLiteral("Property"));
        QCOMPARE(Griglia().Voce(28).Titolo(), QStringLiteral("Tipologia di vincolo in testa"));
        QCOMPARE(Griglia().Voce(28).Testo(), QStringLiteral("Rotazione Libera"));
        QCOMPARE(Griglia().Voce(3).Testo(), QStringLiteral("Bored"));
    }
};

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(PannelliTest)
#include "pannelli_qtest.moc"
