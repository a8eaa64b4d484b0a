#include "ui/results/collega_risultati_qt.h"

#include <QPointer>

#include "ui/planview/riquadro.h"
#include "present/planview/stato.h"
#include "present/results/charts/stato_grafico.h"
#include "present/results/contour/mappa.h"

namespace vantora::grafici {

namespace {
QPointer<pianta::RiquadroPianta> riquadro;
}  // namespace

void CollegaGraficiRisultati(QWidget* pictureGraf) {
    riquadro = qobject_cast<pianta::RiquadroPianta*>(pictureGraf);
    if (riquadro) {
        riquadro->Superficie_().ImpostaColoreSfondo(pianta::Rgb(255, 255, 255));
        ImpostaPictureGraf(&riquadro->Superficie_());
        // The picture goes with the window.
        QObject::connect(riquadro, &QObject::destroyed, [] { ImpostaPictureGraf(nullptr); });
    }
    auto precedente = pianta::AzioniPianta().DisegnaSovrapposizione;
    pianta::AzioniPianta().DisegnaSovrapposizione = [precedente](Integer tipoVista) {
        if (mappa::MappaDellaVista(tipoVista)) return;
        if (precedente) precedente(tipoVista);
    };
}

void ScollegaGraficiRisultati() {
    ImpostaPictureGraf(nullptr);
    riquadro = nullptr;
}

}  // namespace vantora::grafici
