// The load-combination choice (FrmComb): which slots take part in the
// bearing and in the settlement checks. A tool window that does not block
// the main window; one at a time.
#pragma once

#include <QDialog>
#include <array>

#include "present/settings/combinazioni_calcolo.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace vantora::ui {

class FrmComb : public QDialog {
    Q_OBJECT

public:
    // Form.Load: captions of the language, the boxes from the slot tables.
    explicit FrmComb(QWidget* proprietario = nullptr);
    ~FrmComb() override;

    // The ribbon command: shows the window without blocking its owner,
    // centred on it; when it is already open, raises it instead.
    static void Mostra(QWidget* proprietario);
    // The window that is open, or nullptr.
    static FrmComb* Aperta();
    // A job was loaded: the open window shows the new job's slot tables (so
    // its Ok never writes the old job's boxes over them).
    static void LavoroCaricato();

    // The boxes from FlagCombPortanza and FlagCombCedimenti. The boxes are
    // the window's edit copy: the job's tables change only at Ok.
    void RiempiCaselle();

    std::array<QGroupBox*, 2> Frame1{};
    std::array<QCheckBox*, 16> Check1{};  // bearing, slot i
    std::array<QCheckBox*, 16> Check2{};  // settlements, slot i
    QPushButton* Command1 = nullptr;      // "Default DM 96"
    std::array<QPushButton*, 2> Command2{};  // "Default DM 2008 NTC", "Default DM 2018 NTC"
    QPushButton* Command3 = nullptr;      // "&Ok"
    QPushButton* Command4 = nullptr;      // "&Annulla"

private:
    void MostraCaselle(const CaselleCombinazioni& caselle);
    void Default(int pulsante);
    void Ok();
};

}  // namespace vantora::ui
