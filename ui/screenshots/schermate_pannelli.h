// Pictures of the side panels for vantora-schermate: the property panel
// after acquiring each kind of element of the loaded job, and the element
// information, in Italian and in English.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

class FrmMain;

void SchermatePannelli(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva);

// The main window after the stratigraphy editor deleted the stratigraphy
// plinth 11 stands on, with the job's results: from a view of bearing
// results, and from the property tool left for that view and taken up
// again. The job is put back afterwards.
void SchermateStratigrafiaEliminata(FrmMain* f, const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
