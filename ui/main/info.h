// The about box: the program's title, icon, version and build, and the list
// of its calculation modules. Closes by itself after five seconds, or on a
// click on its background or upper frame, or on any key.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QTimer;

namespace vantora::ui {

// "Vers. 24.3.1" and "Build 2024.3.20" for version 24.3.1.
std::string TestoVersione(int maggiore, int minore, int revisione);
std::string TestoBuild(int maggiore, int minore);

class InfoFrm : public QDialog {
    Q_OBJECT

public:
    // The version shown is the program's own unless another is given.
    explicit InfoFrm(QWidget* genitore = nullptr, int maggiore = -1, int minore = -1, int revisione = -1);

    // Shows the box modally.
    static void Mostra(QWidget* genitore);

    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    QCheckBox* Check[7] = {};
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace vantora::ui
