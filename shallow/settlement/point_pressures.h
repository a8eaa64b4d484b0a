// Net pressures of one plinth for one settlement combination, stored at its
// nine settlement points.
//
// The net pressure of a point is its contact pressure under the rigid base
// (negative in compression) plus the effective overburden at the base
// (positive). The centre and the four corners take their own values (a
// value that is not compressive, or smaller than 0.001 daN/cm2, is stored as
// 0); the four side points take the plane through the corner values. Where
// the net pressure changes sign over the base the side points move onto the
// line of zero net pressure, so that the loaded cells end where the load
// stops producing settlement.
//
// Plinth points after base index k: k+1 centre, k+2 S-E, k+3 N-E, k+4 N-O,
// k+5 S-O, k+6 S, k+7 E, k+8 N, k+9 O. Natural coordinates: xi from west
// (-1) to east (+1), eta from south (-1) to north (+1).
#pragma once

#include "core/results.h"
#include "core/types.h"

namespace vantora {

// Writes CaricoNetto(Combinazione, 1) of the nine points and the plan
// position of the four side points at index Combinazione (the centre and
// corners keep theirs). ScalaTolleranza = 5 B: an intercept of the zero line
// within 1 / ScalaTolleranza (natural units) of a corner snaps to it.
// A call whose corner values are all equal (no gradient) with a corner not
// compressive is treated as full contact: the side points stay at the
// middles of their sides (no division by a zero gradient).
void MemorizzaPressioniPunti(Vettore<PuntoCedimento>& punti, Long Combinazione, Long IndiceBase,
                             Single ScalaTolleranza, double PCentro, double PSE, double PNE, double PNO, double PSO);

// The same on Ris.PuntiCedimento.
void MemorizzaPressioniPunti(Long Combinazione, Long IndiceBase, Single ScalaTolleranza, double PCentro, double PSE,
                             double PNE, double PNO, double PSO);

// Places the four side points of a plinth at position `combinazione` at the
// middles of their sides (S between S-E and S-O, E between S-E and N-E, N
// between N-E and N-O, O between S-O and N-O).
void LatiPlintoAlCentro(Vettore<PuntoCedimento>& punti, Long combinazione, Long indiceBase);

}  // namespace vantora
