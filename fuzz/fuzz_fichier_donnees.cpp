// Lecteur du fichier de données : n'importe quel contenu donne une grille, un refus ou
// ErreurConversion, rien d'autre ; une grille lue se réécrit et se relit à l'identique.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "faute.hpp"
#include "proprietes_fichiers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    zelpa::test::ArreteSurFaute(
        zelpa::test::VerifieLectureDonnees(zelpa::test::Entree(donnees, taille)));
    return 0;
}
