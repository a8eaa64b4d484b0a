// The result selectors bound to the main window: ComboBoxX, ComboBoxY and
// Combo1 as lists of the routing (one integer item data per item, filled in
// one step through a model built whole), the user's choice through
// `activated`, the results panel, the read-out labels and the graph area's
// mouse-down.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "present/results/voci/selettori.h"

class QComboBox;
class QStyleOptionComboBox;

namespace vantora::ui {
class FinestraRisultati;
}

namespace vantora::voci {

// The items of one selector: text for display, item data under Qt::UserRole.
class ModelloVoci : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo) const override;
    // The combo box's own item calls (addItem, insertItem, setItemData,
    // clear) keep working: one row at a time, text and item data.
    bool insertRows(int riga, int quante, const QModelIndex& genitore = QModelIndex()) override;
    bool removeRows(int riga, int quante, const QModelIndex& genitore = QModelIndex()) override;
    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Replaces every item in one reset.
    void Sostituisci(std::vector<Voce> voci);
    const std::vector<Voce>& Voci() const { return voci_; }

private:
    std::vector<Voce> voci_;
};

// A QComboBox as a ListaVoci: filling and selecting never emit its signals;
// the popup is at least as wide as the longest item.
class ListaCombo : public ListaVoci {
public:
    explicit ListaCombo(QComboBox* combo);
    void Riempi(std::vector<Voce> voci) override;
    void Seleziona(int indice) override;
    int Selezionata() const override;
    int Conta() const override;
    Long Dato(int indice) const override;
    QComboBox* Combo() const { return combo_; }

private:
    QComboBox* combo_;
    ModelloVoci* modello_;
};

// A selector's box shows its chosen item whole when it fits; otherwise cut
// with an ellipsis, the whole text as its tooltip: in the middle when the
// text ends with a number (an element's name: its beginning and its number
// in sight), else at the end (a combination or node: its number leads).
QString TestoMostrato(const QComboBox* combo, const QStyleOptionComboBox& opzione);
bool CaptionSelettoreTagliata(const QComboBox* combo);

// Binds the selectors, the panel, the labels and the graph area's mouse of
// the window to the routing, and the ribbon's fillers and the model view's
// pick to the fillers. Call after the graph area is bound.
void CollegaVoci(ui::FinestraRisultati* finestra);

}  // namespace vantora::voci
