// Lecteur du fichier de données : n'importe quel contenu donne une grille, un refus ou
// ErreurConversion, rien d'autre ; une grille lue se réécrit et se relit à l'identique.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "proprietes_fichiers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto faute = zelpa::test::VerifieLectureDonnees(
        std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!faute.empty()) {
        std::fprintf(stderr, "propriété violée : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
