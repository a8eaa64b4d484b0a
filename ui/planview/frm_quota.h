// "Seleziona la quota": the distinct foundation base levels of the model in
// a list; a click, or Enter on the current level, selects the elements at
// that level, redraws the plan and closes the window. Escape closes it with
// nothing selected.
#pragma once

#include <QDialog>
#include <vector>

#include "core/types.h"

class QListWidget;
class QListWidgetItem;
class QKeyEvent;
class QShowEvent;

namespace vantora::pianta {

class FrmQuota : public QDialog {
    Q_OBJECT
public:
    // Placed 170 pixels right of and 130 below the main window's corner.
    explicit FrmQuota(QWidget* principale);

    QListWidget* List1 = nullptr;
    // False for a model without elements: the window closes at once.
    bool HaQuote() const { return !quote_.empty(); }
    const std::vector<Single>& QuoteDistinte_() const { return quote_; }

    // Builds the window and shows it modally (nothing for an empty model).
    static void Mostra(QWidget* principale);

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Scelta(QListWidgetItem* voce);
    std::vector<Single> quote_;
};

}  // namespace vantora::pianta
