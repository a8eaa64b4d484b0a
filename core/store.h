// Routines that reset and resize the model store.
#pragma once

#include "core/model.h"

namespace vantora {

void InizializzaDati();
void RidimensionaCombElementi(Long n);
void GaussLegendre(Long n, Single x1, Single x2, std::vector<double>& nodi, std::vector<double>& pesi);
void CopiaCombinazione(const CombElemento& sorgente, CombElemento& destinazione);

}  // namespace vantora
