// The program's look on any machine: its own interface face, and the
// toolkit's own texts (standard buttons, file and colour dialogs) in the
// program's language.
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/widgets/aspetto.h"

using namespace vantora::widgets;

class TestAspetto : public QObject {
    Q_OBJECT
private slots:
    void interfaceFaceIsTheProgramsOwn();
    void toolkitTextsFollowTheLanguage_data();
    void toolkitTextsFollowTheLanguage();
    void cleanupTestCase() { ImpostaLinguaToolkit(true); }
};

void TestAspetto::interfaceFaceIsTheProgramsOwn() {
    ImpostaCarattereInterfaccia();
    const QFontInfo info(QApplication::font());
    QCOMPARE(info.family(), QString::fromLatin1(kFamigliaInterfaccia));
    QCOMPARE(QApplication::font().pointSizeF(), kPuntiInterfaccia);
    // A new widget takes it, whatever the desktop's face.
    QLabel etichetta(QStringLiteral("Portanza"));
    QCOMPARE(QFontInfo(etichetta.font()).family(), QString::fromLatin1(kFamigliaInterfaccia));
    // A window that asks for Arial still gets a face with Arial's metrics,
    // not the interface face: the interface font must not carry a hint that
    // the toolkit would prefer to fontconfig's substitutes.
    QLabel arial(QStringLiteral("Fattore correttivo per fondazioni tipo platea"));
    QFont a(QStringLiteral("Arial"));
    a.setPointSizeF(8.25);
    arial.setFont(a);
    const QString famiglia = QFontInfo(arial.font()).family();
    QVERIFY2(famiglia.startsWith(QStringLiteral("Arial")) || famiglia.startsWith(QStringLiteral("Liberation Sans")) ||
                 famiglia.startsWith(QStringLiteral("Arimo")) || famiglia.startsWith(QStringLiteral("Nimbus Sans")),
             qPrintable(famiglia));
}

// Each row switches from the other language, so a translation left behind
// by the previous row would show.
void TestAspetto::toolkitTextsFollowTheLanguage_data() {
    QTest::addColumn<bool>("inglese");
    QTest::addColumn<QString>("annulla");
    QTest::addColumn<QString>("apri");
    QTest::addColumn<QString>("cercaIn");
    QTest::addColumn<QString>("titoloColore");
    QTest::newRow("italiano") << false << "Annulla" << "Apri" << "Cerca in:" << "Seleziona colore";
    QTest::newRow("english") << true << "Cancel" << "Open" << "Look in:" << "Select Color";
    QTest::newRow("italiano again") << false << "Annulla" << "Apri" << "Cerca in:" << "Seleziona colore";
}

void TestAspetto::toolkitTextsFollowTheLanguage() {
    QFETCH(bool, inglese);
    QFETCH(QString, annulla);
    QFETCH(QString, apri);
    QFETCH(QString, cercaIn);
    QFETCH(QString, titoloColore);
    QVERIFY2(ImpostaLinguaToolkit(!inglese) && ImpostaLinguaToolkit(inglese),
             qPrintable(QStringLiteral("no qtbase_it.qm in ") + CartellaTraduzioniToolkit()));

    QDialogButtonBox pulsanti(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    QCOMPARE(pulsanti.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), annulla);
    QCOMPARE(pulsanti.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), apri);

    QFileDialog file;
    file.setOption(QFileDialog::DontUseNativeDialog, true);
    bool trovato = false;
    for (const QLabel* l : file.findChildren<QLabel*>()) trovato = trovato || l->text().remove(QLatin1Char('&')) == cercaIn;
    QVERIFY2(trovato, qPrintable(cercaIn));

    QColorDialog colore;
    colore.setOption(QColorDialog::DontUseNativeDialog, true);
    QCOMPARE(colore.windowTitle(), titoloColore);
}

QTEST_MAIN(TestAspetto)
#include "aspetto_qtest.moc"
