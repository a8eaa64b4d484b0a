// vantora-manuale: renders the manual, written as text, into a PDF.
//
//   vantora-manuale TESTO PDF [--righe ELENCO]
//
// The text is UTF-8: "# " opens the title, "## " a section, "### " a
// subsection, "- " an item of a list, "1. " an item of a numbered list,
// "![caption](file.png)" alone on its
// line a picture (the file relative to the text's folder) with its caption
// below it; lines between two lines "```" are commands, one a line, to be
// typed as printed; blank lines separate paragraphs. A picture that cannot
// be read, or a command with a word wider than the page, stops the
// rendering. Runs without a display.
//
// The layout keeps what a reader copies whole: a command stands on lines of
// its own, in a fixed-width face, broken only at a blank with " \" at the
// end of the line (the shell's continuation) and never across pages; a
// quoted text without blanks in a paragraph (a file, a folder, an option)
// is never broken, but goes whole to the next line; a heading begins a new
// page when what follows it would not start on its page.
//
// --righe writes the lines as laid out, one a line: the page (from 1), the
// kind (h a heading, c a command, t any other text) and the text, separated
// by tabs.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The PDF's resolution, and the one the pictures were taken at (the unit
// of a picture's width in the document): a picture is drawn at its size on
// the screen, or at the width of the text when it is wider.
constexpr int kRisoluzione = 300;
constexpr double kRisoluzioneSchermo = 96.0;

// The face and size of the commands, and their indent in the PDF's pixels.
const char* const kCarattereComandi = "DejaVu Sans Mono";
constexpr double kPuntiComandi = 9.0;
constexpr double kRientroComandi = 0.25 * kRisoluzione;
// A command's continuation lines are indented by four blanks.
const char* const kRientroContinuazione = "    ";

struct Immagine {
    QString nome;
    QImage immagine;
};

