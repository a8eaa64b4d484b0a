// The view window of the plan: the rectangle of model centimetres shown by
// the picture, its scale in pixels per centimetre, the mapping both ways and
// the operations that change the window (fit, zoom steps, previous view,
// zoom rectangle). The window is in plan positions, held in double precision
// as the model holds them (a job in national grid coordinates lies thousands
// of km from the origin); pixels and the scale in single precision.
#pragma once

#include "core/types.h"

namespace vantora::pianta {

struct Finestra {
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    bool operator==(const Finestra&) const = default;
};

struct StatoVista {
    Finestra FinestraVista;
    Finestra FinestraPrecedente;
    Finestra EstensioneModello;
    Single ScalaFinestra = 0;  // pixels per cm, never above 1000
};

StatoVista& Vista();

// Picture size in pixels, read afresh from the picture at every use (0
// without a picture).
int LarghezzaVista();
int AltezzaVista();

// Pixel of a plan position and plan position of a pixel (scale s).
Single XVideo(double x);
Single YVideo(double y);
double XModello(Single px, Single s);
double YModello(Single py, Single s);

// The largest scale at which the window fits the picture, capped at 1000. A
// picture of zero width or height keeps the current scale (1 when none).
Single ScalaVista(double xmin, double ymin, double xmax, double ymax);
Single ScalaVista(const Finestra& f);

void CalcolaEstensione();
void AdattaFinestraVista();
void ApplicaEstensione();
void VistaEstesa();
void VistaEstesaRisultati();
// False when the step was refused (the window would not be finite, or too
// narrow for ZoomIn); FinestraPrecedente is overwritten all the same.
bool ZoomIn();
bool ZoomOut();
void VistaPrecedente();
// After the picture changed size from (larghezzaPrima, altezzaPrima) to its
// present size, the window moves so that the model point that stood under
// the centre of the picture stands there again, at the same scale. Nothing
// changes without a scale or a valid former size.
void MantieniCentro(int larghezzaPrima, int altezzaPrima);

// Whole pixel of a value: ArrotondaIntero over the 32-bit range, 0 for a
// value that is not a finite number.
Long Arrotonda(double v);

}  // namespace vantora::pianta
