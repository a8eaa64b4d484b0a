// Pictures of the ribbon after each change of the inputs that clears the
// results computed on them, for scripts/screenshots: after the runs, the
// section of the first pile (8 -> 12 bars) in "Importa Armature e
// Materiale Pali", the tip theory (Vesic -> Hansen) in the pile settings and
// a settlement combination swapped for another (two before, two after) in
// "Selezione combinazioni", each chosen on the ribbon, each with the
// warning it shows. The job's settings, sections and combinations are put
// back afterwards.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

class FrmMain;

void SchermateAnnullati(FrmMain* principale, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