// The pictures the text names, read from `cartella`; false (with the file
// named on stderr) when one cannot be read.
bool LeggiImmagini(const QString& testo, const QDir& cartella, std::vector<Immagine>& immagini) {
    static const QRegularExpression riga(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$"));
    int numero = 0;
    for (const QString& grezza : testo.split(QLatin1Char('\n'))) {
        ++numero;
        const QRegularExpressionMatch m = riga.match(grezza.trimmed());
        if (!m.hasMatch()) continue;
        const QString percorso = cartella.filePath(m.captured(2));
        QImage img(percorso);
        if (img.isNull()) {
            std::fprintf(stderr, "vantora-manuale: line %d: %s: not a picture that can be read\n", numero,
                         qPrintable(percorso));
            return false;
        }
        immagini.push_back({m.captured(2), img});
    }
    return true;
}

// The lines of one command as they are printed: the whole command when it
// fits `larghezza` (measured with `metrica`), else broken at blanks, each
// line but the last ending with " \" and the next one indented. Empty when
// a word does not fit a line.
std::optional<QStringList> RigheComando(const QString& comando, const QFontMetricsF& metrica, double larghezza) {
    // The words: the blanks outside quotes part them, as the shell reads
    // them.
    QStringList parole;
    QString parola;
    QChar virgolette;
    for (const QChar c : comando) {
        if (virgolette.isNull() && c == QLatin1Char(' ')) {
            if (!parola.isEmpty()) parole << parola;
            parola.clear();
            continue;
        }
        if (virgolette.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) virgolette = c;
        else if (c == virgolette) virgolette = QChar();
        parola += c;
    }
    if (!parola.isEmpty()) parole << parola;
    QStringList righe;
    QString riga;
    for (const QString& parola : parole) {
        const QString prova = riga.isEmpty() ? parola : riga + QLatin1Char(' ') + parola;
        // Room for the " \" that a line broken after this word would need.
        if (riga.isEmpty() || metrica.horizontalAdvance(prova + QStringLiteral(" \\")) <= larghezza) {
            riga = prova;
            continue;
        }
        righe << riga + QStringLiteral(" \\");
        riga = QString::fromLatin1(kRientroContinuazione) + parola;
    }
    if (!riga.isEmpty()) righe << riga;
    for (const QString& r : righe)
        if (metrica.horizontalAdvance(r) > larghezza) return std::nullopt;
    return righe;
}

// `larghezzaTesto` in the PDF's pixels; `metricaComandi` measures the
// commands' face on the PDF. Empty, with the line named on stderr, when a
// command cannot be laid out.
std::optional<QString> Html(const QString& testo, const std::vector<Immagine>& immagini, double larghezzaTesto,
                            const QFontMetricsF& metricaComandi) {
    QString html = QStringLiteral("<html><body style=\"font-family: Arial; font-size: 10pt\">");
    QString elenco;  // "ul" or "ol" while a list is open
    QString paragrafo;
    const auto chiudiParagrafo = [&] {
        if (!paragrafo.isEmpty()) html += "<p align=\"justify\">" + paragrafo.toHtmlEscaped() + "</p>";
        paragrafo.clear();
    };
    const auto chiudiElenco = [&] {
        if (!elenco.isEmpty()) html += "</" + elenco + ">";
        elenco.clear();
    };
    const auto voce = [&](const QString& tipo, const QString& testoVoce) {
        chiudiParagrafo();
        if (elenco != tipo) {
            chiudiElenco();
            html += "<" + tipo + ">";
            elenco = tipo;
        }
        html += "<li>" + testoVoce.toHtmlEscaped() + "</li>";
    };
    static const QRegularExpression immagine(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$"));
    static const QRegularExpression numerata(QStringLiteral("^[0-9]+\\. (.*)$"));
    bool inComandi = false;
    QStringList comandi;  // the lines of the command block, as printed
    int numero = 0;
    for (const QString& grezza : testo.split(QLatin1Char('\n'))) {
        ++numero;
        const QString riga = grezza.trimmed();
        if (riga == QStringLiteral("```")) {
            chiudiParagrafo();
            chiudiElenco();
            if (inComandi && !comandi.isEmpty()) {
                // One table row: a page break never comes inside a command.
                QString righe;
                for (const QString& c : comandi) righe += (righe.isEmpty() ? "" : "\n") + c.toHtmlEscaped();
                html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top: 6px; "
                                       "margin-bottom: 6px; margin-left: %1px\"><tr><td><pre style=\"font-family: '%2'; "
                                       "font-size: %3pt\">")
                            .arg(kRientroComandi)
                            .arg(QString::fromLatin1(kCarattereComandi))
                            .arg(kPuntiComandi) +
                        righe + "</pre></td></tr></table>";
            }
            comandi.clear();
            inComandi = !inComandi;
            continue;
        }
        if (inComandi) {
            if (riga.isEmpty()) continue;
            const std::optional<QStringList> righe =
                RigheComando(riga, metricaComandi, larghezzaTesto - kRientroComandi);
            if (!righe) {
                std::fprintf(stderr, "vantora-manuale: line %d: a word of the command is wider than the page\n",
                             numero);
                return std::nullopt;
            }
            comandi << *righe;
            continue;
        }
        const QRegularExpressionMatch m = immagine.match(riga);
        if (m.hasMatch()) {
            chiudiParagrafo();
            chiudiElenco();
            QString larghezza;
            for (const Immagine& i : immagini)
                if (i.nome == m.captured(2))
                    larghezza = QStringLiteral(" width=\"%1\"").arg(static_cast<int>(std::min<double>(
                        larghezzaTesto * kRisoluzioneSchermo / kRisoluzione, i.immagine.width())));
            // One table row: a page break never comes between the picture
            // and its caption.
            html += "<table align=\"center\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top: 12px; "
                    "margin-bottom: 12px\"><tr><td align=\"center\"><img src=\"" +
                    m.captured(2).toHtmlEscaped() + "\"" + larghezza + "><br><i>" + m.captured(1).toHtmlEscaped() +
                    "</i></td></tr></table>";
        } else if (riga.startsWith("### ")) {
            chiudiParagrafo();
            chiudiElenco();
            html += "<h3>" + riga.mid(4).toHtmlEscaped() + "</h3>";
        } else if (riga.startsWith("## ")) {
            chiudiParagrafo();
            chiudiElenco();
            html += "<h2>" + riga.mid(3).toHtmlEscaped() + "</h2>";
        } else if (riga.startsWith("# ")) {
            chiudiParagrafo();
            chiudiElenco();
            html += "<h1>" + riga.mid(2).toHtmlEscaped() + "</h1>";
        } else if (riga.startsWith("- ")) {
            voce(QStringLiteral("ul"), riga.mid(2));
        } else if (const QRegularExpressionMatch n = numerata.match(riga); n.hasMatch()) {
            voce(QStringLiteral("ol"), n.captured(1));
        } else if (riga.isEmpty()) {
            chiudiParagrafo();
            chiudiElenco();
        } else {
            chiudiElenco();
            paragrafo += (paragrafo.isEmpty() ? "" : " ") + riga;
        }
    }
    if (inComandi) {
        std::fprintf(stderr, "vantora-manuale: the commands opened by a line \"```\" are not closed\n");
        return std::nullopt;
    }
    chiudiParagrafo();
    chiudiElenco();
    return html + "</body></html>";
}

// The page (from 0) of a point `y` of the document.
int Pagina(double y, double altezza) { return static_cast<int>(std::floor(y / altezza)); }

// The top of line `i` of `b`, in the document.
double CimaRiga(const QTextDocument& d, const QTextBlock& b, int i) {
    return d.documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(i).y();
}

// A heading whose next block does not start on its page (its first two
// lines, or its only one) begins a new page. One heading at a time, from
// the first: moving one moves everything after it.
void TieniTitoliColSeguito(QTextDocument& d, double altezza) {
    for (bool spostato = true; spostato;) {
        spostato = false;
        d.pageCount();  // the whole document laid out
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            if (f.headingLevel() == 0 || (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) continue;
            QTextBlock seguente = b.next();
            while (seguente.isValid() && seguente.layout()->lineCount() == 0) seguente = seguente.next();
            if (!seguente.isValid() || b.layout()->lineCount() == 0) continue;
            const int paginaTitolo = Pagina(CimaRiga(d, b, b.layout()->lineCount() - 1), altezza);
            const int riga = std::min(1, seguente.layout()->lineCount() - 1);
            if (Pagina(CimaRiga(d, seguente, riga), altezza) == paginaTitolo) continue;
            QTextBlockFormat nuovo = f;
            nuovo.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).setBlockFormat(nuovo);
            spostato = true;
            break;
        }
    }
}

