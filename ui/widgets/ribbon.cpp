/*
 * Builds a command ribbon from a table of controls and keeps its buttons and menus in step with
 * two callbacks, one that gives a control's state and one that runs its command. Costruisci walks
 * the table once, turning each control into a QAction; the actions sharing an id are held in one
 * entry of voci_, so they show the same state. A triggered action goes to Fai, which asks for the
 * state again, runs the command if it is enabled and then refreshes the whole ribbon. Between
 * commands a timer repeats the refresh. When the width changes, Adatta picks the groups to draw
 * compacted and Disponi lays their buttons out again.
 */
#include "ui/widgets/ribbon.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "ui/widgets/icone.h"

namespace vantora::widgets {

using ui::GruppoRibbon;
using ui::PulsanteApplicazione;
using ui::TipoControllo;

namespace {

// Colours of the light, flat look.
const QColor kSfondoRiga(0xee, 0xf0, 0xf3);
const QColor kSfondoPannello(0xfb, 0xfb, 0xfc);
const QColor kBordo(0xcf, 0xd4, 0xda);
const QColor kTesto(0x1e, 0x1e, 0x1e);
const QColor kTestoSpento(0x9a, 0x9c, 0x9e);
const QColor kTestoGruppo(0x55, 0x5b, 0x63);
const QColor kSopraFondo(0xe5, 0xf1, 0xfb);
const QColor kSopraBordo(0xa8, 0xd2, 0xf5);
const QColor kPremutoFondo(0xc9, 0xe0, 0xf7);
const QColor kPremutoBordo(0x33, 0x99, 0xff);
const QColor kSpuntaFondo(0xd5, 0xe8, 0xfa);
const QColor kSpuntaBordo(0x7e, 0xb4, 0xea);
const QColor kApplicazione(0x2b, 0x57, 0x9a);
const QColor kApplicazioneSopra(0x3c, 0x6a, 0xb0);

// Also the unit of the large button's height: three small rows and the two 1-pixel gaps between
// them make 68.
constexpr int kAltezzaPiccolo = 22;
constexpr int kFreccia = 9;  // room of a drop-down arrow

// The caption as shown: access-key marks removed ("&&" is one "&").
QString SenzaAccesso(const std::string& didascalia) {
    // "&Salva && esci" comes out as "Salva & esci"; a single mark at the very end is dropped too.
    const QString t = QString::fromStdString(didascalia);
    QString s;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == '&') {
            if (i + 1 < t.size() && t[i + 1] == '&') {
                s += '&';
                // Skips the second mark of the pair, which would otherwise be read as the start of
                // another access key.
                ++i;
            }
            continue;
        }
        s += t[i];
    }
    return s;
}

// These types open a list and run no command of their own: Costruisci gives them a menu, and Fai
// and Scegli refuse them.
bool Tendina(TipoControllo t) { return t == TipoControllo::TendinaGrande || t == TipoControllo::TendinaPiccola; }

// The icons of a drop-down's list at 32 x 32.
class StileElenco : public QProxyStyle {
public:
    explicit StileElenco(int lato) : lato_(lato) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        // Only the small-icon metric is replaced, the one a menu uses for its icons; the other
        // metrics pass through to the underlying style.
        if (m == PM_SmallIconSize) return lato_;
        return QProxyStyle::pixelMetric(m, o, w);
    }

private:
    int lato_;
};

// A button of the ribbon, drawn flat: large (icon over its caption of one or
// two lines), small (icon and caption side by side), a quick-access text
// button or the application button.
class PulsanteRibbon : public QToolButton {
public:
    enum class Forma { Grande, Piccolo, Rapido, Applicazione };

