// The result texts, colour maps and CSV export bound to the main window: the
// panel documents into RichTextBox1 (emptied, then the whole document in
// one assignment), the overlays of the plan view, the export folder dialog
// and the export. One call when the plan view has been bound.
#pragma once

namespace vantora::ui {

class FinestraRisultati;

void CollegaRisultati(FinestraRisultati* finestra);

}  // namespace vantora::ui
