/*
 * Applies paragraph formatting to a character range of a rich text box. Both operations first turn
 * the range into a cursor that also becomes the box's visible selection, then merge a block format
 * holding a single property, so the paragraphs' other formatting survives. A null box is ignored.
 */
#include "ui/widgets/giustifica.h"

#include <QList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <algorithm>

namespace vantora::widgets {
namespace {

// The range, within the document, selected in the box.
QTextCursor Seleziona(QTextEdit* box, Long inizio, Long fine) {
    QTextCursor c(box->document());
    // characterCount() includes the final paragraph separator: "abc" counts 4, so the last valid
    // position is 3. Both ends are clamped to it.
    const int ultimo = std::max(0, box->document()->characterCount() - 1);
    c.setPosition(std::clamp(static_cast<int>(inizio), 0, ultimo));
    c.setPosition(std::clamp(static_cast<int>(fine), 0, ultimo), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    return c;
}

// Twips to the document's pixels (96 to the inch, 1440 twips to the inch).
constexpr double kTwipPerPixel = 15.0;

}  // namespace

void clsRichTextJustify::JUSTIFY(QTextEdit* box, Long inizio, Long fine) {
    if (box == nullptr) return;
    QTextCursor c = Seleziona(box, inizio, fine);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignJustify);
    c.mergeBlockFormat(f);
}

void clsRichTextJustify::SETTABS(QTextEdit* box, Long inizio, Long fine, Integer numero, const Matrice<Long>& tabs) {
    if (box == nullptr) return;
    QTextCursor c = Seleziona(box, inizio, fine);
    // Read from the paragraph holding the cursor's position, the `fine` end; stops kept from it go
    // to every paragraph of the range.
    const QList<QTextOption::Tab> letti = c.blockFormat().tabPositions();
    QList<QTextOption::Tab> nuovi;
    const int n = std::clamp(static_cast<int>(numero), 0, 32);
    for (int i = 0; i < n && i <= tabs.righe(); ++i) {
        const Long tipo = tabs(i, 0);
        QTextOption::TabType t = QTextOption::LeftTab;
        if (tipo == 1) {
            t = QTextOption::CenterTab;
        } else if (tipo == 2) {
            t = QTextOption::RightTab;
        } else if (tipo < 0 || tipo > 4) {
            // With no existing stop at this place the row adds nothing, and later rows move up in
            // the list.
            if (i < letti.size()) nuovi.append(letti[i]);
            continue;
        }
        // 720 twips become 48 pixels.
        nuovi.append(QTextOption::Tab(tabs(i, 1) / kTwipPerPixel, t));
    }
    QTextBlockFormat f;
    f.setTabPositions(nuovi);
    c.mergeBlockFormat(f);
}

}  // namespace vantora::widgets