    PulsanteRibbon(Forma forma, const QString& testo, QWidget* parent)
        : QToolButton(parent), forma_(forma), testo_(testo) {
        setAutoRaise(true);
        // A click on the ribbon leaves the keyboard focus in the window the user was working in.
        setFocusPolicy(Qt::NoFocus);
        // Reads forma_ and testo_, so it comes after both are set. Nothing calls it again when the
        // font changes.
        Dividi();
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Lines of the caption as drawn.
    const QStringList& Righe() const { return righe_; }

    Forma ComeDisegnato() const { return forma_; }
    // A large button drawn small (icon and caption side by side) in a group
    // that the ribbon compacts to fit a narrow window, and back.
    void ImpostaForma(Forma forma) {
        // Disponi calls this for each button on every layout, so an unchanged form costs nothing.
        if (forma == forma_) return;
        forma_ = forma;
        // The lines are split before updateGeometry, because sizeHint measures them for the new
        // form.
        Dividi();
        updateGeometry();
        update();
    }

    // The paddings here mirror the offsets paintEvent draws at; change the two together, or
    // captions get cut or sit off centre.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        const bool freccia = menu() != nullptr;
        switch (forma_) {
            case Forma::Grande: {
                int w = 0;
                for (int i = 0; i < righe_.size(); ++i) {
                    int l = fm.horizontalAdvance(righe_[i]);
                    // The arrow stands after the last line only, so it widens that line alone.
                    if (freccia && i == righe_.size() - 1) l += kFreccia + 2;
                    w = std::max(w, l);
                }
                if (righe_.isEmpty() && freccia) w = kFreccia;
                // Five pixels on each side of the widest line, and never under 44: a 50-pixel line
                // gives 60, a 20-pixel one gives 44.
                return {std::max(w + 10, 44), AltezzaGrande(fm)};
            }
            case Forma::Piccolo: {
                int w = 3 + (icon().isNull() ? 0 : 16);
                // With an icon and a 40-pixel caption the width is 3 + 16 + 4 + 40 + 5 + 3 = 71,
                // or 81 with an arrow. An icon alone gives 3 + 16 + 3 = 22, a square button.
                if (!testo_.isEmpty()) w += (icon().isNull() ? 3 : 4) + fm.horizontalAdvance(testo_) + 5;
                if (freccia) w += kFreccia + 1;
                return {std::max(w + 3, kAltezzaPiccolo), kAltezzaPiccolo};
            }
            case Forma::Rapido:
                return {fm.horizontalAdvance(testo_) + 14, kAltezzaPiccolo};
            case Forma::Applicazione:
                // 3 + 32 + 6 = 41 is where paintEvent starts the caption. It draws that caption in
                // bold, while this measures the plain font and leaves 12 pixels after it.
                return {3 + 32 + 6 + fm.horizontalAdvance(testo_) + 12, 36};
        }
        return {};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static int AltezzaGrande(const QFontMetrics& fm) {
        return std::max(3 * kAltezzaPiccolo + 2, 4 + 32 + 2 + 2 * fm.height() + 3);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool attivo = isEnabled();
        const bool sopra = attivo && underMouse();
        // While its list is open the button stays drawn as pressed, even though the mouse is no
        // longer down on it.
        const bool premuto = attivo && (isDown() || (menu() != nullptr && menu()->isVisible()));
        // The half-pixel inset puts the 1-pixel pen on pixel centres, so that antialiasing does
        // not blur the frame over two pixels.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

        if (forma_ == Forma::Applicazione) {
            p.setPen(Qt::NoPen);
            p.setBrush(sopra || premuto ? kApplicazioneSopra : kApplicazione);
            p.drawRect(rect());
            if (!icon().isNull()) p.drawPixmap(3, (height() - 32) / 2, icon().pixmap(32, 32));
            p.setPen(Qt::white);
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRect(3 + 32 + 6, 0, width() - 41, height()), Qt::AlignLeft | Qt::AlignVCenter, testo_);
            return;
        }

        // Both start as invalid colours, and a button at rest leaves them so and gets no frame.
        // Pressed wins over checked, and checked over hovered.
        QColor fondo, bordo;
        if (premuto) {
            fondo = kPremutoFondo;
            bordo = kPremutoBordo;
        } else if (isChecked()) {
            fondo = sopra ? kPremutoFondo : kSpuntaFondo;
            bordo = kSpuntaBordo;
        } else if (sopra) {
            fondo = kSopraFondo;
            bordo = kSopraBordo;
        }
        if (fondo.isValid()) {
            p.setPen(bordo);
            p.setBrush(fondo);
            p.drawRect(r);
        }

        const QIcon::Mode modo = attivo ? QIcon::Normal : QIcon::Disabled;
        p.setPen(attivo ? kTesto : kTestoSpento);
        const QFontMetrics fm(font());
        const bool freccia = menu() != nullptr;
        switch (forma_) {
            case Forma::Grande: {
                if (!icon().isNull()) p.drawPixmap((width() - 32) / 2, 4, icon().pixmap(32, 32, modo));
                int y = 4 + 32 + 2;
                for (int i = 0; i < righe_.size(); ++i) {
                    const bool ultima = i == righe_.size() - 1;
                    // The arrow's room counts in the centring, so line and arrow are centred
                    // together as one piece.
                    const int l = fm.horizontalAdvance(righe_[i]) + (freccia && ultima ? kFreccia + 2 : 0);
                    const int x = (width() - l) / 2;
                    p.drawText(QRect(x, y, l, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, righe_[i]);
                    if (freccia && ultima) Freccia(p, QPointF(x + l - kFreccia / 2.0, y + fm.height() / 2.0 + 1));
                    y += fm.height();
                }
                // A large button without a caption still shows that it has a list: the arrow takes
                // the place of the first line.
                if (righe_.isEmpty() && freccia) Freccia(p, QPointF(width() / 2.0, y + fm.height() / 2.0));
                break;
            }
            case Forma::Piccolo: {
                int x = 3;
                if (!icon().isNull()) {
                    p.drawPixmap(x, (height() - 16) / 2, icon().pixmap(16, 16, modo));
                    x += 16 + 4;
                }
                if (!testo_.isEmpty())
                    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, testo_);
                if (freccia) Freccia(p, QPointF(width() - kFreccia / 2.0 - 2, height() / 2.0 + 1));
                break;
            }
            case Forma::Rapido:
                p.drawText(rect(), Qt::AlignCenter, testo_);
                break;
            case Forma::Applicazione:
                break;
        }
    }

