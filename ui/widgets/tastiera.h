// The keyboard of the program's dialogs, alike in each of them:
// - shown, the dialog becomes the active window in front of the others, and
//   when none of its controls has the focus the first control of its tab
//   order takes it (a modeless tool window as much as a modal dialog);
// - Enter (Return or the keypad's Enter) that no control of the dialog takes
//   for itself presses the push button or tool button that has the focus, as
//   Space does, and otherwise the dialog's confirming button (OK, or its main
//   button) when that one is visible and enabled;
// - Escape presses the cancelling button when there is one, visible and
//   enabled, and otherwise closes the dialog as its close box does
//   (reject()).
// Controls keep their own use of the keys: a numeric box that moves on with
// Enter, a list whose popup is open, a multi-line text.
#pragma once

class QAbstractButton;
class QDialog;
class QWidget;

namespace vantora::widgets {

void UsaTastiera(QDialog* dialogo, QAbstractButton* conferma, QAbstractButton* annulla = nullptr);

// The first control of `finestra`'s tab order that can take the focus now
// (enabled, visible, accepting Tab), or nullptr.
QWidget* PrimoControllo(QWidget* finestra);

}  // namespace vantora::widgets
