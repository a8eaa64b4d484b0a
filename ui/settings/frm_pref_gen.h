// The preferences dialog (FrmPrefGen): background and drawing colours of the
// plan view (applied at once, each with a redraw), display units, numbering,
// picture format and the advanced-commands switch. Modal; the ribbon command
// redraws the plan view after it has closed.
#pragma once

#include <QDialog>
#include <array>

#include "core/types.h"
#include "ui/widgets/griglia_proprieta.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vantora::ui {

class FrmPrefGen : public QDialog {
    Q_OBJECT

public:
    // Form.Load (the steps of the opening).
    explicit FrmPrefGen(QWidget* proprietario = nullptr);

    // Shows the dialog modally, centred on its owner.
    static void Mostra(QWidget* proprietario);

    // Rebuilds the colour grid from the current colours.
    void PannelloColori();
    // Command1.Click: 0 "OK", 1 "Salva impostazioni", 2 "Annulla".
    void Premi(int indice);

    QGroupBox* Frame1 = nullptr;  // colours
    std::array<QRadioButton*, 2> Option5{};  // black, white background
    QPushButton* Command3 = nullptr;         // "Colori default"
    widgets::GrigliaProprieta* PropertyGrid1 = nullptr;
    QGroupBox* Frame2 = nullptr;  // units
    std::array<QLabel*, 2> Label2{};
    std::array<QComboBox*, 2> Combo1{};      // lengths, forces
    QGroupBox* Frame4 = nullptr;  // numbering
    std::array<QCheckBox*, 4> Check2{};      // elements, piles, nodes, pile groups
    QGroupBox* Frame3 = nullptr;  // picture format
    std::array<QRadioButton*, 2> Option1{};  // BMP, JPG
    QGroupBox* Frame5 = nullptr;  // advanced commands
    QCheckBox* Check2_5 = nullptr;           // "Attiva Comandi Avanzati"
    std::array<QPushButton*, 3> Command1{};  // "OK", "Salva impostazioni", "Annulla"

private:
    void Sfondo(int indice);
    void ColoreCambiato(widgets::VoceGriglia voce);
    void ColoriDefaultPremuto();

    std::array<Long, 8> copiaColori_{};
};

}  // namespace vantora::ui
