// The code-of-practice question for a project archive of an old version
// (FrmVecchiaVers, "Dati normativa"): modal, Italian only. It writes nothing
// itself: the answer goes back to the archive load, which applies it to the
// project being loaded.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "archive/binary_archive.h"
#include "core/types.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantora::ui {

class FrmVecchiaVers : public QDialog {
    Q_OBJECT

public:
    // Form.Load: the explanation, low ductility chosen, no code option chosen.
    explicit FrmVecchiaVers(QWidget* proprietario = nullptr);

    // The answer read from the controls when the window closed (any close);
    // Confermata only after "&Ok".
    const SceltaNormativa& Scelta() const { return scelta_; }

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Option1{};  // D.M. 16/01/96, D.M. 14/03/2008 (NTC)
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> Option2{};  // high, low ductility, non-dissipative
    QLabel* Label1 = nullptr;                // "GammaRD"
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;         // "&Ok"

protected:
    void done(int esito) override;

private:
    void Duttilita(int classe);

    Long classe_ = 1;
    bool confermata_ = false;
    SceltaNormativa scelta_;
};

// The window behind the archive load's question; `proprietario` gives the
// owner (the main window) when it is shown.
class DialogoVecchiaVersioneQt : public DialogoVecchiaVersione {
public:
    explicit DialogoVecchiaVersioneQt(std::function<QWidget*()> proprietario) : proprietario_(std::move(proprietario)) {}
    SceltaNormativa Chiedi() override;

private:
    std::function<QWidget*()> proprietario_;
};

}  // namespace vantora::ui
