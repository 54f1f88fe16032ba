#pragma once
// Sériation : meilleur chemin parmi les chemins du plus proche voisin partis de chaque
// élément, comparés à l'ordre des données ; coupures classées de la plus longue à la plus
// courte. Lève ErreurEntreeSortie (journal).
#include <array>
#include <cstdint>
#include <string>

#include "core/contexte.hpp"

namespace zelpa {

using ListeEntiers = std::array<std::int32_t, EspaceTravail::Cote>;

// Entrée [i, j] de MatDistObjets pour « O », de MatDistCaracteres sinon.
Reel Distance(const EspaceTravail& espace, const std::string& lettre, int i, int j);

void Rangement(Contexte& ctx, const std::string& lettre, int N, Reel distMax, Reel& longueur,
               Reel& moyenne, ListeEntiers& ordre, ListeEntiers& coupures);

}  // namespace zelpa
