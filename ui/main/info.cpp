/*
 * Builds the about box as a fixed-size modal dialog and ends it with accept() on the timeout, a
 * key or a click. The constructor creates the widgets first and then makes the window the event
 * filter of its children, so a widget added after that step would escape the filter. Events on
 * children are sorted in eventFilter; those on the window itself arrive in mousePressEvent and
 * keyPressEvent.
 */
#include "ui/main/info.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

namespace vantora::ui {
namespace {

// Twips to pixels, 15 to one; the division drops the remainder, so x = 80 becomes 5 and a width of
// 5000 becomes 333.
QRect Twips(int x, int y, int l, int a) { return QRect(x / 15, y / 15, l / 15, a / 15); }

QFont ArialCorsivo(double punti) {
    QFont f(QStringLiteral("Arial"));
    // The fractional setter keeps sizes such as 9.75 and 8.25, which setPointSize would cut to
    // whole points.
    f.setPointSizeF(punti);
    f.setItalic(true);
    return f;
}

}  // namespace

std::string TestoVersione(int maggiore, int minore, int revisione) {
    return "Vers. " + std::to_string(maggiore) + "." + std::to_string(minore) + "." + std::to_string(revisione);
}

std::string TestoBuild(int maggiore, int minore) {
    return "Build 20" + std::to_string(maggiore) + "." + std::to_string(minore) + ".20";
}

InfoFrm::InfoFrm(QWidget* genitore, int maggiore, int minore, int revisione)
    : QDialog(genitore, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // A negative major number replaces all three values, so a minor or revision passed with it is
    // ignored.
    if (maggiore < 0) {
        maggiore = VANTORA_VERSIONE_MAGGIORE;
        minore = VANTORA_VERSIONE_MINORE;
        revisione = VANTORA_VERSIONE_REVISIONE;
    }
    setWindowTitle(QStringLiteral("Informazioni su Vantora"));
    setModal(true);
    setFixedSize(347, 284);  // 5205 x 4260 twips

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(Twips(80, 80, 5000, 1350));
    Label1 = new QLabel(QStringLiteral("Vantora - Verifiche Geotecniche -"), Frame1);
    Label1->setGeometry(Twips(500, 240, 4100, 375));
    Label1->setFont(ArialCorsivo(12));
    Image1 = new QLabel(Frame1);
    Image1->setGeometry(Twips(960, 600, 480, 480));
    QIcon icona = QApplication::windowIcon();
    if (icona.isNull()) icona = style()->standardIcon(QStyle::SP_ComputerIcon);
    Image1->setPixmap(icona.pixmap(32, 32));
    Label3 = new QLabel(QString::fromStdString(TestoVersione(maggiore, minore, revisione)), Frame1);
    Label3->setGeometry(Twips(2000, 600, 2295, 375));
    Label3->setFont(ArialCorsivo(9.75));
    Label2 = new QLabel(QString::fromStdString(TestoBuild(maggiore, minore)), Frame1);
    Label2->setGeometry(Twips(2000, 840, 2295, 375));
    Label2->setFont(ArialCorsivo(9.75));

    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setGeometry(Twips(80, 1600, 5000, 2500));
    const struct {
        const char* testo;
        int top;
    } moduli[] = {
        {"Calcolo Costanti di Winkler per Fondazioni Superficiali", 200},
        {"Calcolo Costanti di Winkler per Fondazioni Profonde", 500},
        {"Calcolo Portanza per Fondazioni Superficiali", 800},
        {"Calcolo Cedimenti per Fondazioni Superficiali", 1080},
        {"Calcolo Portanza Verticale per Fondazioni Profonde", 1400},
        {"Calcolo Cedimenti per Fondazioni Profonde", 1700},
    };
    for (int i = 0; i < 6; ++i) {
        Check[i] = new QCheckBox(QString::fromUtf8(moduli[i].testo), Frame2);
        Check[i]->setGeometry(Twips(80, moduli[i].top, 4800, 300));
    }
    // The seventh belongs to the window, over the lower frame below the sixth.
    Check[6] = new QCheckBox(QStringLiteral("Calcolo Portanza Orizzontale per Fondazioni Profonde"), this);
    // In window coordinates 3600 is where the sixth box ends: 1600 for the frame, 1700 for its
    // top, 300 for its height. Being created after Frame2 keeps it stacked above that sibling.
    Check[6]->setGeometry(Twips(170, 3600, 4800, 300));
    for (QCheckBox* c : Check) {
        c->setFont(ArialCorsivo(8.25));
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
    }
    QCheckBox* check7 = Check[6];
    // The signal comes after the box has already changed state, so a click that moved it from
    // partially checked to checked still ends unchecked.
    connect(check7, &QCheckBox::clicked, this, [check7] { check7->setCheckState(Qt::Unchecked); });

    // Clicks on the labels, the icon and the lower frame do not reach the
    // window; any key anywhere in the box closes it.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    // The five seconds count from construction, not from the moment the box is shown.
    Timer1->start();
}

void InfoFrm::Mostra(QWidget* genitore) {
    InfoFrm f(genitore);
    f.exec();
}

bool InfoFrm::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress) {
        if (oggetto == Frame1) {
            accept();
            return true;
        }
        // Swallowed here, since an unhandled press would pass up to the window, whose
        // mousePressEvent closes the box. Presses on the check boxes go on to them.
        if (oggetto == Label1 || oggetto == Label2 || oggetto == Label3 || oggetto == Image1 || oggetto == Frame2)
            return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void InfoFrm::mousePressEvent(QMouseEvent* e) {
    e->accept();
    accept();
}

// QDialog's own key handling is bypassed, so Escape ends in accept() rather than reject().
void InfoFrm::keyPressEvent(QKeyEvent* e) {
    e->accept();
    accept();
}

}  // namespace vantora::ui
