// Mouse tools and wheel of the plan view: zoom window, pan, select, box
// selection, the click actions on the highlighted element and the wheel
// zoom. Positions are picture pixels; buttons the masks 1 left, 2 right,
// 4 middle.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora::pianta {

struct Banda_ {
    Long X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    bool operator==(const Banda_&) const = default;
};

struct Rettangolo_ {
    Long sinistra = 0, alto = 0, destra = 0, basso = 0;
    bool operator==(const Rettangolo_&) const = default;
};

struct StatoMouse {
    Single PuntoPremutoX = 0, PuntoPremutoY = 0;
    Banda_ Banda;
    Rettangolo_ RettangoloBanda;
};

StatoMouse& Mouse();

inline constexpr int kSinistro = 1;
inline constexpr int kDestro = 2;
inline constexpr int kCentrale = 4;

void AttivaZoomFinestra();
void AttivaPan();
void MouseDownVista(int pulsante, Single x, Single y);
void MouseMoveVista(int pulsante, Single x, Single y);
void FinePan(int pulsante, Single x, Single y);
// Fits the zoom rectangle Banda to the picture's proportions.
void AdattaRettangoloZoom();
// Toggles the selection of the elements whose reference point lies strictly
// inside the box of Banda (picture pixels), within the kind filters.
void SelezioneBox();

// The three events of the picture: press (stores the point, runs the tool,
// then the click actions), move (tool, then the hover highlight), release.
void Picture1MouseDown(int pulsante, int maiuscole, Single x, Single y);
void Picture1MouseMove(int pulsante, int maiuscole, Single x, Single y);
void Picture1MouseUp(int pulsante, int maiuscole, Single x, Single y);

// The wheel: "Su" zooms in (while the window is wider than 5 cm), "Giù"
// zooms out, anything else ("Sono Fermo") only saves the previous window.
void MouseWheel(int tasti, const std::string& direzione, int x, int y);

// Forgets the highlighted element (a model swapped in).
void AzzeraEvidenziato();

}  // namespace vantora::pianta
