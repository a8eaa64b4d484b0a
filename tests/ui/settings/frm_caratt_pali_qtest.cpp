// The pile material and reinforcement dialog on the offscreen platform: its
// controls and texts, the grid, a row chosen, the panel of a section, the
// buttons on SezioniPali, the boxes on leaving, the trapped errors, and the
// pile run on the example job opening it after a Yes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "core/combinations.h"
#include "core/model.h"
#include "core/rtf.h"
#include "piles/capacity/pile_records.h"
#include "report/relazione.h"
#include "report/sezioni.h"
#include "core/platform/messages.h"
#include "core/results.h"
#include "piles/capacity/pile_run.h"
#include "piles/sections/pile_sections.h"
#include "tests/support/testo_visibile.h"
#include "tests/support/lavoro_esempio.h"
#include "present/window/altre_finestre.h"
#include "ui/settings/collega_impostazioni.h"
#include "ui/settings/frm_caratt_pali.h"
#include "present/settings/caratt_pali.h"
#include "tests/support/qtest_main_interfaccia.h"

using namespace vantora;
using namespace vantora::ui;

namespace {

// n pile elements with default sections: element numbers 100 + k, L 1000 + k,
// D 60.
void Prepara(Long n) {
    Mod = Modello{};
    Mod.NumeroElementiPali = n;
    SezioniPali.ridimensiona(n);
    for (Long k = 1; k <= n; ++k) {
        SezioniPali[k] = SezionePaloDefault();
        SezioniPali[k].NumeroElemento = 100 + k;
        SezioniPali[k].Lunghezza = 1000.0f + static_cast<Single>(k);
        SezioniPali[k].Diametro = 60.0f;
    }
}

QString Cella(const FrmCarattPali& f, Long k, int c) {
    const QTableWidgetItem* i = f.MSFlexGrid1->item(static_cast<int>(k - 1), c);
    return i != nullptr ? i->text() : QString();
}

QColor Sfondo(const FrmCarattPali& f, Long k, int c) {
    const QTableWidgetItem* i = f.MSFlexGrid1->item(static_cast<int>(k - 1), c);
    if (i == nullptr || i->background().style() == Qt::NoBrush) return QColor(255, 255, 255);
    return i->background().color();
}

void Lascia(QLineEdit* t) {
    QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(t, &uscita);
}

// Answers Yes to the pile run's reinforcement question, Ok to the rest.
class RispostaSi : public InterfacciaMessaggi {
public:
    Risposta Mostra(const Messaggio& m) override {
        messaggi.push_back(m);
        if (m.testo == kDomandaArmature) return risposta;
        return Risposta::Ok;
    }
    Risposta risposta = Risposta::Si;
    std::vector<Messaggio> messaggi;
};

}  // namespace

