// The stratigraphy editor window Frm_Strat: the stratigraphy list, the
// column of the current stratigraphy with its layers, the soils archive tree,
// the database tree, the command buttons and the status bar. Every rule and
// table operation is in soils/stratigraphy_editor.h; this window binds the
// controls to it, with the handlers named after the controls' events. The
// soil panel and the groundwater box are placed here and filled by the soil
// parts of the editor.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPointF>
#include <array>
#include <functional>
#include <string>

#include "soils/stratigraphy_editor.h"
#include "ui/editors/ospite_stratigrafie.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMimeData;
class QPushButton;
class QSlider;
class QStatusBar;
class QToolButton;

namespace vantora::widgets {
class AlberoTerreni;
class CasellaNumerica;
class RiquadroRetino;
}  // namespace vantora::widgets

namespace vantora::ui {

class TerreniEditor;

// The editable stratigraphy list: entering it, opening it and Enter run the
// window's rename (Combo1.Validate); Enter is not consumed.
class ComboStratigrafie : public QComboBox {
    Q_OBJECT
public:
    explicit ComboStratigrafie(QWidget* genitore = nullptr);
    std::function<void()> Convalida;

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Window size: 13065 x 9930 twips at 15 twips a pixel.
inline constexpr int kLarghezzaFrmStrat = 871;
inline constexpr int kAltezzaFrmStrat = 662;

class FrmStrat : public QDialog, public OspiteStratigrafie {
    Q_OBJECT
public:
    explicit FrmStrat(QWidget* genitore = nullptr);
    ~FrmStrat() override;

    // --- Handlers, as the controls' events call them -------------------------
    void Form_Load();
    // True when the window may close.
    bool Form_Unload();
    // "Esci": closes keeping the edits (Form_Unload). The close box and
    // Escape of the window opened from the main window close without them
    // (AnnullaEditorStratigrafie).
    void NewStratos();
    void CommandExit_Click();
    void Command2_Click(int indice);
    void Command3_Click(int indice);
    void Command4_Click(int indice);
    void Command5_Click(int indice);
    void Combo1_Click();
    void Combo1_Validate();
    void DisegnaStratigrafia() override;
    void Picture1_MouseDown(int pulsante, int maiuscole, Single x, Single y);
    void Picture1_MouseMove(int pulsante, int maiuscole, Single x, Single y);
    // A drop on the column from tree `sorgente` ("TreeView1", "TreeView2",
    // anything else).
    void Picture1_DragDrop(const QString& sorgente, Single x, Single y);
    void cancella_Click();
    void Inserisci_sup_Click();
    void Inserisci_inf_Click();
    void Text1_KeyPress(int tasto);
    void Text1_LostFocus();
    void ALBERO_archivi();
    void TreeView1_MouseDown(int pulsante, int maiuscole, Single x, Single y);
    void TreeView1_MouseUp(int pulsante, int maiuscole, Single x, Single y);
    void TreeView1_KeyPress(int tasto);
    void TreeView1_LostFocus();
    void purge_Click();
    // Enter in the groundwater box (its commit).
    void Text2_KeyPress(int tasto);

    // --- Controls (for the soil parts and the tests) --------------------------
    ComboStratigrafie* Combo1() const { return combo1_; }
    widgets::RiquadroRetino* Picture1() const { return picture1_; }
    QLineEdit* Label1() const { return label1_; }
    widgets::CasellaNumerica* Text1() const { return text1_; }
    QCheckBox* Check3() const;
    QLabel* Label2() const;
    widgets::CasellaNumerica* Text2() const;
    widgets::AlberoTerreni* TreeView1() const { return treeView1_; }
    widgets::AlberoTerreni* TreeView2() const { return treeView2_; }
    QToolButton* Command2(int i) const { return command2_.at(static_cast<std::size_t>(i)); }
    QToolButton* Command3(int i) const { return command3_.at(static_cast<std::size_t>(i)); }
    QToolButton* Command4(int i) const { return command4_.at(static_cast<std::size_t>(i)); }
    QToolButton* Command5(int i) const { return command5_.at(static_cast<std::size_t>(i)); }
    QPushButton* CommandExit() const { return commandExit_; }
    QLineEdit* Text4() const;
    widgets::RiquadroRetino* Picture2() const;
    TerreniEditor* Terreni() const { return terreni_; }
    QLabel* Pannello(int i) const { return pannelli_.at(static_cast<std::size_t>(i - 1)); }
    QMenu* MenuDisegno() const { return menuDisegno_; }
    QMenu* MenuPurge() const { return menuPurge_; }
    const GeometriaColonna& Geometria() const { return geometria_; }
    // Where the menus open (tests record it instead).
    std::function<void(QMenu*, QPoint)> ApriMenu;
    // The soils database window of the import command (shown modally; tests
    // replace it). Unset, the command only refreshes the database tree for a
    // named database.
    std::function<void()> ImportaDatabase;

