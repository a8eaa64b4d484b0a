// Pictures of the questions that guard the job in memory, for
// scripts/screenshots: the one before "Apri" replaces a loaded job, and the
// one before "Salva" writes over the archive the job was read from damaged
// (with the message of that reading), in Italian and in English. Run last:
// it opens the damaged archive in place of the job.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantora::ui {

void SchermateDomandeLavoro(QWidget* principale, const QString& cartella,
                            const std::function<void(QWidget*, const QString&)>& salva);

}  // namespace vantora::ui