    void enterEvent(QEnterEvent* e) override {
        QToolButton::enterEvent(e);
        // paintEvent picks its colours from underMouse(), so entering and leaving the button each
        // ask for a repaint.
        update();
    }
    void leaveEvent(QEvent* e) override {
        QToolButton::leaveEvent(e);
        update();
    }

private:
    void Freccia(QPainter& p, QPointF c) {
        QPolygonF t;
        t << c + QPointF(-3.5, -2) << c + QPointF(3.5, -2) << c + QPointF(0, 2);
        // The painter's state is restored afterwards because the caller goes on drawing with its
        // own text pen.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? kTesto : kTestoSpento);
        p.drawPolygon(t);
        p.restore();
    }

    // A large button's caption goes on two lines at the blank that makes
    // the wider line shortest.
    void Dividi() {
        righe_.clear();
        // simplified() leaves single blanks and none at the ends, so a caption that contains a
        // blank always splits into two non-empty parts.
        const QString t = testo_.simplified();
        if (t.isEmpty()) return;
        if (forma_ != Forma::Grande || !t.contains(' ')) {
            righe_ << t;
            return;
        }
        const QFontMetrics fm(font());
        int migliore = -1;
        int larghezza = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] != ' ') continue;
            // The second line is charged 9 + 2 pixels for an arrow whether or not there is a menu,
            // since the menu is attached only after the constructor has split the caption. Take
            // words of 30, 40 and 20 pixels with 4-pixel blanks: the first blank gives max(30, 64
            // + 11) = 75, the second max(74, 20 + 11) = 74, so the second is chosen.
            const int l = std::max(fm.horizontalAdvance(t.left(i)), fm.horizontalAdvance(t.mid(i + 1)) + kFreccia + 2);
            // On a tie the leftmost blank stays.
            if (migliore < 0 || l < larghezza) {
                migliore = static_cast<int>(i);
                larghezza = l;
            }
        }
        righe_ << t.left(migliore) << t.mid(migliore + 1);
    }

    Forma forma_;
    QString testo_;
    QStringList righe_;
};

}  // namespace

