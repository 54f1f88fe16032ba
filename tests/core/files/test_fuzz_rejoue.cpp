// Rejoue dans la suite ordinaire chaque entrée gardée des cibles de fuzz (graines et
// entrées qui ont un jour fait échouer une propriété).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dossier_temporaire.hpp"
#include "proprietes_fichiers.hpp"

namespace zelpa {
namespace {

const std::string Fixtures = ZELPA_FIXTURES;

template <typename Verifie>
void Rejoue(const std::string& cible, Verifie verifie) {
    int entrees = 0;
    for (const auto& e : std::filesystem::directory_iterator(Fixtures + "/fuzz/" + cible)) {
        ++entrees;
        EXPECT_EQ(verifie(test::LitTout(e.path().string())), "") << e.path();
    }
    EXPECT_GT(entrees, 0);
}

TEST(EntreesDeFuzz, LectureDuFichierDeDonnees) {
    Rejoue("fuzz_fichier_donnees", test::VerifieLectureDonnees);
}

TEST(EntreesDeFuzz, ExportationRTF) {
    Rejoue("fuzz_rtf", test::VerifieExportRTF);
}

}  // namespace
}  // namespace zelpa
