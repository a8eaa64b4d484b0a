/*
 * Builds a fixed-size modal dialog of three tabs that serves as an edit copy of the settings.
 * Costruisci makes the widgets and their handlers, CollegaVerifiche adds the checks on leaving a
 * box, and ScriviForm, CaricaCombinazioni and ScriviDelta fill in the values. Edits stay in the
 * widgets and in deltaUtente_, CmbSelezionata and ricaricate_. PremiCommand1 collects them through
 * Leggi and passes them to ConfermaProfonde, whose refusal keeps the dialog open. PremiCommand2
 * refills the same widgets from a reloaded copy, which is kept for that confirmation.
 */
#include "ui/settings/frm_set_profonde.h"

#include <QAbstractButton>
#include <algorithm>
#include <functional>
#include <utility>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "core/model.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/testo_intero.h"

namespace vantora::ui {

using widgets::CasellaNumerica;
using widgets::MostraTestiInteri;

namespace {

// Twips of the designed window at 15 twips a pixel.
constexpr int kLarghezza = 7200 / 15;
// The division gives 480 by 643 pixels. AdattaDimensioni treats both as lower limits.
constexpr int kAltezza = 9645 / 15;

// An option button or a check box whose caption wraps over as many lines as
// its width needs, as the designed controls do.
template <class Base>
class ACapo : public Base {
public:
    // Tells the layouts that the height depends on the width, so that they ask heightForWidth for
    // it.
    explicit ACapo(QWidget* genitore) : Base(genitore) {
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        // The this-> is required here and below: Base is a template parameter, so its members are
        // not found by plain name.
        this->setSizePolicy(sp);
    }
    bool hasHeightForWidth() const override { return true; }
    // Measures the caption wrapped in the width left beside the indicator. At width 200 with an
    // indent of 20 the text gets 180 pixels; three lines of 17 give 51, and the result is 55. The
    // lower limit of 20 keeps the measuring width positive in a very narrow control, and 10000 is
    // just a height the text will not reach.
    int heightForWidth(int larghezza) const override {
        const int testo =
            this->fontMetrics()
                .boundingRect(QRect(0, 0, qMax(20, larghezza - Rientro()), 10000), Qt::TextWordWrap, this->text())
                .height();
        return qMax(testo, AltezzaIndicatore()) + 4;
    }
    // A caption that fits in 420 pixels asks for one line. A longer one asks for 420 and the
    // height its wrapped lines need there.
    QSize sizeHint() const override {
        const int riga = this->fontMetrics().horizontalAdvance(this->text()) + Rientro() + 4;
        const int l = qMin(riga, 420);
        return {l, heightForWidth(l)};
    }
    // Leaves the layout free to narrow the control to 60 pixels of text, so a long caption does
    // not dictate the minimum width of the window.
    QSize minimumSizeHint() const override { return {Rientro() + 60, AltezzaIndicatore() + 4}; }

protected:
    // The whole rectangle reacts, so a click on the lower lines of a wrapped caption counts too.
    bool hitButton(const QPoint& punto) const override { return this->rect().contains(punto); }
    // The style draws the indicator alone, with the text removed and the height cut to the first
    // line, so that the mark sits beside that line and not halfway down the control. The caption
    // is then drawn here with word wrap.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton o;
        this->initStyleOption(&o);
        o.text.clear();
        o.rect.setHeight(AltezzaIndicatore() + 2);
        p.drawControl(Radio() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, o);
        const QRect area = this->rect().adjusted(Rientro(), 1, 0, 0);
        // The style no longer draws the caption, so the greyed colour of a disabled control has to
        // be chosen by hand.
        p.setPen(this->palette().color(this->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, this->text());
    }

private:
    static constexpr bool Radio() { return std::is_same_v<Base, QRadioButton>; }
    // The distance from the left edge to the caption. heightForWidth and paintEvent both use it,
    // so the text is painted in the width it was measured for.
    int Rientro() const {
        const QStyle* s = this->style();
        return Radio() ? s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
                             s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this)
                       : s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                             s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    }
    int AltezzaIndicatore() const {
        return qMax(this->fontMetrics().height(),
                    this->style()->pixelMetric(Radio() ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight,
                                               nullptr, this));
    }
};

// A bracket from an option button to two boxes.
class Parentesi : public QWidget {
public:
    explicit Parentesi(QWidget* genitore) : QWidget(genitore) { setFixedWidth(14); }

protected:
    // Draws a stem from the left edge to the middle, an upright, and two arms to the right edge.
    // With the fixed width of 14 and a height of 80, the stem runs at y 40 up to x 7, the upright
    // goes from 20 to 60, and the arms leave at those two heights.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const int x = width() / 2;
        const int alto = height() / 4;
        const int basso = height() - height() / 4;
        p.drawLine(0, height() / 2, x, height() / 2);
        p.drawLine(x, alto, x, basso);
        p.drawLine(x, alto, width() - 1, alto);
        p.drawLine(x, basso, width() - 1, basso);
    }
};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Gives names in the form of an indexed control: "Option4" and 3 become "Option4(3)". The result
// serves as object name and as key to the caption table, so its form must match that table.
QString Nome(const char* base, int indice) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(indice); }

// The id in the group is the control's own index, so Selezionato returns the number that
// ControlliProfonde holds for this choice. The caption set here is replaced by ApplicaDidascalie
// when LinguaInglese is set.
QRadioButton* Opzione(QWidget* genitore, QButtonGroup* gruppo, const char* base, int indice) {
    auto* b = new ACapo<QRadioButton>(genitore);
    b->setObjectName(Nome(base, indice));
    b->setText(Q(DidascaliaProfondeDi(S(b->objectName()), false)));
    gruppo->addButton(b, indice);
    return b;
}

