// Conversions de nombres : refus propres, valeurs de strtold, textes de printf, relecture.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "proprietes_moteur.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto faute = zelpa::test::VerifieNombres(
        std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!faute.empty()) {
        std::fprintf(stderr, "propriété violée : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
