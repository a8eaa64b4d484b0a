// Display units: conversion factors from the internal units (cm, daN).
#pragma once

#include "core/types.h"

namespace vantora {

// Factor from cm to the length unit 0 m, 1 cm, 2 mm, 3 inch, 4 ft; 0 outside.
double FattoreLunghezza(Long unita);
// Factor from daN to the force unit 0 N, 1 kN, 2 kgf, 3 ton, 4 lb, 5 kips, 6 daN; 0 outside.
double FattoreForza(Long unita);
// Sets Imp.FattoreUnitaLunghezza and Imp.FattoreUnitaForza from the unit indices.
void AggiornaFattoriUnita();

}  // namespace vantora