// True when the line break at `fine` of `testo` falls inside a quoted text
// without blanks: the characters on both sides are not blanks and lie
// between the same pair of quotes. Sets `inizio` to where the quoted text
// starts (after its opening quote).
bool DentroCitazione(const QString& testo, int fine, int& inizio) {
    if (fine <= 0 || fine >= testo.size() || testo.at(fine - 1).isSpace() || testo.at(fine).isSpace()) return false;
    int apertura = -1;
    for (int k = 0; k < fine; ++k)
        if (testo.at(k) == QLatin1Char('"')) apertura = apertura < 0 ? k : -1;
    if (apertura < 0) return false;
    const int chiusura = testo.indexOf(QLatin1Char('"'), fine);
    if (chiusura < 0) return false;
    for (int k = apertura + 1; k < chiusura; ++k)
        if (testo.at(k).isSpace()) return false;
    inizio = apertura;
    return true;
}

// A quoted text without blanks that a line would break goes whole to the
// next line (a line break before its opening quote), unless it starts its
// line already.
void NonSpezzareCitazioni(QTextDocument& d) {
    for (bool spostato = true; spostato;) {
        spostato = false;
        d.pageCount();
        for (QTextBlock b = d.begin(); b.isValid() && !spostato; b = b.next()) {
            if (b.blockFormat().nonBreakableLines()) continue;
            const QTextLayout* l = b.layout();
            const QString testo = b.text();
            for (int i = 0; i + 1 < l->lineCount() && !spostato; ++i) {
                const QTextLine riga = l->lineAt(i);
                int inizio = 0;
                if (!DentroCitazione(testo, riga.textStart() + riga.textLength(), inizio) || inizio <= riga.textStart())
                    continue;
                // The blank before the quote becomes the line break.
                QTextCursor c(b);
                c.setPosition(b.position() + inizio);
                if (inizio > 0 && testo.at(inizio - 1) == QLatin1Char(' ')) c.deletePreviousChar();
                c.insertText(QString(QChar::LineSeparator));
                spostato = true;
            }
        }
    }
}

