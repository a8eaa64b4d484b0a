/*
 * Turns user input in the soil panel into changes of stato_ and shows the outcome back in the
 * controls. A handler copies its control into stato_; where other controls depend on the value it
 * also runs the matching rule function, then Aggiorna repaints the panel from stato_. While
 * Aggiorna runs, aggiornando_ is up, so that the signals raised by its own setters are dropped
 * instead of being taken for user input. The public methods work the same way: they change stato_
 * first and finish with Aggiorna, which makes stato_ the one source of what is shown. The free
 * functions supply captions and the test for characters the name may hold.
 */
#include "ui/editors/pannello_terreno_qt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/text.h"
#include "soils/soil_editing.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/riquadro_retino.h"

namespace vantora::ui {

using widgets::CasellaNumerica;
using widgets::GestisciInvio;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The name box refuses a character that Windows-1252 lacks.
class ValidatoreCp1252 : public QValidator {
public:
    using QValidator::QValidator;
    // Never returns Intermediate, so typed or pasted text with a refused character does not enter
    // the box at all. Empty text is Acceptable. Text set by code with setText does not pass
    // through here.
    State validate(QString& testo, int&) const override {
        return TestoInCp1252(testo) ? Acceptable : Invalid;
    }
};

}  // namespace

bool TestoInCp1252(const QString& testo) {
    for (const QChar c : testo) {
        // A real question mark is let through before the conversion, so that it cannot be confused
        // with the substitute character that marks a failed conversion.
        if (c == QLatin1Char('?')) continue;
        if (Utf8ToCp1252(QString(c).toStdString()) == std::string(1, kCarattereSostitutivo)) return false;
    }
    return true;
}

QString UnitaIntera(const QString& didascalia) {
    QString s;
    int parentesi = 0;
    for (const QChar c : didascalia) {
        s += c;
        if (c == QLatin1Char('(')) ++parentesi;
        // A closing bracket without an opening one leaves the depth at 0. In "a) b (x/y)" the
        // first ")" changes nothing, "(" raises the depth to 1, and the slash gets its joiner. A
        // slash outside brackets stays a normal place to break the line.
        if (c == QLatin1Char(')') && parentesi > 0) --parentesi;
        if (c == QLatin1Char('/') && parentesi > 0) s += kGiuntura;
    }
    return s;
}

// The captions common to both variants come from DidascalieTerreno; the name, button and option
// texts are set here. Only the Italian options depend on the variant: option 0 is "Cond. no dren."
// for Database and "Cond. non drenate" for Editor.
DidascaliePannelloQt TestiPannello(VariantePannello variante, bool inglese) {
    const bool db = variante == VariantePannello::Database;
    const vantora::DidascaliePannello comuni = DidascalieTerreno(inglese);
    DidascaliePannelloQt d;
    d.frame = Q(comuni.comportamento);
    d.attrito = Q(comuni.attritoNegativo);
    for (int i = 0; i < kNumeroCaselle; ++i) d.etichette[i] = Q(comuni.etichette[i]);
    if (inglese) {
        d.nome = "Soil ID:";
        d.applica = "Apply the changes to the soil";
        d.opzioni = {"Undrained condition", "Drained condition", "Rock"};
    } else {
        d.nome = "CODICE TERRENO";
        d.applica = "Applica le modifiche al terreno";
        d.opzioni = {db ? "Cond. no dren." : "Cond. non drenate", db ? "Cond. dren." : "Cond. drenate", "Roccia"};
    }
    return d;
}

// --- Panel ---------------------------------------------------------------------

