// The preferences dialog (FrmPrefGen): background and drawing colours of the
// plan view (applied at once, each with a redraw), display units, numbering,
// picture format and the advanced-commands switch. Modal; the ribbon command
// redraws the plan view after it has closed. "Annulla", the close box and
// Escape put every setting back as the opening left it (the colours, the
// background, the pile-group colour) and redraw when something changed.
#pragma once

#include <QDialog>
#include <array>

#include "core/settings.h"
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
    // "Annulla", the close box, Escape: the settings as the opening left
    // them, and a redraw when they had changed.
    void reject() override;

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

    // The settings as the opening left them (a background or a picture
    // format stored out of its coding is read as the window shows it).
    Impostazioni impostazioniAllApertura_{};
};

}  // namespace vantora::ui
