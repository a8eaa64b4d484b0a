// Desktop shell: message boxes built from the program's messages, the main
// window's caption, and the paragraph helpers of the rich text boxes.
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "core/model.h"
#include "core/services.h"
#include "app/startup.h"
#include "ui/main/finestre.h"
#include "ui/widgets/giustifica.h"
#include "ui/widgets/messaggi_qt.h"

using namespace vantora;
using namespace vantora::ui;
using namespace vantora::widgets;

// Turns program messages into QMessageBox objects and reads the answers back, starts the main
// window and compares its caption, and sets alignment and tab stops on the paragraphs of a
// QTextEdit. Most of the message checks look at a box built by MessaggiQt::CreaFinestra without
// showing it; one runs Mostra and presses a button. The caption checks connect a FinestreDesktop,
// run Main and then read the title. Language, message recorder and services are shared by the
// whole process, so the slots that set them put them back on their last lines.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt Test calls this slot before the tests, and a failure here keeps them all from
        // running.
        QVERIFY(config_.isValid());
        qputenv("VANTORA_CONFIG_DIR", config_.path().toLocal8Bit());
    }

    void iconePulsantiERisposte() {
        const std::pair<Icona, QMessageBox::Icon> icone[] = {
            {Icona::Nessuna, QMessageBox::NoIcon},       {Icona::Informazione, QMessageBox::Information},
            {Icona::Avviso, QMessageBox::Warning},       {Icona::Critico, QMessageBox::Critical},
            {Icona::Domanda, QMessageBox::Question},
        };
        for (const auto& [i, q] : icone) QCOMPARE(IconaQt(i), q);

        const std::pair<Pulsanti, QMessageBox::StandardButtons> pulsanti[] = {
            {Pulsanti::Ok, QMessageBox::Ok},
            {Pulsanti::OkAnnulla, QMessageBox::Ok | QMessageBox::Cancel},
            {Pulsanti::SiNo, QMessageBox::Yes | QMessageBox::No},
            {Pulsanti::SiNoAnnulla, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        };
        for (const auto& [p, q] : pulsanti) {
            const auto box = MessaggiQt::CreaFinestra(Messaggio{"x", "t", Icona::Nessuna, p}, nullptr);
            // The whole set of flags is compared, so a button too many fails as much as a missing
            // one.
            QCOMPARE(box->standardButtons(), q);
        }

        QCOMPARE(RispostaDa(QMessageBox::Yes, Pulsanti::SiNo), Risposta::Si);
        QCOMPARE(RispostaDa(QMessageBox::No, Pulsanti::SiNoAnnulla), Risposta::No);
        QCOMPARE(RispostaDa(QMessageBox::Cancel, Pulsanti::OkAnnulla), Risposta::Annulla);
        // NoButton means that no button was chosen: the answer expected is Ok where that is the
        // only button, Annulla where the box has a Cancel.
        QCOMPARE(RispostaDa(QMessageBox::NoButton, Pulsanti::Ok), Risposta::Ok);
        QCOMPARE(RispostaDa(QMessageBox::NoButton, Pulsanti::SiNoAnnulla), Risposta::Annulla);

        const auto box = MessaggiQt::CreaFinestra(
            Messaggio{"Non è presente nessun elemento!\rControllare i dati di input.", "Attenzione!", Icona::Avviso},
            nullptr);
        // Messages break their lines with a carriage return, while the text of the box must hold a
        // newline in its place.
        QCOMPARE(box->text(), QStringLiteral("Non è presente nessun elemento!\nControllare i dati di input."));
        QCOMPARE(box->windowTitle(), QStringLiteral("Attenzione!"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
    }

    // Each row runs the slot of the same name once. The ampersand is part of the expected text,
    // since text() returns the shortcut mark as well.
    void didascalieDeiPulsantiNellaLinguaDelProgramma_data() {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("italiano") << 0 << QStringList{QStringLiteral("&Sì"), QStringLiteral("&No"), QStringLiteral("Annulla")};
        QTest::newRow("english") << 1 << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")};
    }

    void didascalieDeiPulsantiNellaLinguaDelProgramma() {
        QFETCH(int, lingua);
        QFETCH(QStringList, attese);
        // Set before the boxes are built, because their captions are read straight after.
        Mod.LinguaInglese = lingua;
        const auto box =
            MessaggiQt::CreaFinestra(Messaggio{"x", "t", Icona::Domanda, Pulsanti::SiNoAnnulla}, nullptr);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), attese[0]);
        QCOMPARE(box->button(QMessageBox::No)->text(), attese[1]);
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), attese[2]);
        // The caption of a lone Ok is the same in both rows, without a shortcut mark.
        const auto ok = MessaggiQt::CreaFinestra(Messaggio{"x", "t", Icona::Nessuna, Pulsanti::Ok}, nullptr);
        QCOMPARE(ok->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        Mod.LinguaInglese = 0;
    }

    void mostraRestituisceIlPulsantePremuto() {
        MessaggiQt messaggi;
        // Queued before Mostra, which returns only after an answer: the timer fires in the event
        // loop of the open box, when that box is the active modal widget.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) box->button(QMessageBox::No)->click();
        });
        QCOMPARE(messaggi.Mostra(Messaggio{"Salvare?", "Vantora", Icona::Domanda, Pulsanti::SiNo}), Risposta::No);
    }

    void titoloDellaFinestraPrincipale() {
        FinestreDesktop finestre;
        // Connected before Main, so that the window it opens is the one Principale() returns.
        finestre.Collega();
        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        const StatoAvvio stato = Main("");
        QVERIFY(stato.ok());
        QCOMPARE(stato.finestra, FinestraIniziale::Principale);
        QVERIFY(finestre.Principale()->isVisible());
        QCOMPARE(finestre.Principale()->windowTitle(), QStringLiteral("File:  [ Anonimo ]"));

        // The caption keeps only what follows the last backslash, here "Ponte.vtr", even where the
        // platform separates folders with a slash.
        Mod.TitoloLavoro = "C:\\Lavori\\Ponte.vtr";
        QVERIFY(TitoloFinestra().ok);
        QCOMPARE(finestre.Principale()->windowTitle(), QStringLiteral("File:  [ Ponte.vtr ]"));
        // The recorder is a local of this slot, so its address must be withdrawn before it goes.
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    // A launch whose model file was not read (here: no reader for it) opens
    // the window with what was loaded, and its caption says so.
    void titoloDiUnLavoroCaricatoInParte() {
        QTemporaryDir scambio;
        QVERIFY(scambio.isValid());
        QDir(scambio.path()).mkpath(QStringLiteral("J_data/geo"));
        // An empty file is enough, since the reader set below returns Ok without opening it.
        QFile stra(scambio.path() + QStringLiteral("/J_data/geo/stra.geo"));
        QVERIFY(stra.open(QIODevice::WriteOnly));
        stra.close();
        FinestreDesktop finestre;
        finestre.Collega();
        LettoriAvvio lettori;
        lettori.LeggiStraGeo = [](const std::string&) { return Esito::Ok(); };
        lettori.InizializzaSezioniPali = [] { return Esito::Ok(); };
        RegistroMessaggi registro;
        ImpostaMessaggi(&registro);
        // The folder follows "inter_geot" with no space between. No file geot.geo is made and no
        // reader is set for it, which is why the caption names it; its "J" matches the folder
        // J_data.
        const StatoAvvio stato = Main("inter_geot" + scambio.path().toStdString() + "/J_data/geo/", lettori);
        QCOMPARE(stato.finestra, FinestraIniziale::Principale);
        QVERIFY(LavoroIncompleto());
        QCOMPARE(finestre.Principale()->windowTitle(), QStringLiteral("File:  [ J ] - caricamento incompleto: geot.geo"));
        LavoroIntegro();
        ImpostaMessaggi(nullptr);
        Serv() = Servizi{};
    }

    void giustificaEImpostaTabulazioni() {
        QTextEdit box;
        box.setPlainText(QStringLiteral("primo\nsecondo\nterzo"));
        // Start and length zero still touch the paragraph that holds the offset: block 0 is
        // justified, block 1 is not.
        clsRichTextJustify::JUSTIFY(&box, 0, 0);
        const QTextDocument* d = box.document();
        QCOMPARE(d->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignJustify);
        QVERIFY(d->findBlockByNumber(1).blockFormat().alignment() != Qt::AlignJustify);
        clsRichTextJustify::JUSTIFY(&box, 0, 1000);  // beyond the end: the whole text
        QCOMPARE(d->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignJustify);

        // The bounds are the highest indices, so (1, 1) gives two rows of two: one row for each
        // tab, kind first, then position.
        Matrice<Long> tabs(1, 1);
        tabs(0, 0) = 2;  // right
        tabs(0, 1) = 1440;
        tabs(1, 0) = 0;  // left
        tabs(1, 1) = 2880;
        // Offset 6 is the first letter of "secondo", after five letters and a break, so block 1
        // gets the tabs and block 0 stays without. The position 1440 comes out as 96.0, a
        // fifteenth of it.
        clsRichTextJustify::SETTABS(&box, 6, 8, 2, tabs);
        const auto t = d->findBlockByNumber(1).blockFormat().tabPositions();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].type, QTextOption::RightTab);
        QCOMPARE(t[0].position, 96.0);
        QCOMPARE(t[1].type, QTextOption::LeftTab);
        QVERIFY(d->findBlockByNumber(0).blockFormat().tabPositions().isEmpty());
    }

private:
    // A member, so that the folder lasts as long as the test object and is removed with it.
    QTemporaryDir config_;
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