PannelloTerrenoQt::PannelloTerrenoQt(VariantePannello variante, QWidget* genitore) : QGroupBox(genitore) {
    // The variant goes into the state before anything else, because ImpostaLingua, called at the
    // end of this constructor, and later eventFilter read it from there.
    stato_.variante = variante;
    const bool editor = variante == VariantePannello::Editor;

    // A compact panel: it fits the editor's frame of 291 x 600 pixels.
    QFont piccolo = font();
    piccolo.setPointSizeF(8);
    setFont(piccolo);
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(6, 6, 6, 6);
    griglia->setHorizontalSpacing(4);
    griglia->setVerticalSpacing(3);
    label6_ = new QLabel(this);
    text4_ = new QLineEdit(this);
    text4_->setObjectName("Text4");
    text4_->setMaxLength(40);
    text4_->setValidator(new ValidatoreCp1252(text4_));
    text4_->installEventFilter(this);
    connect(text4_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!aggiornando_) stato_.nome = t.toStdString();
    });
    griglia->addWidget(label6_, 0, 0, 1, 3);
    griglia->addWidget(text4_, 1, 0, 1, 3);

    frame2_ = new QGroupBox(this);
    auto* righeOpzioni = new QVBoxLayout(frame2_);
    righeOpzioni->setContentsMargins(6, 2, 6, 2);
    righeOpzioni->setSpacing(0);
    // The id given to each button is its behaviour number, 0 to 2, the same number that
    // stato_.comportamento holds; -1 there means that no option is chosen.
    opzioni_ = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        option1_[k] = new QRadioButton(frame2_);
        option1_[k]->setObjectName(QString("Option1_%1").arg(k));
        opzioni_->addButton(option1_[k], k);
        righeOpzioni->addWidget(option1_[k]);
        // Only the newly selected button runs the handler.
        connect(option1_[k], &QRadioButton::toggled, this, [this, k](bool acceso) {
            if (acceso && !aggiornando_) Comportamento(k);
        });
    }
    griglia->addWidget(frame2_, 2, 0, 1, 3);

    attrito_ = new QCheckBox(this);
    attrito_->setObjectName(editor ? "Check4" : "Check3");
    connect(attrito_, &QCheckBox::toggled, this, [this](bool v) {
        if (!aggiornando_) stato_.attritoNegativo = v;
    });
    griglia->addWidget(attrito_, 3, 0, 1, 3);

    // Rows of the boxes in the order of the panel: the label of box i is
    // Label8(kEtichettaCasella[i]).
    for (int i = 0; i < kNumeroCaselle; ++i) {
        // The labels are created in a loop of their own, because box i is laid out with label
        // kEtichettaCasella[i], which need not be label i.
        label8_[i] = new QLabel(this);
        label8_[i]->setObjectName(QString("Label8_%1").arg(i));
    }
    for (int i = 0; i < kNumeroCaselle; ++i) {
        auto* c = new CasellaNumerica(this);
        c->setObjectName(QString("Text3_%1").arg(i));
        c->setAlignment(Qt::AlignRight);
        c->ImpostaInvio(editor ? CasellaNumerica::Invio::Niente : CasellaNumerica::Invio::Tab);
        text3_[i] = c;
        connect(c, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (!aggiornando_) stato_.testo[i] = t.toStdString();
        });
        connect(c, &CasellaNumerica::Lasciata, this, [this, i] {
            // Leaving a box runs LasciaCasella, which gives back an empty text when the value is
            // accepted. While a refusal is on screen rifiutando_ stops a further leave event, so
            // one refused value does not bring up message after message.
            if (aggiornando_ || rifiutando_) return;
            stato_.testo[i] = text3_[i]->text().toStdString();
            const std::string rifiuto = LasciaCasella(stato_, i);
            Aggiorna();
            // Shown once the box reads its value again: the focus the
            // message takes leaves the box, which then changes nothing.
            if (rifiuto.empty()) return;
            rifiutando_ = true;
            MostraMessaggio(rifiuto, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
            rifiutando_ = false;
        });
        c->setFixedWidth(74);
        label8_[kEtichettaCasella[i]]->setWordWrap(true);
        // Rows 0 to 3 hold the name label, the name box, the behaviour frame and the friction box,
        // so box i sits on row 4 + i. The kCasellaAlfa box and its label go one row lower, which
        // leaves row 4 + kCasellaAlfa to the method list Combo2.
        const int riga = 4 + (i == kCasellaAlfa ? i + 1 : i);
        griglia->addWidget(label8_[kEtichettaCasella[i]], riga, 0);
        griglia->addWidget(c, riga, 1);
    }
    // The two "A" buttons stand in column 2 beside the kCasellaNu and kCasellaE boxes. Each stores
    // its flag and runs its rule; since the rule works on the state alone, Aggiorna must follow
    // for its effect to be seen.
    check2_ = new QToolButton(this);
    check2_->setObjectName("Check2");
    check2_->setText("A");
    check2_->setCheckable(true);
    check2_->setFixedWidth(22);
    griglia->addWidget(check2_, 4 + kCasellaNu, 2);
    check1_ = new QToolButton(this);
    check1_->setObjectName("Check1");
    check1_->setText("A");
    check1_->setCheckable(true);
    check1_->setFixedWidth(22);
    griglia->addWidget(check1_, 4 + kCasellaE, 2);
    connect(check2_, &QToolButton::toggled, this, [this](bool v) {
        if (aggiornando_) return;
        stato_.nuAuto = v;
        RegolaNuAutomatico(stato_);
        Aggiorna();
    });
    connect(check1_, &QToolButton::toggled, this, [this](bool v) {
        if (aggiornando_) return;
        stato_.eAuto = v;
        RegolaEAutomatico(stato_);
        Aggiorna();
    });

    combo2_ = new QComboBox(this);
    combo2_->setObjectName("Combo2");
    for (const auto& m : MetodiAdesione(variante)) combo2_->addItem(Q(m));
    // Filling the list and clearing the choice happen before the signal is connected, so neither
    // runs the adhesion rule.
    combo2_->setCurrentIndex(-1);
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (aggiornando_) return;
        // The method is kept as the item's text, not as its index. Aggiorna finds the item again
        // by that text, so the two must match exactly.
        stato_.metodo = combo2_->currentText().toStdString();
        RegolaAdesione(stato_);
        Aggiorna();
    });
    labelMetodo_ = new QLabel(this);
    griglia->addWidget(combo2_, 4 + kCasellaAlfa, 1, 1, 2);

    slider1_ = new QSlider(Qt::Horizontal, this);
    slider1_->setObjectName("Slider1");
    // Slider positions start at 0 and hatch numbers at 1: position 0 previews hatch 1, position 6
    // previews hatch 7. Code that passes a slider value to DisegnaRetino has to add 1.
    slider1_->setRange(0, 6);
    slider1_->setPageStep(1);
    slider1_->setTickPosition(QSlider::TicksBelow);
    picture2_ = new widgets::RiquadroRetino(this);
    picture2_->setMinimumSize(96, 30);
    // The preview is drawn for a given size, so a resize draws it again from retino_, the last
    // hatch shown.
    picture2_->Ridimensionato = [this](QSize) { picture2_->AnteprimaRetino(retino_); };
    picture2_->setObjectName("Picture2");
    connect(slider1_, &QSlider::valueChanged, this, [this](int v) {
        if (aggiornando_) return;
        stato_.cursoreRetino = v;
        DisegnaRetino(v + 1);
    });
    const int rigaRetino = 4 + kNumeroCaselle + 1;
    griglia->addWidget(slider1_, rigaRetino, 0);
    griglia->addWidget(picture2_, rigaRetino, 1, 1, 2);

    command1_ = new QPushButton(this);
    command1_->setObjectName("Command1");
    command1_->setFocusPolicy(Qt::StrongFocus);
    connect(command1_, &QPushButton::clicked, this, [this] { emit Applica(); });
    griglia->addWidget(command1_, rigaRetino + 1, 0, 1, 3);
    griglia->setColumnStretch(0, 1);
    griglia->setRowStretch(rigaRetino + 2, 1);
    setMinimumWidth(291);

    // The normal back colour of the boxes is the list's.
    const QColor normale = combo2_->palette().color(QPalette::Base);
    for (auto* c : text3_) c->ImpostaColoreNormale(normale);

    // The panel starts with no soil shown. Aggiorna never sets captions, so a change of language
    // needs ImpostaLingua.
    ImpostaLingua(Mod.LinguaInglese != 0);
    SvuotaEDisabilita();
}

