#pragma once
// Un résultat de rangement posé à la main : grille (noms, poids) et espace de travail
// (matrice normalisée, ordres, distances, rangs des limites), sans passer par le moteur.
#include <memory>
#include <string>
#include <vector>

#include "core/engine/etat_programme.hpp"
#include "dialogues_scriptes.hpp"

namespace zelpa::test {

// Les dialogues, construits avant l'état du programme qui les tient.
struct DialoguesDuResultat {
    DialoguesScriptes dialogues;
};

struct MontageResultat : DialoguesDuResultat, EtatProgramme {
    // objets : noms des objets ; caracteres[i] = { poids, nom } ; valeurs[i][j] : textes
    // de MatriceNormalisee.
    MontageResultat(const std::vector<std::string>& objets,
                    const std::vector<std::vector<std::string>>& caracteres,
                    const std::vector<std::vector<std::string>>& valeurs, const std::string& mode)
        : EtatProgramme(dialogues, FormatRegional{}, [] { return std::tm{}; }) {
        const int n = static_cast<int>(objets.size());
        const int m = static_cast<int>(caracteres.size());
        grille.FixeNbColonnes(n + 2);
        grille.FixeNbLignes(m + 1);
        grille.EcritCellule(0, 0, "Poids");
        grille.EcritCellule(1, 0, "Noms");
        for (int j = 1; j <= n; ++j) {
            grille.EcritCellule(j + 1, 0, objets[j - 1]);
        }
        for (int i = 1; i <= m; ++i) {
            grille.EcritCellule(0, i, caracteres[i - 1][0]);
            grille.EcritCellule(1, i, caracteres[i - 1][1]);
            for (int j = 1; j <= n; ++j) {
                espace->FixeNormalisee(i, j, valeurs[i - 1][j - 1]);
            }
        }
        for (int k = 1; k <= EspaceTravail::Cote - 1; ++k) {
            espace->OrdreObjets[k] = k;
            espace->OrdreCaracteres[k] = k;
        }
        espace->ModeRangement = mode;
    }

    void OrdreObjets(const std::vector<int>& ordre) {
        for (std::size_t k = 0; k < ordre.size(); ++k) {
            espace->OrdreObjets[k + 1] = ordre[k];
        }
    }
    void OrdreCaracteres(const std::vector<int>& ordre) {
        for (std::size_t k = 0; k < ordre.size(); ++k) {
            espace->OrdreCaracteres[k + 1] = ordre[k];
        }
    }
    void DistanceObjets(int a, int b, Reel d) {
        espace->DistObjets(a, b) = d;
        espace->DistObjets(b, a) = d;
    }
    void DistanceCaracteres(int a, int b, Reel d) {
        espace->DistCaracteres(a, b) = d;
        espace->DistCaracteres(b, a) = d;
    }
};

// Le petit résultat des tests de l'image : 3 objets « A », « Bc », « D » ; 2 caractères
// « x » (poids 1,00) et « yy » (poids 0,00). Objets rangés 3, 1, 2 avec une limite après
// la position 1 ; caractères rangés 2, 1 avec une limite après la position 1.
inline std::unique_ptr<MontageResultat> PetitResultat(const std::string& mode) {
    auto b = std::make_unique<MontageResultat>(
        std::vector<std::string>{"A", "Bc", "D"},
        std::vector<std::vector<std::string>>{{"1,00", "x"}, {"0,00", "yy"}},
        std::vector<std::vector<std::string>>{{"0", "0,5", "1"}, {"?", "0,2", "0,8"}}, mode);
    b->OrdreObjets({3, 1, 2});
    b->DistanceObjets(3, 1, 0.9L);
    b->DistanceObjets(1, 2, 0.1L);
    b->espace->DistMoyenneObjets = 0.5L;
    b->espace->RangCoupuresObjets[1] = 1;
    b->espace->RangCoupuresObjets[2] = 2;
    b->OrdreCaracteres({2, 1});
    b->DistanceCaracteres(2, 1, 0.7L);
    b->espace->DistMoyenneCaracteres = 0.6L;
    b->espace->RangCoupuresCaracteres[1] = 1;
    return b;
}

}  // namespace zelpa::test
