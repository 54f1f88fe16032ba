#pragma once
// Le profil des écarts d'un côté rangé : les écarts entre voisins le long du chemin, dans
// l'ordre du chemin, l'écart moyen, le numéro de préférence des coupures proposées et
// leur soutien. Ce que la fenêtre du profil dessine.
#include <vector>

#include "core/engine/espace_travail.hpp"

namespace zelpa {

struct ProfilEcarts {
    std::vector<Reel> Ecarts;  // [k − 1] pour l'écart k = 1..N − 1
    Reel Moyenne = 0;
    std::vector<int> Rangs;     // numéro de préférence, 0 si la coupure n'est pas proposée
    std::vector<Reel> Soutien;  // pour cent, négatif sans soutien
    Reel EcartMax = 0;
};

ProfilEcarts ProfilDuCote(const EspaceTravail& e, bool objets, int N);

}  // namespace zelpa
