// Exportation RTF : pour tout texte de la grille, le document est un seul groupe
// équilibré, n'emploie que les mots de commande de l'exportation et rend chaque texte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "faute.hpp"
#include "proprietes_fichiers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    zelpa::test::ArreteSurFaute(
        zelpa::test::VerifieExportRTF(zelpa::test::Entree(donnees, taille)));
    return 0;
}
