#pragma once
// Mesures de qualité d'un ordre sur une matrice de distances, comme les définit le paquet R
// seriation (criterion) : longueur du chemin, événements et déviation anti-Robinson,
// gradients brut et pondéré. Aucun journal, aucun état.
#include <cstdint>
#include <vector>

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

// Les comparaisons des mesures portent sur les rangs des distances, les valeurs égales à la
// tolérance près confondues. Ces rangs ne dépendent pas de l'ordre mesuré : ils se calculent
// une fois par matrice (N ≥ 0, éléments 1..N, matrice symétrique), puis servent à chaque
// ordre mesuré sur elle. La matrice vue doit rester la même tant que l'objet sert.
class MesureurOrdres {
  public:
    MesureurOrdres(VueDistances d, int N);

    int N() const { return n_; }

    // ordre[1..N] : une permutation de 1..N (positions 1 à N). N < 3 : les mesures à trois
    // éléments valent 0. Le résultat ne dépend pas du nombre de fils (nbFils ≤ 0 : tous les
    // cœurs) : chaque position a ses sommes partielles, réduites dans l'ordre.
    MesuresQualite Mesure(const std::int32_t* ordre, int nbFils = 0) const;

  private:
    VueDistances d_;
    int n_;
    // [(a − 1) · N + (b − 1)] : rang de d(a, b) parmi les distances de a aux autres
    // (0 la plus petite, valeurs égales à la tolérance près au même rang), −1 pour NaN.
    std::vector<std::int32_t> rangs_;
    std::vector<std::int32_t> nbRangs_;  // rangs distincts hors NaN de chaque ligne
};

// Un seul ordre : les rangs calculés pour lui seul.
MesuresQualite MesureOrdre(VueDistances d, int N, const std::int32_t* ordre, int nbFils = 0);

}  // namespace zelpa
