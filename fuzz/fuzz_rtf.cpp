// Exportation RTF : pour tout texte de la grille, le document est un seul groupe
// équilibré, n'emploie que les mots de commande de l'exportation et rend chaque texte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/editor/grille.hpp"
#include "core/files/export_rtf.hpp"
#include "lecture_rtf.hpp"

namespace {

void Exige(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string SansFinsDeLigne(std::string texte) {
    std::erase(texte, '\r');
    std::erase(texte, '\n');
    return texte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zelpa;
    FuzzedDataProvider fournisseur(donnees, taille);
    const int n = fournisseur.ConsumeIntegralInRange(0, 8);
    const int m = fournisseur.ConsumeIntegralInRange(0, 6);
    Grille grille(n + 2, m + 1);
    const std::string nom = fournisseur.ConsumeRandomLengthString(40);
    for (int c = 0; c < n + 2; ++c) {
        for (int l = 0; l < m + 1; ++l) {
            grille.EcritCellule(c, l, fournisseur.ConsumeRandomLengthString(60));
        }
    }
    const std::string document = DocumentRTF(grille, nom);
    const auto lecture = zelpa::test::LitRTF(document);
    Exige(lecture.Equilibre);
    Exige(lecture.GroupesOuverts == 3);
    Exige(!lecture.SymboleInconnu);
    for (const auto& mot : lecture.Mots) {
        Exige(zelpa::test::MotsDeLExport().contains(mot));
    }
    // Chaque texte montré se retrouve tel quel dans le texte lu.
    Exige(lecture.Texte.find(SansFinsDeLigne(nom)) != std::string::npos);
    for (int c = 0; c < n + 2; ++c) {
        for (int l = 0; l < m + 1; ++l) {
            if (l == 0 && c < 2) {
                continue;  // en-têtes de la grille, remplacés par « Caractère » et « Poids »
            }
            Exige(lecture.Texte.find(SansFinsDeLigne(grille.Cellule(c, l))) != std::string::npos);
        }
    }
    return 0;
}
