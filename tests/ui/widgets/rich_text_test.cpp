// The rich text box: documents of the program's writers loaded into a
// QTextDocument (formats, paragraphs, tab stops), the one-step assignment,
// the paragraph helpers on the box, damaged documents, and the logs that
// vantora-calc writes for the example job.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <QtTest>

#include "core/rtf.h"
#include "ui/widgets/giustifica.h"
#include "ui/widgets/rich_text.h"

using namespace vantora;
using namespace vantora::widgets;

namespace {

// Puts a body between the header and the closing that the program's own writers supply, so a test
// spells out only what differs. The loaded result ends with one more, empty block after the body's
// last paragraph: a body with a single \par is expected to give three blocks, not two.
std::string Documento(const std::string& corpo) { return IntestazioneRTF() + corpo + ChiusuraRTF(); }

// Collects the blocks in document order, so an index in the list is the paragraph's number. The
// entries are handles into the document, not copies of its text: take the list again after the
// document is loaded anew.
QList<QTextBlock> Blocchi(const QTextDocument& d) {
    QList<QTextBlock> v;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) v.append(b);
    return v;
}

// The fragments of a block with their formats.
QList<QTextFragment> Frammenti(const QTextBlock& b) {
    // A fragment is a stretch of characters with one format, so neighbouring runs written with
    // equal formats come back as a single entry. Indexes into this list therefore count changes of
    // format, not calls to the writers.
    QList<QTextFragment> v;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid()) v.append(it.fragment());
    return v;
}

// Whether the picture holds a pixel close to the colour.
bool HaColore(const QImage& img, QColor c) {
    // Each channel may differ by less than 40, since smoothed glyph edges seldom hold the exact
    // colour. For pure red this accepts red from 216 up, with green and blue up to 39. One
    // matching pixel is enough, and the scan stops there.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 && std::abs(p.blue() - c.blue()) < 40)
                return true;
        }
    return false;
}

}  // namespace

