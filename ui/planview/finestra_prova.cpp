/*
 * Hosts the plan view in a bare window, binding the picture box and hooking the wheel when built
 * and undoing both in reverse order when destroyed.
 */
#include "ui/planview/finestra_prova.h"

#include <QVBoxLayout>

#include "core/services.h"
#include "present/window/altre_finestre.h"
#include "ui/planview/collega.h"
#include "ui/planview/rotellina.h"

namespace vantora::pianta {

FinestraPianta::FinestraPianta(QWidget* genitore) : QWidget(genitore) {
    setObjectName(QStringLiteral("FrmMain"));
    auto* strato = new QVBoxLayout(this);
    strato->setContentsMargins(0, 0, 0, 0);
    Picture1 = new RiquadroPianta(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    strato->addWidget(Picture1);
    CollegaVistaPianta(this, Picture1);
    // CollegaVistaPianta fills this entry, so the binding has to come first.
    ui::Altre().AgganciaRotellina();
}

FinestraPianta::~FinestraPianta() {
    SganciaRotellina();
    ScollegaVistaPianta();
}

}  // namespace vantora::pianta