// A group of the tab: its buttons in order, each with the form the table
// gives it, and its width with its large buttons drawn large or small.
struct Ribbon::Gruppo {
    struct Pulsante {
        PulsanteRibbon* pulsante = nullptr;
        // What the table asks for, not how the button is drawn now; Disponi needs it to bring the
        // large form back.
        bool grande = false;
    };
    QWidget* widget = nullptr;
    QWidget* area = nullptr;  // the buttons' area above the caption
    std::vector<Pulsante> pulsanti;
    int larghezzaPiena = 0;
    int larghezzaCompatta = 0;
    bool compatto = false;
    // False for a group of small buttons only, whose two widths are equal; compacting it would
    // save nothing.
    bool Riduce() const { return larghezzaCompatta < larghezzaPiena; }
};

// The actions and buttons that show one id.
struct Ribbon::Voce {
    // Points at the control's entry in tabella_, so that table must not be changed or reallocated
    // while the ribbon lives.
    const ControlloRibbon* controllo = nullptr;
    std::vector<QAction*> azioni;
    // Stays null for an id found only in menus. If several buttons share an id, the last one built
    // is kept.
    QAbstractButton* pulsante = nullptr;
    QMenu* elenco = nullptr;
    StatoControllo stato;
};

Ribbon::Ribbon(TabellaRibbon tabella, QWidget* parent) : QWidget(parent), tabella_(std::move(tabella)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The buttons and voci_ must exist before the timer starts, because a refresh walks them.
    Costruisci();
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &Ribbon::AggiornaSeInattivo);
    timer_->start(250);
    // The parent's resizes change the client area too, even when the ribbon's own size stays the
    // same; eventFilter reports them.
    if (parent != nullptr) parent->installEventFilter(this);
}

// Defined here, where Voce and Gruppo are complete types, as the unique_ptr in voci_ needs in
// order to delete its entries.
Ribbon::~Ribbon() = default;

QAction* Ribbon::CreaAzione(const ControlloRibbon& c) {
    auto* a = new QAction(QString::fromStdString(c.didascalia), this);
    a->setIconText(SenzaAccesso(c.didascalia));
    a->setIcon(IconaRibbon(c.icona));
    const std::string& suggerimento = c.suggerimento.empty() ? c.didascalia : c.suggerimento;
    a->setToolTip(SenzaAccesso(suggerimento));
    // The lambda captures the id by value and looks the entry up again at each click.
    const Long id = c.id;
    connect(a, &QAction::triggered, this, [this, id] { Fai(id); });
    // An id that occurs twice, say in quick access and in a group, gets two actions in one entry.
    // controllo remains the first control met, and its type is the one Fai and Scegli test.
    auto& v = voci_[id];
    if (!v) {
        v = std::make_unique<Voce>();
        v->controllo = &c;
    }
    v->azioni.push_back(a);
    return a;
}

QMenu* Ribbon::CreaElenco(const std::vector<ControlloRibbon>& voci, int latoIcone) {
    auto* m = new QMenu(this);
    if (latoIcone > 16) {
        auto* stile = new StileElenco(latoIcone);
        // QWidget::setStyle does not take ownership, so the menu is made the style's parent and
        // deletes it.
        stile->setParent(m);
        m->setStyle(stile);
    }
    m->setToolTipsVisible(false);
    for (const ControlloRibbon& v : voci) {
        if (v.tipo == TipoControllo::Separatore) {
            m->addSeparator();
        } else {
            m->addAction(CreaAzione(v));
        }
    }
    // The list opens with current marks and enabled states instead of those of the last timer
    // tick.
    connect(m, &QMenu::aboutToShow, this, &Ribbon::Aggiorna);
    return m;
}

