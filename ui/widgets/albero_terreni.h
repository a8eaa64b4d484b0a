// The soil trees of the stratigraphy editor (the archive of the current
// stratigraphy and the loaded database): a bold root, one child per soil with
// the soil's colour as background, children kept sorted by their text. Each
// child carries its node index (archive or database position + 1) as item
// data, so a soil is found by its position whatever row sorting gave it.
//
// The drag of a soil between the trees and onto the column carries a private
// MIME type naming the source tree and the soil position.
#pragma once

#include <QMimeData>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/types.h"

namespace vantora::widgets {

// Item data role of a child: its node index (position + 1); the root holds 0.
inline constexpr int kRuoloIndiceNodo = Qt::UserRole + 1;

// MIME type of a dragged soil; the payload is "<source tree>\n<position>".
inline constexpr char kTipoMimeTerreno[] = "application/x-vantora-terreno";
// Names of the two source trees.
inline constexpr char kAlberoArchivio[] = "TreeView1";
inline constexpr char kAlberoDatabase[] = "TreeView2";

struct TerrenoTrascinato {
    QString sorgente;    // kAlberoArchivio or kAlberoDatabase
    Long posizione = 0;  // archive or database position of the soil (1-based)
};
// The drag's data (the caller hands it to QDrag).
QMimeData* DatiTrascinamento(const QString& sorgente, Long posizione);
// The dragged soil, or nothing for foreign or malformed data (another type,
// an unknown source, a position that is not a whole number of 1 or more).
std::optional<TerrenoTrascinato> LeggiTrascinamento(const QMimeData* dati);

// One soil of a fill.
struct NodoTerreno {
    QString testo;
    Long colore = 0;  // background, R + 256 G + 65536 B
    Long indice = 0;  // node index: position + 1
};

// Text of a tooltip shown literally (a name holding "<b>" or "&" is not
// interpreted as rich text).
QString SuggerimentoLetterale(const QString& testo);

class AlberoTerreni : public QTreeWidget {
    Q_OBJECT
public:
    // `nome` is the tree's name (kAlberoArchivio or kAlberoDatabase).
    explicit AlberoTerreni(const QString& nome, QWidget* genitore = nullptr);

    // Removes every node.
    void Svuota();
    // Empties the tree and fills it in one batch: the bold root, the
    // children in the order given, one sort; the root selected and expanded.
    void Riempi(const QString& radice, const std::vector<NodoTerreno>& figli);
    // One more child under the root (the root must exist); the children are
    // sorted again. Returns the new node.
    QTreeWidgetItem* AggiungiFiglio(const NodoTerreno& nodo);
    // Sorts the root's children by their text.
    void OrdinaFigli();

    QTreeWidgetItem* Radice() const;
    // Root plus children (0 for an empty tree).
    int NumeroNodi() const;
    // Node index of an item: 0 for the root or no item, else position + 1.
    static Long IndiceNodo(const QTreeWidgetItem* nodo);
    // The child with node index `indice`, or null.
    QTreeWidgetItem* NodoConIndice(Long indice) const;
    // Selects the root (current item) and expands it.
    void SelezionaRadice();

    // Mouse handlers of the window (button mask 1 left, 2 right; shift mask
    // 1 shift, 2 ctrl, 4 alt; x, y in viewport pixels), run after the tree's
    // own handling, so the node under the pointer is already current.
    std::function<void(int, int, Single, Single)> Premuto, Mosso, Rilasciato;
    // Typed characters (Enter is 13): when set, every typed character goes
    // here and is consumed; navigation keys (arrows, page and home keys)
    // still move the selection.
    std::function<void(int)> TastoPremuto;
    std::function<void()> FocusPerso;
    // Drops: accetta tells whether a drag may be dropped here; Rilascio
    // receives it (viewport position). Unset: the tree accepts no drop.
    std::function<bool(const QMimeData*)> Accetta;
    std::function<void(const QMimeData*, QPoint)> Rilascio;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

// Background and text colours of a child: the soil's colour, with black or
// white text, whichever reads better on it.
void ColoraNodo(QTreeWidgetItem* nodo, Long colore);

}  // namespace vantora::widgets
