// Rejoue dans la suite ordinaire chaque entrée gardée des cibles de fuzz du moteur
// (graines, corpus réduit et entrées qui ont un jour fait échouer une propriété).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dossier_temporaire.hpp"
#include "proprietes_moteur.hpp"

namespace zelpa {
namespace {

const std::string Fixtures = ZELPA_FIXTURES;

template <typename Verifie>
void Rejoue(const std::string& cible, Verifie verifie) {
    int entrees = 0;
    for (const auto& e : std::filesystem::directory_iterator(Fixtures + "/fuzz/" + cible)) {
        ++entrees;
        EXPECT_EQ(verifie(test::LitTout(e.path().string())), "") << e.path();
    }
    EXPECT_GT(entrees, 0);
}

TEST(EntreesDeFuzzMoteur, Nombres) {
    Rejoue("fuzz_nombres", test::VerifieNombres);
}

TEST(EntreesDeFuzzMoteur, ChaineDeRangement) {
    test::DossierTemporaire dossier;
    Rejoue("fuzz_chaine", [&](const std::string& entree) {
        return test::VerifieChaine(entree, dossier.Chemin());
    });
}

// La propriété elle-même sait voir une faute : un ordre qui n'est pas une permutation.
TEST(EntreesDeFuzzMoteur, LaProprieteVoitUnOrdreFaux) {
    std::int32_t ordre[] = {0, 1, 1, 3};
    std::int32_t coupures[] = {0, 1, 2};
    std::int32_t rangs[] = {0, 1, 2};
    EXPECT_THROW(test::proprietes::VerifieCote(ordre, coupures, rangs, 3), test::proprietes::Faute);
}

}  // namespace
}  // namespace zelpa
