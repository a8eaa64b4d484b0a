// FrmCarattPali: the modal dialog "Definizione Materiale e Armatura Pali di
// Fondazione" in which the user assigns concrete, steel, confidence factors,
// bars, stirrups, cover and a manual resisting moment to one pile element or
// to all of them. Thin over present/settings/caratt_pali.h: "Assegna" and
// "Rimuovi" write SezioniPali at once; "Ok" sets Mod.ArmatureDefinite,
// clears the pile results computed on other sections and closes; the close
// box puts the sections back as the dialog opened on them. The panel shows
// nothing to edit until a row of the grid is chosen. A fixed-size tool
// window, Italian only.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "core/types.h"
#include "present/settings/caratt_pali.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vantora::ui {

class FrmCarattPali : public QDialog {
    Q_OBJECT

public:
    // Form.Load: the two lists, the grid, isel 1, iold -1; the panel empty
    // and disabled until a row is chosen.
    explicit FrmCarattPali(QWidget* genitore = nullptr);

    // Shows the dialog modally: the ribbon command, or the pile run's own
    // question just before it computes (`perCalcolo`). Closing it clears the
    // pile results computed on other sections (ChiudiCarattPali), with the
    // warning unless the run is about to compute them again.
    static void Mostra(QWidget* genitore, bool perCalcolo = false);

    // DefineTab: the grid's size, widths, header and every row.
    void DefineTab();
    // WriteRow: the four cells of row k; false (after its message) when
    // SezioniPali has no row k.
    bool WriteRow(Long k);
    // MSFlexGrid1.Click on grid row `riga` (1 = the first pile element).
    void ClickGriglia(Long riga);
    // SetDatiPali: row k's section in the panel.
    void SetDatiPali(Long k);
    // Command1.Click: 0 "Ok", 2 "Assegna", 3 "Rimuovi".
    void Command1Click(int indice);

    // The panel as the buttons read it.
    PannelloPali Pannello() const;
    // The grid's rows, header included, as the flex grid counts them.
    Long RigheGriglia() const;

    Long isel = 1;
    Long iold = -1;

    QGroupBox* Frame1 = nullptr;  // "Materiale - Armature"
    QGroupBox* Frame2 = nullptr;  // "Elementi Fondazioni Profonde"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    std::array<QLabel*, 8> EtichettaCasella{};  // labels of Text1..Text7 (Label3, 4, 6, 7, 8, 9, 10)
    QComboBox* Combo1 = nullptr;                // concrete
    QComboBox* Combo2 = nullptr;                // steel
    QCheckBox* Check1 = nullptr;                // existing material
    QCheckBox* Check2 = nullptr;                // all pile elements
    std::array<QLineEdit*, 8> Text{};           // Text1..Text7 (index 0 unused)
    std::array<QPushButton*, 4> Command1{};     // 0 Ok, 2 Assegna, 3 Rimuovi (1 unused)
    QTableWidget* MSFlexGrid1 = nullptr;

    // Opened by the pile run: closing it clears without a warning.
    bool perCalcolo = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Ok: the results computed on other sections; the close box: the
    // sections as they were.
    void done(int esito) override;

private:
    // The panel's controls enabled (a row chosen) or not.
    void PannelloAttivo(bool attivo);
    bool ScriviRiga(Long k);
    void AdattaColonne();
    std::array<QString, 3> testiStato_;
    QString dimensionePiuLunga_;  // the longest text of the dimensions column
    QString statoPiuLungo_;       // and of the state column
    IstantaneaCarattPali apertura_;  // the sections the dialog opened on
    // The section the panel shows and its texts as shown (PannelloDaSezione).
    std::optional<SezionePalo> mostrata_;
    std::array<std::string, 8> testoMostrato_;
};

}  // namespace vantora::ui
