/*
 * Turns RTF text into a QTextDocument and shows it in a read-only box. The reader calls a
 * destination object with text runs and paragraph ends; runs wait in a list until their
 * paragraph's format arrives, then block and text go in through one cursor. ImpostaRTF keeps its
 * own copy of the text, loads it through CaricaRTF and brings the view back to the top.
 */
#include "ui/widgets/rich_text.h"

#include <QList>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <utility>
#include <vector>

namespace vantora::widgets {
namespace {

// Builds the document at a cursor; the last formats are kept converted, as
// consecutive runs and paragraphs mostly repeat them.
class DestinazioneQt : public DestinazioneRTF {
public:
    explicit DestinazioneQt(QTextDocument& d) : cursore_(&d) {}

    // The format is converted as the run arrives, so the remembered text font follows reading
    // order; the list holds its own copy of the result.
    void Testo(std::string_view utf8, const FormatoCarattereRTF& formato) override {
        corse_.emplace_back(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), Carattere(formato));
    }

    void FineParagrafo(const FormatoParagrafoRTF& formato, const FormatoCarattereRTF& marca) override {
        Blocco(formato, marca);
    }

    // Closes the text left after the last paragraph end. With no runs waiting, the call still
    // writes an empty block.
    void FineDocumento(const FormatoParagrafoRTF& formato, const FormatoCarattereRTF& marca) override {
        Blocco(formato, marca);
    }

    QTextCursor& Cursore() { return cursore_; }

private:
    // A paragraph is written once its format is known: the document's first
    // block takes it, every later one is a new block.
    void Blocco(const FormatoParagrafoRTF& formato, const FormatoCarattereRTF& marca) {
        const QTextBlockFormat& b = Paragrafo(formato);
        const QTextCharFormat& c = Carattere(marca);
        // An empty document already holds one block. Inserting another for the first paragraph
        // would leave a blank line at the top.
        if (primo_) {
            cursore_.setBlockFormat(b);
            cursore_.setBlockCharFormat(c);
            primo_ = false;
        } else {
            cursore_.insertBlock(b, c);
        }
        // The runs go in after the block is set up, because insertText writes at the cursor, which
        // now stands in that block.
        for (const auto& [testo, formatoCorsa] : corse_) cursore_.insertText(testo, formatoCorsa);
        corse_.clear();
    }

    const QTextCharFormat& Carattere(const FormatoCarattereRTF& f) {
        // The flag is needed because a first format equal to a default one would otherwise return
        // an unconverted result. A hit cannot carry an old font: fontTesto_ changes only on a
        // miss, which replaces the cached format too.
        if (haCarattere_ && f == ultimoCarattere_) return carattere_;
        QTextCharFormat q;
        // A symbol run or an empty font name keeps the last text font. Before one is known, no
        // family is set and the document's default applies.
        if (!f.simbolo && !f.font.empty()) fontTesto_ = QString::fromStdString(f.font);
        // A Symbol run is already in Unicode: it is shown in the text font.
        if (!fontTesto_.isEmpty()) q.setFontFamilies(QStringList{fontTesto_});
        // The size is in half-points: 17 gives 8.5 points.
        q.setFontPointSize(f.dimensione / 2.0);
        q.setFontWeight(f.grassetto ? QFont::Bold : QFont::Normal);
        q.setFontItalic(f.corsivo);
        q.setFontUnderline(f.sottolineato);
        if (f.posizione > 0) {
            q.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        } else if (f.posizione < 0) {
            q.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        }
        if (!f.colore.automatico) q.setForeground(QColor(f.colore.rosso, f.colore.verde, f.colore.blu));
        carattere_ = q;
        ultimoCarattere_ = f;
        haCarattere_ = true;
        return carattere_;
    }

    const QTextBlockFormat& Paragrafo(const FormatoParagrafoRTF& f) {
        if (haParagrafo_ && f == ultimoParagrafo_) return paragrafo_;
        QTextBlockFormat q;
        // AlignAbsolute keeps left and right physical, so they do not swap in a right-to-left
        // paragraph.
        switch (f.allineamento) {
            case AllineamentoRTF::Sinistra: q.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
            case AllineamentoRTF::Centro: q.setAlignment(Qt::AlignHCenter); break;
            case AllineamentoRTF::Destra: q.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
            case AllineamentoRTF::Giustificato: q.setAlignment(Qt::AlignJustify); break;
        }
        q.setLeftMargin(f.rientroSinistro / kTwipPerPixelRTF);
        q.setRightMargin(f.rientroDestro / kTwipPerPixelRTF);
        // The first-line indent counts from the left margin and may be negative: 720 and -360
        // twips give a margin of 48 pixels and a first line starting at 24.
        q.setTextIndent(f.rientroPrimaRiga / kTwipPerPixelRTF);
        QList<QTextOption::Tab> tab;
        tab.reserve(static_cast<qsizetype>(f.tabulazioni.size()));
        for (const TabulazioneRTF& t : f.tabulazioni) {
            // Kinds other than centre and right become left tabs.
            QTextOption::TabType tipo = QTextOption::LeftTab;
            if (t.tipo == TipoTabulazioneRTF::Centro) tipo = QTextOption::CenterTab;
            if (t.tipo == TipoTabulazioneRTF::Destra) tipo = QTextOption::RightTab;
            tab.append(QTextOption::Tab(t.posizione / kTwipPerPixelRTF, tipo));
        }
        q.setTabPositions(tab);
        paragrafo_ = q;
        ultimoParagrafo_ = f;
        haParagrafo_ = true;
        return paragrafo_;
    }

    QTextCursor cursore_;
    bool primo_ = true;
    std::vector<std::pair<QString, QTextCharFormat>> corse_;
    QString fontTesto_;
    QTextCharFormat carattere_;
    FormatoCarattereRTF ultimoCarattere_;
    bool haCarattere_ = false;
    QTextBlockFormat paragrafo_;
    FormatoParagrafoRTF ultimoParagrafo_;
    bool haParagrafo_ = false;
};

}  // namespace

EsitoLetturaRTF CaricaRTF(QTextDocument& documento, std::string_view rtf) {
    const bool annulla = documento.isUndoRedoEnabled();
    // Keeps the load out of the undo history; switching undo off also drops the steps already
    // stored. The caller's setting returns at the end.
    documento.setUndoRedoEnabled(false);
    documento.clear();
    DestinazioneQt d(documento);
    // Groups the insertions into one edit, so the layout is not updated for every run.
    d.Cursore().beginEditBlock();
    const EsitoLetturaRTF esito = LeggiRTF(rtf, d);
    d.Cursore().endEditBlock();
    documento.setUndoRedoEnabled(annulla);
    return esito;
}

CasellaTestoRTF::CasellaTestoRTF(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Must follow setReadOnly, which sets its own interaction flags and would drop selection by
    // keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void CasellaTestoRTF::ImpostaRTF(std::string_view rtf) {
    rtf_.assign(rtf);
    CaricaRTF(*document(), rtf_);
    QTextCursor inizio(document());
    // The cursor moves before the bars are reset, since setting it can itself scroll the view.
    setTextCursor(inizio);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

}  // namespace vantora::widgets
