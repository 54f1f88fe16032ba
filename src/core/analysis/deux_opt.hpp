#pragma once
// Amélioration d'un chemin ouvert par retournements de segments (2-opt) : à chaque tour,
// le retournement qui raccourcit le plus le chemin (à gain égal, le premier par position
// de début puis de fin), jusqu'à ce qu'aucun ne le raccourcisse. Déterministe ; le chemin
// rendu n'est jamais plus long que celui reçu (longueurs sommées dans l'ordre du chemin).
#include <cstdint>

#include "core/engine/seriation_chemins.hpp"

namespace zelpa {

// Longueur de ordre[1..N] : somme des distances entre voisins, dans l'ordre du chemin.
Reel LongueurChemin(VueDistances d, int N, const std::int32_t* ordre);

// Améliore ordre[1..N] en place ; rend sa longueur.
Reel CheminDeuxOpt(VueDistances d, int N, std::int32_t* ordre);

}  // namespace zelpa
