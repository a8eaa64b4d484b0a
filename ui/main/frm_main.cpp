/*
 * Builds the main window and keeps its controls arranged around the ribbon. The constructor
 * creates the controls and publishes the window's actions in the shared Azioni() table; Carica
 * later passes the loading steps, among them the building of the ribbon, to CaricaFinestra.
 * Ridisponi then applies the places and visibilities that Ridisposizione computes from the panel
 * state and the area the ribbon leaves free. Closing is first put to Altre().Uscita(), and the
 * destructor empties the shared table.
 */
#include "ui/main/frm_main.h"
#include "ui/results/collega_risultati.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

#include "core/model.h"
#include "present/window/abilita.h"
#include "present/window/altre_finestre.h"
#include "present/window/avvio_finestra.h"
#include "present/window/comandi.h"
#include "present/window/esegui.h"
#include "ui/widgets/giustifica.h"
#include "ui/main/pannelli_qt.h"
#include "present/window/stato_finestra.h"
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/ribbon.h"
#include "ui/widgets/rich_text.h"
#include "ui/planview/collega.h"
#include "ui/planview/superficie_qt.h"
#include "ui/planview/riquadro.h"
#include "ui/results/collega_risultati_qt.h"
#include "ui/results/grafici_voci.h"
#include "ui/results/ridisegno_grafico.h"
#include "ui/results/selettori_qt.h"

namespace vantora::ui {

using widgets::CasellaTestoRTF;
using widgets::clsRichTextJustify;
using widgets::GrigliaProprieta;
using widgets::Ribbon;

namespace {

// A position or size handed to whole pixels: nearest, halves to even.
int Pixel(double v) { return static_cast<int>(std::nearbyint(v)); }

// The palette colour alone is not enough: a child widget paints its own background only with
// autoFillBackground on.
void Sfondo(QWidget* w, const QColor& colore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    InizializzaFinestra();
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("AreaCliente"));
    setCentralWidget(area_);
    // Lets eventFilter follow the resizes of the area while there is no ribbon to report them.
    area_->installEventFilter(this);

