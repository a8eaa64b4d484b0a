// The shallow-foundation settings dialog Vantora_Form2: two tabs ("Portanza
// verticale e Scorrimento", "Cedimenti e Costanti di Winkler") over the
// settings of the bearing, sliding, Winkler and settlement calculations, with
// OK, Salva, Annulla and the two reloads. Thin over ControlliForm2: the
// widgets show that state and hand every event to its rules.
#pragma once

#include <QDialog>
#include <array>

#include "core/types.h"
#include "present/settings/form2_regole.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vantora::widgets {
class CasellaNumerica;
}  // namespace vantora::widgets

namespace vantora::ui {

class VantoraForm2 : public QDialog {
    Q_OBJECT

public:
    // Form.Load: the opening (captions, note, tab 0, combination list,
    // loading of the values).
    explicit VantoraForm2(QWidget* genitore = nullptr);

    // Shows the dialog modally, centred on its owner.
    static void Mostra(QWidget* genitore);

    // The chosen calculation combination: held by the dialog class, kept from
    // one opening to the next within a run.
    static inline Long CmbSelezionata = 0;

    // Button handlers (Command1, Command2, Command3, Command4(indice)).
    void PremiOK();
    void PremiSalva();
    void PremiAnnulla();
    void PremiRicarica(int indice);

    const ControlliForm2& Stato() const { return c_; }

protected:
    // Annulla and the close box put the job back as the opening found it.
    void done(int esito) override;

public:

    QTabWidget* SSTab1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr,
              *Frame6 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr, *Frame10 = nullptr,
              *Frame11 = nullptr, *Frame12 = nullptr, *Frame13 = nullptr, *Frame15 = nullptr, *Frame16 = nullptr,
              *Frame17 = nullptr, *Frame18 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    std::array<QRadioButton*, 3> Option3{};   // 1, 2
    std::array<QRadioButton*, 4> Option13{};  // 1..3
    std::array<QRadioButton*, 3> Option15{};  // 1, 2
    std::array<QRadioButton*, 3> Option12{};  // 1, 2
    std::array<QRadioButton*, 3> Option16{};  // 1, 2
    std::array<QCheckBox*, 6> Check1{};
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    std::array<QLabel*, 5> Label1{};
    std::array<QLabel*, 5> Label2{};
    std::array<QLabel*, 2> Label3{};
    std::array<QLabel*, 6> Label4{};
    std::array<QLabel*, 6> Label5{};
    std::array<QLabel*, 2> Label6{};
    std::array<QLabel*, 5> Label17{};
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    std::array<QLineEdit*, 4> Text1{};
    std::array<widgets::CasellaNumerica*, 2> Text2{};
    std::array<widgets::CasellaNumerica*, 2> Text3{};
    std::array<widgets::CasellaNumerica*, 6> Text4{};
    std::array<widgets::CasellaNumerica*, 6> Text5{};
    std::array<widgets::CasellaNumerica*, 4> Text6{};
    std::array<widgets::CasellaNumerica*, 3> Text15{};  // 1, 2
    std::array<QLineEdit*, 2> Text7{};
    QLineEdit* Text8 = nullptr;
    std::array<QLineEdit*, 7> Text17{};
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command4{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void Costruisci();
    void Didascalie();
    // Wide enough for the title bar to show the whole title.
    void AdattaAlTitolo();
    void Collega();
    // State -> widgets, and widgets -> state.
    void Mostra();
    void Raccogli();

    ControlliForm2 c_;
    // The edit session: the job before the opening, the controls after it.
    AperturaForm2 apertura_;
    bool caricamento_ = false;
    // A factor box being checked: the message box it may show takes the
    // focus, which ends the editing again.
    bool verificaInCorso_ = false;
};

}  // namespace vantora::ui
