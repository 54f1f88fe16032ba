#pragma once
// Rejoue dans la suite ordinaire chaque entrée gardée d'une cible de fuzz (graines, corpus
// réduit, entrées qui ont un jour fait échouer une propriété) : `verifie` rend la première
// propriété violée, vide si tout tient.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dossier_temporaire.hpp"

namespace zelpa::test {

template <typename Verifie>
void RejoueEntreesDeFuzz(const std::string& cible, Verifie verifie) {
    int entrees = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(ZELPA_FIXTURES) + "/fuzz/" + cible)) {
        ++entrees;
        EXPECT_EQ(verifie(LitTout(e.path().string())), "") << e.path();
    }
    EXPECT_GT(entrees, 0);
}

}  // namespace zelpa::test
