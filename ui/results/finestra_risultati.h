// What the result views use of the main window: the results panel
// RichTextBox1, the selectors ComboBoxX, ComboBoxY and Combo1, the graph
// area PictureGraf and its four read-out labels. The main window implements
// it; the bindings of the result views know the window only through it.
#pragma once

class QComboBox;
class QLabel;
class QWidget;

namespace vantora::widgets {
class CasellaTestoRTF;
}  // namespace vantora::widgets

namespace vantora::ui {

class FinestraRisultati {
public:
    // The window itself: the parent of the result dialogs; the bindings end
    // with it.
    virtual QWidget* Finestra() = 0;
    virtual widgets::CasellaTestoRTF* RichTextBox1() const = 0;
    virtual QComboBox* ComboBoxX() const = 0;
    virtual QComboBox* ComboBoxY() const = 0;
    virtual QComboBox* Combo1() const = 0;
    // The soil column's picture box (a pianta::RiquadroPianta).
    virtual QWidget* PictureGraf() const = 0;
    virtual QLabel* PC1_label_ko() const = 0;
    virtual QLabel* PC1_label_kv() const = 0;
    virtual QLabel* PC1_label_kpunta() const = 0;
    virtual QLabel* PC1_label_TEN() const = 0;

protected:
    ~FinestraRisultati() = default;
};

}  // namespace vantora::ui
