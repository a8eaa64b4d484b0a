// The soil parameter panel as a widget, in its two variants (stratigraphy
// editor, soils database window). Every rule is in PannelloTerreno
// (soils/soil_panel.h): each control event updates the state and runs the
// rule there, then the panel shows the state back. Changes made by code (a
// soil shown, the behaviour set) run the same rules, as a click does.
#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

#include "soils/soil_panel.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace vantora::widgets {
class CasellaNumerica;
class RiquadroRetino;
}  // namespace vantora::widgets

namespace vantora::ui {

class PannelloTerrenoQt : public QGroupBox {
    Q_OBJECT
public:
    PannelloTerrenoQt(VariantePannello variante, QWidget* genitore = nullptr);

    PannelloTerreno& Stato() { return stato_; }
    const PannelloTerreno& Stato() const { return stato_; }
    // Shows the state in the controls (no handler runs).
    void Aggiorna();

    // A soil shown (the tree's choice): controls enabled unless inspecting,
    // filled, behaviour rule run.
    void MostraTerreno(const Terreno& t);
    // No soil shown: every control emptied and disabled.
    void SvuotaEDisabilita();
    // The panel emptied but left as enabled as it was (the database window's
    // inspection and its root choice).
    void Svuota();
    // Every control enabled (the editor after a stratigraphy archive was
    // opened); the slider at `cursore`.
    void AbilitaTutto(int cursore);
    // The panel's captions in English or Italian.
    void ImpostaLingua(bool inglese);

    // Behaviour option k selected from code (0..2): its handler runs when
    // the selection changes, as a click.
    void ScegliComportamento(int k);
    // The apply test and write: the behaviour rule, then the soil written
    // unless a box is red (message shown).
    bool Scrivi(Terreno& t);

    // Controls, by their names.
    QLineEdit* Text4() const { return text4_; }
    widgets::CasellaNumerica* Text3(int i) const { return text3_.at(static_cast<std::size_t>(i)); }
    QLabel* Label8(int i) const { return label8_.at(static_cast<std::size_t>(i)); }
    QRadioButton* Option1(int k) const { return option1_.at(static_cast<std::size_t>(k)); }
    QCheckBox* Attrito() const { return attrito_; }  // Check4 (editor) or Check3 (database window)
    QToolButton* Check1() const { return check1_; }
    QToolButton* Check2() const { return check2_; }
    QComboBox* Combo2() const { return combo2_; }
    QSlider* Slider1() const { return slider1_; }
    widgets::RiquadroRetino* Picture2() const { return picture2_; }
    // The hatch preview for hatch n (DisegnaRetino).
    void DisegnaRetino(int retino);
    int RetinoAnteprima() const { return retino_; }
    QPushButton* Command1() const { return command1_; }
    QGroupBox* Frame2() const { return frame2_; }
    QLabel* Label6() const { return label6_; }

signals:
    // "Applica le modifiche al terreno" clicked.
    void Applica();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Comportamento(int k);

    PannelloTerreno stato_;
    bool aggiornando_ = false;
    bool rifiutando_ = false;  // a refusal is being shown
    QLabel* label6_;
    QLineEdit* text4_;
    QGroupBox* frame2_;
    std::array<QRadioButton*, 3> option1_{};
    QButtonGroup* opzioni_;
    QCheckBox* attrito_;
    std::array<QLabel*, kNumeroCaselle> label8_{};
    std::array<widgets::CasellaNumerica*, kNumeroCaselle> text3_{};
    QToolButton* check1_;
    QToolButton* check2_;
    QComboBox* combo2_;
    QLabel* labelMetodo_;
    QSlider* slider1_;
    widgets::RiquadroRetino* picture2_;
    int retino_ = 1;
    QPushButton* command1_;
};

// Captions of the panel in a language: the name label, the three options,
// the frame, the negative-friction box, Label8(0..10) by label index, the
// apply button.
struct DidascaliePannelloQt {
    QString nome, frame, attrito, applica;
    std::array<QString, 3> opzioni;
    std::array<QString, kNumeroCaselle> etichette;
};
DidascaliePannelloQt TestiPannello(VariantePannello variante, bool inglese);

// A caption whose unit in brackets stays whole on one line when its label
// wraps: a word joiner (U+2060, drawn as nothing) after each "/" inside the
// brackets, where the line would otherwise break ("(daN/" and "cmc)").
inline constexpr QChar kGiuntura{0x2060};
QString UnitaIntera(const QString& didascalia);

// True for a text whose every character Windows-1252 holds.
bool TestoInCp1252(const QString& testo);

}  // namespace vantora::ui
