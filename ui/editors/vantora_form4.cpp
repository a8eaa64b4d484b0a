/*
 * Builds a frameless modal dialog sized to its picture and runs it until something closes it.
 * Mostra creates the window on the stack, centres it and blocks in exec(); the timer started in
 * the constructor fires inside that event loop. Presses on the picture and on the build label come
 * through eventFilter, which either closes the dialog or reveals the hidden version label.
 */
#include "ui/editors/vantora_form4.h"

#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>


// Stays at global scope because Q_INIT_RESOURCE cannot be used inside a namespace. The call
// registers the picture even when the resource is linked in from a static library.
static void CaricaRisorseSplash() { Q_INIT_RESOURCE(splash); }

namespace vantora::ui {

#ifndef VANTORA_VERSIONE
// Fallback for builds that define no version on the command line.
#define VANTORA_VERSIONE "0.0.0"
#endif

// __DATE__ is the day this source was compiled, so an incremental build that skips it keeps the
// older date.
QString VantoraForm4::TestoLabel2() {
    return QString("Vantora %1\n%2").arg(VANTORA_VERSIONE, QStringLiteral(__DATE__));
}

VantoraForm4::VantoraForm4(QWidget* genitore) : QDialog(genitore) {
    CaricaRisorseSplash();
    setObjectName("Vantora_Form4");
    // No border or title bar, not in the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(true);

    const QPixmap immagine(":/vantora/splash.png");
    // Must come before the labels: their positions are computed from width() and height().
    setFixedSize(immagine.size());
    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setPixmap(immagine);
    image1_->setGeometry(0, 0, width(), height());
    image1_->installEventFilter(this);

    label1_ = new QLabel("build 2020.02.0019", this);
    label1_->setObjectName("Label1");
    QFont carattere("Calibri");
    carattere.setStyleHint(QFont::SansSerif);
    carattere.setPointSizeF(14.25);
    carattere.setBold(true);
    label1_->setFont(carattere);
    label1_->setAlignment(Qt::AlignRight);
    label1_->setAttribute(Qt::WA_TranslucentBackground);
    label1_->setStyleSheet("color: rgb(128, 64, 0); background: transparent;");
    label1_->adjustSize();
    // Needs the final label size, hence after adjustSize(): 14 pixels remain at the right and 46
    // below.
    label1_->move(width() - label1_->width() - 14, height() - label1_->height() - 46);
    label1_->installEventFilter(this);

    label2_ = new QLabel(TestoLabel2(), this);
    label2_->setObjectName("Label2");
    label2_->setAlignment(Qt::AlignRight);
    label2_->setWordWrap(true);
    label2_->setStyleSheet("color: rgb(128, 128, 128); background: transparent;");
    label2_->setFixedWidth(width() / 2);
    label2_->adjustSize();
    label2_->move(width() - label2_->width() - 14, label1_->y() + label1_->height());
    label2_->hide();

    timer1_ = new QTimer(this);
    timer1_->setInterval(1500);
    connect(timer1_, &QTimer::timeout, this, &VantoraForm4::Timer1Timer);
    timer1_->start();
}

void VantoraForm4::Mostra(QWidget* proprietario) {
    VantoraForm4 splash(proprietario);
    if (proprietario) {
        const QRect r = proprietario->frameGeometry();
        // rect().center() is relative to the splash, so the difference is its top-left corner.
        // With an owner centred at (960, 540) and a 400 x 300 picture, the window goes to (761,
        // 391).
        splash.move(r.center() - splash.rect().center());
    }
    splash.exec();
}

void VantoraForm4::Timer1Timer() {
    // At every start, also after an archive given at start-up could not be
    // opened (its soils-database name is set by then).
    close();
}

void VantoraForm4::Image1MouseDown(Qt::MouseButton pulsante, Qt::KeyboardModifiers maiuscole) {
    const Qt::KeyboardModifiers tutti = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Masking first lets other modifiers, such as the keypad flag, be present; Shift, Ctrl and Alt
    // must all be down.
    if (pulsante == Qt::MiddleButton && (maiuscole & tutti) == tutti) {
        label2_->show();
        label2_->raise();
        return;
    }
    label2_->hide();
    close();
}

bool VantoraForm4::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (oggetto == image1_) {
            Image1MouseDown(e->button(), e->modifiers());
            return true;
        }
        if (oggetto == label1_) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace vantora::ui