void PannelloTerrenoQt::ImpostaLingua(bool inglese) {
    const auto d = TestiPannello(stato_.variante, inglese);
    label6_->setText(d.nome);
    frame2_->setTitle(d.frame);
    attrito_->setText(d.attrito);
    command1_->setText(d.applica);
    for (int k = 0; k < 3; ++k) option1_[k]->setText(d.opzioni[k]);
    for (int i = 0; i < kNumeroCaselle; ++i) label8_[i]->setText(UnitaIntera(d.etichette[i]));
}

// Watches the name box only. Apart from an Enter that GestisciInvio has consumed, events go on to
// the base class and the box still handles them. The name is copied at key release and focus loss
// too, without looking at aggiornando_.
bool PannelloTerrenoQt::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == text4_) {
        if (evento->type() == QEvent::KeyPress) {
            // Enter moves to the next control, as Tab does.
            if (GestisciInvio(text4_, static_cast<QKeyEvent*>(evento), true)) return true;
        } else if (evento->type() == QEvent::FocusIn && stato_.variante == VariantePannello::Editor) {
            // The whole name is selected however the box was entered (also
            // after the press that placed the caret).
            QMetaObject::invokeMethod(text4_, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (evento->type() == QEvent::FocusOut || evento->type() == QEvent::KeyRelease) {
            stato_.nome = text4_->text().toStdString();
        }
    }
    return QGroupBox::eventFilter(oggetto, evento);
}

void PannelloTerrenoQt::Comportamento(int k) {
    RegolaComportamento(stato_, k);
    Aggiorna();
}

// Does nothing for a number outside 0 to 2 or for the option already chosen, so the behaviour rule
// is not run a second time on an unchanged choice.
void PannelloTerrenoQt::ScegliComportamento(int k) {
    if (k < 0 || k > 2) return;
    if (option1_[k]->isChecked()) return;
    option1_[k]->setChecked(true);  // runs the handler through toggled
}

// The call is qualified because this method hides the free function of the same name, which fills
// stato_ from the soil.
void PannelloTerrenoQt::MostraTerreno(const Terreno& t) {
    vantora::MostraTerreno(stato_, t);
    Aggiorna();
}

void PannelloTerrenoQt::SvuotaEDisabilita() {
    SvuotaPannello(stato_);
    Aggiorna();
}

// Clears the values but none of the enabling flags, and leaves terrenoSelezionato alone. The
// accepted texts go together with the shown ones, so no value of the previous soil stays behind in
// the state.
void PannelloTerrenoQt::Svuota() {
    stato_.nome.clear();
    for (int i = 0; i < kNumeroCaselle; ++i) {
        stato_.testo[i].clear();
        stato_.accettato[i].clear();
        stato_.rossa[i] = false;
    }
    stato_.comportamento = -1;
    stato_.attritoNegativo = stato_.eAuto = stato_.nuAuto = false;
    stato_.metodo.clear();
    stato_.cursoreRetino = 0;
    Aggiorna();
}

// Changes only the enabling flags and the slider; texts, options and method stay. A cursore of 1
// puts the slider at 1 and shows hatch 2.
void PannelloTerrenoQt::AbilitaTutto(int cursore) {
    stato_.nomeAbilitato = stato_.applicaAbilitato = stato_.opzioniAbilitate = true;
    stato_.attritoAbilitato = stato_.eAutoAbilitato = stato_.nuAutoAbilitato = stato_.metodoAbilitato = true;
    for (int i = 0; i < kNumeroCaselle; ++i) stato_.abilitata[i] = stato_.etichettaAbilitata[i] = true;
    stato_.cursoreRetino = cursore;
    Aggiorna();
}

// Does not touch stato_.cursoreRetino, so the preview may differ from the slider until the next
// Aggiorna draws the slider's hatch again.
void PannelloTerrenoQt::DisegnaRetino(int retino) {
    retino_ = retino;
    picture2_->AnteprimaRetino(retino);
}

// Returns false when the soil was not written. The panel is repainted in either case, because the
// behaviour rule may have changed the state before the write was refused.
bool PannelloTerrenoQt::Scrivi(Terreno& t) {
    stato_.nome = text4_->text().toStdString();
    const bool scritto = ScriviPannelloInTerreno(stato_, t);
    Aggiorna();
    return scritto;
}


// Has to be called after a change made directly through Stato(), which the controls do not notice.
// The flag is a plain bool, not a counter: a nested call would lower it too early, so handlers
// must go on testing it before they call back here.
void PannelloTerrenoQt::Aggiorna() {
    aggiornando_ = true;
    const PannelloTerreno& s = stato_;
    // The text is set before the enabling: disabling a focused box can raise FocusOut, on which
    // eventFilter copies the box into stato_.nome, so the box must already read the new name.
    // Equal text is not set again, since setText would move the caret and drop the selection.
    if (text4_->text().toStdString() != s.nome) text4_->setText(Q(s.nome));
    text4_->setEnabled(s.nomeAbilitato);
    label6_->setEnabled(true);
    // An exclusive group does not let its checked button be unchecked. With exclusivity off, a
    // comportamento of -1 can clear all three options.
    opzioni_->setExclusive(false);
    for (int k = 0; k < 3; ++k) {
        option1_[k]->setChecked(s.comportamento == k);
        option1_[k]->setEnabled(s.opzioniAbilitate);
    }
    opzioni_->setExclusive(true);
    attrito_->setChecked(s.attritoNegativo);
    attrito_->setEnabled(s.attritoAbilitato);
    for (int i = 0; i < kNumeroCaselle; ++i) {
        auto* c = text3_[i];
        if (c->text().toStdString() != s.testo[i]) c->setText(Q(s.testo[i]));
        c->setEnabled(s.abilitata[i]);
        c->ImpostaRossa(s.rossa[i]);
        label8_[i]->setEnabled(s.etichettaAbilitata[i]);
    }
    check1_->setChecked(s.eAuto);
    check1_->setEnabled(s.eAutoAbilitato);
    check2_->setChecked(s.nuAuto);
    check2_->setEnabled(s.nuAutoAbilitato);
    combo2_->setCurrentIndex(combo2_->findText(Q(s.metodo)));
    // findText already gives -1 for a method not in the list; this line makes sure that an empty
    // method shows no choice, whatever the items are.
    if (s.metodo.empty()) combo2_->setCurrentIndex(-1);
    combo2_->setEnabled(s.metodoAbilitato);
    slider1_->setValue(s.cursoreRetino);
    slider1_->setEnabled(s.opzioniAbilitate);
    // The slider's own handler is held back by aggiornando_, so the preview is drawn here:
    // cursoreRetino 3 gives hatch 4.
    DisegnaRetino(s.cursoreRetino + 1);
    command1_->setEnabled(s.applicaAbilitato);
    aggiornando_ = false;
}

}  // namespace vantora::ui
