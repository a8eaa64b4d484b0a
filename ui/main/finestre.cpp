#include "ui/main/finestre.h"

#include <QString>

#include "core/services.h"
#include "core/startup.h"

namespace vantora::ui {

FinestreDesktop::FinestreDesktop() = default;
FinestreDesktop::~FinestreDesktop() = default;

QMainWindow* FinestreDesktop::Principale() {
    if (!principale_) {
        principale_ = std::make_unique<QMainWindow>();
        principale_->resize(1024, 720);
    }
    return principale_.get();
}

QMainWindow* FinestreDesktop::EditorStratigrafie() {
    if (!editor_) {
        editor_ = std::make_unique<QMainWindow>();
        editor_->resize(900, 640);
    }
    return editor_.get();
}

void FinestreDesktop::Collega() {
    Servizi& s = Serv();
    s.ImpostaTitoloFinestra = [this](const std::string& titolo) {
        Principale()->setWindowTitle(QString::fromStdString(titolo));
    };
    s.MostraFinestraPrincipale = [this] {
        QMainWindow* w = Principale();
        w->setWindowTitle(QString::fromStdString(TestoTitoloFinestra()));
        w->show();
    };
    s.MostraEditorStratigrafie = [this] {
        QMainWindow* w = EditorStratigrafie();
        w->setWindowTitle(QString::fromStdString(TestoTitoloFinestra()));
        w->show();
    };
}

}  // namespace vantora::ui