// The lines as laid out (see --righe).
QString Righe(const QTextDocument& d, double altezza) {
    d.pageCount();  // the whole document laid out
    QString elenco;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const QString tipo = b.blockFormat().headingLevel() > 0        ? QStringLiteral("h")
                             : b.blockFormat().nonBreakableLines() ? QStringLiteral("c")
                                                                   : QStringLiteral("t");
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine riga = l->lineAt(i);
            QString parte = b.text().mid(riga.textStart(), riga.textLength());
            parte.replace(QChar::LineSeparator, QLatin1Char(' '));
            parte.replace(QChar::ObjectReplacementCharacter, QStringLiteral("[picture]"));
            elenco += QString::number(Pagina(CimaRiga(d, b, i), altezza) + 1) + '\t' + tipo + '\t' + parte + '\n';
        }
    }
    return elenco;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string_view(argv[3]) == "--righe")) {
        std::fprintf(stderr, "usage: vantora-manuale TESTO PDF [--righe ELENCO]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile sorgente(QString::fromLocal8Bit(argv[1]));
    if (!sorgente.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vantora-manuale: %s: cannot be read\n", argv[1]);
        return 1;
    }
    const QString testo = QString::fromUtf8(sorgente.readAll());
    std::vector<Immagine> immagini;
    if (!LeggiImmagini(testo, QFileInfo(sorgente).absoluteDir(), immagini)) return 1;

    // The title of the document: its "# " line.
    QString titolo = QStringLiteral("MANUALE Vantora");
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (r.trimmed().startsWith("# ")) {
            titolo = r.trimmed().mid(2);
            break;
        }
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(titolo);
    pdf.setCreator(QStringLiteral("Vantora"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(kRisoluzione);

    // Laid out on the PDF itself, in its pixels: the text area of a page,
    // less a foot for the page number.
    const QRectF area = pdf.pageLayout().paintRectPixels(kRisoluzione);
    const double piede = 0.6 * kRisoluzione / 2.54;
    QTextDocument documento;
    documento.documentLayout()->setPaintDevice(&pdf);
    documento.setPageSize(QSizeF(area.width(), area.height() - piede));
    for (const Immagine& i : immagini) documento.addResource(QTextDocument::ImageResource, QUrl(i.nome), i.immagine);
    QFont carattereComandi(QString::fromLatin1(kCarattereComandi));
    carattereComandi.setPointSizeF(kPuntiComandi);
    const std::optional<QString> html =
        Html(testo, immagini, area.width() - 2 * documento.documentMargin(), QFontMetricsF(carattereComandi, &pdf));
    if (!html) return 1;
    documento.setHtml(*html);
    NonSpezzareCitazioni(documento);
    TieniTitoliColSeguito(documento, documento.pageSize().height());
    if (argc == 5) {
        QFile elenco(QString::fromLocal8Bit(argv[4]));
        if (!elenco.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            elenco.write(Righe(documento, documento.pageSize().height()).toUtf8()) < 0) {
            std::fprintf(stderr, "vantora-manuale: %s: cannot be written\n", argv[4]);
            return 1;
        }
    }

    // Page by page, with the pictures kept lossless: a window's text stays
    // sharp.
    QPainter p(&pdf);
    p.setRenderHint(QPainter::LosslessImageRendering);
    const double altezza = documento.pageSize().height();
    QFont carattereNumero(QStringLiteral("Arial"));
    carattereNumero.setPointSizeF(9);
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina) {
        if (pagina > 0) pdf.newPage();
        p.save();
        p.translate(0, -pagina * altezza);
        QAbstractTextDocumentLayout::PaintContext contesto;
        contesto.clip = QRectF(0, pagina * altezza, area.width(), altezza);
        p.setClipRect(contesto.clip);
        documento.documentLayout()->draw(&p, contesto);
        p.restore();
        p.setFont(carattereNumero);
        p.drawText(QRectF(0, altezza, area.width(), piede), Qt::AlignRight | Qt::AlignBottom,
                   QString::number(pagina + 1));
    }
    return p.end() ? 0 : 1;
}