void Ribbon::Costruisci() {
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);

    // Application button, tab caption and quick-access area.
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 6, 0);
    riga->setSpacing(2);
    const PulsanteApplicazione& app = tabella_.applicazione;
    auto* pa = new PulsanteRibbon(PulsanteRibbon::Forma::Applicazione, SenzaAccesso(app.didascalia), this);
    pa->setText(QString::fromStdString(app.didascalia));
    pa->setIcon(IconaRibbon(app.icona));
    pa->setToolTip(SenzaAccesso(app.didascalia));
    menuApplicazione_ = CreaElenco(app.menu, 32);
    // This button has no entry in voci_ of its own, only its menu's items do; Pulsante and Elenco
    // therefore compare its id separately.
    pa->setMenu(menuApplicazione_);
    pa->setPopupMode(QToolButton::InstantPopup);
    applicazione_ = pa;
    riga->addWidget(pa);
    riga->addSpacing(8);
    auto* scheda = new QLabel(QString::fromStdString(tabella_.scheda.didascalia), this);
    scheda->setContentsMargins(14, 4, 14, 4);
    scheda->setAlignment(Qt::AlignCenter);
    scheda_ = scheda;
    riga->addWidget(scheda, 0, Qt::AlignBottom);
    riga->addStretch(1);
    for (const ControlloRibbon& c : tabella_.accessoRapido) {
        auto* b = new PulsanteRibbon(PulsanteRibbon::Forma::Rapido, SenzaAccesso(c.didascalia), this);
        b->setDefaultAction(CreaAzione(c));
        // CreaAzione has just made this entry, so the lookup cannot meet a null pointer; the order
        // of the two lines matters.
        voci_[c.id]->pulsante = b;
        riga->addWidget(b, 0, Qt::AlignVCenter);
    }
    radice->addLayout(riga);

    // The groups of the tab.
    pannello_ = new QWidget(this);
    auto* fila = new QHBoxLayout(pannello_);
    fila->setContentsMargins(3, 4, 3, 2);
    fila->setSpacing(0);
    const QFontMetrics fm(font());
    const int altezza = PulsanteRibbon::AltezzaGrande(fm);
    for (const GruppoRibbon& g : tabella_.scheda.gruppi) {
        auto* gruppo = new QWidget(pannello_);
        auto* colonna = new QVBoxLayout(gruppo);
        colonna->setContentsMargins(5, 0, 5, 0);
        colonna->setSpacing(1);
        Gruppo costruito;
        costruito.widget = gruppo;
        costruito.area = new QWidget(gruppo);
        for (const ControlloRibbon& c : g.controlli) {
            const bool grande = c.tipo == TipoControllo::PulsanteGrande || c.tipo == TipoControllo::TendinaGrande;
            auto* b = new PulsanteRibbon(grande ? PulsanteRibbon::Forma::Grande : PulsanteRibbon::Forma::Piccolo,
                                         SenzaAccesso(c.didascalia), costruito.area);
            QAction* a = CreaAzione(c);
            b->setDefaultAction(a);
            // The reference stays good while CreaElenco below adds entries to voci_, because each
            // Voce lives in its own allocation behind a unique_ptr.
            Voce& v = *voci_[c.id];
            v.pulsante = b;
            if (Tendina(c.tipo)) {
                v.elenco = CreaElenco(c.voci, c.dimensioneIconeVoci);
                b->setMenu(v.elenco);
                b->setPopupMode(QToolButton::InstantPopup);
            }
            costruito.pulsanti.push_back({b, grande});
        }
        // The same fixed height for each group keeps the captions on one line and the panel's
        // height unchanged when a group is compacted.
        costruito.area->setFixedHeight(altezza);
        colonna->addWidget(costruito.area, 0, Qt::AlignHCenter);
        auto* didascalia = new QLabel(QString::fromStdString(g.didascalia), gruppo);
        didascalia->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QPalette pal = didascalia->palette();
        pal.setColor(QPalette::WindowText, kTestoGruppo);
        didascalia->setPalette(pal);
        colonna->addWidget(didascalia);
        fila->addWidget(gruppo);
        gruppi_.push_back(gruppo);
        // The widths of the group as built and compacted; a group gains by
        // compacting only when it gets narrower.
        Disponi(costruito, true);
        costruito.larghezzaCompatta = gruppo->sizeHint().width();
        // The full layout comes second, so the group is left uncompacted and its compatto flag
        // agrees with what is on screen.
        Disponi(costruito, false);
        costruito.larghezzaPiena = gruppo->sizeHint().width();
        costruiti_.push_back(std::move(costruito));
    }
    fila->addStretch(1);
    radice->addWidget(pannello_);

    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kTesto);
    scheda->setPalette(pal);
}

