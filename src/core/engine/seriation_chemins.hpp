#pragma once
// Le calcul de la sériation, sans journal ni espace de travail : meilleur chemin et
// classement des coupures sur une matrice de distances lue en place.
// Résultats identiques, bit pour bit, à la règle simple (balayage de tous les candidats
// à chaque pas) : les plus proches voisins de chaque élément sont triés une fois par
// distance puis par numéro décroissant, et les départs se répartissent sur les cœurs avec
// une réduction faite dans l'ordre des départs.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/engine/espace_travail.hpp"

namespace zelpa {

// Matrice carrée indexée depuis 1 : (i, j) est base[i * pas + j].
struct VueDistances {
    using Valeur = Reel;
    const Reel* base;
    std::size_t pas;
    const Reel* Adresse(int i, int j) const {
        return &base[static_cast<std::size_t>(i) * pas + static_cast<std::size_t>(j)];
    }
    Reel operator()(int i, int j) const { return *Adresse(i, j); }
};

// La même vue sur des distances en double (les rééchantillonnages les calculent ainsi).
struct VueDistancesDouble {
    using Valeur = double;
    const double* base;
    std::size_t pas;
    const double* Adresse(int i, int j) const {
        return &base[static_cast<std::size_t>(i) * pas + static_cast<std::size_t>(j)];
    }
    double operator()(int i, int j) const { return *Adresse(i, j); }
};

// Meilleur chemin de N éléments (N ≥ 1), écrit dans ordre[1..N] ; rend sa longueur.
// distMax : la plus grande distance (le candidat initial vaut 2 × distMax).
// nbFils ≤ 0 : autant que de cœurs disponibles. `departsFinis` est appelé sur le fil
// appelant avec le nombre de départs terminés, croissant, et une dernière fois avec N.
Reel MeilleurChemin(VueDistances d, int N, Reel distMax, int nbFils, std::int32_t* ordre,
                    const std::function<void(int departsFinis)>& departsFinis);
// Sur des doubles : le chemin et la longueur que donnerait la même matrice en réels
// étendus, bit pour bit (chaque double y est exact) ; moitié moins de mémoire à lire.
Reel MeilleurChemin(VueDistancesDouble d, int N, Reel distMax, int nbFils, std::int32_t* ordre,
                    const std::function<void(int departsFinis)>& departsFinis);

// Classe les N − 1 écarts du chemin ordre[1..N] du plus long au plus court (à longueur
// égale, la position la plus haute d'abord) dans coupures[1..N−1].
void ClasseCoupures(VueDistances d, int N, const std::int32_t* ordre, std::int32_t* coupures);

}  // namespace zelpa
