#include "ui/main/finestre.h"

#include <QString>

#include "core/services.h"
#include "core/startup.h"
#include "ui/main/altre_finestre.h"

namespace vantora::ui {

FinestreDesktop::FinestreDesktop() = default;
FinestreDesktop::~FinestreDesktop() = default;

FrmMain* FinestreDesktop::Principale() {
    if (!principale_) principale_ = std::make_unique<FrmMain>();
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
        FrmMain* w = Principale();
        w->setWindowTitle(QString::fromStdString(TestoTitoloFinestra()));
        w->Carica();
        w->show();
    };
    s.DisegnaPianta = [] { Altre().DisegnaPianta(); };
    s.MostraEditorStratigrafie = [this] {
        QMainWindow* w = EditorStratigrafie();
        w->setWindowTitle(QString::fromStdString(TestoTitoloFinestra()));
        w->show();
    };
}

}  // namespace vantora::ui
