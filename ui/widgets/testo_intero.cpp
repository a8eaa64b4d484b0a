#include "ui/widgets/testo_intero.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace vantora::widgets {

namespace {

constexpr double kPuntiAssoluti = 6.0;  // below this a number is hard to read
constexpr double kPasso = 0.5;
constexpr int kMargineOrizzontale = 2;  // the line box's own gap on each side of the text
constexpr int kCursore = 1;
constexpr const char* kProprieta = "vantoraTestoIntero";  // set on a box that follows the rule

class AdattaTesto : public QObject {
public:
    explicit AdattaTesto(QLineEdit* casella) : QObject(casella), casella_(casella), base_(casella->font()) {
        proprio_ = casella->toolTip();
        casella->installEventFilter(this);
        connect(casella, &QLineEdit::textChanged, this, [this] { Adatta(); });
        Adatta();
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // While the box is being destroyed (its QLineEdit part already gone,
        // the QWidget part clearing its focus) it is no longer a line edit:
        // nothing to fit.
        if (oggetto == casella_ && !inCorso_ && qobject_cast<QLineEdit*>(oggetto) != nullptr) {
            switch (evento->type()) {
            case QEvent::FontChange:
                // A font set by the window becomes the one to start from.
                base_ = casella_->font();
                Adatta();
                break;
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::StyleChange:
            case QEvent::FocusOut:
                Adatta();
                break;
            case QEvent::Paint:
                // A text set with the box's signals blocked is seen here.
                if (casella_->text() != adattato_) Adatta();
                break;
            case QEvent::ToolTipChange:
                if (casella_->toolTip() != impostato_) {
                    proprio_ = casella_->toolTip();
                    Adatta();
                }
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    // The rounded advance, the caret and the overhang of the first and last
    // glyphs.
    bool Entra(const QFont& f, int spazio) const {
        const QString t = casella_->text();
        if (t.isEmpty()) return true;
        const QFontMetricsF m(f);
        const double serve = std::ceil(m.horizontalAdvance(t)) + kCursore + std::max(0.0, -m.leftBearing(t.front())) +
                             std::max(0.0, -m.rightBearing(t.back()));
        return serve <= spazio;
    }

    void Adatta() {
        inCorso_ = true;
        const QString testo = casella_->text();
        adattato_ = testo;
        const int spazio = LarghezzaPerTesto(casella_);
        QFont f = base_;
        bool entra = testo.isEmpty() || Entra(f, spazio);
        if (!entra && base_.pointSizeF() > 0) {
            const double minimo = PuntiMinimi(base_.pointSizeF());
            for (double p = base_.pointSizeF() - kPasso; p >= minimo - 1e-9 && !entra; p -= kPasso) {
                f.setPointSizeF(p);
                entra = Entra(f, spazio);
            }
        } else if (!entra && base_.pixelSize() > 0) {
            const int minimo = std::max(1, static_cast<int>(base_.pixelSize() * 2 / 3));
            for (int p = base_.pixelSize() - 1; p >= minimo && !entra; --p) {
                f.setPixelSize(p);
                entra = Entra(f, spazio);
            }
        }
        if (casella_->font() != f) casella_->setFont(f);
        if (!entra && !casella_->hasFocus()) casella_->setCursorPosition(0);

        QString suggerimento = proprio_;
        if (!testo.isEmpty()) suggerimento = proprio_.isEmpty() ? testo : proprio_ + QLatin1Char('\n') + testo;
        impostato_ = suggerimento;
        if (casella_->toolTip() != suggerimento) casella_->setToolTip(suggerimento);
        inCorso_ = false;
    }

    QLineEdit* casella_;
    QFont base_;
    QString proprio_;    // the tooltip the window gave
    QString impostato_;  // the tooltip this rule set last
    QString adattato_;   // the text the font was fitted to
    bool inCorso_ = false;
};

}  // namespace

double PuntiMinimi(double puntiBase) { return std::min(puntiBase, std::max(kPuntiAssoluti, puntiBase * 0.6)); }

int LarghezzaPerTesto(const QLineEdit* casella) {
    QStyleOptionFrame opzioni;
    opzioni.initFrom(casella);
    opzioni.rect = casella->contentsRect();
    opzioni.lineWidth =
        casella->hasFrame() ? casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, casella) : 0;
    opzioni.midLineWidth = 0;
    opzioni.state |= QStyle::State_Sunken;
    QRect r = casella->style()->subElementRect(QStyle::SE_LineEditContents, &opzioni, casella);
    r = r.marginsRemoved(casella->textMargins());
    return r.width() - 2 * kMargineOrizzontale;
}

void MostraTestoIntero(QLineEdit* casella) {
    if (casella == nullptr || casella->property(kProprieta).toBool()) return;
    casella->setProperty(kProprieta, true);
    new AdattaTesto(casella);
}

void MostraTestiInteri(QWidget* finestra) {
    if (finestra == nullptr) return;
    for (QLineEdit* casella : finestra->findChildren<QLineEdit*>()) {
        const QWidget* genitore = casella->parentWidget();
        if (qobject_cast<const QComboBox*>(genitore) != nullptr || qobject_cast<const QAbstractSpinBox*>(genitore) != nullptr)
            continue;
        MostraTestoIntero(casella);
    }
}

}  // namespace vantora::widgets
