// Rich text box: a read-only text box that takes a whole RTF document (as
// the program's writers build it) in one assignment, and the loader that
// turns such a document into a QTextDocument.
#pragma once

#include <QTextEdit>
#include <string>
#include <string_view>

#include "core/rtf_reader.h"

class QTextDocument;

namespace vantora::widgets {

// Twips to the document's pixels.
inline constexpr double kTwipPerPixelRTF = 15.0;

// Replaces the document's content with the RTF text: runs with their font,
// size, colour, bold, italic, underline, superscript and subscript;
// paragraphs with alignment, indents and tab stops (15 twips a pixel).
// A damaged text shows what could be read.
EsitoLetturaRTF CaricaRTF(QTextDocument& documento, std::string_view rtf);

class CasellaTestoRTF : public QTextEdit {
    Q_OBJECT

public:
    explicit CasellaTestoRTF(QWidget* parent = nullptr);

    // The whole document in one step: the box is emptied, then filled with
    // the RTF text; the view returns to the top.
    void ImpostaRTF(std::string_view rtf);
    // The text last assigned by ImpostaRTF.
    const std::string& RTF() const { return rtf_; }

private:
    std::string rtf_;
};

}  // namespace vantora::widgets
