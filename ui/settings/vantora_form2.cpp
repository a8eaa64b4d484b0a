/*
 * Runs a two-tab settings dialog whose whole state lives in c_. The constructor builds and
 * captions the controls, has ApriForm2 fill c_, shows it with Mostra and connects the signals
 * last. From then on a change typically makes one round: Raccogli reads the controls into c_, a
 * rule function works on c_, and Mostra writes the result back. While caricamento_ is set the
 * change handlers return at once, so the dialog's own writing does not set off the rules.
 * apertura_ is filled at opening and passed on to OK, save and cancel.
 */
#include "ui/settings/vantora_form2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "present/settings/casella_lasciata.h"
#include "ui/widgets/casella_numerica.h"
#include "ui/widgets/messaggi_qt.h"
#include "ui/widgets/testo_intero.h"

namespace vantora::ui {

using widgets::CasellaNumerica;
using widgets::MostraTestiInteri;

namespace {

// 15 twips a pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// Frames on a tab page are placed from the tab control's top: the tab strip
// takes the first 360 twips.
constexpr int kStrisciaSchede = 360;
// The width inside a tab page (pixels): frames keep clear of its border.
constexpr int kLarghezzaPagina = 469;

QString Q(const std::string& testo) { return QString::fromStdString(testo); }

// Makes a frame from measures in twips, relative to its parent. On a tab page the top loses the
// 360 twips of the tab strip, the left edge moves back 2 pixels and the width is held inside the
// page. Example: left 3780 and width 3285 give x = 252 - 2 = 250 and w = min(219, 469 - 250) =
// 219, exactly up to the limit. Frames nested in another frame pass `pagina` false and keep their
// measures.
QGroupBox* Riquadro(QWidget* genitore, int sinistra, int alto, int larghezza, int altezza, bool pagina) {
    auto* f = new QGroupBox(genitore);
    const int x = Px(sinistra) - (pagina ? 2 : 0);
    const int w = pagina ? std::min(Px(larghezza), kLarghezzaPagina - x) : Px(larghezza);
    f->setGeometry(x, Px(alto - (pagina ? kStrisciaSchede : 0)), w, Px(altezza));
    return f;
}

// Becomes the layout of `genitore`, which can have only one. Margins and gaps are tight because
// the frames have fixed heights; some callers set the vertical gap lower still.
QGridLayout* Griglia(QWidget* genitore) {
    auto* g = new QGridLayout(genitore);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    return g;
}

template <typename Casella>
Casella* NuovaCasella(QWidget* genitore, bool destra = true, int larghezza = 44) {
    auto* t = new Casella(genitore);
    t->setFixedWidth(larghezza);
    if (destra) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

// The numeric boxes of this dialog are made here, so that they share the same Enter setting. One
// created directly would keep the default of its class.
CasellaNumerica* Numerica(QWidget* genitore, int larghezza = 44) {
    auto* t = NuovaCasella<CasellaNumerica>(genitore, true, larghezza);
    t->ImpostaInvio(CasellaNumerica::Invio::Tab);
    return t;
}

QLabel* Etichetta(QWidget* genitore, bool aCapo = false) {
    auto* l = new QLabel(genitore);
    l->setWordWrap(aCapo);
    return l;
}

// Selects option `indice` of a group, or none (-1).
template <std::size_t N>
void Scegli(std::array<QRadioButton*, N>& gruppo, int indice) {
    for (std::size_t i = 0; i < N; ++i) {
        // Some groups number their options from 1 and leave slot 0 null.
        if (gruppo[i] == nullptr) continue;
        const bool scelta = static_cast<int>(i) == indice;
        if (gruppo[i]->isChecked() == scelta) continue;
        // Qt refuses to uncheck the checked button of an exclusive set, so index -1 could not
        // clear a group with exclusivity on. It is lifted for the one button being changed. Going
        // from 2 to 0, button 0 is checked first and button 2 is unchecked when the loop reaches
        // it; for a moment both are on, which is harmless while caricamento_ holds the handlers
        // back.
        gruppo[i]->setAutoExclusive(false);
        gruppo[i]->setChecked(scelta);
        gruppo[i]->setAutoExclusive(true);
    }
}

// The reverse of Scegli: the index of the checked option, or -1 when none is checked, with null
// slots skipped.
template <std::size_t N>
int Scelto(const std::array<QRadioButton*, N>& gruppo) {
    for (std::size_t i = 0; i < N; ++i) {
        if (gruppo[i] != nullptr && gruppo[i]->isChecked()) return static_cast<int>(i);
    }
    return -1;
}

// Writes only a text that differs. setText drops the selection and the undo history and moves the
// cursor to the end, and Mostra rewrites the whole form after a single change.
void Testo(QLineEdit* t, const std::string& testo) {
    const QString q = Q(testo);
    if (t->text() != q) t->setText(q);
}

}  // namespace

// The order matters. Costruisci creates the controls that the later steps use, and Didascalie sets
// the title that AdattaAlTitolo measures. The signals are connected after the first Mostra, so
// filling the form runs no rule.
VantoraForm2::VantoraForm2(QWidget* genitore) : QDialog(genitore) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Costruisci();
    Didascalie();
    AdattaAlTitolo();
    caricamento_ = true;
    ApriForm2(c_, CmbSelezionata, &apertura_);
    Mostra();
    caricamento_ = false;
    Collega();
    MostraTestiInteri(this);
}

void VantoraForm2::AdattaAlTitolo() {
    // The designed width cuts the title in a desktop's title bar: the window
    // grows to show it whole, its contents centred.
    // A few pixels to spare: a bar's face measures a little differently
    // from one desktop to another.
    const int larghezza = widgets::MessaggiQt::LarghezzaPerTitolo(windowTitle()) + fontMetrics().averageCharWidth() * 2;
    if (larghezza <= width()) return;
    const int spostamento = (larghezza - width()) / 2;
    // Direct children only: the frames inside the tab pages travel with the tab control, and
    // moving them as well would shift them twice. Example: a title needing 515 pixels in the 475
    // pixel window moves the contents by 20.
    for (QWidget* figlio : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        figlio->move(figlio->x() + spostamento, figlio->y());
    setFixedSize(larghezza, height());
}

// Opens the dialog centred on the outer frame of `genitore` and returns when it closes. Without a
// parent the position is left to Qt.
void VantoraForm2::Mostra(QWidget* genitore) {
    VantoraForm2 f(genitore);
    if (genitore != nullptr) {
        const QRect r = genitore->frameGeometry();
        f.move(r.center() - QPoint(f.width() / 2, f.height() / 2));
    }
    f.exec();
}

// Creates the controls without captions or values, which come from Didascalie and Mostra. Outer
// frames have fixed places, and their contents are arranged by layouts. Each option group has a
// frame of its own, because radio buttons exclude one another through their shared parent and no
// QButtonGroup is used.
void VantoraForm2::Costruisci() {
    // The designed size of the captions (8.25 points) on the program's font.
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(8.25);
    setFont(carattere);
    setFixedSize(Px(7125), Px(10020));
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(0, Px(60), Px(7125), Px(9390));
    auto* p0 = new QWidget;
    auto* p1 = new QWidget;
    // The order of the pages gives the tab indices that c_.Scheda and RegolaScheda work with. The
    // tab control takes ownership of both pages.
    SSTab1->addTab(p0, QString());
    SSTab1->addTab(p1, QString());

    // --- Tab 0 ---------------------------------------------------------------
    Frame5 = Riquadro(p0, 60, 420, 3675, 2040, true);
    Frame1 = Riquadro(Frame5, 100, 240, 3450, 990, false);
    {
        auto* g = Griglia(Frame1);
        for (int i = 0; i < 4; ++i) {
            Option1[i] = new QRadioButton(Frame1);
            g->addWidget(Option1[i], i / 2, i % 2);
        }
    }
    Frame6 = Riquadro(Frame5, 100, 1260, 3450, 660, false);
    {
        auto* g = Griglia(Frame6);
        for (int i = 0; i < 2; ++i) {
            Option2[i] = new QRadioButton(Frame6);
            g->addWidget(Option2[i], 0, i);
        }
    }

    Frame4 = Riquadro(p0, 60, 2460, 3675, 2460, true);
    {
        auto* v = new QVBoxLayout(Frame4);
        v->setContentsMargins(4, 4, 0, 4);
        v->setSpacing(0);
        for (auto& c : Check1) {
            c = new QCheckBox(Frame4);
            v->addWidget(c);
        }
    }

    Frame3 = Riquadro(p0, 3780, 420, 3285, 1860, true);
    {
        auto* g = Griglia(Frame3);
        for (auto& l : Label1) l = Etichetta(Frame3);
        for (auto& t : Text1) t = NuovaCasella<QLineEdit>(Frame3, true, 34);
        g->setVerticalSpacing(0);
        Label1[4]->setWordWrap(true);
        g->addWidget(Label1[0], 0, 0);
        g->addWidget(Text1[0], 0, 1);
        g->addWidget(Label1[1], 1, 0);
        g->addWidget(Text1[1], 1, 1);
        // This label is a line without a box of its own, so the numbering shifts after it:
        // Text1[3] stands beside Label1[4].
        g->addWidget(Label1[3], 2, 0, 1, 2);
        Label1[3]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
        g->addWidget(Label1[2], 3, 0);
        g->addWidget(Text1[2], 3, 1);
        g->addWidget(Label1[4], 4, 0);
        g->addWidget(Text1[3], 4, 1);
    }

    Frame2 = Riquadro(p0, 3780, 2280, 3285, 1290, true);
    {
        auto* g = Griglia(Frame2);
        // Only the first three labels belong here. Label2[3] and Label2[4] are created hidden in
        // Frame18, and Didascalie needs all five to exist.
        for (int i = 0; i < 3; ++i) Label2[i] = Etichetta(Frame2);
        for (auto& t : Text2) {
            t = Numerica(Frame2, 34);
            t->setFixedHeight(18);
        }
        g->setVerticalSpacing(0);
        g->addWidget(Label2[0], 0, 0);
        g->addWidget(Text2[0], 0, 1);
        g->addWidget(Label2[1], 1, 0);
        g->addWidget(Text2[1], 1, 1);
        g->addWidget(Label2[2], 2, 0, 1, 2);
        Label2[2]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
        Label2[2]->setWordWrap(true);
    }

    Frame7 = Riquadro(p0, 3780, 3570, 3285, 1350, true);
    {
        auto* g = Griglia(Frame7);
        for (int i = 0; i < 2; ++i) {
            Label3[i] = Etichetta(Frame7);
            Text3[i] = Numerica(Frame7, 30);
            g->addWidget(Label3[i], i, 0);
            g->addWidget(Text3[i], i, 1);
        }
    }

    Frame8 = Riquadro(p0, 60, 4980, 7005, 1236, true);
    Frame9 = Riquadro(p0, 60, 6240, 7005, 1236, true);
    for (QGroupBox* f : {Frame8, Frame9}) {
        auto* g = Griglia(f);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(2, 1);
        g->setColumnStretch(4, 1);
        for (int i = 0; i < 6; ++i) {
            QLabel* l = Etichetta(f);
            CasellaNumerica* t = Numerica(f);
            (f == Frame8 ? Label4 : Label5)[i] = l;
            (f == Frame8 ? Text4 : Text5)[i] = t;
            // Three pairs of label and box to a row: i = 4 goes to row 1, with its label in column
            // 2 and its box in column 3. The stretch on columns 0, 2 and 4 gives the spare width
            // to the labels.
            g->addWidget(l, i / 3, (i % 3) * 2);
            g->addWidget(t, i / 3, (i % 3) * 2 + 1);
        }
    }

    Frame17 = Riquadro(p0, 60, 7560, 3645, 1740, true);
    {
        auto* g = Griglia(Frame17);
        for (auto& l : Label17) l = Etichetta(Frame17);
        // Label17[2] to Label17[4] head columns 1 to 3, while Label17[0] and Label17[1] caption
        // the two rows of boxes below.
        for (int i = 2; i <= 4; ++i) {
            g->addWidget(Label17[i], 0, i - 1, Qt::AlignHCenter);
        }
        for (auto& t : Text17) t = NuovaCasella<QLineEdit>(Frame17);
        for (auto* t : Text17) {
            t->setFixedWidth(40);
            t->setFixedHeight(18);
        }
        g->setVerticalSpacing(1);
        g->addWidget(Label17[0], 1, 0);
        for (int i = 1; i <= 3; ++i) g->addWidget(Text17[i], 1, i);
        Label9 = Etichetta(Frame17);
        QFont grande = Label9->font();
        grande.setPointSizeF(13.5);
        Label9->setFont(grande);
        g->addWidget(Label9, 2, 2, Qt::AlignRight);
        // Text17[0] stands alone between the two rows, beside Label9. The rows hold indices 1 to 3
        // and 4 to 6, so the indices do not follow the order on screen.
        g->addWidget(Text17[0], 2, 3);
        g->addWidget(Label17[1], 3, 0);
        for (int i = 4; i <= 6; ++i) g->addWidget(Text17[i], 3, i - 3);
        Label10 = Etichetta(Frame17);
        g->addWidget(Label10, 4, 0, 1, 4);
    }

    Frame18 = Riquadro(p0, 3780, 7560, 3255, 1740, true);
    {
        auto* v = new QVBoxLayout(Frame18);
        v->setContentsMargins(6, 2, 4, 2);
        v->setSpacing(0);
        Check2 = new QCheckBox(Frame18);
        v->addWidget(Check2);
        Label11 = Etichetta(Frame18, true);
        Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The note fills the place of the hidden controls: a size smaller so
        // that its English lines fit the frame.
        QFont nota = Label11->font();
        nota.setPointSizeF(7.5);
        Label11->setFont(nota);
        v->addWidget(Label11, 1);
        // Never shown: they carry their values through the dialog.
        Check3 = new QCheckBox(Frame18);
        Label2[3] = Etichetta(Frame18);
        Label2[4] = Etichetta(Frame18);
        Text7[0] = NuovaCasella<QLineEdit>(Frame18, false);
        Text7[1] = NuovaCasella<QLineEdit>(Frame18, false);
        for (QWidget* w : {static_cast<QWidget*>(Check3), static_cast<QWidget*>(Label2[3]),
                           static_cast<QWidget*>(Label2[4]), static_cast<QWidget*>(Text7[0]),
                           static_cast<QWidget*>(Text7[1])}) {
            // An explicit hide lasts when the frame is shown. The controls must still exist, since
            // Didascalie, Mostra and Raccogli use them like the visible ones.
            w->hide();
        }
    }

    // --- Tab 1 ---------------------------------------------------------------
    Frame10 = Riquadro(p1, 60, 540, 7005, 2760, true);
    {
        auto* g = Griglia(Frame10);
        g->setColumnStretch(2, 1);
        Label6[0] = Etichetta(Frame10, true);
        Text6[0] = Numerica(Frame10, 40);
        g->addWidget(Label6[0], 0, 0, 1, 3);
        g->addWidget(Text6[0], 0, 3);
        Label6[1] = Etichetta(Frame10, true);
        // Index 3 comes before 1 and 2 on screen: Text6[1] and Text6[2] are kept for the boxes
        // that go with Option3[1] and Option3[2].
        Text6[3] = Numerica(Frame10, 40);
        g->addWidget(Label6[1], 1, 0, 1, 3);
        g->addWidget(Text6[3], 1, 3);
        Option3[1] = new QRadioButton(Frame10);
        Option3[2] = new QRadioButton(Frame10);
        // Both criteria stay whole on their shared line.
        Option3[1]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        Option3[2]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        Text6[1] = Numerica(Frame10, 34);
        Text6[2] = Numerica(Frame10, 34);
        g->addWidget(Option3[1], 2, 0);
        g->addWidget(Text6[1], 2, 1);
        g->addWidget(Option3[2], 2, 2, Qt::AlignRight);
        g->addWidget(Text6[2], 2, 3);
        Label7 = Etichetta(Frame10, true);
        Text8 = NuovaCasella<QLineEdit>(Frame10, false);
        g->addWidget(Label7, 3, 0, 1, 3);
        g->addWidget(Text8, 3, 3);
        auto* riga = new QHBoxLayout;
        Label8 = Etichetta(Frame10);
        Combo1 = new QComboBox(Frame10);
        // Free text can be typed, but Enter does not add it to the list. For this reason c_ keeps
        // the text (TestoCombo) apart from the chosen position (VoceScelta).
        Combo1->setEditable(true);
        Combo1->setInsertPolicy(QComboBox::NoInsert);
        Combo1->setFixedWidth(Px(5175));
        riga->addWidget(Label8);
        riga->addStretch(1);
        riga->addWidget(Combo1);
        g->addLayout(riga, 4, 0, 1, 4);
    }

    Frame11 = Riquadro(p1, 60, 3480, 7005, 2910, true);
    Frame13 = Riquadro(Frame11, 120, 360, 6765, 870, false);
    {
        auto* h = new QHBoxLayout(Frame13);
        h->setContentsMargins(6, 4, 6, 4);
        for (int i = 1; i <= 3; ++i) {
            Option13[i] = new QRadioButton(Frame13);
            h->addWidget(Option13[i]);
        }
    }
    Frame15 = Riquadro(Frame11, 120, 1380, 6765, 1410, false);
    {
        auto* g = Griglia(Frame15);
        g->setColumnStretch(0, 1);
        // Option and box share an index that starts at 1, so i - 1 gives the row and slot 0 stays
        // unused.
        for (int i = 1; i <= 2; ++i) {
            Option15[i] = new QRadioButton(Frame15);
            // The runs of blanks that set "(cm)" and "(%)" against the box
            // were measured on a narrower font: blanks a little closer.
            QFont stretto = Option15[i]->font();
            stretto.setWordSpacing(-1.2);
            Option15[i]->setFont(stretto);
            Text15[i] = Numerica(Frame15, 38);
            g->addWidget(Option15[i], i - 1, 0);
            g->addWidget(Text15[i], i - 1, 1);
        }
    }

    Frame12 = Riquadro(p1, 60, 6540, 7005, 1185, true);
    {
        auto* v = new QVBoxLayout(Frame12);
        v->setContentsMargins(6, 4, 6, 4);
        for (int i = 1; i <= 2; ++i) {
            Option12[i] = new QRadioButton(Frame12);
            v->addWidget(Option12[i]);
        }
    }

    Frame16 = Riquadro(p1, 60, 7920, 7005, 1050, true);
    {
        auto* v = new QVBoxLayout(Frame16);
        for (int i = 1; i <= 2; ++i) {
            Option16[i] = new QRadioButton(Frame16);
            v->addWidget(Option16[i]);
        }
        // Hidden as a whole, yet Option16 is still written by Mostra and read back by Raccogli, so
        // its value passes through unchanged.
        Frame16->hide();
    }

    // --- Buttons -------------------------------------------------------------
    const int alto = Px(9540);
    // Widths in the order of creation. Each call of `pulsante` places a button at x and moves x on
    // by the width plus 5, so the calls must run from left to right. The buttons start at 6, 123,
    // 248, 321 and 394; the extra 8 pixels set the reload pair apart from the other three.
    const int larghezze[5] = {112, 112, 68, 68, 68};
    int x = 6;
    auto pulsante = [&](int i) {
        auto* b = new QPushButton(this);
        // In a dialog Qt makes push buttons auto-default; without this, Enter in a box could press
        // one of them.
        b->setAutoDefault(false);
        b->setGeometry(x, alto, larghezze[i], 26);
        x += larghezze[i] + 5;
        return b;
    };
    Command4[0] = pulsante(0);
    Command4[1] = pulsante(1);
    x += 8;
    Command1 = pulsante(2);
    Command2 = pulsante(3);
    Command3 = pulsante(4);
}

// Gives every control its text by looking up its name; array members use the form built by `nome`,
// such as "Option1(2)". Needs all the controls, hidden ones included, so it must follow
// Costruisci.
void VantoraForm2::Didascalie() {
    setWindowTitle(Q(TitoloForm2()));
    SSTab1->setTabText(0, Q(DidascaliaForm2("Scheda(0)")));
    SSTab1->setTabText(1, Q(DidascaliaForm2("Scheda(1)")));
    const auto nome = [](const char* base, int i) { return std::string(base) + "(" + std::to_string(i) + ")"; };
    const std::pair<QGroupBox*, const char*> riquadri[] = {
        {Frame1, "Frame1"},   {Frame2, "Frame2"},   {Frame3, "Frame3"},   {Frame4, "Frame4"},   {Frame5, "Frame5"},
        {Frame6, "Frame6"},   {Frame7, "Frame7"},   {Frame8, "Frame8"},   {Frame9, "Frame9"},   {Frame10, "Frame10"},
        {Frame11, "Frame11"}, {Frame12, "Frame12"}, {Frame13, "Frame13"}, {Frame15, "Frame15"}, {Frame16, "Frame16"},
        {Frame17, "Frame17"}, {Frame18, "Frame18"}};
    for (const auto& [f, n] : riquadri) f->setTitle(Q(DidascaliaForm2(n)));
    for (int i = 0; i < 4; ++i) Option1[i]->setText(Q(DidascaliaForm2(nome("Option1", i))));
    for (int i = 0; i < 2; ++i) Option2[i]->setText(Q(DidascaliaForm2(nome("Option2", i))));
    // These groups start at 1; their slot 0 is null and must not be touched.
    for (int i = 1; i <= 2; ++i) {
        Option3[i]->setText(Q(DidascaliaForm2(nome("Option3", i))));
        Option15[i]->setText(Q(DidascaliaForm2(nome("Option15", i))));
        Option12[i]->setText(Q(DidascaliaForm2(nome("Option12", i))));
        Option16[i]->setText(Q(DidascaliaForm2(nome("Option16", i))));
    }
    for (int i = 1; i <= 3; ++i) Option13[i]->setText(Q(DidascaliaForm2(nome("Option13", i))));
    for (int i = 0; i < 6; ++i) {
        Check1[i]->setText(Q(DidascaliaForm2(nome("Check1", i))));
        Label4[i]->setText(Q(DidascaliaForm2(nome("Label4", i))));
        Label5[i]->setText(Q(DidascaliaForm2(nome("Label5", i))));
    }
    for (int i = 0; i < 5; ++i) {
        Label1[i]->setText(Q(DidascaliaForm2(nome("Label1", i))));
        Label2[i]->setText(Q(DidascaliaForm2(nome("Label2", i))));
        Label17[i]->setText(Q(DidascaliaForm2(nome("Label17", i))));
    }
    for (int i = 0; i < 2; ++i) {
        Label3[i]->setText(Q(DidascaliaForm2(nome("Label3", i))));
        Label6[i]->setText(Q(DidascaliaForm2(nome("Label6", i))));
        Command4[i]->setText(Q(DidascaliaForm2(nome("Command4", i))));
    }
    Label7->setText(Q(DidascaliaForm2("Label7")));
    Label8->setText(Q(DidascaliaForm2("Label8")));
    Label9->setText(Q(DidascaliaForm2("Label9")));
    Label10->setText(Q(DidascaliaForm2("Label10")));
    Label11->setText(Q(NotaInerzialiForm2()));
    Check2->setText(Q(DidascaliaForm2("Check2")));
    Check3->setText(Q(DidascaliaForm2("Check3")));
    Command1->setText(Q(DidascaliaForm2("Command1")));
    Command2->setText(Q(DidascaliaForm2("Command2")));
    Command3->setText(Q(DidascaliaForm2("Command3")));
}

// Writes the whole of c_ to the controls: values first, then what is enabled, then the combination
// list. Anything typed since the last Raccogli is overwritten, so handlers that change c_ read the
// controls first.
void VantoraForm2::Mostra() {
    // The earlier value is put back at the end rather than false, so that the call made by the
    // constructor leaves the loading state on.
    const bool prima = caricamento_;
    caricamento_ = true;
    for (std::size_t i = 0; i < 4; ++i) Testo(Text1[i], c_.Text1[i]);
    for (std::size_t i = 0; i < 2; ++i) {
        Testo(Text2[i], c_.Text2[i]);
        Testo(Text3[i], c_.Text3[i]);
        Testo(Text7[i], c_.Text7[i]);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        Testo(Text4[i], c_.Text4[i]);
        Testo(Text5[i], c_.Text5[i]);
        Check1[i]->setChecked(c_.Check1[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) Testo(Text6[i], c_.Text6[i]);
    Testo(Text15[1], c_.Text15[1]);
    Testo(Text15[2], c_.Text15[2]);
    for (std::size_t i = 0; i < 7; ++i) Testo(Text17[i], c_.Text17[i]);
    Testo(Text8, c_.Text8);
    Scegli(Option1, c_.Option1);
    Scegli(Option2, c_.Option2);
    Scegli(Option3, c_.Option3);
    Scegli(Option13, c_.Option13);
    Scegli(Option15, c_.Option15);
    Scegli(Option12, c_.Option12);
    Scegli(Option16, c_.Option16);
    Check2->setChecked(c_.Check2);
    Check3->setChecked(c_.Check3);

    if (SSTab1->currentIndex() != c_.Scheda) SSTab1->setCurrentIndex(c_.Scheda);
    Frame2->setEnabled(c_.Frame2);
    Frame3->setEnabled(c_.Frame3);
    Frame4->setEnabled(c_.Frame4);
    Frame5->setEnabled(c_.Frame5);
    Frame7->setEnabled(c_.Frame7);
    Frame8->setEnabled(c_.Frame8);
    Frame9->setEnabled(c_.Frame9);
    Frame10->setEnabled(c_.Frame10);
    Frame11->setEnabled(c_.Frame11);
    Frame12->setEnabled(c_.Frame12);
    // A box takes input only when both its own flag and its frame's are on, since Qt keeps the
    // children of a disabled frame disabled.
    for (int i = 0; i < 3; ++i) Label2[i]->setEnabled(c_.Alfa);
    for (auto* t : Text2) t->setEnabled(c_.Alfa);
    Text6[1]->setEnabled(c_.Text6_1);
    Text6[2]->setEnabled(c_.Text6_2);
    Text15[1]->setEnabled(c_.Text15_1);
    Text15[2]->setEnabled(c_.Text15_2);
    Text7[0]->setEnabled(c_.Text7_0);
    Text7[1]->setEnabled(c_.Text7_1);
    Check3->setEnabled(c_.Check3Abilitato);
    const QColor finestra = palette().color(QPalette::Window);
    // The normal background is taken from Text17[1], whose palette is not changed here. The Text7
    // boxes cannot supply it, because an earlier call may have turned them grey.
    const QColor modificabile = Text17[1]->palette().color(QPalette::Base);
    for (int i = 0; i < 2; ++i) {
        QPalette p = Text7[i]->palette();
        p.setColor(QPalette::Base, (i == 0 ? c_.Text7_0Grigio : c_.Text7_1Grigio) ? finestra : modificabile);
        Text7[i]->setPalette(p);
    }
    Text17[0]->setEnabled(c_.Text17_0);
    Label8->setEnabled(c_.Combo1);
    Combo1->setEnabled(c_.Combo1);

    QStringList voci;
    for (const auto& v : c_.Voci) voci << Q(v);
    QStringList attuali;
    for (int i = 0; i < Combo1->count(); ++i) attuali << Combo1->itemText(i);
    // The list is rebuilt only when its texts differ, as clear would also drop the current choice
    // and the text in the edit line. One index runs through both Voci and Dati, so Dati must be at
    // least as long as Voci.
    if (voci != attuali) {
        Combo1->clear();
        for (std::size_t i = 0; i < c_.Voci.size(); ++i) {
            Combo1->addItem(Q(c_.Voci[i]), QVariant::fromValue(static_cast<int>(c_.Dati[i])));
        }
    }
    if (Combo1->currentIndex() != c_.VoceScelta) Combo1->setCurrentIndex(c_.VoceScelta);
    // After the index, not before: choosing an entry puts its own text in the edit line and would
    // replace a typed one.
    if (Combo1->currentText() != Q(c_.TestoCombo)) Combo1->setEditText(Q(c_.TestoCombo));
    caricamento_ = prima;
}

// The counterpart of Mostra for the values. Texts go into c_ as typed, with no check. Enabled
// flags, the tab index and the combination list are not read back, as those are set by the rules
// and not by the user. A value control added to Mostra must be added here too, or the next Mostra
// would undo the user's change.
void VantoraForm2::Raccogli() {
    for (std::size_t i = 0; i < 4; ++i) c_.Text1[i] = Text1[i]->text().toStdString();
    for (std::size_t i = 0; i < 2; ++i) {
        c_.Text2[i] = Text2[i]->text().toStdString();
        c_.Text3[i] = Text3[i]->text().toStdString();
        c_.Text7[i] = Text7[i]->text().toStdString();
    }
    for (std::size_t i = 0; i < 6; ++i) {
        c_.Text4[i] = Text4[i]->text().toStdString();
        c_.Text5[i] = Text5[i]->text().toStdString();
        c_.Check1[i] = Check1[i]->isChecked();
    }
    for (std::size_t i = 0; i < 4; ++i) c_.Text6[i] = Text6[i]->text().toStdString();
    c_.Text15[1] = Text15[1]->text().toStdString();
    c_.Text15[2] = Text15[2]->text().toStdString();
    for (std::size_t i = 0; i < 7; ++i) c_.Text17[i] = Text17[i]->text().toStdString();
    c_.Text8 = Text8->text().toStdString();
    c_.Option1 = Scelto(Option1);
    c_.Option2 = Scelto(Option2);
    c_.Option3 = Scelto(Option3);
    c_.Option13 = Scelto(Option13);
    c_.Option15 = Scelto(Option15);
    c_.Option12 = Scelto(Option12);
    c_.Option16 = Scelto(Option16);
    c_.Check2 = Check2->isChecked();
    c_.Check3 = Check3->isChecked();
    c_.VoceScelta = Combo1->currentIndex();
    c_.TestoCombo = Combo1->currentText().toStdString();
}

// Connects the controls whose change affects others. Option2, Option12, Option13, Option16 and
// Check1 have no handler: their state is picked up by the next Raccogli, at the latest on OK or
// save.
void VantoraForm2::Collega() {
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int scheda) {
        if (caricamento_) return;
        Raccogli();
        RegolaScheda(c_, scheda);
        Mostra();
    });
    for (int i = 0; i < 4; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool scelta) {
            // A change of option emits toggled twice, for the button going off and for the one
            // going on. Only the second runs the rule, with its own index.
            if (caricamento_ || !scelta) return;
            Raccogli();
            RegolaTeoria(c_, i);
            Mostra();
        });
    }
    for (int i = 1; i <= 2; ++i) {
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool scelta) {
            if (caricamento_ || !scelta) return;
            Raccogli();
            RegolaProfondita(c_, i);
            Mostra();
        });
        connect(Option15[i], &QRadioButton::toggled, this, [this, i](bool scelta) {
            if (caricamento_ || !scelta) return;
            Raccogli();
            RegolaSpessore(c_, i);
            Mostra();
        });
    }
    connect(Check2, &QCheckBox::toggled, this, [this] {
        if (caricamento_) return;
        Raccogli();
        RegolaInerziali(c_);
        Mostra();
    });
    connect(Check3, &QCheckBox::toggled, this, [this] {
        if (caricamento_) return;
        Raccogli();
        RegolaKh(c_);
        Mostra();
    });
    connect(Combo1, &QComboBox::activated, this, [this](int indice) {
        if (caricamento_) return;
        Raccogli();
        // `activated` comes from a choice by the user, not from setCurrentIndex. The index it
        // carries is the one the rule must work on, so it is set after Raccogli.
        c_.VoceScelta = indice;
        RegolaCombinazione(c_, CmbSelezionata);
    });
    // Leaving a box: the box shows what the rule gives before its refusal
    // is shown, since the message box takes the focus and ends the editing
    // of the box that had it.
    const auto verifica = [this](GruppoCaselle g, int i) {
        // The message box takes the focus, which can end the editing of another box, or of the
        // same one, and call this again. The flag stops that second check until the message has
        // been closed.
        if (caricamento_ || verificaInCorso_) return;
        verificaInCorso_ = true;
        Raccogli();
        const std::string rifiuto = LasciaCasella(c_, g, i);
        Mostra();
        MostraRifiuto(rifiuto);
        verificaInCorso_ = false;
    };
    const auto lascia = [this, verifica](CasellaNumerica* t, GruppoCaselle g, int i) {
        // `verifica` is captured by copy: it is local to Collega, which has long returned when the
        // signal arrives.
        connect(t, &CasellaNumerica::Lasciata, this, [verifica, g, i] { verifica(g, i); });
    };
    // The boxes without a leaving handler of their own: checked when the
    // editing ends (leaving the box or Enter).
    const auto fattore = [this, verifica](QLineEdit* t, GruppoCaselle g, int i) {
        connect(t, &QLineEdit::editingFinished, this, [verifica, g, i] { verifica(g, i); });
    };
    for (int i = 0; i < 2; ++i) {
        lascia(Text2[i], GruppoCaselle::Text2, i);
        lascia(Text3[i], GruppoCaselle::Text3, i);
    }
    for (int i = 0; i < 6; ++i) {
        lascia(Text4[i], GruppoCaselle::Text4, i);
        lascia(Text5[i], GruppoCaselle::Text5, i);
    }
    for (int i = 0; i < 4; ++i) lascia(Text6[i], GruppoCaselle::Text6, i);
    // Text1, Text17 and Text8 are plain QLineEdit boxes without the Lasciata signal, so they go
    // through `fattore`.
    for (int i = 0; i < 4; ++i) fattore(Text1[i], GruppoCaselle::Text1, i);
    for (int i = 0; i < 7; ++i) fattore(Text17[i], GruppoCaselle::Text17, i);
    fattore(Text8, GruppoCaselle::Text8, 0);
    lascia(Text15[1], GruppoCaselle::Text15, 1);
    lascia(Text15[2], GruppoCaselle::Text15, 2);

    connect(Command1, &QPushButton::clicked, this, &VantoraForm2::PremiOK);
    connect(Command2, &QPushButton::clicked, this, &VantoraForm2::PremiSalva);
    connect(Command3, &QPushButton::clicked, this, &VantoraForm2::PremiAnnulla);
    connect(Command4[0], &QPushButton::clicked, this, [this] { PremiRicarica(0); });
    connect(Command4[1], &QPushButton::clicked, this, [this] { PremiRicarica(1); });
}

