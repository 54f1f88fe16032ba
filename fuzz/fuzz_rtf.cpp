// Exportation RTF : pour tout texte de la grille, le document est un seul groupe
// équilibré, n'emploie que les mots de commande de l'exportation et rend chaque texte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "proprietes_fichiers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto faute = zelpa::test::VerifieExportRTF(
        std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!faute.empty()) {
        std::fprintf(stderr, "propriété violée : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
