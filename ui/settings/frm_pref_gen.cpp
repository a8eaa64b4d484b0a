/*
 * Lays out the modal preferences dialog and moves values between its widgets and the global Imp.
 * Colours and background act at once: their handlers change the setting and redraw the plan view.
 * Units, numbering and picture format wait in the widgets until Premi hands them to
 * LeggiPreferenze. The constructor connects the handlers before it sets the opening values,
 * because selecting the background option has to run Sfondo, and it copies Imp only after that.
 * reject() puts this copy back, which undoes the immediate changes.
 */
#include "ui/settings/frm_pref_gen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "core/model.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/voce_colore.h"
#include "present/settings/avviso_registro.h"
#include "present/settings/preferenze.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {

using widgets::AggiungiVoceColore;
using widgets::GrigliaProprieta;
using widgets::RegistraVoceColore;
using widgets::ValoreVoceColore;
using widgets::VoceGriglia;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FrmPrefGen::FrmPrefGen(QWidget* proprietario)
    : QDialog(proprietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setModal(true);
    RegistraVoceColore();
    const TestiPreferenze t = TestiFrmPrefGen();
    setWindowTitle(Q(t.titolo));

    // Left half: background, default colours, colour grid.
    Frame1 = new QGroupBox(Q(t.coloriSfondo), this);
    Option5[0] = new QRadioButton(Q(t.nero), Frame1);
    Option5[1] = new QRadioButton(Q(t.bianco), Frame1);
    Command3 = new QPushButton(Q(t.coloriDefault), Frame1);
    Command3->setAutoDefault(false);
    PropertyGrid1 = new GrigliaProprieta(Frame1);
    // Wide enough for the longest title of the language beside its value
    // (the grid gives titles at most 31/50 of its width).
    int titolo = 0;
    for (const VoceColorePianta& v : ColoriPianta())
        titolo = std::max(titolo, PropertyGrid1->fontMetrics().horizontalAdvance(Q(TitoloColore(v))));
    // A longest title of 250 pixels with an indentation of 20 needs 250 + 40 + 24 = 314, and 314 *
    // 50 / 31 gives a grid of 506. The multiplication comes first because 50 / 31 alone is 1 in
    // integer arithmetic. Short titles fall back to 330.
    PropertyGrid1->setMinimumSize(std::max(330, (titolo + 2 * PropertyGrid1->indentation() + 24) * 50 / 31), 250);
    auto* sfondo = new QHBoxLayout;
    sfondo->addWidget(Option5[0]);
    sfondo->addWidget(Option5[1]);
    sfondo->addStretch();
    sfondo->addWidget(Command3);
    auto* sinistra = new QVBoxLayout(Frame1);
    sinistra->addLayout(sfondo);
    sinistra->addWidget(PropertyGrid1, 1);

    // Right half: units, numbering, picture format, advanced commands.
    Frame2 = new QGroupBox(Q(t.unita), this);
    Label2[0] = new QLabel(Q(t.lunghezze), Frame2);
    Label2[1] = new QLabel(Q(t.forze), Frame2);
    auto* unita = new QGridLayout(Frame2);
    for (std::size_t i = 0; i < 2; ++i) {
        // A list of its units only: no text can be typed in place of one.
        Combo1[i] = new QComboBox(Frame2);
        Combo1[i]->setEditable(false);
        unita->addWidget(Label2[i], static_cast<int>(i), 0);
        unita->addWidget(Combo1[i], static_cast<int>(i), 1);
    }
    unita->setColumnStretch(1, 1);

    Frame4 = new QGroupBox(Q(t.numerazioni), this);
    auto* numeri = new QGridLayout(Frame4);
    for (std::size_t i = 0; i < 4; ++i) {
        Check2[i] = new QCheckBox(Q(t.numerazione[i]), Frame4);
        numeri->addWidget(Check2[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }

    Frame3 = new QGroupBox(Q(t.formato), this);
    Option1[0] = new QRadioButton(Q(t.bmp), Frame3);
    Option1[1] = new QRadioButton(Q(t.jpg), Frame3);
    auto* formato = new QVBoxLayout(Frame3);
    formato->addWidget(Option1[0]);
    formato->addWidget(Option1[1]);

    Frame5 = new QGroupBox(Q(t.avanzati), this);
    Check2_5 = new QCheckBox(Q(t.attivaAvanzati), Frame5);
    auto* avanzati = new QVBoxLayout(Frame5);
    avanzati->addWidget(Check2_5);

    auto* destra = new QVBoxLayout;
    destra->addWidget(Frame2);
    destra->addWidget(Frame4);
    destra->addWidget(Frame3);
    destra->addWidget(Frame5);
    destra->addStretch();

    // The buttons bottom right: "Salva impostazioni", "Annulla", "OK".
    Command1[1] = new QPushButton(Q(t.salva), this);
    Command1[2] = new QPushButton(Q(t.annulla), this);
    Command1[0] = new QPushButton(Q(t.ok), this);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    // The buttons are placed in the order 1, 2, 0, but each keeps the index that Premi expects.
    // Without auto-default, Enter does not press whichever of them has the focus.
    for (const int i : {1, 2, 0}) {
        Command1[static_cast<std::size_t>(i)]->setAutoDefault(false);
        pulsanti->addWidget(Command1[static_cast<std::size_t>(i)]);
    }

    auto* meta = new QHBoxLayout;
    meta->addWidget(Frame1, 1);
    meta->addLayout(destra);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(meta);
    tutto->addLayout(pulsanti);
    tutto->setSizeConstraint(QLayout::SetFixedSize);

    // The two background options and the two formats are groups of their own.
    auto* gruppoSfondo = new QButtonGroup(this);
    auto* gruppoFormato = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        // The ids equal the array indices, so idToggled can pass its id straight to Sfondo.
        gruppoSfondo->addButton(Option5[static_cast<std::size_t>(i)], i);
        gruppoFormato->addButton(Option1[static_cast<std::size_t>(i)], i);
    }

    // A background option acts when it becomes selected (by the user or
    // by the opening).
    connect(gruppoSfondo, &QButtonGroup::idToggled, this, [this](int id, bool scelta) {
        // One change of option sends two signals, the other for the button going off. Acting on
        // the selected one alone gives one redraw.
        if (scelta) Sfondo(id);
    });
    connect(Command3, &QPushButton::clicked, this, &FrmPrefGen::ColoriDefaultPremuto);
    connect(Check2_5, &QCheckBox::toggled, this, [](bool si) { StatoFinestra().ComandiAvanzati = si ? 1 : 0; });
    for (int i = 0; i < 3; ++i)
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Premi(i); });
    PropertyGrid1->ValueChanged = [this](VoceGriglia voce) { ColoreCambiato(voce); };

    // Opening.
    PannelloColori();
    // The option of SfondoChiaro (any value but 0 is the white background),
    // with the full effect of a click.
    Option5[static_cast<std::size_t>(OpzioneSfondo(Imp.SfondoChiaro))]->setChecked(true);
    for (const VoceUnita& v : UnitaLunghezza()) Combo1[0]->addItem(QString::fromLatin1(v.testo), int(v.indice));
    for (const VoceUnita& v : UnitaForza()) Combo1[1]->addItem(QString::fromLatin1(v.testo), int(v.indice));
    // In a combo box that is not editable, setCurrentText selects the entry with this text; if
    // none matches, the first entry stays selected.
    Combo1[0]->setCurrentText(Q(TestoUnita(UnitaLunghezza(), Imp.IndiceUnitaLunghezza)));
    Combo1[1]->setCurrentText(Q(TestoUnita(UnitaForza(), Imp.IndiceUnitaForza)));
    // FlagNumerazione is used from 1: Check2[0] shows element 1 and Check2[3] shows element 4.
    for (std::size_t i = 0; i < 4; ++i) Check2[i]->setChecked(Imp.FlagNumerazione[i + 1] != 0);
    Option1[static_cast<std::size_t>(FormatoImmagineApertura())]->setChecked(true);
    // The advanced-commands box opens clear every time.
    Check2_5->setChecked(false);
    // Taken after the background option has run Sfondo, so what the opening itself changed in Imp
    // does not count as a change in reject().
    impostazioniAllApertura_ = Imp;
    widgets::UsaTastiera(this, Command1[0], Command1[2]);
}

