#pragma once
// Matrice de données pseudo-aléatoire et reproductible (même graine, mêmes textes) : des
// entiers et des décimaux à virgule sur une petite plage, pour beaucoup d'égalités, et
// quelques valeurs inconnues. Chaque caractère varie, aucun avertissement n'est donné.
#include <cstdint>
#include <string>

#include "core/editor/grille.hpp"

namespace zelpa::test {

inline void RemplitMatriceAleatoire(Grille& grille, int nbObjets, int nbCaracteres,
                                    std::uint64_t graine = 1) {
    std::uint64_t etat = graine * 0x9E3779B97F4A7C15ull + 1;
    const auto tirage = [&etat](unsigned borne) {
        etat = etat * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((etat >> 33) % borne);
    };
    grille.FixeNbColonnes(nbObjets + 2);
    grille.FixeNbLignes(nbCaracteres + 1);
    grille.EcritCellule(0, 0, "Poids");
    grille.EcritCellule(1, 0, "Noms");
    for (int i = 1; i <= nbObjets; ++i) {
        grille.EcritCellule(i + 1, 0, "O" + std::to_string(i));
    }
    for (int j = 1; j <= nbCaracteres; ++j) {
        grille.EcritCellule(0, j, tirage(4) == 0 ? "0,5" : "1,00");
        grille.EcritCellule(1, j, "C" + std::to_string(j));
        // Deux bornes écrites d'office : le caractère varie quoi qu'il arrive.
        grille.EcritCellule(2, j, "0");
        for (int i = 2; i <= nbObjets; ++i) {
            const unsigned t = tirage(100);
            std::string v;
            if (i == nbObjets) {
                v = "9";
            } else if (t == 0) {
                v = "?";
            } else if (t < 20) {
                v = std::to_string(tirage(9)) + "," + std::to_string(tirage(10));
            } else {
                v = std::to_string(tirage(10));
            }
            grille.EcritCellule(i + 1, j, v);
        }
    }
}

}  // namespace zelpa::test