QCheckBox* Spunta(QWidget* genitore, const QString& nome) {
    auto* c = new ACapo<QCheckBox>(genitore);
    c->setObjectName(nome);
    c->setText(Q(DidascaliaProfondeDi(S(nome), false)));
    return c;
}

QLabel* Etichetta(QWidget* genitore, const QString& nome, bool centrata = false) {
    auto* l = new QLabel(Q(DidascaliaProfondeDi(S(nome), false)), genitore);
    l->setObjectName(nome);
    l->setWordWrap(true);
    if (centrata) l->setAlignment(Qt::AlignCenter);
    return l;
}

QGroupBox* Riquadro(QWidget* genitore, const char* nome) {
    auto* g = new QGroupBox(Q(DidascaliaProfondeDi(nome, false)), genitore);
    g->setObjectName(QLatin1String(nome));
    return g;
}

// Returns the exact box type, so Numerica can go on to its numeric settings without a cast.
template <class Casella>
Casella* Box(QWidget* genitore, const QString& nome, int larghezza = 52) {
    auto* t = new Casella(genitore);
    t->setObjectName(nome);
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(larghezza);
    return t;
}

CasellaNumerica* Numerica(QWidget* genitore, const QString& nome, int decimali, CasellaNumerica::Invio invio,
                          int larghezza = 52) {
    auto* t = Box<CasellaNumerica>(genitore, nome, larghezza);
    t->ImpostaDecimali(decimali);
    t->ImpostaInvio(invio);
    return t;
}

// Selects button `indice` of the group (its handler runs when the selection
// changes); -1 leaves no button of the group selected.
void Seleziona(QButtonGroup* gruppo, int indice) {
    if (indice >= 0) {
        // An index that the group does not have is ignored, and the earlier selection stays.
        if (QAbstractButton* b = gruppo->button(indice)) b->setChecked(true);
        return;
    }
    // Qt refuses to clear the checked button of an exclusive group, so exclusivity is lifted for
    // the loop. The handlers of this window ignore the signals this sends, as they act on a
    // selected button alone.
    gruppo->setExclusive(false);
    for (QAbstractButton* b : gruppo->buttons()) b->setChecked(false);
    gruppo->setExclusive(true);
}

// Gives -1 when nothing is selected, the same code Seleziona accepts, so an empty choice survives
// being written and read back.
int Selezionato(const QButtonGroup* gruppo) { return gruppo->checkedId(); }

void Stringi(QLayout* l) {
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(3);
}

// Grey and white start from the palette the box already has and change single colours in it, while
// the normal state replaces it with the standard palette of the style. Setting Base without naming
// a colour group covers the disabled state as well.
void ImpostaSfondo(QLineEdit* box, SfondoCasella sfondo) {
    QPalette p = box->palette();
    switch (sfondo) {
        case SfondoCasella::Normale: p = box->style()->standardPalette(); break;
        case SfondoCasella::Grigio:
            p.setColor(QPalette::Base, FrmSetProfonde::ColoreGrigio());
            // The value stays readable on the grey.
            p.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
            break;
        case SfondoCasella::Bianco: p.setColor(QPalette::Base, QColor(255, 255, 255)); break;
    }
    box->setPalette(p);
}

}  // namespace

QColor FrmSetProfonde::ColoreGrigio() { return QColor(212, 208, 200); }

