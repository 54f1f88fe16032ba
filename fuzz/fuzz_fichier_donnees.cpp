// Lecteur du fichier de données : n'importe quel contenu donne une grille, un refus ou
// ErreurConversion, rien d'autre ; une grille lue se réécrit et se relit à l'identique.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/editor/grille.hpp"
#include "core/erreurs.hpp"
#include "core/files/fichier_donnees.hpp"

namespace {

void Exige(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zelpa;
    const std::string contenu(reinterpret_cast<const char*>(donnees), taille);
    try {
        const DonneesLues lues(contenu, "f.zlp");
        if (!lues.Refus().empty()) {
            Exige(lues.NbObjets() < 0 || lues.NbObjets() > 500 || lues.NbCaracteres() < 0 ||
                  lues.NbCaracteres() > 500);
            return 0;
        }
        Grille grille(3, 3);
        const std::int64_t manquantes = lues.Remplit(grille);
        const int n = grille.NbObjets();
        const int m = grille.NbCaracteres();
        Exige(n == lues.NbObjets() && m == lues.NbCaracteres());
        Exige(manquantes >= 0 && manquantes <= std::int64_t(n) + 2 * m + std::int64_t(n) * m);
        Exige(grille.Cellule(0, 0) == "Poids" && grille.Cellule(1, 0) == "Noms");

        // Une cellule ne contient jamais de LF ; CR LF se relit en fin de ligne seule.
        const std::string ecrit = EcritDonnees(grille);
        const DonneesLues relues(ecrit, "f.zlp");
        Exige(relues.Refus().empty());
        Grille autre(1, 1);
        Exige(relues.Remplit(autre) == 0);
        Exige(EcritDonnees(autre) == ecrit);
        for (int c = 0; c < n + 2; ++c) {
            Exige(autre.LargeurColonne(c) == grille.LargeurColonne(c));
            for (int l = 0; l < m + 1; ++l) {
                Exige(autre.Cellule(c, l) == grille.Cellule(c, l));
                Exige(grille.Cellule(c, l).find('\n') == std::string::npos);
            }
        }
    } catch (const ErreurConversion&) {
        // Nombre illisible en tête : refus propre, la grille n'est pas touchée.
    }
    return 0;
}
