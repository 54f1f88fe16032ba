// Conversions de nombres : refus propres, valeurs de strtold, textes de printf, relecture.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "faute.hpp"
#include "proprietes_moteur.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    zelpa::test::ArreteSurFaute(zelpa::test::VerifieNombres(zelpa::test::Entree(donnees, taille)));
    return 0;
}