// Each private slot is a test that QTest calls by itself, and a slot ending in _data fills the
// table for its namesake. The class has no fields: every test builds its own document or box, so
// the order of the tests does not matter.
class RichTextTest : public QObject {
    Q_OBJECT

private slots:
    void formatiDelleCorse() {
        QTextDocument d;
        // One body with a format change at nearly every call: the second paragraph alone mixes two
        // colours, a symbol, a raised and a lowered character and an accented letter. Sizes are
        // given in half points, as RTF counts them, so 24 must load as 12 points.
        const std::string corpo = TestoRTF("Titolo", 24, 1, 1) + "\\par " + TestoRTFRosso("Errore", 20, 0, 1) +
                                  TestoRTFBlu(" blu", 18, 0, 0) + SimboloGrande("f") + TestoRTF("x", 20, 0, 0) + Apice(2) +
                                  Pedice("k") + TestoRTF(" citt\xC3\xA0", 20, 0, 0);
        const EsitoLetturaRTF e = CaricaRTF(d, Documento(corpo));
        QVERIFY(e.rtf && e.equilibrato);
        const QList<QTextBlock> b = Blocchi(d);
        QCOMPARE(b.size(), 3);
        QCOMPARE(b[0].text(), QString("Titolo"));
        QCOMPARE(b[1].text(), QString::fromUtf8("Errore blu\xCF\x86x2k citt\xC3\xA0"));
        QCOMPARE(b[2].text(), QString());

        const QTextCharFormat titolo = Frammenti(b[0]).at(0).charFormat();
        QCOMPARE(titolo.fontWeight(), int(QFont::Bold));
        QVERIFY(titolo.fontUnderline());
        QCOMPARE(titolo.fontPointSize(), 12.0);
        QCOMPARE(titolo.fontFamilies().toStringList(), QStringList{"Arial"});

        const QList<QTextFragment> f = Frammenti(b[1]);
        // The seven are "Errore", " blu", the phi, "x", the raised "2", the lowered "k" and the
        // final word. The indexes used below depend on this split; f[3] is the plain "x" that
        // separates the symbol from the superscript.
        QCOMPARE(f.size(), 7);
        QCOMPARE(f[0].charFormat().foreground().color(), QColor(255, 0, 0));
        QCOMPARE(f[1].charFormat().foreground().color(), QColor(0, 0, 255));
        QCOMPARE(f[1].charFormat().fontWeight(), int(QFont::Normal));
        QCOMPARE(f[2].text(), QString::fromUtf8("\xCF\x86"));
        // The large symbol is expected at 14 points although the text next to it is written at 20
        // half points, that is 10 points.
        QCOMPARE(f[2].charFormat().fontPointSize(), 14.0);
        QCOMPARE(f[2].charFormat().fontFamilies().toStringList(), QStringList{"Arial"});  // shown in the text font
        QCOMPARE(f[4].charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(f[5].charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    }

    // The Greek letters of the logs and result texts are drawn: each one,
    // between two "x", has ink inside its own cell of the rendered line.
    void lettereGrecheDisegnate_data() {
        // The key is a QByteArray because it stands for raw bytes: the last row's 0xB3 alone is
        // not valid UTF-8 and could not pass through a QString unchanged. The third column chooses
        // between the large and the small symbol writer.
        QTest::addColumn<QByteArray>("chiave");
        QTest::addColumn<QString>("lettera");
        QTest::addColumn<bool>("grande");
        QTest::newRow("phi") << QByteArray("f") << QString::fromUtf8("\xCF\x86") << true;
        QTest::newRow("sigma") << QByteArray("s") << QString::fromUtf8("\xCF\x83") << false;
        QTest::newRow("gamma") << QByteArray("g") << QString::fromUtf8("\xCE\xB3") << true;
        QTest::newRow("Delta") << QByteArray("D") << QString::fromUtf8("\xCE\x94") << false;
        QTest::newRow("pi") << QByteArray("p") << QString::fromUtf8("\xCF\x80") << true;
        QTest::newRow("greater-or-equal") << QByteArray("\xB3") << QString::fromUtf8("\xE2\x89\xA5") << false;
    }
    void lettereGrecheDisegnate() {
        QFETCH(QByteArray, chiave);
        QFETCH(QString, lettera);
        QFETCH(bool, grande);
        const std::string k = chiave.toStdString();
        QTextDocument d;
        // The "x" on either side gives the letter a known left and right edge, and shows that the
        // font change for the symbol does not spill onto its neighbours' text.
        CaricaRTF(d, Documento(TestoRTF("x", 20, 0, 0) + (grande ? SimboloGrande(k) : SimboloPiccolo(k)) +
                               TestoRTF("x", 20, 0, 0)));
        const QTextBlock b = d.begin();
        QCOMPARE(b.text(), "x" + lettera + "x");
        d.setTextWidth(400);
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The painter lives in its own scope so that it has finished with the image before the
            // pixels are read.
            QPainter p(&img);
            d.drawContents(&p);
        }
        // The document is drawn at the image's origin, so document coordinates are pixel
        // coordinates. Cursor positions 1 and 2 are the two edges of the second character; the
        // block's position has to be added because the line counts from its block.
        const QTextLine riga = b.layout()->lineAt(0);
        const QPointF origine = b.layout()->position();
        const int x0 = qRound(origine.x() + riga.cursorToX(1));
        const int x1 = qRound(origine.x() + riga.cursorToX(2));
        // The scan below leaves out a column at each edge, where ink of the "x" may reach over.
        // Three pixels are the least that leave something to look at: with edges 10 and 13 only
        // column 11 is scanned.
        QVERIFY2(x1 - x0 >= 3, "the letter has a cell of its own");
        int inchiostro = 0;
        for (int y = qFloor(origine.y() + riga.y()); y < qCeil(origine.y() + riga.y() + riga.height()); ++y)
            for (int x = x0 + 1; x < x1 - 1; ++x)
                if (qGray(img.pixel(x, y)) < 128) ++inchiostro;
        QVERIFY2(inchiostro > 0, "the letter's cell is blank");
    }

    void paragrafiETabulazioni() {
        QTextDocument d;
        // Five paragraphs, plus the empty last one, make the six blocks. "d" follows a bare \par
        // and must inherit the tab stops of the first; "e" follows \pard and must lose them; "g"
        // changes only its alignment, after the \pard before "f" has cleared the margins.
        const std::string corpo = "\\pard" + TabSinistro(1.5f) + TabDestro(6) + TabCentrato(9) + TestoRTF("a\\tab b\\tab c", 20, 0, 0) +
                                  "\\par d\\par\\pard\\qc\\li300\\ri150\\fi-150 e\\par\\pard\\qj f\\par\\qr g";
        CaricaRTF(d, Documento(corpo));
        const QList<QTextBlock> b = Blocchi(d);
        QCOMPARE(b.size(), 6);
        const QList<QTextOption::Tab> tab = b[0].blockFormat().tabPositions();
        QCOMPARE(tab.size(), 3);
        // Twips become pixels at 15 to one (1440 an inch against 96). The writers turn the
        // argument into twips at 568 a unit: 1.5 gives 852 twips, or 56.8 pixels.
        QCOMPARE(tab[0], QTextOption::Tab(852 / 15.0, QTextOption::LeftTab));
        QCOMPARE(tab[1], QTextOption::Tab(3408 / 15.0, QTextOption::RightTab));
        QCOMPARE(tab[2], QTextOption::Tab(5112 / 15.0, QTextOption::CenterTab));
        QCOMPARE(b[1].blockFormat().tabPositions(), tab);
        QVERIFY(b[2].blockFormat().tabPositions().isEmpty());
        QCOMPARE(b[2].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The same division by 15: 300, 150 and -150 twips give 20, 10 and -10 pixels. The
        // negative indent is a hanging first line.
        QCOMPARE(b[2].blockFormat().leftMargin(), 20.0);
        QCOMPARE(b[2].blockFormat().rightMargin(), 10.0);
        QCOMPARE(b[2].blockFormat().textIndent(), -10.0);
        QCOMPARE(b[3].blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // AlignAbsolute is part of the horizontal mask, so it is taken out before comparing: the
        // paragraph passes whether or not the loader sets that flag along with AlignRight.
        QCOMPARE(b[4].blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, Qt::AlignRight);
        QCOMPARE(b[4].blockFormat().leftMargin(), 0.0);
    }

    void assegnazioneInUnPasso() {
        CasellaTestoRTF box;
        QVERIFY(box.isReadOnly());
        box.ImpostaRTF(Documento(TestoRTF("primo", 20, 0, 0) + "\\par secondo"));
        QCOMPARE(box.document()->blockCount(), 3);
        // The box must hand back the very string assigned to it, not one rebuilt from the loaded
        // document.
        QCOMPARE(box.RTF(), Documento(TestoRTF("primo", 20, 0, 0) + "\\par secondo"));
        // A second assignment replaces the first instead of adding to it, leaves no undo step that
        // would bring the old text back, and puts the cursor at the start so that the box shows
        // the beginning.
        box.ImpostaRTF(Documento(TestoRTF("nuovo", 20, 0, 0)));
        QCOMPARE(box.toPlainText(), QString("nuovo\n"));
        QVERIFY(!box.document()->isUndoAvailable());
        QCOMPARE(box.textCursor().position(), 0);
    }

    // The paragraph helpers work on the box as the windows use them: the
    // justification object on 0..0, the box emptied, then the document.
    void aiutiDiParagrafo() {
        CasellaTestoRTF box;
        clsRichTextJustify::JUSTIFY(&box, 0, 0);
        box.ImpostaRTF(Documento(TestoRTF("riga\\tab 1", 20, 0, 0) + "\\par riga\\tab 2"));
        QCOMPARE(box.document()->blockCount(), 3);
        // The bounds given are the highest indexes, so this is a table of two by two. The first
        // index is the tab stop, the second its kind (0) or its position in twips (1): the first
        // stop is of kind 2, right-aligned, at 1500 / 15 = 100 pixels.
        Matrice<Long> tabs(1, 1);
        tabs(0, 0) = 2;
        tabs(0, 1) = 1500;
        tabs(1, 0) = 0;
        tabs(1, 1) = 3000;
        // characterCount() includes the separator that ends the last paragraph, so one less is the
        // last valid position, and the range reaches the empty last block too. The loop below
        // relies on that, as it checks every block.
        clsRichTextJustify::SETTABS(&box, 0, box.document()->characterCount() - 1, 2, tabs);
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
            const QList<QTextOption::Tab> t = b.blockFormat().tabPositions();
            QCOMPARE(t.size(), 2);
            QCOMPARE(t[0], QTextOption::Tab(100, QTextOption::RightTab));
        }
        clsRichTextJustify::JUSTIFY(&box, 0, box.document()->characterCount() - 1);
        QCOMPARE(box.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    }

    // Every cut of a document, and documents with unbalanced groups, load
    // what they hold and nothing else.
    void documentiDanneggiati() {
        const std::string doc = Documento("\\pard" + TabDestro(3) + TestoRTF("Elemento\\tab 1", 20, 0, 1) + "\\par " +
                                          TestoRTFRosso("NON verificato", 20, 0, 1) + SimboloPiccolo("s") + "\\u945?");
        QTextDocument d;
        for (std::size_t n = 0; n <= doc.size(); ++n) CaricaRTF(d, std::string_view(doc).substr(0, n));
        // Two closings too many, then four groups never closed: the letters after the outermost
        // group has ended still load, and the blank after \b belongs to the control word, so no
        // space appears.
        CaricaRTF(d, "{\\rtf1 a}b}c{{{{\\b d");
        QCOMPARE(d.toPlainText(), QString("abcd"));
        CaricaRTF(d, "{\\rtf1 \\u99999?\\'zz}");
        QCOMPARE(d.toPlainText(), QString("??zz"));
    }

    // The logs of the example job as vantora-calc writes them: heading in
    // bold, one block a paragraph, nothing lost; red runs shown red.
    void logDelLavoroDiEsempio() {
        // The jobs, the logs and the settings all live under one temporary folder, removed when
        // the test ends. The calculation gets a copy of the example, so it does not work in the
        // source tree.
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString lavoro = t.path() + "/jobs";
        QVERIFY(QDir().mkpath(lavoro + "/Esempio_data/geo"));
        QVERIFY(QDir().mkpath(t.path() + "/log"));
        QVERIFY(QDir().mkpath(t.path() + "/config"));
        const QDir esempio(QStringLiteral(VANTORA_SOURCE_DIR "/data/examples/Esempio_data/geo"));
        for (const QString& f : esempio.entryList(QDir::Files))
            QVERIFY(QFile::copy(esempio.filePath(f), lavoro + "/Esempio_data/geo/" + f));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The settings folder and HOME point into the temporary folder, so the result does not
        // depend on the settings of the user who runs the test.
        env.insert("VANTORA_CONFIG_DIR", t.path() + "/config");
        env.insert("HOME", t.path());
        p.setProcessEnvironment(env);
        // Kind 5 runs in launch mode 4 only (vantora-calc refuses it
        // elsewhere), on the means of the RISU.GEO that mode 3 hands back.
        for (const QString& parola : {QStringLiteral("inter_geot"), QStringLiteral("inter_winkiter")}) {
            QStringList argomenti;
            // The comparison splits the kinds between the two launches: the first takes 0 to 4 and
            // 6, the second only 5. The order of the words matters, since the second launch needs
            // what the first leaves in the job folder.
            for (int k = 0; k <= 6; ++k)
                if ((k == 5) == (parola == "inter_winkiter")) argomenti << "--run" << QString::number(k);
            if (parola == "inter_geot") argomenti << "--exit";
            // The launch word and the folder form a single argument with nothing between them, as
            // in "inter_geot/tmp/x/jobs/Esempio_data/geo/". The "--" before it ends the options.
            argomenti << "--log-dir" << t.path() + "/log" << "--" << parola + lavoro + "/Esempio_data/geo/";
            p.start(QStringLiteral(VANTORA_CALC), argomenti);
            // Up to five minutes a launch. The wait also keeps the launches apart, as both use the
            // same QProcess.
            QVERIFY(p.waitForFinished(300000));
            QCOMPARE(p.exitCode(), 0);
        }

        for (int k = 0; k <= 6; ++k) {
            QFile f(t.path() + QString("/log/calc-%1.rtf").arg(k));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            const QByteArray rtf = f.readAll();
            QTextDocument d;
            const EsitoLetturaRTF e = CaricaRTF(d, std::string_view(rtf.constData(), rtf.size()));
            QVERIFY(e.rtf && e.equilibrato);
            // One block for each \par and one for the text after the last: three \par make four
            // blocks. The search would count a \pard as well, so the equality holds for logs that
            // do without it.
            QCOMPARE(d.blockCount(), int(rtf.count("\\par")) + 1);
            // The first paragraph with text (kind 4 opens its checks block
            // with an empty one).
            QTextBlock primo = d.begin();
            while (primo.isValid() && primo.text().isEmpty()) primo = primo.next();
            QVERIFY(primo.isValid());
            QCOMPARE(Frammenti(primo).at(0).charFormat().fontWeight(), int(QFont::Bold));
            // A backslash or a brace in the plain text would be a control word or a group that the
            // loader took for text.
            QVERIFY(!d.toPlainText().contains('\\'));
            QVERIFY(!d.toPlainText().contains('{'));
            if (k == 2) QVERIFY(d.toPlainText().contains("Tempo di calcolo impiegato: "));
            if (k == 4) {
                // The checks block: a check made is a bold blue run, one not
                // made a bold red one (the example's piles have no transverse
                // check without reinforcement).
                QVERIFY(d.toPlainText().startsWith("\nVerifiche:\n- collasso per carico limite"));
                int blu = 0, rosso = 0;
                for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
                    for (const QTextFragment& f : Frammenti(b)) {
                        // Plain runs are passed over here, and bold runs in other colours, such as
                        // headings, match neither branch below. The counts afterwards make sure
                        // that the loop did find the runs it is meant to check.
                        if (f.charFormat().fontWeight() != QFont::Bold) continue;
                        if (f.charFormat().foreground().color() == QColor(0, 0, 255)) {
                            QCOMPARE(f.text(), QString("Calcolo eseguito"));
                            ++blu;
                        } else if (f.charFormat().foreground().color() == QColor(255, 0, 0)) {
                            QCOMPARE(f.text(), QString("Calcolo non eseguito"));
                            ++rosso;
                        }
                    }
                QCOMPARE(blu, 2);
                QCOMPARE(rosso, 1);
            }
        }
    }

    // Drawn as the box shows it: the red run is red, the heading dark.
    void disegno() {
        CasellaTestoRTF box;
        box.resize(420, 160);
        box.ImpostaRTF(Documento(TestoRTF("Verifiche", 20, 0, 1) + "\\par " + TestoRTFRosso("Elemento n. 3 NON verificato", 20, 0, 1)));
        QImage img(box.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        // render() draws the box without showing it, so the test needs no window on the screen.
        // The image has the size of the box, and its white fill cannot itself match either colour
        // looked for.
        box.render(&img);
        QVERIFY(HaColore(img, QColor(255, 0, 0)));
        QVERIFY(HaColore(img, QColor(0, 0, 0)));
    }
};

// With the widgets module in use this creates a QApplication, which the boxes need, and then runs
// the slots.
QTEST_MAIN(RichTextTest)
#include "rich_text_test.moc"
