#include "ui/widgets/suggerimento_tagliato.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHelpEvent>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QToolTip>
#include <QVariant>

namespace vantora::widgets {

namespace {

constexpr const char* kProprieta = "vantoraSuggerimentoTagliato";  // set on a view that follows the rule

class Suggerimento : public QObject {
public:
    explicit Suggerimento(QAbstractItemView* vista) : QObject(vista), vista_(vista), viewport_(vista->viewport()) {
        viewport_->installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // Only the type and the stored pointer are read before it is known
        // to be a tooltip request: the view may be half destroyed.
        if (evento->type() != QEvent::ToolTip || oggetto != viewport_) return QObject::eventFilter(oggetto, evento);
        const auto* aiuto = static_cast<QHelpEvent*>(evento);
        const QModelIndex indice = vista_->indexAt(aiuto->pos());
        // No cell, or a tooltip of the cell's own: the view's usual way.
        if (!indice.isValid() || !indice.data(Qt::ToolTipRole).toString().isEmpty())
            return QObject::eventFilter(oggetto, evento);
        if (TestoTagliato(vista_, indice)) {
            QString testo = indice.data(Qt::DisplayRole).toString();
            // A name holding markup is shown as typed.
            if (Qt::mightBeRichText(testo))
                testo = QStringLiteral("<p style='white-space:pre'>") + testo.toHtmlEscaped() + QStringLiteral("</p>");
            QToolTip::showText(aiuto->globalPos(), testo, vista_->viewport(), vista_->visualRect(indice));
        } else {
            QToolTip::hideText();
        }
        return true;
    }

private:
    QAbstractItemView* vista_;
    QObject* viewport_;
};

}  // namespace

bool TestoTagliato(const QAbstractItemView* vista, const QModelIndex& indice) {
    if (vista == nullptr || !indice.isValid()) return false;
    if (indice.data(Qt::DisplayRole).toString().isEmpty()) return false;
    const QRect cella = vista->visualRect(indice);
    const QRect visibile = cella.intersected(vista->viewport()->rect());
    QStyleOptionViewItem opzione;
    opzione.initFrom(vista);
    opzione.widget = vista;
    opzione.font = vista->font();
    opzione.fontMetrics = vista->fontMetrics();
    opzione.rect = cella;
    const QSize icone = vista->iconSize();
    if (icone.isValid()) opzione.decorationSize = icone;
    const QAbstractItemDelegate* delegato = vista->itemDelegateForIndex(indice);
    const int serve = delegato != nullptr ? delegato->sizeHint(opzione, indice).width() : 0;
    return serve > visibile.width();
}

void SuggerimentoSeTagliato(QAbstractItemView* vista) {
    if (vista == nullptr || vista->property(kProprieta).toBool()) return;
    vista->setProperty(kProprieta, true);
    new Suggerimento(vista);
}

}  // namespace vantora::widgets
