// Chaîne de rangement complète sur de petites matrices tirées des octets : pas de plantage,
// ordres et listes de coupures sont des permutations, le fichier de résultats se relit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "faute.hpp"
#include "proprietes_moteur.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const std::string dossier = [] {
        char modele[] = "/tmp/zelpa-fuzz-XXXXXX";
        if (::mkdtemp(modele) == nullptr) {
            std::abort();
        }
        return std::string(modele);
    }();
    zelpa::test::ArreteSurFaute(
        zelpa::test::VerifieChaine(zelpa::test::Entree(donnees, taille), dossier));
    return 0;
}
