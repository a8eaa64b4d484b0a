/*
 * Creates the main window and the stratigraphy editor on first use and hands them to the start-up
 * code as callbacks in Serv(). Collega only stores the callbacks; a window is built when one of
 * them first needs it. They capture this object, so it must outlive their use.
 */
#include "ui/main/finestre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include "core/services.h"
#include "app/startup.h"
#include "present/window/altre_finestre.h"

namespace vantora::ui {

FinestreDesktop::FinestreDesktop() = default;
FinestreDesktop::~FinestreDesktop() = default;

FrmMain* FinestreDesktop::Principale() {
    if (!principale_) principale_ = std::make_unique<FrmMain>();
    return principale_.get();
}

FrmStrat* FinestreDesktop::EditorStratigrafie() {
    if (!editor_) editor_ = std::make_unique<FrmStrat>();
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
        // The editor is reused, but Form_Load runs at every show; FrmMain::Carica, in contrast,
        // does its work once.
        FrmStrat* w = EditorStratigrafie();
        w->Form_Load();
        if (const QScreen* schermo = QGuiApplication::primaryScreen())
            w->move(schermo->availableGeometry().center() - w->rect().center());
        w->show();
    };
    s.MostraEditorStratigrafieModale = [this] {
        // A separate editor on the stack, gone when exec returns; editor_ is not touched.
        FrmStrat w(Principale());
        w.Form_Load();
        w.exec();
    };
}

}  // namespace vantora::ui