    // --- OspiteStratigrafie -------------------------------------------------
    bool StratigrafiaScelta() const override;
    bool Chiusa() const override { return chiusa_; }
    void AlberoArchivi() override { ALBERO_archivi(); }
    void ScegliNodoArchivio() override { TreeView1_MouseDown(1, 0, -1, -1); }
    bool Modificato() const override;
    void ImpostaModificato(bool modificato) override;
    void MostraPannelloStato(int pannello, const std::string& testo) override;
    void SvuotaElencoStratigrafie() override;
    void AggiungiEScegliStratigrafia(const std::string& nome, Long id) override;
    void AbilitaEditorDopoApertura() override;
    void AbilitaComandiArchivio() override;
    widgets::AlberoTerreni* AlberoArchivio() override;
    widgets::AlberoTerreni* AlberoDatabase() override;
    QListWidget* DescrizioneDatabase() override;
    void RiempiAlberoDatabase(bool conOrigini) override;
    QTreeWidgetItem* NodoArchivio() const override { return nodoSelezionato_; }
    QPointF PuntoPremutoArchivio() const override { return premutoArchivio_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    // Enter that a box leaves to the window (the stratigraphy list does) is
    // the box's alone: the window has no default button, and Enter presses
    // only a button that has the focus.
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void Costruisci();
    void ApplicaLingua();
    void BloccaEditor();
    void SbloccaEditor();
    void AzzeraPannelloTerreno();
    void SincronizzaTerrenoSelezionato();
    void SelezionaVoce(int indice);  // the list's selected item set by code: Combo1.Click runs
    Long StratoSelezionato();          // from the label, kept within the layers
    // Runs a handler; an error never reaches the event loop: its message is
    // shown and the handler stops.
    void Protetto(const char* tag, const std::function<void()>& azione);

    ComboStratigrafie* combo1_ = nullptr;
    std::array<QToolButton*, 4> command2_{};
    std::array<QToolButton*, 4> command3_{};
    std::array<QToolButton*, 3> command4_{};
    std::array<QToolButton*, 2> command5_{};
    QPushButton* commandExit_ = nullptr;
    widgets::RiquadroRetino* picture1_ = nullptr;
    QLineEdit* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    widgets::CasellaNumerica* text1_ = nullptr;
    widgets::AlberoTerreni* treeView1_ = nullptr;
    widgets::AlberoTerreni* treeView2_ = nullptr;
    QListWidget* list1_ = nullptr;
    TerreniEditor* terreni_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    std::array<QLabel*, 3> pannelli_{};
    QMenu* menuDisegno_ = nullptr;
    QMenu* menuPurge_ = nullptr;

    GeometriaColonna geometria_;
    Single xPressioneColonna_ = 0, yPressioneColonna_ = 0;
    QTreeWidgetItem* nodoSelezionato_ = nullptr;
    QPointF premutoArchivio_{-1, -1};
    bool inCaricamento_ = false;
    bool esci_ = false;  // closing by "Esci"
    // Closed (or closing): the job is as closing left it, and no handler
    // touches it until Form_Load.
    bool chiusa_ = false;
};

}  // namespace vantora::ui
