#pragma once
// Sériation : meilleur chemin parmi les chemins du plus proche voisin partis de chaque
// élément, comparés à l'ordre des données ; coupures classées de la plus longue à la plus
// courte. Lève ErreurEntreeSortie (journal).
#include <array>
#include <cstdint>
#include <string>

#include "core/contexte.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

using ListeEntiers = std::array<std::int32_t, EspaceTravail::Cote>;

// Entrée [i, j] de MatDistObjets pour « O », de MatDistCaracteres sinon.
Reel Distance(const EspaceTravail& espace, const std::string& lettre, int i, int j);

void Rangement(Contexte& ctx, const std::string& lettre, int N, Reel distMax, Reel& longueur,
               Reel& moyenne, ListeEntiers& ordre, ListeEntiers& coupures);

// Liste inverse des coupures : rang[coupures[r]] := r pour r = 1..N − 1, dans l'ordre des
// r ; les entrées à partir de N gardent leur valeur. Une position hors de 1..499 (liste
// qui ne vient pas de Rangement) est ignorée plutôt qu'écrite hors de la liste.
void InverseCoupures(const ListeEntiers& coupures, int N, ListeEntiers& rang);

}  // namespace zelpa