class TestFrmCarattPali : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init() {
        registro = RegistroMessaggi{};
        ImpostaMessaggi(&registro);
        Prepara(2);
    }
    void cleanup() {
        ImpostaMessaggi(nullptr);
        SezioniPali.svuota();
        Mod = Modello{};
        ServiziPali().MostraCaratteristichePali = nullptr;
        Altre() = AltreFinestre{};
    }

    void apertura() {
        FrmCarattPali f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Definizione Materiale e Armatura Pali di Fondazione"));
        QCOMPARE(f.size(), QSize(625, 378));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(f.windowFlags().testFlag(Qt::Tool));
        QVERIFY(!f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.Frame1->title(), QStringLiteral("Materiale - Armature"));
        QCOMPARE(f.Frame2->title(), QStringLiteral("Elementi Fondazioni Profonde"));
        QCOMPARE(f.Label1->text(), QStringLiteral("Calcestruzzo"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Acciaio Arm."));
        QCOMPARE(f.Label5->text(), QStringLiteral("Materiale Esistente"));
        QCOMPARE(f.EtichettaCasella[3]->text(), QStringLiteral("Num. Barre Long.                       [-]"));
        QCOMPARE(f.EtichettaCasella[7]->text(), QStringLiteral("Mom. Res Manuale [daN cm]"));
        QCOMPARE(f.Check2->text(), QStringLiteral("Applica a tutti i pali del modello"));
        QCOMPARE(f.Command1[2]->text(), QStringLiteral("Assegna"));
        QCOMPARE(f.Command1[3]->text(), QStringLiteral("Rimuovi"));
        QCOMPARE(f.Command1[0]->text(), QStringLiteral("Ok"));
        for (int i = 1; i <= 7; ++i) QVERIFY(f.Text[i]->alignment().testFlag(Qt::AlignRight));
        QVERIFY(f.Combo1->isEditable());
        QVERIFY(f.Combo2->isEditable());
        QCOMPARE(f.Combo1->count(), 11);
        QCOMPARE(f.Combo2->count(), 5);
        QCOMPARE(f.Combo1->itemText(kVoceInizialeMateriali), QStringLiteral("C25/30"));
        QCOMPARE(f.Combo2->itemText(kVoceInizialeMateriali), QStringLiteral("B450C"));
        QCOMPARE(f.Combo1->itemData(7).toInt(), 7);
        QCOMPARE(f.isel, 1);
        QCOMPARE(f.iold, -1);
        QCOMPARE(f.MSFlexGrid1->columnCount(), 4);
        QCOMPARE(f.MSFlexGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("n°"));
        QCOMPARE(f.MSFlexGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Elem. n°"));
        QCOMPARE(f.MSFlexGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Dimensione pali [cm]"));
        QCOMPARE(f.MSFlexGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("Stato di Definizione"));
        QCOMPARE(f.MSFlexGrid1->horizontalHeader()->height(), 23);
        QVERIFY(f.MSFlexGrid1->wordWrap());
        // Design widths (twips / 15), the dimensions column at least wide
        // enough for its text.
        QVERIFY(f.MSFlexGrid1->columnWidth(0) >= 37);
        QVERIFY(f.MSFlexGrid1->columnWidth(1) >= 53);
        QVERIFY(f.MSFlexGrid1->columnWidth(2) >= 133);
        QVERIFY(f.MSFlexGrid1->columnWidth(2) >= f.MSFlexGrid1->fontMetrics().horizontalAdvance(Cella(f, 1, 2)));
        // The columns fill the grid without a horizontal scroll bar.
        int somma = 0;
        for (int c = 0; c < 4; ++c) somma += f.MSFlexGrid1->columnWidth(c);
        QCOMPARE(somma, f.MSFlexGrid1->width() - 2 * f.MSFlexGrid1->frameWidth());
        QVERIFY(registro.messaggi.empty());
    }

    // Every caption fits its control in the font in use: the words before a
    // run of blanks and the unit after it, with a blank between; the empty
    // rows fill the grid's height.
    void testiInteri() {
        FrmCarattPali f;
        const QFontMetrics m = f.fontMetrics();
        for (int i = 1; i <= 7; ++i) {
            const QLabel* l = f.EtichettaCasella[i];
            const QString t = l->text();
            qsizetype fine = t.lastIndexOf(QStringLiteral("  "));
            if (fine < 0) fine = t.lastIndexOf(QStringLiteral(" ["));
            const QString parole = t.left(fine).trimmed(), unita = t.mid(fine).trimmed();
            const int serve = m.horizontalAdvance(parole) + m.horizontalAdvance(QLatin1Char(' ')) + m.horizontalAdvance(unita);
            // One line, or the unit on a second line when the label has room.
            if (serve > l->contentsRect().width()) {
                QVERIFY2(l->contentsRect().height() >= 2 * m.height(), qPrintable(t));
                QVERIFY2(std::max(m.horizontalAdvance(parole), m.horizontalAdvance(unita)) <= l->contentsRect().width(),
                         qPrintable(t));
            }
            QVERIFY(l->geometry().right() < f.Text[i]->geometry().left());
        }
        for (const QWidget* w : std::initializer_list<const QWidget*>{f.Label1, f.Label2, f.Label5, f.Check2, f.Command1[0],
                                                                      f.Command1[2], f.Command1[3]})
            QVERIFY2(w->sizeHint().width() <= w->width(), qPrintable(w->objectName()));
        QVERIFY(f.Label1->geometry().right() < f.Combo1->geometry().left());
        for (int c = 0; c < 4; ++c) {
            const QString t = f.MSFlexGrid1->horizontalHeaderItem(c)->text();
            QVERIFY2(f.MSFlexGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(t) < f.MSFlexGrid1->columnWidth(c),
                     qPrintable(t));
        }
        QVERIFY(18 * f.MSFlexGrid1->rowHeight(0) + f.MSFlexGrid1->horizontalHeader()->height() <= f.MSFlexGrid1->height());
    }

    void righe_data() {
        QTest::addColumn<int>("elementi");
        QTest::addColumn<int>("righe");
        QTest::newRow("none") << 0 << 19;
        QTest::newRow("5") << 5 << 19;
        QTest::newRow("18") << 18 << 19;
        QTest::newRow("19") << 19 << 20;
        QTest::newRow("25") << 25 << 26;
    }
    void righe() {
        QFETCH(int, elementi);
        QFETCH(int, righe);
        Prepara(elementi);
        FrmCarattPali f;
        QCOMPARE(f.RigheGriglia(), righe);
        if (elementi > 0) {
            QCOMPARE(Cella(f, elementi, 0), QString::number(elementi));
            QCOMPARE(Cella(f, elementi, 1), QString::number(100 + elementi));
            QCOMPARE(Cella(f, elementi, 2), QStringLiteral(" L = %1.0   D = 60.0").arg(1000 + elementi));
            QCOMPARE(Cella(f, elementi, 3), QStringLiteral("Non Assegnato"));
        }
        for (Long k = elementi + 1; k < righe; ++k)
            for (int c = 0; c < 4; ++c) QVERIFY(Cella(f, k, c).isEmpty());
    }

    // A click shows the row's section and moves the cyan from the old row
    // (columns 1..3 only); the same row again stays cyan; an empty row
    // leaves the panel alone.
    void clic() {
        Prepara(3);
        SezioniPali[2].Calcestruzzo = 6;
        SezioniPali[2].Esistente = 1;
        SezioniPali[2].FCCalcestruzzo = 1.2f;
        SezioniPali[2].DiametroStaffe = 1.2f;
        SezioniPali[2].MomentoManuale = 12.5f;
        FrmCarattPali f;
        const QColor ciano(0, 255, 255), bianco(255, 255, 255);
        f.ClickGriglia(2);
        QCOMPARE(f.isel, 2);
        QCOMPARE(f.iold, 2);
        QCOMPARE(f.Combo1->currentIndex(), 6);
        QVERIFY(f.Check1->isChecked());
        QVERIFY(f.Text[1]->isEnabled());
        QCOMPARE(f.Text[1]->text(), QStringLiteral("1.20"));
        QCOMPARE(f.Text[2]->text(), QStringLiteral("1.35"));
        QCOMPARE(f.Text[3]->text(), QStringLiteral("8"));
        QCOMPARE(f.Text[4]->text(), QStringLiteral("16.00"));
        QCOMPARE(f.Text[5]->text(), QStringLiteral("35.00"));
        QCOMPARE(f.Text[6]->text(), QStringLiteral("12.00"));
        QCOMPARE(f.Text[7]->text(), QStringLiteral("12.500"));
        QCOMPARE(Sfondo(f, 2, 0), bianco);
        for (int c = 1; c < 4; ++c) QCOMPARE(Sfondo(f, 2, c), ciano);
        f.ClickGriglia(3);
        QVERIFY(!f.Check1->isChecked());
        QVERIFY(!f.Text[1]->isEnabled());
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("C20/25"));
        for (int c = 1; c < 4; ++c) {
            QCOMPARE(Sfondo(f, 2, c), bianco);
            QCOMPARE(Sfondo(f, 3, c), ciano);
        }
        f.ClickGriglia(3);
        QCOMPARE(Sfondo(f, 3, 1), ciano);
        // An empty row: panel as it was, the row coloured.
        f.Text[3]->setText(QStringLiteral("5"));
        f.ClickGriglia(10);
        QCOMPARE(f.Text[3]->text(), QStringLiteral("5"));
        QCOMPARE(Sfondo(f, 10, 2), ciano);
        QCOMPARE(Sfondo(f, 3, 2), bianco);
        // The grid's own click signal.
        emit f.MSFlexGrid1->cellClicked(0, 2);
        QCOMPARE(f.isel, 1);
        QCOMPARE(Sfondo(f, 1, 3), ciano);
        QVERIFY(registro.messaggi.empty());
        // Check1.Click: the factors follow, nothing stored.
        f.Check1->click();
        QVERIFY(f.Text[1]->isEnabled() && f.Text[2]->isEnabled());
        QCOMPARE(SezioniPali[1].Esistente, 0);
    }

    // Right after opening no row is chosen: the panel shows no section (no
    // material, empty boxes) and nothing in it can be edited or assigned;
    // the first row chosen fills and enables it.
    void nienteDaModificarePrimaDiUnaRiga() {
        const Vettore<SezionePalo> prima = SezioniPali;
        FrmCarattPali f;
        f.show();
        QCOMPARE(f.Combo1->currentText(), QString());
        QCOMPARE(f.Combo2->currentText(), QString());
        for (int i = 1; i <= 7; ++i) {
            QCOMPARE(f.Text[i]->text(), QString());
            QVERIFY(!f.Text[i]->isEnabled());
        }
        for (QWidget* w : std::initializer_list<QWidget*>{f.Combo1, f.Combo2, f.Check1, f.Check2, f.Command1[2],
                                                          f.Command1[3]})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.Command1[0]->isEnabled());
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QVERIFY(SezioniPali == prima);
        f.ClickGriglia(1);
        QCOMPARE(f.Combo1->currentIndex(), SezioniPali[1].Calcestruzzo);
        QCOMPARE(f.Text[3]->text(), QString::number(SezioniPali[1].NumeroBarre));
        for (QWidget* w : std::initializer_list<QWidget*>{f.Combo1, f.Combo2, f.Check1, f.Check2, f.Command1[2],
                                                          f.Command1[3], f.Text[3], f.Text[7]})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!f.Text[1]->isEnabled());  // the factors follow "Materiale Esistente"
        const SezionePalo riga1 = SezioniPali[1];
        f.Command1[2]->click();
        const SezionePalo& s = SezioniPali[1];
        QCOMPARE(s.Calcestruzzo, riga1.Calcestruzzo);
        QCOMPARE(s.NumeroBarre, riga1.NumeroBarre);
        QCOMPARE(s.Stato, kSezioneAssegnata);
        QCOMPARE(Cella(f, 1, 3), QStringLiteral("Assegnato"));
        QCOMPARE(SezioniPali[2].Stato, kSezioneNonAssegnata);
        QCOMPARE(Cella(f, 2, 3), QStringLiteral("Non Assegnato"));
    }

    // A row read from a drawing-program file: "Assegna" makes it
    // "Assegnato"; "Rimuovi" gives the default with the file's L and D.
    void progettazioneStrutturale() {
        SezioniPali[2].Stato = kSezioneDaProgettazione;
        SezioniPali[2].Nome = "P60";
        SezioniPali[2].Lunghezza = 1500;
        SezioniPali[2].Diametro = 80;
        SezioniPali[2].NumeroBarre = 14;
        SezioniPali[2].FCCalcestruzzo = 1.0f;
        {
            FrmCarattPali f;
            QCOMPARE(Cella(f, 2, 3), QStringLiteral("Da Progettazione Strutturale"));
            QVERIFY(f.MSFlexGrid1->columnWidth(3) > f.MSFlexGrid1->fontMetrics().horizontalAdvance(Cella(f, 2, 3)));
            f.ClickGriglia(2);
            f.Command1[2]->click();
            QCOMPARE(Cella(f, 2, 3), QStringLiteral("Assegnato"));
            QCOMPARE(SezioniPali[2].Stato, kSezioneAssegnata);
            QCOMPARE(SezioniPali[2].NumeroBarre, 14);
            QCOMPARE(SezioniPali[2].Nome.rifilato(), std::string("P60"));
        }
        SezioniPali[2].Stato = kSezioneDaProgettazione;
        FrmCarattPali f;
        f.ClickGriglia(2);
        f.Command1[3]->click();
        QCOMPARE(Cella(f, 2, 3), QStringLiteral("Non Assegnato"));
        QCOMPARE(Cella(f, 2, 2), QStringLiteral(" L = 1500.0   D = 80.0"));
        // The panel is not re-read; a click shows the default section.
        QCOMPARE(f.Text[3]->text(), QStringLiteral("14"));
        f.ClickGriglia(2);
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("C20/25"));
        QCOMPARE(f.Combo2->currentText(), QStringLiteral("B450C"));
        QCOMPARE(f.Text[1]->text(), QStringLiteral("1.35"));
        QCOMPARE(f.Text[2]->text(), QStringLiteral("1.35"));
        QCOMPARE(f.Text[3]->text(), QStringLiteral("8"));
        QCOMPARE(f.Text[4]->text(), QStringLiteral("16.00"));
        QCOMPARE(SezioniPali[2].Nome.rifilato(), std::string());
        QCOMPARE(SezioniPali[2].NumeroElemento, 102);
    }

    void assegnaATutti() {
        Prepara(25);
        FrmCarattPali f;
        f.ClickGriglia(1);  // a row chosen: the panel can be edited
        f.Check2->setChecked(true);
        f.Combo2->setCurrentIndex(1);
        f.Text[4]->setText(QStringLiteral("20"));
        f.Command1[2]->click();
        for (Long k = 1; k <= 25; ++k) {
            QCOMPARE(SezioniPali[k].Acciaio, 1);
            QCOMPARE(SezioniPali[k].DiametroBarre, 2.0f);
            QCOMPARE(SezioniPali[k].NumeroElemento, 100 + k);
            QCOMPARE(Cella(f, k, 3), QStringLiteral("Assegnato"));
        }
        f.Command1[3]->click();
        for (Long k = 1; k <= 25; ++k) {
            QCOMPARE(SezioniPali[k].Stato, kSezioneNonAssegnata);
            QCOMPARE(SezioniPali[k].Acciaio, 4);
            QCOMPARE(Cella(f, k, 3), QStringLiteral("Non Assegnato"));
        }
    }

    // The boxes on leaving: "0.000" (Text3 "0"), a point under a decimal
    // comma locale.
    void caselle_data() {
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("Text7 0,5") << 7 << "0,5" << "0.500";
        QTest::newRow("Text3 7.6") << 3 << "7.6" << "8";
        QTest::newRow("Text3 2,5") << 3 << "2,5" << "3";
        QTest::newRow("Text1 1,2") << 1 << "1,2" << "1.200";
        // Not a number: kept as typed for "Assegna" to refuse, never 0.
        QTest::newRow("Text5 letters") << 5 << "abc" << "abc";
        QTest::newRow("Text6 empty") << 6 << "" << "";
        QTest::newRow("Text4 negative") << 4 << "-12" << "-12.000";
    }
    void caselle() {
        QFETCH(int, casella);
        QFETCH(QString, scritto);
        QFETCH(QString, mostrato);
        FrmCarattPali f;
        f.ClickGriglia(1);  // a row chosen: the panel can be edited
        f.Text[casella]->setText(scritto);
        Lascia(f.Text[casella]);
        QCOMPARE(f.Text[casella]->text(), mostrato);
    }

    // Each box shows its whole value, the largest ones included, when typed
    // and left and when read back from a section after "Assegna"; the
    // tooltip holds the value.
    void valoriInteri_data() {
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("moment 2e6") << 7 << "2000000" << "2000000.000";
        QTest::newRow("moment 3e8") << 7 << "300000000" << "300000000.000";
        QTest::newRow("bars") << 3 << "1000" << "1000";
        // The narrow boxes at the largest values their quantities take.
        QTest::newRow("concrete factor") << 1 << "100" << "100.000";
        QTest::newRow("steel factor") << 2 << "100" << "100.000";
        QTest::newRow("bar diameter") << 4 << "100" << "100.000";
        QTest::newRow("cover") << 5 << "100" << "100.000";
        QTest::newRow("stirrup diameter") << 6 << "100" << "100.000";
    }
    void valoriInteri() {
        QFETCH(int, casella);
        QFETCH(QString, scritto);
        QFETCH(QString, mostrato);
        FrmCarattPali f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.ClickGriglia(1);  // a row chosen: the panel can be edited
        f.Check1->setChecked(true);
        QLineEdit* t = f.Text[casella];
        t->setEnabled(true);
        t->setText(scritto);
        Lascia(t);
        QCOMPARE(t->text(), mostrato);
        QString errore = prova::TestoNonIntero(t);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QVERIFY(t->toolTip().endsWith(mostrato));
        f.Command1[2]->click();
        f.ClickGriglia(2);
        f.ClickGriglia(1);
        errore = prova::TestoNonIntero(t);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QVERIFY(t->toolTip().endsWith(t->text()));
        if (casella == 7) QCOMPARE(t->text(), mostrato);
    }

    // A box typed, left, then "Assegna" to all piles (diameter 60 cm): a
    // word, an empty box, a minus sign, a zero diameter or a cover beyond
    // half the pile is refused naming the box and its range, and no section
    // changes; a regional comma is taken.
    void assegnaRifiuta_data() {
        QTest::addColumn<int>("casella");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("messaggio");  // empty: assigned
        QTest::newRow("bars word") << 3 << "abc"
                                   << "Valore non valido per \"Num. Barre Long. [-]\": \"abc\" (ammesso da 0 a 1000).";
        QTest::newRow("bars empty") << 3 << "" << "Valore non valido per \"Num. Barre Long. [-]\": \"\"";
        QTest::newRow("bars negative") << 3 << "-4" << "\"Num. Barre Long. [-]\": \"-4\"";
        QTest::newRow("bar diameter negative")
            << 4 << "-16" << "Valore non valido per \"Diam. Armatura Long. [mm]\": \"-16.000\" (ammesso oltre 0 fino a 100 mm).";
        QTest::newRow("bar diameter zero") << 4 << "0" << "\"Diam. Armatura Long. [mm]\": \"0.000\"";
        QTest::newRow("stirrup diameter word") << 6 << "dieci" << "\"Diam. Armatura Trasv. [mm]\": \"dieci\"";
        QTest::newRow("cover huge")
            << 5 << "99999999"
            << "Valore non valido per \"Copriferro [mm]\": \"100000000.000\" (ammesso da 0 a meno di 300.0 mm, "
               "metà del diametro del palo (elemento n. 101)).";
        QTest::newRow("cover half the pile") << 5 << "300" << "\"Copriferro [mm]\": \"300.000\"";
        QTest::newRow("cover negative") << 5 << "-1" << "\"Copriferro [mm]\": \"-1.000\"";
        QTest::newRow("manual moment negative") << 7 << "-5" << "\"Mom. Res Manuale [daN cm]\": \"-5.000\"";
        QTest::newRow("cover regional comma") << 5 << "40,5" << "";
        QTest::newRow("bars 12") << 3 << "12" << "";
    }
    void assegnaRifiuta() {
        QFETCH(int, casella);
        QFETCH(QString, scritto);
        QFETCH(QString, messaggio);
        const Vettore<SezionePalo> prima = SezioniPali;
        FrmCarattPali f;
        f.ClickGriglia(1);  // a row chosen: the panel can be edited
        f.Check2->setChecked(true);
        f.Text[casella]->setText(scritto);
        Lascia(f.Text[casella]);
        f.Command1[2]->click();
        if (messaggio.isEmpty()) {
            QVERIFY(registro.messaggi.empty());
            QCOMPARE(SezioniPali[2].Stato, kSezioneAssegnata);
            return;
        }
        QVERIFY(SezioniPali == prima);
        QCOMPARE(Cella(f, 1, 3), QStringLiteral("Non Assegnato"));
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        const QString m = QString::fromStdString(registro.messaggi[0].testo);
        QVERIFY2(m.contains(messaggio), qPrintable(m));
    }

    void momentoConVirgola() {
        FrmCarattPali f;
        f.ClickGriglia(1);  // a row chosen: the panel can be edited
        f.Text[7]->setText(QStringLiteral("0,5"));
        Lascia(f.Text[7]);
        QCOMPARE(f.Text[7]->text(), QStringLiteral("0.500"));
        f.Text[3]->setText(QStringLiteral("7.6"));
        Lascia(f.Text[3]);
        f.Command1[2]->click();
        QCOMPARE(SezioniPali[1].MomentoManuale, 0.5f);
        QCOMPARE(SezioniPali[1].NumeroBarre, 8);
    }

    // Typed list texts: an entry's name selects it, anything else stores -1.
    void listeScritte() {
        FrmCarattPali f;
        f.ClickGriglia(1);  // a row chosen: the panel can be edited
        f.Combo1->setEditText(QStringLiteral("C30/37"));
        f.Combo2->setEditText(QStringLiteral("acciaio ignoto"));
        f.Command1[2]->click();
        QCOMPARE(SezioniPali[1].Calcestruzzo, static_cast<Integer>(f.Combo1->findText(QStringLiteral("C30/37"))));
        QVERIFY(SezioniPali[1].Calcestruzzo >= 0);
        QCOMPARE(SezioniPali[1].Acciaio, -1);
    }

    void okEChiusura() {
        const Vettore<SezionePalo> prima = SezioniPali;
        {
            FrmCarattPali f;
            f.show();
            f.Command1[0]->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(Mod.ArmatureDefinite, 1);
        QVERIFY(SezioniPali == prima);
        Mod.ArmatureDefinite = 0;
        FrmCarattPali f;
        f.show();
        f.Text[3]->setText(QStringLiteral("12"));
        f.close();
        QCOMPARE(Mod.ArmatureDefinite, 0);
        QVERIFY(SezioniPali == prima);
    }

    // Closing with the pile results computed: "Assegna" of another section
    // then "Ok" clears them with the warning; the close box puts the
    // sections back as the dialog opened on them and clears nothing; a
    // panel typed but not assigned, a section assigned as it stood, or a
    // change assigned back, clears nothing.
    void chiusura_data() {
        QTest::addColumn<QStringList>("barre");  // bar counts assigned to row 1, in order
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("annullati");
        QTest::newRow("12 bars, Ok") << QStringList{QStringLiteral("12")} << true << true;
        QTest::newRow("12 bars, close box") << QStringList{QStringLiteral("12")} << false << false;
        QTest::newRow("typed, not assigned, close box") << QStringList{} << false << false;
        QTest::newRow("same section, Ok") << QStringList{QStringLiteral("8")} << true << false;
        QTest::newRow("12 then 8 again, Ok") << QStringList{QStringLiteral("12"), QStringLiteral("8")} << true << false;
    }
    void chiusura() {
        QFETCH(QStringList, barre);
        QFETCH(bool, ok);
        QFETCH(bool, annullati);
        SezioniPali[1].Stato = kSezioneAssegnata;
        Mod.ArmatureDefinite = 1;
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 1;
        const Vettore<SezionePalo> prima = SezioniPali;
        {
            FrmCarattPali f;
            f.show();
            f.ClickGriglia(1);
            f.Text[3]->setText(QStringLiteral("12"));
            for (const QString& n : barre) {
                f.Text[3]->setText(n);
                f.Command1[2]->click();
            }
            if (ok)
                f.Command1[0]->click();
            else
                f.close();
            QVERIFY(!f.isVisible());
        }
        QCOMPARE(Mod.FlagPortanzaPali, annullati ? 0L : 1L);
        QCOMPARE(Mod.FlagCedimentiPali, annullati ? 0L : 1L);
        QCOMPARE(Mod.FlagWinklerPali, 1L);
        QCOMPARE(registro.messaggi.size(), std::size_t{annullati ? 1u : 0u});
        if (!ok) QVERIFY(SezioniPali == prima);
        Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = Mod.FlagWinklerPali = 0;
    }

    // Trapped errors: an empty row (error 9) and a bar count beyond 16 bits
    // (error 6) change nothing; a section outside the lists is shown with
    // that list empty and the rest from the row.
    void errori() {
        const Vettore<SezionePalo> prima = SezioniPali;
        FrmCarattPali f;
        f.ClickGriglia(1);  // the panel in use, then an empty row
        f.ClickGriglia(5);
        f.Command1[2]->click();
        f.Command1[3]->click();
        QVERIFY(SezioniPali == prima);
        f.ClickGriglia(1);
        f.Check2->setChecked(true);
        f.Text[3]->setText(QStringLiteral("40000"));
        f.Command1[2]->click();
        QVERIFY(SezioniPali == prima);
        QCOMPARE(Cella(f, 1, 3), QStringLiteral("Non Assegnato"));
        QCOMPARE(registro.messaggi.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(registro.messaggi[0].testo),
                 QStringLiteral("Error Dati Impostati - 9\r\nIndice non compreso nell'intervallo"));
        QCOMPARE(registro.messaggi[1].testo, registro.messaggi[0].testo);
        QCOMPARE(QString::fromStdString(registro.messaggi[2].testo), QStringLiteral("Error Dati Impostati - 6\r\nOverflow"));
        for (const Messaggio& m : registro.messaggi) {
            QCOMPARE(m.titolo, std::string("Vantora"));
            QVERIFY(m.icona == Icona::Avviso);
        }

        registro.messaggi.clear();
        SezioniPali[2].Calcestruzzo = 40;
        SezioniPali[2].Esistente = 3;
        SezioniPali[2].Acciaio = 1;
        SezioniPali[2].NumeroBarre = 20;
        f.ClickGriglia(2);
        QCOMPARE(registro.messaggi.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(registro.messaggi[0].testo).startsWith(QStringLiteral("Impossibile Definire Tabella - 5\r\n")));
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QVERIFY(f.Combo1->currentText().isEmpty());
        QCOMPARE(f.Combo2->currentText(), QString::fromStdString(NomiAcciaiPali()[1]));
        QVERIFY(!f.Check1->isChecked());
        QCOMPARE(f.Text[3]->text(), QStringLiteral("20"));
    }

    void collegamento() {
        CollegaImpostazioni([] { return static_cast<QWidget*>(nullptr); });
        QVERIFY(ServiziPali().MostraCaratteristichePali != nullptr);
        bool aperta = false;
        QTimer::singleShot(0, [&aperta] {
            auto* f = qobject_cast<FrmCarattPali*>(QApplication::activeModalWidget());
            aperta = f != nullptr;
            if (f != nullptr) f->Command1[0]->click();
        });
        Altre().MostraFrmCarattPali();
        QVERIFY(aperta);
        QCOMPARE(Mod.ArmatureDefinite, 1);
    }

    // The pile run on the example job answered Yes opens the dialog through
    // ServiziPali(); what is assigned there is what the run computes with.
    void calcoloPaliEsempio() {
        const auto esegui = [](Risposta risposta, const std::function<void(FrmCarattPali&)>& azione) {
            QCOMPARE(QString::fromStdString(pianta::test::CaricaEsempio()), QString());
            QVERIFY(InizializzaSezioniPali());
            QCOMPARE(Mod.NumeroElementiPali, 2);
            Mod.ArmatureDefinite = 0;
            RispostaSi messaggi;
            messaggi.risposta = risposta;
            ImpostaMessaggi(&messaggi);
            ImpostaThreadCalcoloPali(1);
            CollegaImpostazioni([] { return static_cast<QWidget*>(nullptr); });
            int aperture = 0;
            ServiziPali().MostraCaratteristichePali = [&aperture, f = ServiziPali().MostraCaratteristichePali] {
                ++aperture;
                f();
            };
            QTimer::singleShot(0, [azione] {
                if (auto* f = qobject_cast<FrmCarattPali*>(QApplication::activeModalWidget())) azione(*f);
            });
            CalcolaPortanzaCedimentiPali();
            ImpostaMessaggi(nullptr);
            QCOMPARE(aperture, risposta == Risposta::Si ? 1 : 0);
        };
        esegui(Risposta::No, [](FrmCarattPali&) {});
        QCOMPARE(Mod.ArmatureDefinite, 0);
        const Single predefinita = Ris.RisultatiPali[1].Pali[1].PortataTrasversale[1];

        esegui(Risposta::Si, [](FrmCarattPali& f) {
            QCOMPARE(f.RigheGriglia(), 19);
            QCOMPARE(f.MSFlexGrid1->item(0, 1)->text(), QStringLiteral("21"));
            QCOMPARE(f.MSFlexGrid1->item(1, 1)->text(), QStringLiteral("22"));
            f.ClickGriglia(1);
            f.Check2->setChecked(true);
            f.Text[7]->setText(QStringLiteral("1000"));
            f.Command1[2]->click();
            f.Command1[0]->click();
        });
        QCOMPARE(Mod.ArmatureDefinite, 1);
        for (Long k = 1; k <= 2; ++k) {
            QCOMPARE(SezioniPali[k].Stato, kSezioneAssegnata);
            QCOMPARE(SezioniPali[k].MomentoManuale, 1000.0f);
        }
        const Single assegnata = Ris.RisultatiPali[1].Pali[1].PortataTrasversale[1];
        QVERIFY2(assegnata != predefinita, qPrintable(QStringLiteral("%1 %2").arg(assegnata).arg(predefinita)));
        // Nothing but the moment differs: a larger moment, a larger load.
        SezioniPali[1].MomentoManuale = 1e6f;
        RispostaSi messaggi;
        ImpostaMessaggi(&messaggi);
        CalcolaPortanzaCedimentiPali();
        ImpostaMessaggi(nullptr);
        QVERIFY(Ris.RisultatiPali[1].Pali[1].PortataTrasversale[1] > assegnata);
        ImpostaThreadCalcoloPali(0);
    }

    // A section changed after the pile run: the capacity and settlement
    // results are cleared with the warning, so the deep report is refused
    // and its pile sections say the calculation was not performed, not the
    // resisting moment of the former reinforcement; the run made again
    // prints the moment of the new one. Pile 21 (row 1): 8 bars of 18 mm,
    // then 12.
    void rapportoDopoArmature() {
        QCOMPARE(QString::fromStdString(pianta::test::CaricaEsempio()), QString());
        QVERIFY(InizializzaSezioniPali());
        RispostaSi messaggi;
        ImpostaMessaggi(&messaggi);
        ImpostaThreadCalcoloPali(1);
        CollegaImpostazioni([] { return static_cast<QWidget*>(nullptr); });
        const auto barre = [](const char* numero) {
            QTimer::singleShot(0, [numero] {
                auto* f = qobject_cast<FrmCarattPali*>(QApplication::activeModalWidget());
                QVERIFY(f != nullptr);
                f->ClickGriglia(1);
                f->Text[3]->setText(QString::fromLatin1(numero));
                f->Text[4]->setText(QStringLiteral("18"));
                f->Command1[2]->click();
                f->Command1[0]->click();
            });
            Altre().MostraFrmCarattPali();
        };
        // The largest resisting moment of pile 21's single pile over the
        // bearing combinations, as the report lists them (every one).
        Imp.RelSoloGravose = 0;
        const auto momento = [] {
            const RisultatoPalo& p = Ris.RisultatiPali[1].Pali[1];
            const Long e = Mod.ElencoElementiPali[1];
            Single mu = 0;
            for (Long c = 1; c <= p.MomentoResistente.limite(); ++c) {
                const CombElemento& a = Mod.CombElementi(e, c);
                if (CombUsataPortanza(a.Tipo, a.Sisma) && p.MeccanismoRottura[c] != kMeccanismoNessunoValutato)
                    mu = std::max(mu, p.MomentoResistente[c]);
            }
            return mu;
        };
        const auto contiene = [](const std::string& testo, const std::string& cerca) {
            return testo.find(cerca) != std::string::npos;
        };

        barre("8");
        QVERIFY(messaggi.messaggi.empty());  // no results yet: nothing to clear
        CalcolaPortanzaCedimentiPali();
        QCOMPARE(Mod.FlagPortanzaPali, 1);
        QCOMPARE(Mod.FlagCedimentiPali, 1);
        const Single mu8 = momento();
        QVERIFY(mu8 > 0);
        const std::string testo8 = ValoreMomento(mu8, 18);
        QVERIFY(contiene(RelPortanzaOPali(), testo8));

        messaggi.messaggi.clear();
        barre("12");
        QCOMPARE(Mod.FlagPortanzaPali, 0);
        QCOMPARE(Mod.FlagCedimentiPali, 0);
        QCOMPARE(messaggi.messaggi.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(messaggi.messaggi[0].testo),
                 QStringLiteral("La variazione delle armature e dei materiali dei pali comporta l'annullamento dei "
                                "calcoli di portanza e cedimenti dei pali eseguiti"));
        RegistroMessaggi rifiuto;
        QVERIFY(!PremiPulsanteRelazione(OpzioniRelazioneCorrenti(), 1, rifiuto));
        QCOMPARE(rifiuto.messaggi.size(), std::size_t{1});
        for (const std::string& sezione : {RelPortanzaOPali(), RelPortanzaVPali(), RelCedimentiPali()}) {
            QVERIFY2(contiene(sezione, "Calcolo non eseguito"), sezione.c_str());
            QVERIFY(!contiene(sezione, testo8));
        }

        CalcolaPortanzaCedimentiPali();
        QCOMPARE(Mod.FlagPortanzaPali, 1);
        const Single mu12 = momento();
        qInfo("pile 21, 18 mm bars: Mu 8 bars %.0f, 12 bars %.0f daN cm", double(mu8), double(mu12));
        // Half as much steel again on the same circle: the lever arm stays,
        // the steel force grows, the moment grows by a good part of it.
        QVERIFY(mu12 > 1.2f * mu8);
        QVERIFY(mu12 < 1.5f * mu8);
        const std::string dopo = RelPortanzaOPali();
        QVERIFY(contiene(dopo, ValoreMomento(mu12, 18)));
        QVERIFY(!contiene(dopo, "Calcolo non eseguito"));
        ImpostaMessaggi(nullptr);
        ImpostaThreadCalcoloPali(0);
    }

private:
    RegistroMessaggi registro;
};

VANTORA_QTEST_MAIN_INTERFACCIA(TestFrmCarattPali)
#include "frm_caratt_pali_qtest.moc"
