// vantora-manuale: renders the manual, written as text, into a PDF.
//
//   vantora-manuale TESTO PDF
//
// The text is UTF-8: "# " opens the title, "## " a section, "### " a
// subsection, "- " an item of a list, "1. " an item of a numbered list,
// "![caption](file.png)" alone on its
// line a picture (the file relative to the text's folder) with its caption
// below it; blank lines separate paragraphs. A picture that cannot be read
// stops the rendering. Runs without a display.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The PDF's resolution, and the one the pictures were taken at (the unit
// of a picture's width in the document): a picture is drawn at its size on
// the screen, or at the width of the text when it is wider.
constexpr int kRisoluzione = 300;
constexpr double kRisoluzioneSchermo = 96.0;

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

// `larghezzaTesto` in the PDF's pixels.
QString Html(const QString& testo, const std::vector<Immagine>& immagini, double larghezzaTesto) {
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
    for (const QString& grezza : testo.split(QLatin1Char('\n'))) {
        const QString riga = grezza.trimmed();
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
    chiudiParagrafo();
    chiudiElenco();
    return html + "</body></html>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantora-manuale TESTO PDF\n");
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
    documento.setHtml(Html(testo, immagini, area.width() - 2 * documento.documentMargin()));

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
