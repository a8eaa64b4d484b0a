#include "ui/planview/frm_quota.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numtext.h"
#include "present/planview/quote.h"

namespace vantora::pianta {

FrmQuota::FrmQuota(QWidget* principale) : QDialog(principale, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Seleziona la quota"));
    setObjectName(QStringLiteral("FrmQuota"));
    auto* strato = new QVBoxLayout(this);
    strato->setContentsMargins(0, 0, 0, 0);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    strato->addWidget(List1);
    if (principale) move(principale->pos() + QPoint(170, 130));

    quote_ = QuoteDistinte();
    // The regional decimal separator the program read at its start, not the
    // locale of the program's language.
    const char separatore = SeparatoreDecimale();
    for (Single q : quote_) List1->addItem(QString::fromStdString(TestoQuota(q, separatore ? separatore : '.')));
    // 150 x 141 pixels, widened so that no entry is cut off.
    const int larghezza = std::max(150, List1->sizeHintForColumn(0) + 2 * List1->frameWidth() + 24);
    resize(larghezza, 141);
    connect(List1, &QListWidget::itemClicked, this, &FrmQuota::Scelta);
}

void FrmQuota::Scelta(QListWidgetItem* voce) {
    const int i = voce ? List1->row(voce) : 0;
    SelezionaQuota(quote_, i);
    accept();
}

void FrmQuota::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The window takes the keyboard at once, on the first level (once it is
    // shown: activating it before would be lost).
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
        if (List1->currentRow() < 0 && List1->count() > 0) List1->setCurrentRow(0);
        List1->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void FrmQuota::keyPressEvent(QKeyEvent* evento) {
    const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (invio && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        evento->accept();
        if (QListWidgetItem* voce = List1->currentItem()) Scelta(voce);
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmQuota::Mostra(QWidget* principale) {
    FrmQuota f(principale);
    if (!f.HaQuote()) return;
    f.exec();
}

}  // namespace vantora::pianta
