/*
 * Draws a two-level tree, one bold root over coloured child nodes, and passes mouse, key, focus
 * and drop events on to callbacks its owner may set. Each node keeps its index in item data; the
 * root holds 0, so lookups go by index and not by text or row. Filling replaces the whole content,
 * and later additions sort the children again. Drag data is written and read back by one pair of
 * functions, which must agree on its layout.
 */
#include "ui/widgets/albero_terreni.h"
#include "ui/widgets/suggerimento_tagliato.h"

#include <algorithm>
#include <numeric>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vantora::widgets {

namespace {

// Packs buttons into a bit mask, so left and right held together give 1 + 2 = 3.
int Pulsanti(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int Maiuscole(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Keys that reach the tree even when a key callback is set; without this the arrows could not move
// the selection.
bool TastoNavigazione(int tasto) {
    switch (tasto) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The payload is the source name, a newline and the decimal position, in UTF-8. A newline inside
// the name would make three parts, which the reader rejects.
QMimeData* DatiTrascinamento(const QString& sorgente, Long posizione) {
    auto* dati = new QMimeData;
    dati->setData(QString::fromLatin1(kTipoMimeTerreno), (sorgente + QLatin1Char('\n') + QString::number(posizione)).toUtf8());
    return dati;
}

std::optional<TerrenoTrascinato> LeggiTrascinamento(const QMimeData* dati) {
    const QString tipo = QString::fromLatin1(kTipoMimeTerreno);
    if (!dati || !dati->hasFormat(tipo)) return std::nullopt;
    const QStringList parti = QString::fromUtf8(dati->data(tipo)).split(QLatin1Char('\n'));
    if (parti.size() != 2) return std::nullopt;
    if (parti[0] != QLatin1String(kAlberoArchivio) && parti[0] != QLatin1String(kAlberoDatabase)) return std::nullopt;
    bool ok = false;
    const qlonglong posizione = parti[1].toLongLong(&ok);
    // Positions start at 1, and the upper bound keeps the narrowing to Long below from changing
    // the value.
    if (!ok || posizione < 1 || posizione > 2147483647LL) return std::nullopt;
    return TerrenoTrascinato{parti[0], static_cast<Long>(posizione)};
}

QString SuggerimentoLetterale(const QString& testo) {
    if (testo.isEmpty()) return testo;
    // Rich text on purpose, with every character escaped: shown as typed.
    return QStringLiteral("<p style='white-space:pre'>") + testo.toHtmlEscaped() + QStringLiteral("</p>");
}

// The colour holds red in its low byte, then green, then blue. 255 is pure red: luminance 0.299 *
// 255 = 76, below 128, so the text is white. 65535 is yellow, about 226, so the text is black.
void ColoraNodo(QTreeWidgetItem* nodo, Long colore) {
    const QColor sfondo(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
    nodo->setBackground(0, sfondo);
    // Relative luminance of the background (sRGB weights).
    const double luce = 0.299 * sfondo.red() + 0.587 * sfondo.green() + 0.114 * sfondo.blue();
    nodo->setForeground(0, luce < 128 ? QColor(Qt::white) : QColor(Qt::black));
}

AlberoTerreni::AlberoTerreni(const QString& nome, QWidget* genitore) : QTreeWidget(genitore) {
    setObjectName(nome);
    setColumnCount(1);
    // A name cut by the tree's edge shows whole as a tooltip.
    SuggerimentoSeTagliato(this);
    header()->hide();
    // Long names scroll sideways instead of being cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(true);
    // Drag events over a scroll area arrive at its viewport.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setSortingEnabled(false);
    setUniformRowHeights(true);
    // Moves are reported with no button held too; the callback then gets 0 as buttons.
    setMouseTracking(true);
}

void AlberoTerreni::Svuota() { clear(); }

// Deletes every existing item, so node pointers obtained earlier are no longer valid.
void AlberoTerreni::Riempi(const QString& radice, const std::vector<NodoTerreno>& figli) {
    setUpdatesEnabled(false);
    clear();
    auto* r = new QTreeWidgetItem(QStringList{radice});
    QFont grassetto = font();
    grassetto.setBold(true);
    r->setFont(0, grassetto);
    r->setData(0, kRuoloIndiceNodo, 0);
    // The children are created in the order the tree's own sort by text
    // gives (the same case-sensitive comparison, stable), so one sort of
    // the plain texts replaces the sort of the items in the model.
    std::vector<std::size_t> ordine(figli.size());
    // Sorts positions, not nodes: texts "b", "A", "a" give the order 1, 2, 0. Equal texts keep
    // their incoming order.
    std::iota(ordine.begin(), ordine.end(), std::size_t{0});
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&figli](std::size_t a, std::size_t b) { return figli[a].testo < figli[b].testo; });
    QList<QTreeWidgetItem*> nodi;
    nodi.reserve(static_cast<qsizetype>(figli.size()));
    for (const std::size_t i : ordine) {
        const NodoTerreno& f = figli[i];
        auto* n = new QTreeWidgetItem(QStringList{f.testo});
        n->setData(0, kRuoloIndiceNodo, static_cast<qlonglong>(f.indice));
        ColoraNodo(n, f.colore);
        nodi.push_back(n);
    }
    // Children are attached before the root enters the tree, so the model sees one insertion
    // instead of one per node.
    r->addChildren(nodi);
    addTopLevelItem(r);
    // Must follow the insertion: an item outside a tree can be neither expanded nor made current.
    SelezionaRadice();
    setUpdatesEnabled(true);
}

// Returns null when the tree has no root, so it must be filled first. Sorting moves the new item
// but leaves the returned pointer valid; the tree owns it.
QTreeWidgetItem* AlberoTerreni::AggiungiFiglio(const NodoTerreno& nodo) {
    QTreeWidgetItem* r = Radice();
    if (!r) return nullptr;
    auto* n = new QTreeWidgetItem(QStringList{nodo.testo});
    n->setData(0, kRuoloIndiceNodo, static_cast<qlonglong>(nodo.indice));
    ColoraNodo(n, nodo.colore);
    r->addChild(n);
    OrdinaFigli();
    return n;
}

void AlberoTerreni::OrdinaFigli() {
    if (QTreeWidgetItem* r = Radice()) r->sortChildren(0, Qt::AscendingOrder);
}

QTreeWidgetItem* AlberoTerreni::Radice() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }

// Counts the root too: three children give 4, an empty tree 0.
int AlberoTerreni::NumeroNodi() const {
    const QTreeWidgetItem* r = Radice();
    return r ? 1 + r->childCount() : 0;
}

// A null node gives 0, the same value as the root.
Long AlberoTerreni::IndiceNodo(const QTreeWidgetItem* nodo) {
    return nodo ? static_cast<Long>(nodo->data(0, kRuoloIndiceNodo).toLongLong()) : 0;
}

// Searches the children only, never the root, and returns the first match in displayed order.
QTreeWidgetItem* AlberoTerreni::NodoConIndice(Long indice) const {
    QTreeWidgetItem* r = Radice();
    if (!r) return nullptr;
    for (int i = 0; i < r->childCount(); ++i)
        if (IndiceNodo(r->child(i)) == indice) return r->child(i);
    return nullptr;
}

void AlberoTerreni::SelezionaRadice() {
    QTreeWidgetItem* r = Radice();
    if (!r) return;
    r->setExpanded(true);
    setCurrentItem(r);
}

// The base class runs first, so the callback already finds the selection updated by the click.
void AlberoTerreni::mousePressEvent(QMouseEvent* e) {
    QTreeWidget::mousePressEvent(e);
    if (Premuto)
        Premuto(Pulsanti(e->button()), Maiuscole(e->modifiers()), static_cast<Single>(e->position().x()),
                static_cast<Single>(e->position().y()));
}

void AlberoTerreni::mouseMoveEvent(QMouseEvent* e) {
    QTreeWidget::mouseMoveEvent(e);
    // Passes the whole set of held buttons, where press and release pass only the one that
    // changed.
    if (Mosso)
        Mosso(Pulsanti(e->buttons()), Maiuscole(e->modifiers()), static_cast<Single>(e->position().x()),
              static_cast<Single>(e->position().y()));
}

void AlberoTerreni::mouseReleaseEvent(QMouseEvent* e) {
    QTreeWidget::mouseReleaseEvent(e);
    if (Rilasciato)
        Rilasciato(Pulsanti(e->button()), Maiuscole(e->modifiers()), static_cast<Single>(e->position().x()),
                   static_cast<Single>(e->position().y()));
}

// With no callback the tree keeps its normal keys. Otherwise a key that is not for navigation is
// consumed, even one without text such as F2, which calls nothing.
void AlberoTerreni::keyPressEvent(QKeyEvent* e) {
    if (!TastoPremuto || TastoNavigazione(e->key())) {
        QTreeWidget::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Return and keypad Enter both arrive as 13, whatever text the event carries.
        TastoPremuto(13);
    } else if (!e->text().isEmpty()) {
        TastoPremuto(e->text().at(0).unicode());
    }
    e->accept();  // consumed: typing does not search the tree
}

void AlberoTerreni::focusOutEvent(QFocusEvent* e) {
    QTreeWidget::focusOutEvent(e);
    if (FocusPerso) FocusPerso();
}

void AlberoTerreni::dragEnterEvent(QDragEnterEvent* e) {
    if (Accetta && Accetta(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

// Asks again on each move instead of calling the base class, which would apply the tree's own drop
// rules.
void AlberoTerreni::dragMoveEvent(QDragMoveEvent* e) {
    if (Accetta && Accetta(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void AlberoTerreni::dropEvent(QDropEvent* e) {
    // The data is checked once more, and without a drop callback the drop is refused rather than
    // accepted with no effect.
    if (!Accetta || !Accetta(e->mimeData()) || !Rilascio) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    Rilascio(e->mimeData(), e->position().toPoint());
}

}  // namespace vantora::widgets