// ConfermaForm2 decides whether the window may close. Mostra runs in either case, so that if the
// dialog stays open it shows c_ as the confirmation left it.
void VantoraForm2::PremiOK() {
    Raccogli();
    const bool chiudi = ConfermaForm2(c_, CmbSelezionata, &apertura_);
    Mostra();
    if (chiudi) accept();
}

// Same course as PremiOK, with SalvaForm2 in place of the confirmation; a false result keeps the
// dialog open.
void VantoraForm2::PremiSalva() {
    Raccogli();
    const bool chiudi = SalvaForm2(c_, CmbSelezionata, &apertura_);
    Mostra();
    if (chiudi) accept();
}

// Only rejects; the cancelling itself is in done, which Escape and the close box reach as well.
void VantoraForm2::PremiAnnulla() { reject(); }

// Every way out passes here. A rejection hands apertura_ to AnnullaForm2 before the window closes;
// accept, used by OK and save, skips that step.
void VantoraForm2::done(int esito) {
    if (esito == QDialog::Rejected) AnnullaForm2(apertura_);
    QDialog::done(esito);
}

// `indice` is the position of the button in Command4, 0 or 1. When RicaricaForm2 returns false the
// screen is left as it is and nothing is marked. After a successful reload the mark in apertura_
// reaches whichever of OK, save or cancel ends the dialog.
void VantoraForm2::PremiRicarica(int indice) {
    Raccogli();
    if (!RicaricaForm2(c_, indice)) return;
    apertura_.ricaricata = true;
    Mostra();
}

}  // namespace vantora::ui
