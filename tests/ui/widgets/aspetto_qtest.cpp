// The program's look on any machine: its own interface face, and the
// toolkit's own texts (standard buttons, file and colour dialogs) in the
// program's language.
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>
#include <QPushButton>
#include <QScrollBar>
#include <QImage>
#include <QTest>

#include "ui/widgets/aspetto.h"
#include "ui/widgets/dialogo_file_qt.h"

using namespace vantora::widgets;

class TestAspetto : public QObject {
    Q_OBJECT
private slots:
    void interfaceFaceIsTheProgramsOwn();
    void scrollBarThumbStandsOut();
    void toolkitTextsFollowTheLanguage_data();
    void toolkitTextsFollowTheLanguage();
    void fileDialogReadsWholeInTheLanguage_data();
    void fileDialogReadsWholeInTheLanguage();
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

// A scroll bar at the top of its range shows a dark thumb at the top over a
// light groove, not a light thumb over a dark groove that reads as a thumb at
// the bottom.
void TestAspetto::scrollBarThumbStandsOut() {
    ImpostaCarattereInterfaccia();
    QScrollBar barra(Qt::Vertical);
    barra.resize(16, 260);
    barra.setRange(0, 600);
    barra.setPageStep(260);
    barra.setValue(0);
    const QImage im = barra.grab().toImage();
    const auto chiaro = [&](int y) { return qGray(im.pixel(im.width() / 2, y)); };
    const int pollice = chiaro(16 + 20), solco = chiaro(im.height() - 16 - 20);
    QVERIFY2(pollice + 40 < solco, qPrintable(QStringLiteral("thumb %1, groove %2").arg(pollice).arg(solco)));
    barra.setValue(600);
    const QImage fine = barra.grab().toImage();
    QVERIFY(qGray(fine.pixel(fine.width() / 2, fine.height() - 16 - 20)) + 40 < qGray(fine.pixel(fine.width() / 2, 36)));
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

// The file dialog in each language: a folder's kind in the type column, the
// default locale, and every header and side bar place wide enough for its
// text.
void TestAspetto::fileDialogReadsWholeInTheLanguage_data() {
    QTest::addColumn<bool>("inglese");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("dimensione");
    QTest::newRow("italiano") << false << "Cartella" << "Dimensione";
    QTest::newRow("english") << true << "Folder" << "Size";
}

void TestAspetto::fileDialogReadsWholeInTheLanguage() {
    QFETCH(bool, inglese);
    QFETCH(QString, cartella);
    QFETCH(QString, dimensione);
    QVERIFY(ImpostaLinguaToolkit(inglese));
    QCOMPARE(QLocale().language(), inglese ? QLocale::English : QLocale::Italian);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Commesse")));
    vantora::RichiestaFile r;
    r.titolo = "Apri";
    r.filtro = "File dati (*.vtr)|*.vtr";
    r.cartellaIniziale = dir.path().toStdString();
    std::unique_ptr<QFileDialog> d(DialogoFileQt::CreaFinestra(r, nullptr));
    d->show();
    auto* albero = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* lato = d->findChild<QListView*>(QStringLiteral("sidebar"));
    QVERIFY(albero && lato);
    QAbstractItemModel* modello = albero->model();
    QTRY_VERIFY(modello->rowCount(albero->rootIndex()) == 1);
    QCOMPARE(modello->index(0, 0, albero->rootIndex()).data().toString(), QStringLiteral("Commesse"));
    QCOMPARE(modello->index(0, 2, albero->rootIndex()).data().toString(), cartella);
    QHeaderView* h = albero->header();
    QCOMPARE(modello->headerData(1, Qt::Horizontal).toString(), dimensione);
    for (int i = 0; i < h->count(); ++i)
        QVERIFY2(h->sectionSize(i) >= h->sectionSizeHint(i), qPrintable(modello->headerData(i, Qt::Horizontal).toString()));
    QVERIFY(lato->width() >= lato->sizeHintForColumn(0));
    QVERIFY(d->width() >= h->length());
}

QTEST_MAIN(TestAspetto)
#include "aspetto_qtest.moc"
