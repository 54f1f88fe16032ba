#pragma once
// Mesures de qualité d'un ordre sur une matrice de distances, comme les définit le paquet R
// seriation (criterion) : longueur du chemin, événements et déviation anti-Robinson,
// gradients brut et pondéré. Aucun journal, aucun état.
#include <cstdint>

#include "core/engine/seriation_chemins.hpp"

namespace zelpa {

struct MesuresQualite {
    Reel Longueur = 0;  // somme des N − 1 distances entre voisins
    long long ArEvenements =
        0;                 // triplets i < j < k où d(i,k) < d(i,j), plus ceux où d(i,k) < d(j,k)
    Reel ArDeviation = 0;  // les mêmes écarts, pondérés par |différence|
    long long GradientBrut = 0;  // somme des signes de d(i,k) − d(i,j) et d(i,k) − d(j,k)
    Reel GradientPondere = 0;    // somme des différences elles-mêmes
};

// ordre[1..N] : une permutation de 1..N (positions 1 à N). N < 3 : les mesures à trois
// éléments valent 0. Le résultat ne dépend pas du nombre de fils (nbFils ≤ 0 : tous les
// cœurs) : les sommes partielles se réduisent dans l'ordre.
MesuresQualite MesureOrdre(VueDistances d, int N, const std::int32_t* ordre, int nbFils = 0);

}  // namespace zelpa
