// Rejoue chaque entrée gardée des cibles de fuzz des fichiers.
#include <gtest/gtest.h>

#include "proprietes_fichiers.hpp"
#include "rejoue_fuzz.hpp"

namespace zelpa {
namespace {

TEST(EntreesDeFuzz, LectureDuFichierDeDonnees) {
    test::RejoueEntreesDeFuzz("fuzz_fichier_donnees", test::VerifieLectureDonnees);
}

TEST(EntreesDeFuzz, ExportationRTF) {
    test::RejoueEntreesDeFuzz("fuzz_rtf", test::VerifieExportRTF);
}

}  // namespace
}  // namespace zelpa
