// Binds the contour maps and the charts to the main window: the graph area's
// picture box (when PictureGraf is one) and the plan view's overlay of the
// display modes 12 to 15.
#pragma once

class QWidget;

namespace vantora::grafici {

// PictureGraf becomes the charts' picture, white; the plan view's overlay
// draws the contour map in modes 12 to 15 and hands the other modes to the
// overlay set before. Call after the plan view is bound. The charts'
// picture is forgotten when the widget goes.
void CollegaGraficiRisultati(QWidget* pictureGraf);

// Forgets the picture (the window is going).
void ScollegaGraficiRisultati();

}  // namespace vantora::grafici
