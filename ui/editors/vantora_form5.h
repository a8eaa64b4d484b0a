// The soils database window: the loaded soils database in a tree, the soil
// panel to edit the chosen soil, the ".trn" file commands (open, which may
// only inspect a file that differs from the loaded database, save, the
// installed prototype), deleting, adding and copying soils and a new
// database. The state (inspection, the opened file's soils, both names)
// lives in the model store, so it survives closing the window.
#pragma once

#include <QDialog>
#include <QPointF>
#include <array>

#include "core/platform/file_dialog.h"
#include "core/model.h"
#include "core/types.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;

namespace vantora::widgets {
class AlberoTerreni;
}  // namespace vantora::widgets

namespace vantora::ui {

class PannelloTerrenoQt;

class VantoraForm5 : public QDialog {
    Q_OBJECT
public:
    explicit VantoraForm5(QWidget* genitore = nullptr);

    // Handlers, by the names of the commands.
    void Command3Click(int indice);  // 0 new database, 1 open, 2 save, 3 exit, 4 prototype
    void Command4Click(int indice);  // 0 new soil, 1 copy, 2 delete
    void Command2Click();            // the opened file becomes the loaded database
    void ApriDatabase();
    void ApriDB(const std::string& percorso);
    void CaricaPrototipo();
    void SalvaDatabase();
    void AlberoDatabase(Long numero, const Vettore<Terreno>& terreni);
    // The tree's press handler: button 1 left, 2 right; X = Y = -1 is the
    // keyboard choice of the selected node.
    void PremiAlbero(int pulsante, QPointF punto);
    void Inserisci();
    void CopiaTerreno();
    void NuovoDatabase();
    void Applica();

    Long TerrenoSelezionato() const;
    DialogoFile& Dialogo() { return dialogo_; }

    PannelloTerrenoQt* Pannello() const { return pannello_; }
    widgets::AlberoTerreni* TreeView1() const { return albero_; }
    QToolButton* Command3(int i) const { return command3_.at(static_cast<std::size_t>(i)); }
    QToolButton* Command4(int i) const { return command4_.at(static_cast<std::size_t>(i)); }
    QPushButton* Command2() const { return command2_; }
    QLabel* PannelloStato(int i) const { return i == 1 ? stato1_ : stato2_; }
    QMenu* MenuInserisci() const { return menuInserisci_; }
    // Whether the last right press on the root opened the menu (tests run
    // with the menu not shown).
    bool MenuAperto() const { return menuAperto_; }
    void ImpostaMostraMenu(bool mostra) { mostraMenu_ = mostra; }

private:
    void StatoPulsantiFile(bool ispezione);
    void PannelloBloccato();
    void MostraNomi();
    void NodoNuovo(const QString& testo, Long posizione);

    PannelloTerrenoQt* pannello_;
    widgets::AlberoTerreni* albero_;
    std::array<QToolButton*, 5> command3_{};
    std::array<QToolButton*, 3> command4_{};
    QPushButton* command2_;
    QLabel* stato1_;
    QLabel* stato2_;
    QMenu* menuInserisci_;
    DialogoFile dialogo_;
    bool menuAperto_ = false;
    bool mostraMenu_ = true;
};

}  // namespace vantora::ui
