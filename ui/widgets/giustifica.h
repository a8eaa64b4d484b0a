// Paragraph format of a rich text box: justified paragraphs and tab stops
// over a range of characters.
#pragma once

#include "core/types.h"

class QTextEdit;

namespace vantora::widgets {

class clsRichTextJustify {
public:
    // Selects the characters from `inizio` to `fine` and makes every
    // paragraph that the range touches justified (with an empty range, the
    // paragraph of the cursor).
    static void JUSTIFY(QTextEdit* box, Long inizio, Long fine);

    // Selects the range and sets `numero` tab stops (at most 32) on its
    // paragraphs: row i of `tabs` holds the kind in column 0 (0 left,
    // 1 centred, 2 right; 3 and 4, which have no form here, left) and the
    // position in twips in column 1. A row of any other kind keeps the tab
    // stop that the paragraph has at that place.
    static void SETTABS(QTextEdit* box, Long inizio, Long fine, Integer numero, const Matrice<Long>& tabs);
};

}  // namespace vantora::widgets
