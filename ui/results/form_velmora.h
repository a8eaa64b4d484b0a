// The folder dialog of the CSV export: a folder tree and a box naming the
// folder (with the folders above it and the other volumes), "Ok" and
// "Annulla". It reads and changes the main window's
// CartellaEsportaCSV and sets Mod.AnnullaOperazione (0 Ok, -1 Annulla or
// the close button).
#pragma once

#include <QDialog>
#include <vector>

#include "present/window/cartella_csv.h"

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace vantora::ui {

class FormVelmora : public QDialog {
    Q_OBJECT

public:
    explicit FormVelmora(QWidget* genitore = nullptr);

    // Shows the dialog modally (the main window's MostraFormVelmora).
    static void Mostra(QWidget* genitore);

    QTreeView* Dir1() const { return dir1_; }
    QComboBox* Drive1() const { return drive1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // The handlers, public for the tests.
    void FormLoad();
    void Dir1Change();
    void Drive1Change();
    void Command1Click();
    void Command2Click();

    // Escape and the window's close button act as "Annulla".
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void MostraCartella(const QString& cartella);
    void NominaCartella(const QString& cartella);
    void SelezionaMostrata();

    QTreeView* dir1_;
    QComboBox* drive1_;
    QPushButton* command1_;
    QPushButton* command2_;
    QFileSystemModel* modello_;
    bool attivo_ = false;  // false while the starting folder is set
    bool sceltaUtente_ = false;  // a folder picked in the tree
    QString cartellaMostrata_;
    std::vector<VoceCartella> volumi_;
};

}  // namespace vantora::ui