// Lays the buttons of a group out: a large button alone in its column, small
// ones three to a column, top-aligned. Compacted, the large buttons are drawn
// small and stack like the others.
void Ribbon::Disponi(Gruppo& g, bool compatto) {
    g.compatto = compatto;
    // A widget holds one layout at a time, so the old one goes before the new one is made. The
    // buttons are children of the area, not of the layout, and survive it.
    delete g.area->layout();
    auto* controlli = new QHBoxLayout(g.area);
    controlli->setContentsMargins(0, 0, 0, 0);
    controlli->setSpacing(2);
    QVBoxLayout* pila = nullptr;  // the column of small buttons being filled
    int inPila = 0;
    for (const Gruppo::Pulsante& p : g.pulsanti) {
        const bool grande = p.grande && !compatto;
        p.pulsante->ImpostaForma(grande ? PulsanteRibbon::Forma::Grande : PulsanteRibbon::Forma::Piccolo);
        if (grande) {
            // Ends the current column, so a small button after a large one starts a new column and
            // the table's order is kept.
            pila = nullptr;
            controlli->addWidget(p.pulsante, 0, Qt::AlignTop);
            continue;
        }
        // Four small buttons in a row give one column of three and one of a single button.
        if (pila == nullptr || inPila == 3) {
            pila = new QVBoxLayout;
            pila->setSpacing(1);
            controlli->addLayout(pila);
            inPila = 0;
        }
        pila->addWidget(p.pulsante);
        ++inPila;
    }
    // The stretch at the foot of each column holds a short one at the top instead of spreading its
    // buttons over the height.
    for (int i = 0; i < controlli->count(); ++i)
        if (auto* l = qobject_cast<QVBoxLayout*>(controlli->itemAt(i)->layout())) l->addStretch(1);
    controlli->activate();
    // Drops the group's cached size, so that the sizeHint() Costruisci reads right after this call
    // measures the new arrangement.
    g.widget->layout()->invalidate();
}

// With tuttiCompatti the result is the narrowest the groups can get, whatever their present state;
// without it, the width as drawn now.
int Ribbon::LarghezzaGruppi(bool tuttiCompatti) const {
    const QMargins m = pannello_->layout()->contentsMargins();
    int l = m.left() + m.right();
    for (const Gruppo& g : costruiti_)
        l += (tuttiCompatti || g.compatto) && g.Riduce() ? g.larghezzaCompatta : g.larghezzaPiena;
    return l;
}