// The order counts. CollegaVerifiche needs the boxes that Costruisci creates, the handlers must be
// in place before the values go in, because they set which boxes are enabled, and the size is
// fixed after ScriviForm has put in the captions of the language.
FrmSetProfonde::FrmSetProfonde(QWidget* genitore) : QDialog(genitore) {
    Costruisci();
    CollegaVerifiche();
    // Form.Load.
    SSTab1->setCurrentIndex(0);
    Frame19->setEnabled(true);
    Frame21->setEnabled(true);
    for (int i : {1, 2}) {
        Option21[static_cast<std::size_t>(i)]->setEnabled(false);
        Text21[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    ScriviForm();
    CaricaCombinazioni();
    // ScriviForm does not touch Check2 and Text3, so the delta is written separately, here and
    // after a reload.
    ScriviDelta(ControlliDaImpostazioni());
    AdattaDimensioni();
    MostraTestiInteri(this);
}

void FrmSetProfonde::AdattaDimensioni() {
    // The designed size at 15 twips a pixel, grown to what the captions of
    // the language in use need in the program's font.
    layout()->activate();
    // The width: the designed one, or what the tabs' captions and the grids
    // need; the long captions wrap.
    const QMargins m = layout()->contentsMargins();
    // The tab bars have no scroll buttons, so all their tabs must fit. If the bar of SSTab1 needs
    // 500 pixels, the margins of 6 and the extra 8 make 520, which exceeds the designed 480.
    // SSTab2 lies deeper inside the frames and gets 40 extra.
    const int larghezza = std::max({kLarghezza, layout()->totalMinimumSize().width(),
                                SSTab1->tabBar()->sizeHint().width() + m.left() + m.right() + 8,
                                SSTab2->tabBar()->sizeHint().width() + m.left() + m.right() + 40});
    int altezza = qMax(kAltezza, layout()->totalMinimumSize().height());
    // Asked for the final width, since the height of the wrapped captions depends on it. The width
    // must therefore be settled first.
    if (layout()->hasHeightForWidth()) altezza = qMax(altezza, layout()->totalHeightForWidth(larghezza));
    setFixedSize(larghezza, altezza);
}

void FrmSetProfonde::Mostra(QWidget* genitore) {
    FrmSetProfonde f(genitore);
    // The result code can be dropped: PremiCommand1 has handed the values to ConfermaProfonde
    // before it calls accept().
    f.exec();
}

void FrmSetProfonde::Costruisci() {
    // The object names of the captioned controls are also their keys in the caption table.
    // Changing one breaks the first lookup of its caption and the search in ApplicaDidascalie.
    setObjectName(QStringLiteral("Frm_SetProfonde"));
    setWindowTitle(Q(DidascaliaProfondeDi("Frm_SetProfonde", false)));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(6, 6, 6, 6);
    principale->setSpacing(6);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setUsesScrollButtons(false);
    principale->addWidget(SSTab1, 1);

    const auto gruppo = [this] {
        auto* g = new QButtonGroup(this);
        g->setExclusive(true);
        return g;
    };
    // The groups must exist before Opzione adds buttons to them. They decide which buttons exclude
    // each other, whatever frame the buttons stand in.
    gruppo1_ = gruppo();
    gruppo2_ = gruppo();
    gruppo3_ = gruppo();
    gruppo4_ = gruppo();
    gruppo5_ = gruppo();
    gruppo6_ = gruppo();
    gruppo17_ = gruppo();
    gruppo18_ = gruppo();
    gruppo21_ = gruppo();
    gruppo22_ = gruppo();

    // --- Tab 0 ----------------------------------------------------------
    auto* tab0 = new QWidget(SSTab1);
    auto* v0 = new QVBoxLayout(tab0);
    Stringi(v0);
    for (auto [nome, gruppoOpz, opzioni] : {std::tuple{"Frame1", gruppo1_, &Option1}, std::tuple{"Frame2", gruppo2_, &Option2}}) {
        QGroupBox* f = Riquadro(tab0, nome);
        auto* h = new QHBoxLayout(f);
        Stringi(h);
        // Both frames have the same shape, three options counted from 1, so the address of the
        // array tells which name to use.
        const char* base = opzioni == &Option1 ? "Option1" : "Option2";
        for (int i = 1; i <= 3; ++i) {
            (*opzioni)[static_cast<std::size_t>(i)] = Opzione(f, gruppoOpz, base, i);
            h->addWidget((*opzioni)[static_cast<std::size_t>(i)]);
        }
        v0->addWidget(f);
    }
    {
        QGroupBox* f3 = Riquadro(tab0, "Frame3");
        auto* g3 = new QGridLayout(f3);
        Stringi(g3);
        QGroupBox* f4 = Riquadro(f3, "Frame4");
        auto* g4 = new QGridLayout(f4);
        Stringi(g4);
        for (int i = 1; i <= 6; ++i) {
            Option4[static_cast<std::size_t>(i)] = Opzione(f4, gruppo4_, "Option4", i);
            // Six options in two rows of three: option 5 goes to row 1, column 1.
            g4->addWidget(Option4[static_cast<std::size_t>(i)], (i - 1) / 3, (i - 1) % 3);
        }
        QGroupBox* f5 = Riquadro(f3, "Frame5");
        auto* v5 = new QVBoxLayout(f5);
        Stringi(v5);
        for (int i = 1; i <= 2; ++i) {
            Option5[static_cast<std::size_t>(i)] = Opzione(f5, gruppo5_, "Option5", i);
            v5->addWidget(Option5[static_cast<std::size_t>(i)]);
        }
        Check1[0] = Spunta(f3, QStringLiteral("Check1(0)"));
        Check1[1] = Spunta(f3, QStringLiteral("Check1(1)"));
        g3->addWidget(f4, 0, 0);
        g3->addWidget(f5, 0, 1);
        g3->addWidget(Check1[0], 1, 0);
        g3->addWidget(Check1[1], 1, 1);
        g3->setColumnStretch(0, 3);
        g3->setColumnStretch(1, 1);
        v0->addWidget(f3);
    }
    {
        QGroupBox* f6 = Riquadro(tab0, "Frame6");
        auto* h6 = new QHBoxLayout(f6);
        Stringi(h6);
        h6->addWidget(Etichetta(f6, QStringLiteral("Label1")), 1);
        Text1 = Box<QLineEdit>(f6, QStringLiteral("Text1"));
        h6->addWidget(Text1);
        v0->addWidget(f6);
    }
    {
        QGroupBox* f20 = Riquadro(tab0, "Frame20");
        auto* v20 = new QVBoxLayout(f20);
        Stringi(v20);
        auto* g6 = new QGridLayout;
        g6->setSpacing(2);
        for (int c = 0; c < 6; ++c) g6->addWidget(Etichetta(f20, Nome("Label6", c), true), 0, c + 1);
        for (int r : {11, 12}) {
            // Label6(11) and Label6(12) head rows 1 and 2. Column 0 is kept for such row labels,
            // which is why the column headings start at 1.
            QLabel* l = Etichetta(f20, Nome("Label6", r));
            l->setWordWrap(false);
            g6->addWidget(l, r - 10, 0);
        }
        for (int i = 0; i < 12; ++i) {
            auto*& t = Text6[static_cast<std::size_t>(i)];
            t = Numerica(f20, Nome("Text6", i), -1, CasellaNumerica::Invio::Niente, 48);
            // The lambda copies the pointer that t refers to, not the reference itself, so it
            // stays valid after this turn of the loop. The box then shows whatever text
            // LasciaGrigliaProfonde returns.
            connect(t, &CasellaNumerica::Lasciata, this,
                    [t, i] { t->setText(Q(LasciaGrigliaProfonde(GrigliaProfonde::Text6, i, S(t->text())))); });
            // Text6 keeps this state as long as the window lives; ScriviForm changes the state of
            // Text7 and Text8 boxes alone.
            const StatoCasellaProfonde s = StatoGrigliaProfonde(GrigliaProfonde::Text6, i, 2);
            t->setEnabled(s.abilitata);
            ImpostaSfondo(t, s.sfondo);
            g6->addWidget(t, i / 6 + 1, i % 6 + 1, Qt::AlignCenter);
        }
        for (int c = 1; c <= 6; ++c) g6->setColumnStretch(c, 1);
        v20->addLayout(g6);

        SSTab2 = new QTabWidget(f20);
        SSTab2->setObjectName(QStringLiteral("SSTab2"));
        SSTab2->setUsesScrollButtons(false);
        // The Label6 indices do not follow the order on screen, so these tables map each column
        // and row to its label. On the second page, column 0 is headed by Label6(28) and the first
        // row by Label6(22).
        static constexpr std::array<int, 6> kIntestazioni7 = {6, 9, 10, 13, 14, 15};
        static constexpr std::array<int, 6> kIntestazioni8 = {28, 27, 26, 25, 24, 23};
        static constexpr std::array<int, 6> kRighe7 = {16, 17, 18, 19, 20, 21};
        static constexpr std::array<int, 6> kRighe8 = {22, 29, 30, 31, 32, 33};
        for (int scheda = 0; scheda < 2; ++scheda) {
            auto* pagina = new QWidget(SSTab2);
            auto* g = new QGridLayout(pagina);
            g->setContentsMargins(4, 4, 4, 4);
            g->setSpacing(2);
            const auto& intestazioni = scheda == 0 ? kIntestazioni7 : kIntestazioni8;
            const auto& righe = scheda == 0 ? kRighe7 : kRighe8;
            for (int c = 0; c < 6; ++c)
                g->addWidget(Etichetta(pagina, Nome("Label6", intestazioni[static_cast<std::size_t>(c)]), true), 0,
                             c + 1, Qt::AlignBottom);
            for (int r = 0; r < 6; ++r) {
                QLabel* l = Etichetta(pagina, Nome("Label6", righe[static_cast<std::size_t>(r)]));
                l->setWordWrap(false);
                g->addWidget(l, r + 1, 0);
            }
            const GrigliaProfonde griglia = scheda == 0 ? GrigliaProfonde::Text7 : GrigliaProfonde::Text8;
            for (int i = 0; i < 36; ++i) {
                QLineEdit* t = nullptr;
                if (scheda == 0) {
                    CasellaNumerica* n = Numerica(pagina, Nome("Text7", i), -1, CasellaNumerica::Invio::Tab, 48);
                    connect(n, &CasellaNumerica::Lasciata, this,
                            [n, i] { n->setText(Q(LasciaGrigliaProfonde(GrigliaProfonde::Text7, i, S(n->text())))); });
                    Text7[static_cast<std::size_t>(i)] = n;
                    t = n;
                } else {
                    // Text8 boxes are plain line edits without the Lasciata signal;
                    // CollegaVerifiche attaches their check.
                    Text8[static_cast<std::size_t>(i)] = Box<QLineEdit>(pagina, Nome("Text8", i), 48);
                    t = Text8[static_cast<std::size_t>(i)];
                }
                // The designed state; filling under a code other than 2
                // opens columns 0 to 4.
                const StatoCasellaProfonde s = StatoGrigliaProfonde(griglia, i, 2);
                t->setEnabled(s.abilitata);
                ImpostaSfondo(t, s.sfondo);
                g->addWidget(t, i / 6 + 1, i % 6 + 1, Qt::AlignCenter);
            }
            for (int c = 1; c <= 6; ++c) g->setColumnStretch(c, 1);
            SSTab2->addTab(pagina, Q(DidascaliaProfondeDi(S(Nome("SSTab2", scheda)), false)));
        }
        SSTab2->setCurrentIndex(0);
        v20->addWidget(SSTab2);
        v0->addWidget(f20);
    }
    v0->addStretch(1);
    SSTab1->addTab(tab0, Q(DidascaliaProfondeDi("SSTab1(0)", false)));

    // --- Tab 1 ----------------------------------------------------------
    auto* tab1 = new QWidget(SSTab1);
    auto* v1 = new QVBoxLayout(tab1);
    Stringi(v1);
    {
        QGroupBox* f23 = Riquadro(tab1, "Frame23");
        auto* g = new QGridLayout(f23);
        Stringi(g);
        Option3[0] = Opzione(f23, gruppo3_, "Option3", 0);
        Option3[1] = Opzione(f23, gruppo3_, "Option3", 1);
        g->addWidget(Option3[0], 0, 0, 1, 4);
        g->addWidget(Option3[1], 1, 0, 2, 1, Qt::AlignVCenter);
        // Spans the rows of Text2(0) and Text2(1), so that the two arms end at the two boxes.
        g->addWidget(new Parentesi(f23), 1, 1, 2, 1);
        for (int i = 0; i < 2; ++i) {
            Text2[static_cast<std::size_t>(i)] = Box<QLineEdit>(f23, Nome("Text2", i));
            g->addWidget(Text2[static_cast<std::size_t>(i)], i + 1, 2, Qt::AlignVCenter);
            g->addWidget(Etichetta(f23, Nome("Label2", i)), i + 1, 3);
        }
        g->setColumnStretch(3, 1);
        auto* h = new QHBoxLayout;
        Check2 = Spunta(f23, QStringLiteral("Check2"));
        Text3 = Box<QLineEdit>(f23, QStringLiteral("Text3"));
        h->addWidget(Check2);
        h->addWidget(Text3);
        h->addStretch(1);
        g->addLayout(h, 3, 0, 1, 4);
        v1->addWidget(f23);
    }
    {
        QGroupBox* f17 = Riquadro(tab1, "Frame17");
        auto* g = new QGridLayout(f17);
        Stringi(g);
        for (int i = 0; i < 2; ++i) {
            g->addWidget(Etichetta(f17, Nome("Label17", i)), i, 0);
            CasellaNumerica* n = Numerica(f17, Nome("Text17", i), -1, CasellaNumerica::Invio::Tab);
            connect(n, &CasellaNumerica::Lasciata, this, [n, i] { n->setText(Q(LasciaText17(i, S(n->text())))); });
            Text17[static_cast<std::size_t>(i)] = n;
            g->addWidget(Text17[static_cast<std::size_t>(i)], i, 1);
        }
        for (int i = 1; i <= 2; ++i) {
            Option17[static_cast<std::size_t>(i)] = Opzione(f17, gruppo17_, "Option17", i);
            g->addWidget(Option17[static_cast<std::size_t>(i)], i + 1, 0);
            // Option17(1) goes with Text17(2) and Option17(2) with Text17(3), hence the shift by
            // one. Text17(0) and Text17(1) belong to no option.
            CasellaNumerica* n = Numerica(f17, Nome("Text17", i + 1), -1, CasellaNumerica::Invio::Tab);
            connect(n, &CasellaNumerica::Lasciata, this,
                    [n, i] { n->setText(Q(LasciaText17(i + 1, S(n->text())))); });
            Text17[static_cast<std::size_t>(i + 1)] = n;
            g->addWidget(Text17[static_cast<std::size_t>(i + 1)], i + 1, 1);
        }
        auto* h = new QHBoxLayout;
        Label8 = Etichetta(f17, QStringLiteral("Label8"));
        Label8->setWordWrap(false);
        Combo1 = new QComboBox(f17);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->setEditable(true);
        // Text typed and confirmed with Enter does not become a new entry, so the list keeps the
        // positions of VociCombinazioniProfonde.
        Combo1->setInsertPolicy(QComboBox::NoInsert);
        Combo1->setMinimumWidth(200);
        h->addWidget(Label8);
        h->addWidget(Combo1, 1);
        g->addLayout(h, 4, 0, 1, 2);
        g->setColumnStretch(0, 1);
        v1->addWidget(f17);
    }
    {
        QGroupBox* f18 = Riquadro(tab1, "Frame18");
        auto* h = new QHBoxLayout(f18);
        Stringi(h);
        for (int i = 1; i <= 2; ++i) {
            Option18[static_cast<std::size_t>(i)] = Opzione(f18, gruppo18_, "Option18", i);
            h->addWidget(Option18[static_cast<std::size_t>(i)]);
        }
        v1->addWidget(f18);
    }
    {
        QGroupBox* f22 = Riquadro(tab1, "Frame22");
        auto* v = new QVBoxLayout(f22);
        Stringi(v);
        for (int i = 1; i <= 2; ++i) {
            Option22[static_cast<std::size_t>(i)] = Opzione(f22, gruppo22_, "Option22", i);
            v->addWidget(Option22[static_cast<std::size_t>(i)]);
        }
        v1->addWidget(f22);
    }
    {
        Frame19 = Riquadro(tab1, "Frame19");
        auto* v = new QVBoxLayout(Frame19);
        Frame21 = Riquadro(Frame19, "Frame21");
        v->addWidget(Frame21);
        auto* g = new QGridLayout(Frame21);
        for (int i = 1; i <= 2; ++i) {
            Option21[static_cast<std::size_t>(i)] = Opzione(Frame21, gruppo21_, "Option21", i);
            g->addWidget(Option21[static_cast<std::size_t>(i)], i, 0);
            Text21[static_cast<std::size_t>(i)] = Box<QLineEdit>(Frame21, Nome("Text21", i));
            g->addWidget(Text21[static_cast<std::size_t>(i)], i, 1);
        }
        // The frame is hidden, yet ScriviForm fills its options and boxes and Leggi reads them, so
        // the values loaded travel on to the confirmation.
        Frame19->setVisible(false);
        v1->addWidget(Frame19);
    }
    v1->addStretch(1);
    SSTab1->addTab(tab1, Q(DidascaliaProfondeDi("SSTab1(1)", false)));

    // --- Tab 2 (Italian only) ---------------------------------------------
    auto* tab2 = new QWidget(SSTab1);
    auto* v2 = new QVBoxLayout(tab2);
    Stringi(v2);
    {
        QGroupBox* f7 = Riquadro(tab2, "Frame7");
        auto* g = new QGridLayout(f7);
        Stringi(g);
        for (int i = 3; i <= 5; ++i) {
            // These names have no parentheses, unlike those from Nome; the array index is the
            // number in the name.
            Check[static_cast<std::size_t>(i)] = Spunta(f7, QStringLiteral("Check%1").arg(i));
            g->addWidget(Check[static_cast<std::size_t>(i)], i - 3, 0);
        }
        g->addWidget(Etichetta(f7, QStringLiteral("Label3")), 0, 1);
        Text4 = Box<QLineEdit>(f7, QStringLiteral("Text4"));
        g->addWidget(Text4, 0, 2);
        g->addWidget(Etichetta(f7, QStringLiteral("Label4")), 1, 1);
        Text5 = Box<QLineEdit>(f7, QStringLiteral("Text5"));
        g->addWidget(Text5, 1, 2);
        g->addWidget(Etichetta(f7, QStringLiteral("Label7")), 3, 0, 1, 3);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 1);
        v2->addWidget(f7);
    }
    {
        QGroupBox* f8 = Riquadro(tab2, "Frame8");
        auto* v = new QVBoxLayout(f8);
        Stringi(v);
        // This is the order on screen; the index still follows the name, so Check[8] is the box
        // shown first.
        for (int i : {8, 7, 6, 9, 10, 11}) {
            Check[static_cast<std::size_t>(i)] = Spunta(f8, QStringLiteral("Check%1").arg(i));
            v->addWidget(Check[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i <= 1; ++i) {
            Option6[static_cast<std::size_t>(i)] = Opzione(f8, gruppo6_, "Option6", i);
            v->addWidget(Option6[static_cast<std::size_t>(i)]);
        }
        v2->addWidget(f8);
    }
    {
        QGroupBox* f9 = Riquadro(tab2, "Frame9");
        auto* h = new QHBoxLayout(f9);
        Stringi(h);
        h->addWidget(Etichetta(f9, QStringLiteral("Label5")), 1);
        Text9 = Box<QLineEdit>(f9, QStringLiteral("Text9"));
        h->addWidget(Text9);
        v2->addWidget(f9);
    }
    v2->addStretch(1);
    SSTab1->addTab(tab2, Q(DidascaliaProfondeDi("SSTab1(2)", false)));

    // --- Buttons ----------------------------------------------------------
    auto* pulsanti = new QHBoxLayout;
    pulsanti->setSpacing(4);
    for (int i = 0; i < 2; ++i) {
        Command2[static_cast<std::size_t>(i)] = new QPushButton(Q(DidascaliaProfondeDi(S(Nome("Command2", i)), false)), this);
        Command2[static_cast<std::size_t>(i)]->setObjectName(Nome("Command2", i));
        pulsanti->addWidget(Command2[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        Command1[static_cast<std::size_t>(i)] = new QPushButton(Q(DidascaliaProfondeDi(S(Nome("Command1", i)), false)), this);
        Command1[static_cast<std::size_t>(i)]->setObjectName(Nome("Command1", i));
        pulsanti->addWidget(Command1[static_cast<std::size_t>(i)]);
    }
    // With no default button, Enter in a text box ends its editing and does not press OK. The loop
    // reaches just the buttons that already exist, so it has to follow their creation.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    principale->addLayout(pulsanti);

    // The designed state: Option6(0) selected and Check11 ticked; Check6 and
    // Check8 always disabled.
    Option6[0]->setChecked(true);
    Check[11]->setChecked(true);
    // The two disabled boxes still take their values in ScriviForm and give them back in Leggi.
    Check[6]->setEnabled(false);
    Check[8]->setEnabled(false);

    // Handlers.
    connect(gruppo3_, &QButtonGroup::idToggled, this, [this](int id, bool scelto) {
        if (!scelto) return;
        for (QLineEdit* t : Text2) t->setEnabled(id == 1);
    });
    connect(gruppo4_, &QButtonGroup::idToggled, this, [this](int, bool scelto) {
        if (!scelto) return;
        // Check1(1) is open under Option4(5) alone. Any other choice also unticks it, so Leggi
        // cannot return a tick from a closed box.
        const bool vesic = Option4[5]->isChecked();
        Check1[1]->setEnabled(vesic);
        if (!vesic) Check1[1]->setChecked(false);
    });
    connect(gruppo17_, &QButtonGroup::idToggled, this, [this](int id, bool scelto) {
        if (!scelto) return;
        // With either option selected, exactly one of the two boxes is open.
        Text17[2]->setEnabled(id == 1);
        Text17[3]->setEnabled(id != 1);
    });
    connect(gruppo6_, &QButtonGroup::idToggled, this, [this](int id, bool scelto) {
        if (!scelto) return;
        // Option6(1) ticks Check11 and locks it. Going back to Option6(0) unlocks the box but
        // leaves the tick.
        if (id == 1) {
            Check[11]->setChecked(true);
            Check[11]->setEnabled(false);
        } else {
            Check[11]->setEnabled(true);
        }
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool spuntata) {
        Text3->setEnabled(spuntata);
        if (!spuntata) DeltaDaTerreno(deltaUtente_);
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // The item data counts from 0 and CmbSelezionata from 1, so the first entry gives 1. An
        // index of -1 leaves the last choice in place.
        if (indice >= 0) CmbSelezionata = Combo1->itemData(indice).toInt() + 1;
    });
    // Text3 is checked through eventFilter when it loses the focus, and is therefore absent from
    // CollegaVerifiche.
    Text3->installEventFilter(this);
    for (int i = 0; i < 3; ++i)
        connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { PremiCommand1(i); });
    for (int i = 0; i < 2; ++i)
        connect(Command2[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { PremiCommand2(i); });
}

void FrmSetProfonde::CollegaVerifiche() {
    // The boxes without a leaving handler of their own are checked when their
    // editing ends (leaving the box or Enter); the refusal's message box
    // takes the focus, which must not check the box a second time.
    const auto verifica = [this](QLineEdit* t, std::function<std::string(const std::string&)> regola) {
        connect(t, &QLineEdit::editingFinished, this, [this, t, regola] {
            // One flag serves all these boxes and Text3, so while the check of one is running no
            // other can start. The rule gets the text typed and returns the text to show.
            if (verificaInCorso_) return;
            verificaInCorso_ = true;
            t->setText(Q(regola(S(t->text()))));
            verificaInCorso_ = false;
        });
    };
    for (int i = 0; i < 36; ++i)
        verifica(Text8[static_cast<std::size_t>(i)],
                 [i](const std::string& testo) { return LasciaGrigliaProfonde(GrigliaProfonde::Text8, i, testo); });
    for (const auto& [casella, nome] : {std::pair{Text1, "Text1"}, std::pair{Text9, "Text9"},
                                        std::pair{Text2[0], "Text2(0)"}, std::pair{Text2[1], "Text2(1)"},
                                        std::pair{Text4, "Text4"}, std::pair{Text5, "Text5"}}) {
        // A named copy, because a C++17 lambda cannot capture the structured binding itself.
        const std::string controllo = nome;
        verifica(casella, [controllo](const std::string& testo) { return LasciaCasellaProfonde(controllo, testo); });
    }
}

// Walks the caption table and finds each control by its object name, trying the window, the tabs,
// frames, buttons and labels in turn. An entry without a match is skipped, and one without an
// English text falls back to the Italian.
void FrmSetProfonde::ApplicaDidascalie(bool inglese) {
    for (const DidascaliaProfonde& d : DidascalieProfonde()) {
        const QString nome = QLatin1String(d.controllo);
        const QString testo = Q(inglese && d.inglese != nullptr ? d.inglese : d.italiano);
        if (nome == QLatin1String("Frm_SetProfonde")) {
            setWindowTitle(testo);
        } else if (nome.startsWith(QLatin1String("SSTab"))) {
            QTabWidget* t = nome.startsWith(QLatin1String("SSTab1")) ? SSTab1 : SSTab2;
            // Character 7 is the digit between the parentheses: "SSTab1(2)" sets the text of tab
            // 2.
            t->setTabText(nome.mid(7, 1).toInt(), testo);
        } else if (auto* g = findChild<QGroupBox*>(nome)) {
            g->setTitle(testo);
        } else if (auto* b = findChild<QAbstractButton*>(nome)) {
            b->setText(testo);
            b->updateGeometry();
        } else if (auto* l = findChild<QLabel*>(nome)) {
            l->setText(testo);
        }
    }
}

void FrmSetProfonde::ScriviDelta(const ControlliProfonde& c) {
    Check2->setChecked(c.Check2);
    Text3->setText(Q(c.Text3));
    Text3->setEnabled(c.Check2);
    // Assigned last on purpose: unticking Check2 above runs its handler, which passes deltaUtente_
    // to DeltaDaTerreno, and the value loaded has to stand after that.
    deltaUtente_ = c.DeltaUtente;
}

void FrmSetProfonde::ScriviForm() { ScriviForm(ControlliDaImpostazioni()); }

// Serves both the opening and a reload, so it must also work on a window that is already filled
// and whose handlers are live.
void FrmSetProfonde::ScriviForm(const ControlliProfonde& c) {
    if (Mod.LinguaInglese != 0) ApplicaDidascalie(true);
    Seleziona(gruppo1_, c.Option1);
    Seleziona(gruppo2_, c.Option2);
    Seleziona(gruppo4_, c.Option4);
    Seleziona(gruppo5_, c.Option5);
    // Set explicitly because the gruppo4_ handler runs only when a new option becomes selected,
    // not when the choice is unchanged or empty. A closed box is not written in the lines below,
    // so it cannot receive a tick.
    Check1[1]->setEnabled(Option4[5]->isChecked());
    Check1[0]->setChecked(c.Check1[0]);
    if (Check1[1]->isEnabled()) Check1[1]->setChecked(c.Check1[1]);

    // The factor grids.
    for (std::size_t i = 0; i < 12; ++i) Text6[i]->setText(Q(c.Text6[i]));
    for (std::size_t i = 0; i < 36; ++i) {
        Text7[i]->setText(Q(c.Text7[i]));
        Text8[i]->setText(Q(c.Text8[i]));
        // Opens columns 0 to 4 of both grids: i = 10 is column 4 and opens, i = 11 is column 5 and
        // keeps the state it was built with. When Normativa is 2, all boxes keep that state.
        if (Mod.Normativa != 2 && i % 6 != 5) {
            // The cast gives both list elements the same type, without which the braces would not
            // compile in this loop.
            for (QLineEdit* t : {static_cast<QLineEdit*>(Text7[i]), Text8[i]}) {
                ImpostaSfondo(t, SfondoCasella::Bianco);
                t->setEnabled(true);
            }
        }
    }

    Text17[0]->setText(Q(c.Text17[0]));
    Text17[1]->setText(Q(c.Text17[1]));
    Seleziona(gruppo17_, c.Option17);
    Text17[2]->setText(Q(c.Text17[2]));
    Text17[3]->setText(Q(c.Text17[3]));
    Seleziona(gruppo18_, c.Option18);
    Seleziona(gruppo21_, c.Option21);
    Text21[1]->setText(Q(c.Text21[1]));
    Text21[2]->setText(Q(c.Text21[2]));
    Seleziona(gruppo22_, c.Option22);
    Text1->setText(Q(c.Text1));
    Text2[0]->setText(Q(c.Text2[0]));
    Text2[1]->setText(Q(c.Text2[1]));
    Seleziona(gruppo3_, c.Option3);
    // Written before gruppo6_, whose handler ticks and locks this box when the selection changes
    // to Option6(1).
    Check[11]->setChecked(c.Check[11]);
    for (std::size_t i = 3; i <= 5; ++i) {
        Check[i]->setChecked(c.Check[i]);
        Check[i]->setEnabled(true);
    }
    Seleziona(gruppo6_, c.Option6);
    Text4->setText(Q(c.Text4));
    Text5->setText(Q(c.Text5));
    for (std::size_t i = 6; i <= 10; ++i) Check[i]->setChecked(c.Check[i]);
    Text9->setText(Q(c.Text9));
    AvvisaFattoriMemorizzatiProfonde(c);
}

void FrmSetProfonde::CaricaCombinazioni() {
    // Without combinations the list stays empty and CmbSelezionata is left as it is.
    if (!CombinazioniOfferte()) {
        Label8->setEnabled(false);
        Combo1->setEnabled(false);
        return;
    }
    Label8->setEnabled(true);
    Combo1->setEnabled(true);
    const std::vector<std::string> voci = VociCombinazioniProfonde();
    {
        // Qt makes the first entry added to an empty list the current one. Unblocked, that signal
        // would set CmbSelezionata to 1 before the real choice is known.
        const QSignalBlocker blocco(Combo1);
        Combo1->clear();
        for (std::size_t i = 0; i < voci.size(); ++i) Combo1->addItem(Q(voci[i]), static_cast<int>(i));
        Combo1->setCurrentIndex(-1);
    }
    const int voce = VoceInizialeProfonde(Mod.CmbCalcoloWinkler, static_cast<int>(voci.size()));
    if (voce >= 0) {
        Combo1->setEditText(Combo1->itemText(voce));
        // The index was put to -1 above, so this is a real change even for entry 0 and runs the
        // handler: entry 2 sets CmbSelezionata to 3.
        Combo1->setCurrentIndex(voce);
    } else {
        // Not a position of the list: no entry, and OK stores the
        // combination unchanged.
        Combo1->setEditText(QString());
        CmbSelezionata = Mod.CmbCalcoloWinkler;
    }
}

// Reads the widgets whether they are enabled, disabled or hidden, and passes the texts on
// unconverted. The delta goes along both as text and as the number in deltaUtente_. CmbSelezionata
// is not included; PremiCommand1 hands it over separately.
ControlliProfonde FrmSetProfonde::Leggi() const {
    ControlliProfonde c;
    c.Option1 = Selezionato(gruppo1_);
    c.Option2 = Selezionato(gruppo2_);
    c.Option4 = Selezionato(gruppo4_);
    c.Option5 = Selezionato(gruppo5_);
    c.Option17 = Selezionato(gruppo17_);
    c.Option18 = Selezionato(gruppo18_);
    c.Option21 = Selezionato(gruppo21_);
    c.Option22 = Selezionato(gruppo22_);
    c.Option3 = Selezionato(gruppo3_);
    c.Option6 = Selezionato(gruppo6_);
    c.Check1[0] = Check1[0]->isChecked();
    c.Check1[1] = Check1[1]->isChecked();
    for (std::size_t i = 3; i <= 11; ++i) c.Check[i] = Check[i]->isChecked();
    for (std::size_t i = 0; i < 12; ++i) c.Text6[i] = S(Text6[i]->text());
    for (std::size_t i = 0; i < 36; ++i) {
        c.Text7[i] = S(Text7[i]->text());
        c.Text8[i] = S(Text8[i]->text());
    }
    for (std::size_t i = 0; i < 4; ++i) c.Text17[i] = S(Text17[i]->text());
    c.Text21[1] = S(Text21[1]->text());
    c.Text21[2] = S(Text21[2]->text());
    c.Text2[0] = S(Text2[0]->text());
    c.Text2[1] = S(Text2[1]->text());
    c.Text1 = S(Text1->text());
    c.Text4 = S(Text4->text());
    c.Text5 = S(Text5->text());
    c.Text9 = S(Text9->text());
    c.Check2 = Check2->isChecked();
    c.Text3 = S(Text3->text());
    c.DeltaUtente = deltaUtente_;
    return c;
}

void FrmSetProfonde::PremiCommand1(int indice) {
    if (indice == 2) {
        reject();
        return;
    }
    // The delta box typed in and not left is left first: a refused text
    // keeps the dialog open.
    if (Text3->isEnabled() && S(Text3->text()) != TestoDelta(deltaUtente_)) {
        // The box takes the returned text in either case; a rifuto that is not empty marks the
        // refusal.
        const CasellaLasciata esito = LasciaTestoDelta(S(Text3->text()), deltaUtente_);
        Text3->setText(Q(esito.testo));
        if (!esito.rifiuto.empty()) return;
    }
    ControlliProfonde c = Leggi();
    // A refused factor keeps the dialog open with what was typed.
    if (!ConfermaProfonde(c, CmbSelezionata, ricaricate_ ? &*ricaricate_ : nullptr)) return;
    // ConfermaProfonde works on c itself, so the two boxes are refreshed with the texts as it left
    // them.
    Text2[0]->setText(Q(c.Text2[0]));
    Text2[1]->setText(Q(c.Text2[1]));
    // Reached after a successful confirmation alone, so a refused entry never gets as far as being
    // saved.
    if (indice == 1) SalvaRegistroProfonde();
    accept();
}

// Reloads build on each other: the first starts from Imp, a later one from the copy left by the
// one before.
void FrmSetProfonde::PremiCommand2(int indice) {
    // The reload fills the boxes; the settings in force change at OK.
    Impostazioni copia = ricaricate_.value_or(Imp);
    // A reload that fails leaves the boxes and the earlier copy untouched.
    if (!RicaricaProfonde(indice, copia)) return;
    // Kept for PremiCommand1, which passes its address to ConfermaProfonde, or a null pointer when
    // nothing was reloaded.
    ricaricate_ = copia;
    const ControlliProfonde c = ControlliDaCopia(copia);
    ScriviForm(c);
    ScriviDelta(c);
}

bool FrmSetProfonde::eventFilter(QObject* oggetto, QEvent* evento) {
    // Leaving the delta box: the window's delta, or the refusal. The
    // refusal's message box takes the focus, which must not check the box a
    // second time.
    if (oggetto == Text3 && evento->type() == QEvent::FocusOut && !verificaInCorso_ && isVisible() &&
        Text3->isEnabled()) {
        verificaInCorso_ = true;
        Text3->setText(Q(LasciaTestoDelta(S(Text3->text()), deltaUtente_).testo));
        verificaInCorso_ = false;
    }
    // The event is passed on after the check, so Text3 still does its own handling of the lost
    // focus.
    return QDialog::eventFilter(oggetto, evento);
}

// QDialog brings both accept() and reject() here. The edit copy goes when the dialog object that
// Mostra holds on the stack is destroyed.
void FrmSetProfonde::done(int esito) {
    // Annulla and the close box drop the window's copy: nothing to store.
    QDialog::done(esito);
}

}  // namespace vantora::ui
