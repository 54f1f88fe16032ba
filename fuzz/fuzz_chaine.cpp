// Chaîne de rangement complète sur de petites matrices tirées des octets : pas de plantage,
// ordres et listes de coupures sont des permutations, le fichier de résultats se relit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "proprietes_moteur.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const std::string dossier = [] {
        char modele[] = "/tmp/zelpa-fuzz-XXXXXX";
        if (::mkdtemp(modele) == nullptr) {
            std::abort();
        }
        return std::string(modele);
    }();
    const auto faute = zelpa::test::VerifieChaine(
        std::string_view(reinterpret_cast<const char*>(donnees), taille), dossier);
    if (!faute.empty()) {
        std::fprintf(stderr, "propriété violée : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