void FrmPrefGen::Mostra(QWidget* proprietario) {
    FrmPrefGen f(proprietario);
    // Gives the dialog its final size before it is shown; the centring below relies on width() and
    // height().
    f.adjustSize();
    if (proprietario != nullptr) {
        const QRect p = proprietario->frameGeometry();
        f.move(p.center() - QPoint(f.width() / 2, f.height() / 2));
    }
    f.exec();
}

// Empties the grid before filling it, since it runs again after each change of background or
// default colours and would otherwise double the rows. Each row carries the id by which
// ColoreCambiato finds its setting.
void FrmPrefGen::PannelloColori() {
    const TestiPreferenze t = TestiFrmPrefGen();
    PropertyGrid1->Svuota();
    VoceGriglia categoria = PropertyGrid1->AggiungiCategoria(Q(t.categoriaColori));
    for (const VoceColorePianta& v : ColoriPianta())
        AggiungiVoceColore(*PropertyGrid1, categoria, Q(TitoloColore(v)), Imp.*v.colore, v.id);
}

void FrmPrefGen::ColoreCambiato(VoceGriglia voce) {
    // An id without a colour gives a null pointer: nothing is stored, and the plan view is still
    // redrawn.
    if (Long* colore = ColoreDiId(voce.Id())) *colore = ValoreVoceColore(voce);
    Altre().DisegnaPianta();
}

void FrmPrefGen::Sfondo(int indice) {
    // The plan view takes the background colour at its redraw.
    ImpostaSfondo(indice);
    // Rebuilt after ImpostaSfondo, so the rows show the colours as they stand with the new
    // background.
    PannelloColori();
    Altre().DisegnaPianta();
}

void FrmPrefGen::ColoriDefaultPremuto() {
    ColoriDefault();
    PannelloColori();
    Altre().DisegnaPianta();
}

void FrmPrefGen::Premi(int indice) {
    if (indice == 2) {
        reject();
        return;
    }
    ControlliPreferenze c;
    // Counted from 0 here, unlike Imp.FlagNumerazione.
    for (std::size_t i = 0; i < 4; ++i) c.numerazione[i] = Check2[i]->isChecked();
    c.lunghezza = Combo1[0]->currentText().toStdString();
    c.forza = Combo1[1]->currentText().toStdString();
    c.bmp = Option1[0]->isChecked();
    LeggiPreferenze(c);
    // Saving follows LeggiPreferenze, so the widgets have been read by then. The dialog closes
    // whatever SalvaPreferenze returns.
    if (indice == 1) AvvisaSeRegistroNonScritto(SalvaPreferenze());
    accept();
}

void FrmPrefGen::reject() {
    // The comparison must come before the assignment, after which both sides would be equal. It
    // works on raw bytes, so Impostazioni has to stay plain data: a std::string member, for
    // example, would be compared by its internals and not by its text.
    const bool cambiate = std::memcmp(&Imp, &impostazioniAllApertura_, sizeof(Impostazioni)) != 0;
    Imp = impostazioniAllApertura_;
    if (cambiate) Altre().DisegnaPianta();
    QDialog::reject();
}

}  // namespace vantora::ui
