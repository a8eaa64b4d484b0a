// The splash window of a stand-alone start: the product picture with the
// build label, closed by its timer after 1.5 s, by a click on the label or by an ordinary press on the
// picture. The middle button with Shift, Ctrl and Alt shows the program's
// name, version and build date instead and keeps the window.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace vantora::ui {

class VantoraForm4 : public QDialog {
    Q_OBJECT
public:
    explicit VantoraForm4(QWidget* genitore = nullptr);

    // Shows the window modally, centred on `proprietario`.
    static void Mostra(QWidget* proprietario);

    // Handlers.
    void Timer1Timer();
    void Image1MouseDown(Qt::MouseButton pulsante, Qt::KeyboardModifiers maiuscole);

    QLabel* Image1() const { return image1_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QTimer* Timer1() const { return timer1_; }

    // The text of the hidden label: name, version and build date.
    static QString TestoLabel2();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLabel* image1_;
    QLabel* label1_;
    QLabel* label2_;
    QTimer* timer1_;
};

}  // namespace vantora::ui
