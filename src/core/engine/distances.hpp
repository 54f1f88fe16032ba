#pragma once
// Distances de Manhattan : pondérée entre objets, non pondérée entre caractères, à partir
// de MatriceNormalisee ; les termes où une valeur est inconnue ne comptent pas.
// Lèvent ErreurConversion (poids non convertible) et ErreurEntreeSortie (journal).
#include "core/contexte.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

void DistancesObjets(Contexte& ctx, const int& NbObjets, const int& NbCaracteres);
void DistancesCaracteres(Contexte& ctx, const int& NbObjets, const int& NbCaracteres);

}  // namespace zelpa