void Ribbon::Adatta(int larghezza) {
    // The groups compact from the right until the tab fits; back to full
    // size as soon as the width allows.
    std::vector<bool> compatti(costruiti_.size(), false);
    const QMargins m = pannello_->layout()->contentsMargins();
    int totale = m.left() + m.right();
    for (const Gruppo& g : costruiti_) totale += g.larghezzaPiena;
    // The sum starts from the full widths on each call, so the result depends on the width alone
    // and not on the previous state. Take full widths 200, 150 and 100, compacted 120, 150 and 60,
    // and margins of 6: the total is 456. For 420 the last group alone compacts, giving 416. For
    // 400 the middle one is skipped as it saves nothing, and the first brings the total to 336.
    for (std::size_t k = costruiti_.size(); k-- > 0 && totale > larghezza;) {
        if (!costruiti_[k].Riduce()) continue;
        compatti[k] = true;
        totale -= costruiti_[k].larghezzaPiena - costruiti_[k].larghezzaCompatta;
    }
    bool cambiato = false;
    for (std::size_t k = 0; k < costruiti_.size(); ++k) {
        // Only groups whose state changes are laid out again, so most steps of a drag move no
        // button.
        if (costruiti_[k].compatto == compatti[k]) continue;
        Disponi(costruiti_[k], compatti[k]);
        cambiato = true;
    }
    if (cambiato) {
        pannello_->layout()->invalidate();
        update();
    }
}

// True only for a button the table makes large that is now drawn small; a small button in a
// compacted group gives false.
bool Ribbon::Compatto(Long id) const {
    for (const Gruppo& g : costruiti_)
        for (const Gruppo::Pulsante& p : g.pulsanti)
            if (p.pulsante == Pulsante(id)) return g.compatto && p.grande;
    return false;
}

// Either callback may be left empty: it is tested before each call, and without a state rule the
// controls keep the state they have.
void Ribbon::ImpostaEsegui(EseguiComando esegui) { esegui_ = std::move(esegui); }
void Ribbon::ImpostaAggiorna(AggiornaControllo aggiorna) { aggiorna_ = std::move(aggiorna); }

void Ribbon::Mostra(Voce& voce) {
    for (QAction* a : voce.azioni) {
        a->setEnabled(voce.stato.abilitato);
        // Only a checked control is checkable: lists keep no empty check
        // boxes, and a click never changes the mark by itself.
        if (voce.stato.spuntato) {
            a->setCheckable(true);
            a->setChecked(true);
        } else {
            a->setChecked(false);
            a->setCheckable(false);
        }
    }
}

void Ribbon::Aggiorna() {
    for (auto& [id, v] : voci_) {
        if (aggiorna_) aggiorna_(id, v->stato);
        Mostra(*v);
    }
}

void Ribbon::AggiornaSeInattivo() {
    // No timer refresh while a modal window is open or a command is running. A command may run an
    // event loop of its own, in which the timer would still fire.
    if (QApplication::activeModalWidget() != nullptr || inEsecuzione_) return;
    Aggiorna();
}

// Returns true only if the control was found, is not a drop-down and was enabled; esegui_ has then
// been called, if set.
bool Ribbon::Fai(Long id) {
    auto it = voci_.find(id);
    if (it == voci_.end()) return false;
    Voce& v = *it->second;
    // The rule is asked again for the chosen control: what the ribbon shows
    // may be older than a change made since its last refresh (by a window
    // beside the main one, or while a modal window held the idle refresh),
    // and a command its rule disables now never fires.
    if (aggiorna_) aggiorna_(id, v.stato);
    Mostra(v);  // a click must not keep a check mark the handler did not give
    if (Tendina(v.controllo->tipo) || !v.stato.abilitato) return false;
    inEsecuzione_ = true;
    if (esegui_) esegui_(id);
    inEsecuzione_ = false;
    // The command may have changed the state of other controls, so the whole ribbon is refreshed
    // without waiting for the timer.
    Aggiorna();
    return true;
}

// Chooses a control from code with the checks a click gets. A drop-down is refused here before its
// rule is even asked.
bool Ribbon::Scegli(Long id) {
    auto it = voci_.find(id);
    if (it == voci_.end()) return false;
    if (Tendina(it->second->controllo->tipo)) return false;
    return Fai(id);
}

