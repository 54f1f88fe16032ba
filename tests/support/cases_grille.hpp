#pragma once
// Ce que les essais d'échange comparent : toute la grille, en-têtes compris, ligne par
// ligne (UTF-8 pour des messages lisibles), et la présence d'un programme tiers (LibreOffice,
// R) qui sert d'oracle là où il est installé.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/editor/grille.hpp"
#include "core/texte1252.hpp"

namespace zelpa::test {

using Lignes = std::vector<std::vector<std::string>>;

inline Lignes Cases(const Grille& g) {
    Lignes r;
    for (int j = 0; j < g.NbLignes(); ++j) {
        auto& ligne = r.emplace_back();
        for (int i = 0; i < g.NbColonnes(); ++i) {
            ligne.push_back(Cp1252VersUtf8(g.Cellule(i, j)));
        }
    }
    return r;
}

inline bool Present(const std::string& programme) {
    return std::system(("command -v " + programme + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace zelpa::test
