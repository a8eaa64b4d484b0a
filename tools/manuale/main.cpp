// vantora-manuale: renders the manual, written as text, into a PDF.
//
//   vantora-manuale TESTO PDF
//
// The text is UTF-8: "# " opens the title, "## " a section, "- " an item of a
// list; blank lines separate paragraphs. Runs without a display.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

QString Html(const QString& testo) {
    QString html = QStringLiteral("<html><body style=\"font-family: Arial; font-size: 10pt\">");
    bool inElenco = false;
    QString paragrafo;
    const auto chiudiParagrafo = [&] {
        if (!paragrafo.isEmpty()) html += "<p align=\"justify\">" + paragrafo.toHtmlEscaped() + "</p>";
        paragrafo.clear();
    };
    const auto chiudiElenco = [&] {
        if (inElenco) html += "</ul>";
        inElenco = false;
    };
    for (const QString& grezza : testo.split(QLatin1Char('\n'))) {
        const QString riga = grezza.trimmed();
        if (riga.startsWith("## ")) {
            chiudiParagrafo();
            chiudiElenco();
            html += "<h2>" + riga.mid(3).toHtmlEscaped() + "</h2>";
        } else if (riga.startsWith("# ")) {
            chiudiParagrafo();
            chiudiElenco();
            html += "<h1>" + riga.mid(2).toHtmlEscaped() + "</h1>";
        } else if (riga.startsWith("- ")) {
            chiudiParagrafo();
            if (!inElenco) html += "<ul>";
            inElenco = true;
            html += "<li>" + riga.mid(2).toHtmlEscaped() + "</li>";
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

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("MANUALE Vantora"));
    pdf.setCreator(QStringLiteral("Vantora"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);

    QTextDocument documento;
    documento.setHtml(Html(testo));
    documento.print(&pdf);
    return 0;
}
