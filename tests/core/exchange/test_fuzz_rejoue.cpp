// Rejoue chaque entrée gardée de la cible de fuzz du lecteur de tableaux.
#include <gtest/gtest.h>

#include "proprietes_echanges.hpp"
#include "rejoue_fuzz.hpp"

namespace zelpa {
namespace {

TEST(EntreesDeFuzz, LectureDesTableaux) {
    test::RejoueEntreesDeFuzz("fuzz_tableau_csv", test::VerifieLectureTableau);
}

}  // namespace
}  // namespace zelpa