    picture1_ = new pianta::RiquadroPianta(area_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    Sfondo(picture1_, Qt::black);

    auto* grafico = new pianta::RiquadroPianta(area_);
    grafico->ImpostaPuntatore(0);
    grafico->Superficie_().ImpostaColoreSfondo(pianta::Rgb(255, 255, 255));
    grafico->Superficie_().Pulisci();
    pictureGraf_ = grafico;
    pictureGraf_->setObjectName(QStringLiteral("PictureGraf"));
    Sfondo(pictureGraf_, Qt::white);

    richTextBox1_ = new CasellaTestoRTF(area_);
    richTextBox1_->setObjectName(QStringLiteral("RichTextBox1"));
    richTextBox2_ = new CasellaTestoRTF(area_);
    richTextBox2_->setObjectName(QStringLiteral("RichTextBox2"));

    // The fixed height of 21 matters beyond looks: Ridisponi reads the height of ComboBoxX, like
    // that of Command1 and the width of Command3, as a measure for the layout.
    const auto lista = [this](const char* nome) {
        auto* c = new QComboBox(area_);
        c->setObjectName(QString::fromLatin1(nome));
        c->setFixedHeight(21);
        return c;
    };
    comboBoxX_ = lista("ComboBoxX");
    comboBoxY_ = lista("ComboBoxY");
    combo1_ = lista("Combo1");

    command1_ = new QPushButton(QStringLiteral("Setta riferimento"), area_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFixedHeight(25);
    command2_ = new QPushButton(QStringLiteral("Applica"), area_);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setFixedHeight(25);
    command3_ = new QToolButton(area_);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setFixedSize(25, 25);
    command3_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    command3_->setAutoRaise(false);

    propertyGrid1_ = new GrigliaProprieta(area_);
    propertyGrid1_->setObjectName(QStringLiteral("PropertyGrid1"));

    const QColor ko(0, 160, 240), kv(0, 192, 0), ten(192, 0, 0);
    // The four labels are stacked at the left edge of the chart, 16 pixels apart. They are
    // children of pictureGraf_, which must therefore exist before this point.
    labelKo_ = Etichetta("PC1_label_ko", 0, &ko);
    labelKv_ = Etichetta("PC1_label_kv", 16, &kv);
    labelKpunta_ = Etichetta("PC1_label_kpunta", 32, nullptr);
    labelTen_ = Etichetta("PC1_label_TEN", 48, &ten);
    labelKo_->hide();
    labelKv_->hide();

    // Index 0 is left as it is. The labels are passed over because their parent is the chart, not
    // area_: they vanish and return with it, while an explicit hide, as for labelKo_ and labelKv_
    // above, would keep them hidden when the chart is shown.
    for (std::size_t k = 1; k < kNumeroLaterali; ++k) {
        QWidget* w = Controllo(static_cast<Laterale>(k));
        if (w->parentWidget() == area_) w->hide();
    }

    // The table is shared and its lambdas hold this window or its chart, so they are valid only
    // while the window lives; the destructor clears them.
    AzioniFinestra& a = Azioni();
    a.Ridisponi = [this] { Ridisponi(); };
    a.SvuotaTesto = [this] { richTextBox1_->ImpostaRTF({}); };
    a.PulisciGrafico = [grafico] {
        grafico->Superficie_().ImpostaPersistente(true);
        grafico->Superficie_().Pulisci();
    };
    a.Chiudi = [this] { close(); };
    a.Occupato = [](bool si) {
        if (si) {
            // Qt keeps override cursors on a stack, so each Occupato(true) needs its own
            // Occupato(false), or the wait cursor stays. The events processed next leave out user
            // input, so a click cannot start another command here; it waits in the queue.
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            QApplication::restoreOverrideCursor();
        }
    };
    CollegaPannelli(*this);
}

FrmMain::~FrmMain() {
    // Both steps run in the destructor's body, before Qt deletes the child widgets, so the table
    // does not keep pointers to them. The whole table is reset, including actions another window
    // might have set.
    ScollegaPannelli();
    Azioni() = AzioniFinestra{};
}

QLabel* FrmMain::Etichetta(const char* nome, int alto, const QColor* colore) {
    auto* l = new QLabel(pictureGraf_);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
    // A null colour leaves the palette's own text colour, as for PC1_label_kpunta.
    if (colore != nullptr) p.setColor(QPalette::WindowText, *colore);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->move(0, alto);
    l->adjustSize();
    return l;
}

// Maps the layout's index to its widget. The constructor and Ridisponi use the result without a
// null test, so each value below kNumeroLaterali needs its case here.
QWidget* FrmMain::Controllo(Laterale c) const {
    switch (c) {
        case Laterale::Picture1: return picture1_;
        case Laterale::RichTextBox1: return richTextBox1_;
        case Laterale::RichTextBox2: return richTextBox2_;
        case Laterale::PictureGraf: return pictureGraf_;
        case Laterale::ComboBoxX: return comboBoxX_;
        case Laterale::ComboBoxY: return comboBoxY_;
        case Laterale::Combo1: return combo1_;
        case Laterale::Command1: return command1_;
        case Laterale::Command2: return command2_;
        case Laterale::Command3: return command3_;
        case Laterale::PropertyGrid1: return propertyGrid1_;
        case Laterale::PC1_label_ko: return labelKo_;
        case Laterale::PC1_label_kv: return labelKv_;
        case Laterale::PC1_label_kpunta: return labelKpunta_;
        case Laterale::PC1_label_TEN: return labelTen_;
    }
    return nullptr;
}

void FrmMain::Carica() {
    if (caricata_) return;
    // Set before the steps run, so a call arriving during the loading returns at once, as a later
    // one does. The lambdas below are only collected in p; nothing is executed until
    // CaricaFinestra receives them.
    caricata_ = true;
    PassiCaricamento p;
    p.DidascalieInglesi = [this] {
        command2_->setText(QStringLiteral("Apply"));
        command1_->setText(QStringLiteral("Set reference"));
    };
    p.PreparaTesto = [this] { clsRichTextJustify::JUSTIFY(richTextBox1_, 0, 0); };
    p.Posiziona = [this] {
        const QScreen* schermo = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        if (schermo == nullptr) return;
        const QRect s = schermo->availableGeometry();
        const GeometriaFinestra g = GeometriaIniziale(s.width(), s.height());
        // The size never starts below 640 by 480. The position is counted from the corner of the
        // free area, which need not be 0: with the area starting at 60, an offset of 100.5 rounds
        // to 100 and gives 160.
        resize(std::max(640, Pixel(g.larghezza)), std::max(480, Pixel(g.altezza)));
        move(s.left() + Pixel(g.sinistra), s.top() + Pixel(g.alto));
    };
    p.SuperficiePianta = [this] {
        // The cast holds because the constructor creates picture1_ as a RiquadroPianta.
        pianta::CollegaVistaPianta(this, static_cast<pianta::RiquadroPianta*>(picture1_));
        CollegaRisultati(this);
    };
    p.Sfondo = [this](Long colore) { Sfondo(picture1_, pianta::ColoreQt(colore)); };
    p.SuperficieGrafici = [this] {
        grafici::CollegaGraficiRisultati(pictureGraf_);
        CollegaGraficiVoci(this);
        voci::CollegaVoci(this);
        CollegaRidisegnoGrafico(this);
    };
    p.CostruisciRibbon = [this] {
        // From here on ribbon_ is not null: eventFilter stops laying out, and the ribbon's
        // AreaClienteCambiata signal takes its place.
        ribbon_ = new Ribbon(TabellaComandi(), area_);
        ribbon_->setObjectName(QStringLiteral("CommandBars"));
        ribbon_->ImpostaEsegui([](Long id) { Esegui(id); });
        ribbon_->ImpostaAggiorna([](Long id, StatoControllo& stato) { AggiornaComando(id, stato); });
        connect(ribbon_, &Ribbon::AreaClienteCambiata, this, &FrmMain::Ridisponi);
        // The window is never narrower than the ribbon: its captions read
        // whole at the least size, where the ribbon draws its groups
        // compact. A window the ribbon widened is moved back inside the
        // screen's free area.
        area_->setMinimumWidth(ribbon_->minimumSizeHint().width());
        if (const QScreen* schermo = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
            const QRect s = schermo->availableGeometry();
            // The new minimum may not have reached the window yet, so the larger width is used.
            // QRect's right() is the last pixel inside, hence the + 1. On a free area 1000 wide
            // from 0, a window of 800 at 300 would end at 1100 and is centred at 100; one of 1200
            // would centre at -100 and is held at 0, keeping its left edge visible.
            const int larghezza = std::max(width(), minimumSizeHint().width());
            if (x() + larghezza > s.right() + 1) move(std::max(s.left(), s.left() + (s.width() - larghezza) / 2), y());
        }
        ribbon_->show();
        Ridisponi();
        ribbon_->Aggiorna();
    };
    CaricaFinestra(p);
    SeguiCaricamenti();
}

void FrmMain::Ridisponi() {
    if (ribbon_ != nullptr) {
        // The ribbon is placed first, over the full width at its preferred height, because the
        // free rectangle is read from it just after. Before it exists the whole area is free.
        const int altezza = ribbon_->sizeHint().height();
        if (ribbon_->geometry() != QRect(0, 0, area_->width(), altezza))
            ribbon_->setGeometry(0, 0, area_->width(), altezza);
    }
    const QRect r = ribbon_ != nullptr ? ribbon_->RettangoloCliente() : area_->rect();
    // Right and bottom are computed from the sizes because QRect's right() and bottom() are one
    // pixel short: 0 with width 1000 gives 1000 here, not 999.
    const RettangoloCliente cliente{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    MisureControlli misure;
    misure.altezzaComboBoxX = comboBoxX_->height();
    misure.altezzaCommand1 = command1_->height();
    misure.larghezzaCommand3 = command3_->width();
    const Disposizione d = Ridisposizione(StatoFinestra().StatoPannello, cliente, misure);
    for (std::size_t k = 0; k < kNumeroLaterali; ++k) {
        QWidget* w = Controllo(static_cast<Laterale>(k));
        if (const auto& posto = d.posto[k]) {
            // Edges are rounded, not sizes: two controls that meet at a
            // half pixel still meet, without a gap or an overlap.
            const QRect g = w->geometry();
            // A coordinate or size the layout leaves empty keeps the control's present one.
            const double x = posto->sinistra ? *posto->sinistra : g.x();
            const double y = posto->alto ? *posto->alto : g.y();
            const int sinistra = Pixel(x), alto = Pixel(y);
            // Two controls of 100.5 side by side from 0: the first ends at 100, the second starts
            // at 100 and ends at 201, so it is 101 wide. Rounding the sizes would give 100 twice
            // and lose a pixel at the end.
            const int larghezza = posto->larghezza ? Pixel(x + *posto->larghezza) - sinistra : g.width();
            const int altezza = posto->altezza ? Pixel(y + *posto->altezza) - alto : g.height();
            w->setGeometry(sinistra, alto, larghezza, altezza);
        }
        // The condition tests whether a visibility is given, not its value: a given false hides
        // the control, an empty entry leaves it as it is.
        if (const auto& visibile = d.visibile[k]) w->setVisible(*visibile);
    }
}

bool FrmMain::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event is only observed; it still goes to the base class and on to area_.
    if (oggetto == area_ && evento->type() == QEvent::Resize && ribbon_ == nullptr) Ridisponi();
    return QMainWindow::eventFilter(oggetto, evento);
}

void FrmMain::closeEvent(QCloseEvent* evento) {
    if (!Altre().Uscita()) {
        evento->ignore();
        return;
    }
    // Done only once the exit is agreed, because after a refusal the window stays open and in use.
    Altre().SganciaRotellina();
    evento->accept();
}

}  // namespace vantora::ui
