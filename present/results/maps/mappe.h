// The result overlays of the model view: the colour maps of the shallow
// checks, Winkler constants and settlements, the pile colouring, the pile
// plans of the capacity checks, and the ten-band legend. They draw on the
// plan view's picture box (pianta::Picture1) with the legend range that the
// panel text of the display mode set. Standard library only.
#pragma once

#include <string>

#include "core/types.h"

namespace vantora {

// The legend in the top-right corner: title and subtitle, ten boxes from
// band 9 down to band 0 with the eleven values from `massimo` down to
// `minimo` ("0.0000", regional separator), and with ncFlag >= 1 the grey
// " N.C." box. Texts black on a light background, white otherwise, all over
// a solid white (light background) or black ground. During a plan drawing the
// legend is drawn after the elements and their labels (pianta::DisegnaLegenda);
// DisegnaLegendaColori draws it at once. ncFlag kLegendaSoloNC: no unit has
// a value, so the legend shows the title, the subtitle and the " N.C." box
// alone, without values nobody computed.
inline constexpr Integer kLegendaSoloNC = 2;
void LegendaColori(Single minimo, Single massimo, const std::string& titolo, const std::string& sottotitolo,
                   Integer ncFlag);
void DisegnaLegendaColori(Single minimo, Single massimo, const std::string& titolo, const std::string& sottotitolo,
                          Integer ncFlag);

// The shallow maps, one per display mode.
void ColoraStatoVerifiche();               // 1: pass or fail, no legend
void ColoraPortanzaVerticale();            // 2
void ColoraScorrimentoLong();              // 4
void ColoraScorrimentoTras();              // 6
void ColoraKWinkler(Integer tipoVista);    // 8 vertical, 9 horizontal; an entry no run filled grey
void ColoraCedimentoEdometrico();          // 11
void ColoraCedimentoElasticoLibero();      // 16
void ColoraCedimentoElasticoImpedito();    // 17

// The pile maps: pass or fail of every pile element (21), and the head
// settlement on the scale (32).
void ColoraElementiPali();
void ColoraCedimentiPali();

// Every pile of every pile element at the place the pile run gave it,
// coloured by its own ratio in the element's governing combination: modo 0
// vertical (22), 1 horizontal (24). Piles without a result are grey.
void DisegnaPianoPali(Integer modo);

// The colour of pile `palo` of the pile element at position `posizione` in
// column `colonna`; also the picture's fill and foreground colour. Grey when
// not computed, or when the column or pile is not in the results.
Long ColoreVerificaVerticalePalo(Long posizione, Integer palo, Integer colonna);
Long ColoreVerificaOrizzontalePalo(Long posizione, Integer palo, Integer colonna);

// The overlay of display mode `tipoVista` among 1, 2, 4, 6, 8, 9, 11, 16,
// 17, 21, 22, 24 and 32; false (nothing drawn) for any other mode.
bool DisegnaMappaRisultati(Integer tipoVista);

}  // namespace vantora
