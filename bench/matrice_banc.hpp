#pragma once
// Une matrice carrée de valeurs à virgule, les mêmes d'une mesure à l'autre, pour les bancs
// de lecture et d'écriture des fichiers.
#include <string>

#include "core/editor/grille.hpp"

namespace zelpa::banc {

inline Grille MatriceFixe(int cote) {
    Grille g(cote + 2, cote + 1);
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    for (int i = 1; i <= cote; ++i) {
        g.EcritCellule(i + 1, 0, "Objet_" + std::to_string(i));
        g.EcritCellule(0, i, "1,00");
        g.EcritCellule(1, i, "Trait_" + std::to_string(i));
        for (int j = 1; j <= cote; ++j) {
            g.EcritCellule(i + 1, j, std::to_string((i * 7919 + j * 104729) % 1000) + ",25");
        }
    }
    return g;
}

}  // namespace zelpa::banc