// The state as last asked for, without asking again; an unknown id gives a default one.
StatoControllo Ribbon::Stato(Long id) const {
    auto it = voci_.find(id);
    return it == voci_.end() ? StatoControllo{} : it->second->stato;
}

bool Ribbon::Esiste(Long id) const { return voci_.count(id) != 0; }

// The first action made for the id, in building order: application menu, then quick access, then
// the groups with their lists.
QAction* Ribbon::Azione(Long id) const {
    auto it = voci_.find(id);
    return it == voci_.end() || it->second->azioni.empty() ? nullptr : it->second->azioni.front();
}

QAbstractButton* Ribbon::Pulsante(Long id) const {
    if (id == tabella_.applicazione.id) return applicazione_;
    auto it = voci_.find(id);
    return it == voci_.end() ? nullptr : it->second->pulsante;
}

QMenu* Ribbon::Elenco(Long id) const {
    if (id == tabella_.applicazione.id) return menuApplicazione_;
    auto it = voci_.find(id);
    return it == voci_.end() ? nullptr : it->second->elenco;
}

QRect Ribbon::RettangoloCliente() const {
    const QWidget* p = parentWidget();
    if (p == nullptr) return rect();
    QRect r = p->rect();
    // In the parent's coordinates. QRect::bottom() is the last row inside, hence the + 1: a ribbon
    // 130 high at the top ends at row 129 and the area begins at 130.
    r.setTop(geometry().bottom() + 1);
    return r;
}

void Ribbon::ImpostaIntervalloInattivo(int millisecondi) {
    // Zero or less turns the timed refresh off; Aggiorna still runs when a list opens and after a
    // command.
    if (millisecondi <= 0) {
        timer_->stop();
    } else {
        timer_->start(millisecondi);
    }
}

QSize Ribbon::sizeHint() const { return QWidget::sizeHint(); }

QSize Ribbon::minimumSizeHint() const {
    const QSize s = QWidget::sizeHint();
    // The top row (application button, tab and quick access) and the tab's
    // groups, compacted where that makes them narrower.
    const int riga = layout()->itemAt(0)->minimumSize().width();
    return {std::max(riga, LarghezzaGruppi(true)), s.height()};
}

bool Ribbon::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event is only observed: it goes on to the parent, which handles its resize as usual.
    if (oggetto == parentWidget() && evento->type() == QEvent::Resize) emit AreaClienteCambiata();
    return QWidget::eventFilter(oggetto, evento);
}

void Ribbon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kSfondoRiga);
    const QRect pannello = pannello_->geometry();
    p.fillRect(pannello, kSfondoPannello);
    p.setPen(kBordo);
    p.drawLine(pannello.topLeft(), pannello.topRight());
    p.drawLine(pannello.bottomLeft(), pannello.bottomRight());
    // The tab: the panel's colour, open towards the panel.
    const QRect s = scheda_->geometry();
    // The extra row covers the panel's top border under the tab, so this must come after that
    // border is drawn.
    p.fillRect(QRect(s.left(), s.top(), s.width(), pannello.top() - s.top() + 1), kSfondoPannello);
    p.drawLine(s.left(), pannello.top(), s.left(), s.top());
    p.drawLine(s.left(), s.top(), s.right(), s.top());
    p.drawLine(s.right(), s.top(), s.right(), pannello.top());
    // A line after every group.
    for (const QWidget* g : gruppi_) {
        // Group positions are relative to pannello_, while the painter works in the ribbon's
        // coordinates.
        const QRect r = g->geometry().translated(pannello.topLeft());
        p.drawLine(r.right() + 1, r.top() + 2, r.right() + 1, r.bottom() - 2);
    }
}

void Ribbon::resizeEvent(QResizeEvent* evento) {
    // Groups are fitted to the new width first, so that whoever receives the signal below finds
    // the forms already chosen.
    Adatta(evento->size().width());
    QWidget::resizeEvent(evento);
    emit AreaClienteCambiata();
}

}  // namespace vantora::widgets
