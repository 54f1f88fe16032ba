// Rejoue chaque entrée gardée des cibles de fuzz du moteur.
#include <gtest/gtest.h>

#include <string>

#include "dossier_temporaire.hpp"
#include "proprietes_moteur.hpp"
#include "rejoue_fuzz.hpp"

namespace zelpa {
namespace {

TEST(EntreesDeFuzzMoteur, Nombres) {
    test::RejoueEntreesDeFuzz("fuzz_nombres", test::VerifieNombres);
}

TEST(EntreesDeFuzzMoteur, ChaineDeRangement) {
    test::DossierTemporaire dossier;
    test::RejoueEntreesDeFuzz("fuzz_chaine", [&](const std::string& entree) {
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
