// The pile settings dialog Frm_SetProfonde ("Impostazioni calcolo fondazioni
// su pali"): three tabs (vertical capacity with the factor grids; shaft
// resistance, Winkler constants and the calculation combination; transverse
// capacity, Italian only) over five buttons. Thin over the rules of
// regole/set_profonde.h: the controls are written from the settings at
// opening and by the reloads, and read back by OK and "Salva". Modal, fixed
// size; loaded afresh at every opening, except the chosen calculation
// combination (CmbSelezionata), which the class keeps between openings.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "core/types.h"
#include "present/settings/set_profonde.h"

class QButtonGroup;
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

class FrmSetProfonde : public QDialog {
    Q_OBJECT

public:
    // Form.Load.
    explicit FrmSetProfonde(QWidget* genitore = nullptr);

    // Shows the dialog modally (the pile settings command).
    static void Mostra(QWidget* genitore);

    // Every control from the current settings, or from `c` (captions in
    // English when the language is English); Combo1, Label8, Check2 and
    // Text3 are not touched.
    void ScriviForm();
    void ScriviForm(const ControlliProfonde& c);
    // Command1.Click: 0 OK, 1 "Salva", 2 "Annulla".
    void PremiCommand1(int indice);
    // Command2.Click: 0 "Impostazioni Utente", 1 "Impostazioni Default".
    void PremiCommand2(int indice);

    // The controls' values as OK reads them, with the window's delta.
    ControlliProfonde Leggi() const;

    // The pending calculation combination (1-based position in Combo1),
    // kept from one opening to the next; 0 before a list was ever built.
    static inline Long CmbSelezionata = 0;

    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    std::array<QPushButton*, 3> Command1{};
    std::array<QPushButton*, 2> Command2{};

    // Option groups at the buttons' indices (unused indices null).
    std::array<QRadioButton*, 4> Option1{};
    std::array<QRadioButton*, 4> Option2{};
    std::array<QRadioButton*, 7> Option4{};
    std::array<QRadioButton*, 3> Option5{};
    std::array<QRadioButton*, 2> Option3{};
    std::array<QRadioButton*, 3> Option17{};
    std::array<QRadioButton*, 3> Option18{};
    std::array<QRadioButton*, 3> Option21{};
    std::array<QRadioButton*, 3> Option22{};
    std::array<QRadioButton*, 2> Option6{};

    std::array<QCheckBox*, 2> Check1{};
    QCheckBox* Check2 = nullptr;
    // Check3 .. Check11 at their numbers (0..2 null).
    std::array<QCheckBox*, 12> Check{};

    QLineEdit* Text1 = nullptr;
    std::array<QLineEdit*, 2> Text2{};
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text9 = nullptr;
    std::array<widgets::CasellaNumerica*, 12> Text6{};
    std::array<widgets::CasellaNumerica*, 36> Text7{};
    std::array<QLineEdit*, 36> Text8{};
    std::array<widgets::CasellaNumerica*, 4> Text17{};
    std::array<QLineEdit*, 3> Text21{};  // 1, 2

    QLabel* Label8 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame19 = nullptr;
    QGroupBox* Frame21 = nullptr;

    // The background colour of the grey (disabled) grid boxes.
    static QColor ColoreGrigio();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void done(int esito) override;

private:
    void Costruisci();
    void ApplicaDidascalie(bool inglese);
    void CaricaCombinazioni();
    void AdattaDimensioni();
    void CollegaVerifiche();

    // Check2 and Text3 from `c`, and the window's delta.
    void ScriviDelta(const ControlliProfonde& c);

    // A box being checked on leaving.
    bool verificaInCorso_ = false;
    // The window's edit copy: the settings a reload gave (OK brings them into
    // force, Annulla drops them) and the user's delta (CoeffDeltaUtente).
    std::optional<Impostazioni> ricaricate_;
    Single deltaUtente_ = -1;

    QButtonGroup* gruppo1_ = nullptr;
    QButtonGroup* gruppo2_ = nullptr;
    QButtonGroup* gruppo3_ = nullptr;
    QButtonGroup* gruppo4_ = nullptr;
    QButtonGroup* gruppo5_ = nullptr;
    QButtonGroup* gruppo6_ = nullptr;
    QButtonGroup* gruppo17_ = nullptr;
    QButtonGroup* gruppo18_ = nullptr;
    QButtonGroup* gruppo21_ = nullptr;
    QButtonGroup* gruppo22_ = nullptr;
};

}  // namespace vantora::ui
