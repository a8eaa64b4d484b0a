// Item views whose cells can be narrower than their texts (soil trees, the
// property grid): resting the pointer on a cell whose text is cut shows the
// whole text as a tooltip. A cell with a tooltip of its own keeps it; a cell
// shown whole shows none.
#pragma once

#include <QAbstractItemView>
#include <QModelIndex>

namespace vantora::widgets {

// Installs the rule on the view; a second call does nothing.
void SuggerimentoSeTagliato(QAbstractItemView* vista);

// Whether the text of the cell is wider than the part of the cell that the
// view shows.
bool TestoTagliato(const QAbstractItemView* vista, const QModelIndex& indice);

}  // namespace vantora::widgets
