// FrmMain: the main window. The ribbon on top; below it the plan view
// Picture1 and the side column (result texts, lists, chart, element panels)
// laid out by panel state. The rules, texts and arithmetic are Qt-free
// (comandi.h, esegui.h, abilita.h, disposizione.h, avvio_finestra.h); this
// class binds them to the widgets and wires the window operations of the
// dispatch.
#pragma once

#include <QMainWindow>
#include <array>

#include "core/types.h"
#include "present/window/disposizione.h"
#include "ui/results/finestra_risultati.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vantora::widgets {
class CasellaTestoRTF;
class GrigliaProprieta;
class Ribbon;
}  // namespace vantora::widgets

namespace vantora::ui {

class FrmMain : public QMainWindow, public FinestraRisultati {
    Q_OBJECT

public:
    // Form.Initialize: the widgets and the window's own operations of the
    // dispatch (Azioni()). The ribbon is built by Carica.
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // Form.Load, in its order: captions by language, panel state 0, the text
    // box for justified paragraphs, size and place, background, units,
    // wheel hook, ribbon, first view. Once per window.
    void Carica();

    // CommandBars.Resize: FinestreGeo of the panel state and the placement
    // of the side column in the area below the ribbon.
    void Ridisponi();

    // The window, for the result views.
    QWidget* Finestra() override { return this; }

    // The controls, by their names.
    QWidget* Picture1() const { return picture1_; }
    // The soil column's picture box (a pianta::RiquadroPianta).
    QWidget* PictureGraf() const override { return pictureGraf_; }
    widgets::CasellaTestoRTF* RichTextBox1() const override { return richTextBox1_; }
    widgets::CasellaTestoRTF* RichTextBox2() const { return richTextBox2_; }
    QComboBox* ComboBoxX() const override { return comboBoxX_; }
    QComboBox* ComboBoxY() const override { return comboBoxY_; }
    QComboBox* Combo1() const override { return combo1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QToolButton* Command3() const { return command3_; }
    widgets::GrigliaProprieta* PropertyGrid1() const { return propertyGrid1_; }
    QLabel* PC1_label_ko() const override { return labelKo_; }
    QLabel* PC1_label_kv() const override { return labelKv_; }
    QLabel* PC1_label_kpunta() const override { return labelKpunta_; }
    QLabel* PC1_label_TEN() const override { return labelTen_; }
    // The ribbon (nullptr until Carica).
    widgets::Ribbon* CommandBars() const { return ribbon_; }
    QWidget* Controllo(Laterale c) const;

protected:
    // The close box is Exit: the questions and hand-back files of the
    // launch mode; the window stays open when they say so.
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLabel* Etichetta(const char* nome, int alto, const QColor* colore);

    QWidget* area_ = nullptr;
    widgets::Ribbon* ribbon_ = nullptr;
    QWidget* picture1_ = nullptr;
    QWidget* pictureGraf_ = nullptr;
    widgets::CasellaTestoRTF* richTextBox1_ = nullptr;
    widgets::CasellaTestoRTF* richTextBox2_ = nullptr;
    QComboBox* comboBoxX_ = nullptr;
    QComboBox* comboBoxY_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QToolButton* command3_ = nullptr;
    widgets::GrigliaProprieta* propertyGrid1_ = nullptr;
    QLabel* labelKo_ = nullptr;
    QLabel* labelKv_ = nullptr;
    QLabel* labelKpunta_ = nullptr;
    QLabel* labelTen_ = nullptr;
    bool caricata_ = false;
};

}  // namespace vantora::ui
