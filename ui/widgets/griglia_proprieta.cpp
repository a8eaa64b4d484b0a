/*
 * Implements a two-column property tree whose state lives in the items of a QStandardItemModel: a
 * row handle is a thin pointer to a cell, and kind, id, number, list entries and button are stored
 * in that cell under custom roles. The delegate reads the kind from the cell, finds the matching
 * editor in a static registry, and lets it create, fill and read the widget. Results go back
 * through the view's Notifica methods, which count the handlers that are running. While the count
 * is above zero, emptying the grid starts a second model, and building and look-ups move to it.
 * When the outermost handler has returned, a queued call puts that model into the view and
 * restores spans, expansion and column widths.
 */
#include "ui/widgets/griglia_proprieta.h"
#include "ui/widgets/suggerimento_tagliato.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItemModel>

namespace vantora::widgets {
namespace {

// For an item these roles sit on the value cell (column 1); a category keeps its kind on the
// caption cell (column 0), the cell its handle points to. Code that reads a kind must pick the
// column accordingly.
enum Ruolo : int {
    kRuoloId = Qt::UserRole + 1,
    kRuoloGenere,
    kRuoloNumero,
    kRuoloVoci,
    kRuoloPulsante,
    kRuoloIdPulsante,
    kRuoloDato,
};

// Finds the caption cell of the row that holds the given cell. QStandardItem::parent() is null for
// a top-level row, so that case goes through the model; a cell that is in no model yields null.
QStandardItem* Didascalia(QStandardItem* valore) {
    if (valore == nullptr) return nullptr;
    if (valore->column() == 0) return valore;
    QStandardItem* genitore = valore->parent();
    if (genitore != nullptr) return genitore->child(valore->row(), 0);
    return valore->model() != nullptr ? valore->model()->item(valore->row(), 0) : nullptr;
}

// The text a check item's notification carries, and back.
QString TestoSpunta(bool si) { return si ? QStringLiteral("True") : QStringLiteral("False"); }
// Reads a check state from text that a handler may have replaced. "true" in any case is true,
// "False" and empty text are false, and other text counts as true when it parses as a non-zero
// number: "-1" gives true, "0" and "abc" give false.
bool Verita(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0.0;
}

// Holds no state of its own, so one shared instance can serve many cells and grids; what is being
// typed lives in the QLineEdit. It leaves Scrivi at its default because setModelData takes the
// TestoEditore path for this notification type.
class EditoreTesto : public EditoreGenere {
public:
    Notifica Tipo() const override { return Notifica::ValidateEdit; }
    QWidget* Crea(QWidget* genitore, GrigliaProprieta&, const VoceGriglia&) const override {
        auto* e = new QLineEdit(genitore);
        e->setFrame(false);
        return e;
    }
    void Carica(QWidget* editore, const VoceGriglia& voce) const override {
        auto* e = static_cast<QLineEdit*>(editore);
        e->setText(voce.Testo());
        // With the old value selected, the first key typed replaces it instead of being added to
        // it.
        e->selectAll();
    }
    QString TestoEditore(QWidget* editore) const override { return static_cast<QLineEdit*>(editore)->text(); }
};

// Works with the entries' numbers rather than their positions: the number travels as the combo's
// item data, so reordering the entries doesn't change what an item means.
class EditoreLista : public EditoreGenere {
public:
    Notifica Tipo() const override { return Notifica::ValueChanged; }
    QWidget* Crea(QWidget* genitore, GrigliaProprieta& griglia, const VoceGriglia&) const override {
        auto* c = new QComboBox(genitore);
        QAbstractItemDelegate* delegato = griglia.itemDelegate();
        // A choice is committed at once, as a property grid does.
        QObject::connect(c, &QComboBox::activated, delegato, [delegato, c](int) {
            // Disconnecting first keeps a second activation of the same combo from committing
            // again while the editor is being closed.
            QObject::disconnect(c, &QComboBox::activated, delegato, nullptr);
            // The commit must come before the close: it makes the view call setModelData, which
            // still reads the combo.
            emit delegato->commitData(c);
            emit delegato->closeEditor(c);
        });
        return c;
    }
    void Carica(QWidget* editore, const VoceGriglia& voce) const override {
        auto* c = static_cast<QComboBox*>(editore);
        c->clear();
        for (const auto& [didascalia, numero] : voce.VociLista()) c->addItem(didascalia, numero);
        // findData gives -1 when the item's number is not among the entries. The combo then shows
        // no choice, and Scrivi reports no change unless the user picks something.
        c->setCurrentIndex(c->findData(voce.Numero()));
    }
    bool Scrivi(QWidget* editore, VoceGriglia& voce) const override {
        auto* c = static_cast<QComboBox*>(editore);
        if (c->currentIndex() < 0) return false;
        const int numero = c->currentData().toInt();
        // The empty-text test separates "nothing chosen yet" from "number 0 chosen", since
        // Numero() reads 0 in both cases. On a new item, picking the entry numbered 0 finds equal
        // numbers but an empty text, so it is written and notified.
        if (numero == voce.Numero() && !voce.Testo().isEmpty()) return false;
        voce.ImpostaNumero(numero);
        return true;
    }
};

// Registered so that the kind is known, but it has no widget: createEditor passes on the null from
// Crea, and the box is toggled by DelegatoGriglia::editorEvent and
// GrigliaProprieta::keyPressEvent.
class EditoreSpunta : public EditoreGenere {
public:
    Notifica Tipo() const override { return Notifica::ValidateEdit; }
    QWidget* Crea(QWidget*, GrigliaProprieta&, const VoceGriglia&) const override { return nullptr; }
    void Carica(QWidget*, const VoceGriglia&) const override {}
};

}  // namespace

// --- VoceGriglia -----------------------------------------------------------------

QModelIndex VoceGriglia::Indice() const { return valore_ ? valore_->index() : QModelIndex(); }
// An item whose id was never set reads as 0, so looking up id 0 returns the first such item.
int VoceGriglia::Id() const { return valore_ ? valore_->data(kRuoloId).toInt() : 0; }
void VoceGriglia::ImpostaId(int id) {
    if (valore_) valore_->setData(id, kRuoloId);
}
// An empty handle reports the category kind, not the text kind that 0 would mean.
int VoceGriglia::Genere() const { return valore_ ? valore_->data(kRuoloGenere).toInt() : kVoceCategoria; }
QString VoceGriglia::Titolo() const {
    QStandardItem* d = Didascalia(valore_);
    return d ? d->text() : QString();
}
// The column test keeps a category, whose handle points to column 0, from returning its title as a
// value.
QString VoceGriglia::Testo() const { return valore_ && valore_->column() == 1 ? valore_->text() : QString(); }
void VoceGriglia::ImpostaTesto(const QString& testo) {
    if (valore_ && valore_->column() == 1) {
        valore_->setText(testo);
        valore_->setToolTip(testo);
    }
}
int VoceGriglia::Numero() const { return valore_ ? valore_->data(kRuoloNumero).toInt() : 0; }
// Stores the number even when no entry carries it; the text is then blank until AggiungiVoceLista
// adds a matching entry. With duplicate numbers the first entry gives the caption.
void VoceGriglia::ImpostaNumero(int numero) {
    if (!valore_) return;
    valore_->setData(numero, kRuoloNumero);
    QString testo;
    for (const auto& [didascalia, n] : VociLista())
        if (n == numero) {
            testo = didascalia;
            break;
        }
    valore_->setText(testo);
    valore_->setToolTip(testo);
}
void VoceGriglia::AggiungiVoceLista(const QString& didascalia, int numero) {
    if (!valore_) return;
    QVariantList voci = valore_->data(kRuoloVoci).toList();
    // The explicit QVariant keeps the pair together as one element. Appending the bare
    // QVariantList would splice caption and number into the outer list, and VociLista would skip
    // both.
    voci.append(QVariant(QVariantList{didascalia, numero}));
    valore_->setData(voci, kRuoloVoci);
    // Lets number and entries be set in either order: after ImpostaNumero(2), adding the entry
    // numbered 2 fills in its caption. The isValid test matters for 0, because without it adding
    // an entry numbered 0 would select it on an item that has no number yet.
    if (valore_->data(kRuoloNumero).isValid() && Numero() == numero) ImpostaNumero(numero);
}
std::vector<std::pair<QString, int>> VoceGriglia::VociLista() const {
    std::vector<std::pair<QString, int>> voci;
    if (!valore_) return voci;
    for (const QVariant& v : valore_->data(kRuoloVoci).toList()) {
        const QVariantList coppia = v.toList();
        if (coppia.size() == 2) voci.emplace_back(coppia[0].toString(), coppia[1].toInt());
    }
    return voci;
}
bool VoceGriglia::Spuntata() const { return valore_ && valore_->data(Qt::CheckStateRole).toInt() == Qt::Checked; }
void VoceGriglia::ImpostaSpunta(bool si) {
    if (valore_) valore_->setData(si ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
QVariant VoceGriglia::Dato() const { return valore_ ? valore_->data(kRuoloDato) : QVariant(); }
void VoceGriglia::ImpostaDato(const QVariant& dato) {
    if (valore_) valore_->setData(dato, kRuoloDato);
}
// A row has room for one button, so a second call replaces the first. The caption decides whether
// a button exists: with an empty one nothing is drawn or hit, whatever the id.
void VoceGriglia::AggiungiPulsante(const QString& didascalia, int id) {
    if (!valore_) return;
    valore_->setData(didascalia, kRuoloPulsante);
    valore_->setData(id, kRuoloIdPulsante);
}
QString VoceGriglia::DidascaliaPulsante() const { return valore_ ? valore_->data(kRuoloPulsante).toString() : QString(); }
int VoceGriglia::IdPulsante() const { return valore_ ? valore_->data(kRuoloIdPulsante).toInt() : 0; }

// --- GrigliaProprieta ------------------------------------------------------------

std::map<int, std::shared_ptr<const EditoreGenere>>& GrigliaProprieta::Generi() {
    // Filled on first use and shared by all grids, so a kind can be registered before any grid has
    // been built.
    static std::map<int, std::shared_ptr<const EditoreGenere>> generi{
        {kVoceTesto, std::make_shared<EditoreTesto>()},
        {kVoceLista, std::make_shared<EditoreLista>()},
        {kVoceSpunta, std::make_shared<EditoreSpunta>()},
    };
    return generi;
}

// Numbers below kGenerePrimoLibero are ignored, which protects the built-in kinds from being
// replaced. Registering a free number again drops the registry's hold on the earlier editor, so
// don't keep the raw pointer that Editore returned across such a call.
void GrigliaProprieta::RegistraGenere(int genere, std::shared_ptr<const EditoreGenere> editore) {
    if (genere < kGenerePrimoLibero || !editore) return;
    Generi()[genere] = std::move(editore);
}

const EditoreGenere* GrigliaProprieta::Editore(int genere) {
    const auto& g = Generi();
    const auto it = g.find(genere);
    return it != g.end() ? it->second.get() : nullptr;
}

GrigliaProprieta::GrigliaProprieta(QWidget* genitore) : QTreeView(genitore) {
    modello_ = new QStandardItemModel(0, 2, this);
    setModel(modello_);
    // A view does not own its delegate; the parent given here is what deletes it.
    setItemDelegate(new DelegatoGriglia(this));
    SuggerimentoSeTagliato(this);
    setHeaderHidden(true);
    setIndentation(12);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a row becomes current, by mouse or by keyboard.
    // Check items are unaffected because AggiungiVoce does not give them the editable flag.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // The view may measure one row and use that height for the others, so sizeHint should not come
    // to depend on the item.
    setUniformRowHeights(true);
    // The compact face of a property grid, so that captions fit a narrow
    // side column.
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
}

GrigliaProprieta::~GrigliaProprieta() = default;

// The model that building and look-ups work on. modello_ remains the one on screen, so code that
// touches the view's layout compares against modello_ first.
QStandardItemModel* GrigliaProprieta::Attivo() const { return pendente_ != nullptr ? pendente_ : modello_; }

void GrigliaProprieta::Svuota() {
    // A pending model also takes this branch after the handler has returned but before the queued
    // swap, otherwise the swap would later overwrite the newer content. A second call discards the
    // first rebuild at once, and handles into it die with it.
    if (notifiche_ > 0 || pendente_ != nullptr) {
        delete pendente_;
        pendente_ = new QStandardItemModel(0, 2, this);
        return;
    }
    auto* nuovo = new QStandardItemModel(0, 2, this);
    QItemSelectionModel* selezione = selectionModel();
    QStandardItemModel* vecchio = modello_;
    modello_ = nuovo;
    setModel(modello_);
    // setModel creates a new selection model and leaves the old one to the caller. Both it and the
    // old model go through deleteLater, so code still on the call stack can finish with them;
    // handles to the old rows must not be kept beyond that.
    if (selezione) selezione->deleteLater();
    vecchio->deleteLater();
}

VoceGriglia GrigliaProprieta::AggiungiCategoria(const QString& titolo) {
    QStandardItemModel* m = Attivo();
    auto* didascalia = new QStandardItem(titolo);
    didascalia->setData(kVoceCategoria, kRuoloGenere);
    // Enabled but neither selectable nor editable, so a category row acts as a heading.
    didascalia->setFlags(Qt::ItemIsEnabled);
    QFont f = font();
    f.setBold(true);
    didascalia->setFont(f);
    auto* vuota = new QStandardItem;
    vuota->setFlags(Qt::ItemIsEnabled);
    m->appendRow({didascalia, vuota});
    // Spans and expansion belong to the view and can only be set for rows it shows. For a pending
    // model MostraPendente applies them after the swap.
    if (m == modello_) {
        setFirstColumnSpanned(didascalia->row(), QModelIndex(), true);
        expand(didascalia->index());
    }
    return VoceGriglia(didascalia);
}

VoceGriglia GrigliaProprieta::AggiungiVoce(VoceGriglia categoria, int genere, const QString& titolo,
                                           const QString& testo) {
    QStandardItem* genitore = categoria.Valore();
    // Refuses a category from the model that is not being built, such as one fetched before Svuota
    // in the same handler, and returns an empty handle.
    if (genitore == nullptr || genitore->model() != Attivo()) return {};
    auto* didascalia = new QStandardItem(titolo);
    didascalia->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    didascalia->setToolTip(titolo);
    auto* valore = new QStandardItem(genere == kVoceTesto ? testo : QString());
    if (genere == kVoceTesto) valore->setToolTip(testo);
    valore->setData(genere, kRuoloGenere);
    Qt::ItemFlags flag = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Whether the cell can be edited is settled here, so a free kind must be registered before its
    // items are added; one without an editor stays read-only.
    const EditoreGenere* e = Editore(genere);
    if (genere == kVoceSpunta) {
        valore->setData(Qt::Unchecked, Qt::CheckStateRole);
        flag |= Qt::ItemIsUserCheckable;
    } else if (e != nullptr) {
        flag |= Qt::ItemIsEditable;
    }
    valore->setFlags(flag);
    genitore->appendRow({didascalia, valore});
    if (genitore->model() == modello_) {
        expand(genitore->index());
        AdattaColonne();
    }
    return VoceGriglia(valore);
}

std::vector<VoceGriglia> GrigliaProprieta::Categorie() const {
    std::vector<VoceGriglia> c;
    const QStandardItemModel* m = Attivo();
    for (int r = 0; r < m->rowCount(); ++r) c.emplace_back(m->item(r, 0));
    return c;
}

std::vector<VoceGriglia> GrigliaProprieta::Voci(VoceGriglia categoria) const {
    std::vector<VoceGriglia> v;
    QStandardItem* g = categoria.Valore();
    if (g == nullptr) return v;
    for (int r = 0; r < g->rowCount(); ++r) v.emplace_back(g->child(r, 1));
    return v;
}

VoceGriglia GrigliaProprieta::Voce(int id) const {
    for (const VoceGriglia& c : Categorie())
        for (const VoceGriglia& v : Voci(c))
            if (v.Id() == id) return v;
    return {};
}

// A handle into a pending model has no place on screen yet, so it gives an empty rectangle, and so
// does RettangoloPulsante.
QRect GrigliaProprieta::RettangoloValore(const VoceGriglia& voce) const {
    if (!voce || voce.Valore()->model() != modello_) return {};
    return visualRect(voce.Valore()->index());
}

QRect GrigliaProprieta::RettangoloPulsante(const VoceGriglia& voce) const {
    const QRect cella = RettangoloValore(voce);
    if (cella.isEmpty() || voce.DidascaliaPulsante().isEmpty()) return {};
    return DelegatoGriglia::Pulsante(cella, voce.DidascaliaPulsante(), fontMetrics());
}

void GrigliaProprieta::Entra() { ++notifiche_; }

// Notifications can nest, for instance 1, 2, 1, 0, and the return to 0 is what schedules the swap.
// The decrement stands first in the condition so that it happens on every path, and mostraInCoda_
// keeps two swaps from being queued.
void GrigliaProprieta::Esci() {
    if (--notifiche_ > 0 || pendente_ == nullptr || mostraInCoda_) return;
    mostraInCoda_ = true;
    QMetaObject::invokeMethod(this, [this] { MostraPendente(); }, Qt::QueuedConnection);
}

void GrigliaProprieta::MostraPendente() {
    // Cleared before the early returns: if a notification is running now, its Esci must be able to
    // queue the swap again.
    mostraInCoda_ = false;
    if (pendente_ == nullptr) return;
    if (notifiche_ > 0) {  // a new notification started meanwhile: after it
        return;
    }
    QItemSelectionModel* selezione = selectionModel();
    QStandardItemModel* vecchio = modello_;
    modello_ = pendente_;
    pendente_ = nullptr;
    setModel(modello_);
    if (selezione) selezione->deleteLater();
    vecchio->deleteLater();
    for (int r = 0; r < modello_->rowCount(); ++r) setFirstColumnSpanned(r, QModelIndex(), true);
    expandAll();
    AdattaColonne();
}

// The text goes by reference, so a handler's replacement reaches the caller; without a handler it
// comes back unchanged.
void GrigliaProprieta::NotificaValidazione(VoceGriglia voce, QString& testo) {
    Entra();
    if (ValidateEdit) ValidateEdit(voce, testo);
    Esci();
}

void GrigliaProprieta::NotificaCambio(VoceGriglia voce) {
    Entra();
    if (ValueChanged) ValueChanged(voce);
    Esci();
}

void GrigliaProprieta::NotificaPulsante(int id) {
    Entra();
    if (InplaceButtonDown) InplaceButtonDown(id);
    Esci();
}

// Space toggles a check item from either column of its row. While an editor is open the key is
// left to the usual handling.
void GrigliaProprieta::keyPressEvent(QKeyEvent* evento) {
    const QModelIndex i = currentIndex();
    if ((evento->key() == Qt::Key_Space || evento->key() == Qt::Key_Select) && i.isValid() &&
        state() != QAbstractItemView::EditingState) {
        auto* m = static_cast<QStandardItemModel*>(model());
        QStandardItem* valore = m->itemFromIndex(i.siblingAtColumn(1));
        if (valore != nullptr && valore->data(kRuoloGenere).toInt() == kVoceSpunta) {
            VoceGriglia voce(valore);
            QString testo = TestoSpunta(!voce.Spuntata());
            NotificaValidazione(voce, testo);
            // The handler may have called Svuota, but the swap is queued, so the item still exists
            // here. The state comes from the text, not from the toggle: if the handler turns
            // "True" into "False", the box stays clear.
            if (voce.Valore()->model() == modello_) voce.ImpostaSpunta(Verita(testo));
            return;
        }
    }
    QTreeView::keyPressEvent(evento);
}

void GrigliaProprieta::mousePressEvent(QMouseEvent* evento) {
    // An in-place button acts on the press, before the row becomes current
    // (which would open the item's editor).
    if (evento->button() == Qt::LeftButton) {
        const QModelIndex i = indexAt(evento->position().toPoint());
        if (i.isValid()) {
            auto* m = static_cast<QStandardItemModel*>(model());
            // A press in the caption column also maps to the value cell; the rectangle test below
            // then tells whether the button itself was hit.
            QStandardItem* valore = m->itemFromIndex(i.siblingAtColumn(1));
            if (valore != nullptr) {
                VoceGriglia voce(valore);
                const QRect r = RettangoloPulsante(voce);
                if (!r.isEmpty() && r.contains(evento->position().toPoint())) {
                    if (state() == QAbstractItemView::EditingState) setFocus();  // commits the open edit first
                    NotificaPulsante(voce.IdPulsante());
                    evento->accept();
                    return;
                }
            }
        }
    }
    QTreeView::mousePressEvent(evento);
}

void GrigliaProprieta::resizeEvent(QResizeEvent* evento) {
    QTreeView::resizeEvent(evento);
    AdattaColonne();
}

void GrigliaProprieta::AdattaColonne() {
    // Captions as wide as the widest one, within 40 % to 62 % of the width;
    // what still does not fit shows in its tooltip.
    int larghezza = 0;
    const QFontMetrics fm(font());
    for (const VoceGriglia& c : Categorie())
        for (const VoceGriglia& v : Voci(c)) larghezza = std::max(larghezza, fm.horizontalAdvance(v.Titolo()));
    // Adds room for two indentation steps and some margin: with an indentation of 12 that is 36
    // pixels.
    larghezza += indentation() * 2 + 12;
    const int w = viewport()->width();
    // In a viewport 200 wide the limits are 80 and 124, so a widest caption of 70 gives 106, while
    // one of 100 is held at 124.
    setColumnWidth(0, std::clamp(larghezza, w * 2 / 5, w * 31 / 50));
}

// --- DelegatoGriglia -------------------------------------------------------------

DelegatoGriglia::DelegatoGriglia(GrigliaProprieta* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

namespace {
// Null for the caption column or a foreign model, which sends the delegate's methods to their
// default or do-nothing path.
QStandardItem* ValoreDi(const QModelIndex& indice) {
    auto* m = qobject_cast<const QStandardItemModel*>(indice.model());
    if (m == nullptr || indice.column() != 1) return nullptr;
    return m->itemFromIndex(indice);
}
}  // namespace

// Painting, hit tests and editor geometry share this calculation so that they agree.
// QRect::right() is the last pixel inside, hence the + 1: a cell over x 100 to 199 with a caption
// 30 wide puts the button at 160 to 199.
QRect DelegatoGriglia::Pulsante(const QRect& cella, const QString& didascalia, const QFontMetrics& fm) {
    const int larghezza = fm.horizontalAdvance(didascalia) + 10;
    return QRect(cella.right() - larghezza + 1, cella.top(), larghezza, cella.height());
}

QWidget* DelegatoGriglia::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
    QStandardItem* valore = ValoreDi(indice);
    if (valore == nullptr) return nullptr;
    const EditoreGenere* e = GrigliaProprieta::Editore(valore->data(kRuoloGenere).toInt());
    if (e == nullptr) return nullptr;
    QWidget* w = e->Crea(genitore, *griglia_, VoceGriglia(valore));
    // Without its own background the editor could let the cell's painted text show through.
    if (w != nullptr) w->setAutoFillBackground(true);
    return w;
}

void DelegatoGriglia::setEditorData(QWidget* editore, const QModelIndex& indice) const {
    QStandardItem* valore = ValoreDi(indice);
    if (valore == nullptr) return;
    if (const EditoreGenere* e = GrigliaProprieta::Editore(valore->data(kRuoloGenere).toInt()))
        e->Carica(editore, VoceGriglia(valore));
}

void DelegatoGriglia::setModelData(QWidget* editore, QAbstractItemModel*, const QModelIndex& indice) const {
    QStandardItem* valore = ValoreDi(indice);
    if (valore == nullptr) return;
    const EditoreGenere* e = GrigliaProprieta::Editore(valore->data(kRuoloGenere).toInt());
    if (e == nullptr) return;
    VoceGriglia voce(valore);
    // The two types differ in order. A text is notified before it is stored, so the handler can
    // still read the old value from the item; a choice is stored first, so the handler reads the
    // new number.
    if (e->Tipo() == EditoreGenere::Notifica::ValidateEdit) {
        QString testo = e->TestoEditore(editore);
        griglia_->NotificaValidazione(voce, testo);
        voce.ImpostaTesto(testo);
    } else if (e->Scrivi(editore, voce)) {
        griglia_->NotificaCambio(voce);
    }
}

void DelegatoGriglia::updateEditorGeometry(QWidget* editore, const QStyleOptionViewItem& opzione,
                                           const QModelIndex& indice) const {
    QRect r = opzione.rect;
    if (QStandardItem* valore = ValoreDi(indice)) {
        const QString d = valore->data(kRuoloPulsante).toString();
        // Ends the editor just left of the button, which stays visible and clickable during an
        // edit.
        if (!d.isEmpty()) r.setRight(Pulsante(r, d, opzione.fontMetrics).left() - 1);
    }
    editore->setGeometry(r);
}

void DelegatoGriglia::paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const {
    QStyleOptionViewItem o = opzione;
    // Tests the caption cell, so both cells of a category row match. An item's caption cell has no
    // kind and reads as 0, not as a category.
    const bool categoria = indice.siblingAtColumn(0).data(kRuoloGenere).toInt() == kVoceCategoria &&
                           !indice.parent().isValid();
    if (categoria) {
        p->fillRect(o.rect, o.palette.color(QPalette::AlternateBase).darker(104));
        o.font.setBold(true);
    }
    QStandardItem* valore = ValoreDi(indice);
    const QString d = valore != nullptr ? valore->data(kRuoloPulsante).toString() : QString();
    QRect bottone;
    if (!d.isEmpty()) {
        bottone = Pulsante(o.rect, d, o.fontMetrics);
        o.rect.setRight(bottone.left() - 1);
    }
    QStyledItemDelegate::paint(p, o, indice);
    // Grid lines between the cells.
    p->save();
    // Lines use the untouched rectangle, not the one narrowed for the button, so they run across
    // the full cell.
    p->setPen(opzione.palette.color(QPalette::Mid));
    p->drawLine(opzione.rect.bottomLeft(), opzione.rect.bottomRight());
    if (indice.column() == 0 && !categoria) p->drawLine(opzione.rect.topRight(), opzione.rect.bottomRight());
    p->restore();
    if (!bottone.isEmpty()) {
        QStyleOptionButton b;
        // One pixel is left at top and bottom so the button doesn't cover the grid line drawn
        // before it.
        b.rect = bottone.adjusted(0, 1, 0, -1);
        b.text = d;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.palette = opzione.palette;
        b.fontMetrics = opzione.fontMetrics;
        const QWidget* w = opzione.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
    }
}

bool DelegatoGriglia::editorEvent(QEvent* evento, QAbstractItemModel* modello, const QStyleOptionViewItem& opzione,
                                  const QModelIndex& indice) {
    QStandardItem* valore = ValoreDi(indice);
    if (valore == nullptr) return QStyledItemDelegate::editorEvent(evento, modello, opzione, indice);
    const bool mouse = evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease ||
                       evento->type() == QEvent::MouseButtonDblClick;
    if (mouse) {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() != Qt::LeftButton) return false;
        const QString d = valore->data(kRuoloPulsante).toString();
        if (!d.isEmpty() && Pulsante(opzione.rect, d, opzione.fontMetrics).contains(m->position().toPoint())) {
            // The view sends the press (GrigliaProprieta::mousePressEvent).
            return true;
        }
        if (valore->data(kRuoloGenere).toInt() == kVoceSpunta) {
            // Toggles on release, while press and double click are swallowed. Returning true also
            // keeps the base delegate from flipping the box itself, which would bypass the
            // notification.
            if (evento->type() == QEvent::MouseButtonRelease) {
                VoceGriglia voce(valore);
                QString testo = TestoSpunta(!voce.Spuntata());
                griglia_->NotificaValidazione(voce, testo);
                voce.ImpostaSpunta(Verita(testo));
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(evento, modello, opzione, indice);
}

QSize DelegatoGriglia::sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const {
    QSize s = QStyledItemDelegate::sizeHint(opzione, indice);
    // Guarantees 6 pixels beyond the font height: a font 14 high gives rows of at least 20.
    s.setHeight(std::max(s.height(), opzione.fontMetrics.height() + 6));
    return s;
}

}  // namespace vantora::widgets
