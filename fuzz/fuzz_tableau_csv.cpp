// Lecteur des tableaux CSV/TSV : n'importe quel contenu donne une grille, un refus ou
// ErreurConversion ; une grille lue s'exporte et se relit à l'identique.
#include <cstdint>
#include <cstdlib>

#include "faute.hpp"
#include "proprietes_echanges.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    zelpa::test::ArreteSurFaute(
        zelpa::test::VerifieLectureTableau(zelpa::test::Entree(donnees, taille)));
    return 0;
}
