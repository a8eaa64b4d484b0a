// The toolkit's file dialog behind the shared dialog object of the main
// window (core/platform/file_dialog.h).
#pragma once

#include <QString>
#include <QStringList>

#include "core/platform/file_dialog.h"

class QFileDialog;
class QWidget;

namespace vantora::widgets {

// "File dati (*.vtr)|*.vtr|Tutti (*.*)|*.*" as the toolkit's name filters:
// each description followed by its patterns in brackets, unless the
// description already ends with them; ";" between patterns becomes a blank.
QStringList FiltriQt(const std::string& filtro);

class DialogoFileQt : public SceltaFile {
public:
    explicit DialogoFileQt(QWidget* genitore = nullptr) : genitore_(genitore) {}
    void ImpostaGenitore(QWidget* genitore) { genitore_ = genitore; }

    // Builds the dialog of a request without showing it.
    static QFileDialog* CreaFinestra(const RichiestaFile& r, QWidget* genitore);

    std::optional<std::string> Scegli(const RichiestaFile& richiesta) override;

private:
    QWidget* genitore_;
};

}  // namespace vantora::widgets
