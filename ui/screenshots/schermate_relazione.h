// Pictures of the report's windows for scripts/screenshots: the options
// dialog in Italian and English, the report window on the shallow and the
// deep report (top of the document and the result tables), and the deep
// report saved from the window into `cartella`
// ("relazione-finestra-pro-it.rtf").
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateRelazione(QWidget* principale, const std::function<void(QWidget*, const QString&)>& salva,
                        const QString& cartella);

}  // namespace vantora::ui
