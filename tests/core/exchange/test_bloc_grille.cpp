#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exchange/bloc_grille.hpp"
#include "core/texte1252.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

using test::DateFixe;
using test::MontageContexte;

// Grille 4 objets × 3 caractères, cases « c,l ».
void Pose(MontageContexte& b) {
    b.grille.FixeNbColonnes(6);
    b.grille.FixeNbLignes(4);
    for (int c = 0; c < 6; ++c) {
        for (int l = 0; l < 4; ++l) {
            b.grille.EcritCellule(c, l, std::to_string(c) + "," + std::to_string(l));
        }
    }
}

TEST(BlocGrille, CopieEnTabulations) {
    MontageContexte b;
    Pose(b);
    EXPECT_EQ(CopieBloc(b.grille, 2, 1, 3, 2), "2,1\t3,1\n2,2\t3,2\n");
    EXPECT_EQ(CopieBloc(b.grille, 1, 3, 1, 3), "1,3\n");
}

TEST(BlocGrille, CollageDepuisLaCaseCourante) {
    struct Cas {
        const char* nom;
        std::string texte;
        int colonne, ligne;
        std::vector<std::pair<std::pair<int, int>, std::string>> attendu;
        int ecrites, horsGrille;
    };
    const std::vector<Cas> cas = {
        {"CR LF et saut final des tableurs",
         "a\tb\r\nc\td\r\n",
         2,
         1,
         {{{2, 1}, "a"}, {{3, 1}, "b"}, {{2, 2}, "c"}, {{3, 2}, "d"}},
         4,
         0},
        {"cases vides gardées", "\tx\t\n", 2, 2, {{{2, 2}, ""}, {{3, 2}, "x"}, {{4, 2}, ""}}, 3, 0},
        {"coupé au bord droit et en bas",
         "1\t2\t3\n4\t5\t6\n7\t8\t9\n",
         4,
         2,
         {{{4, 2}, "1"}, {{5, 2}, "2"}, {{4, 3}, "4"}, {{5, 3}, "5"}},
         4,
         5},
        {"une colonne", "p\nq\n", 0, 1, {{{0, 1}, "p"}, {{0, 2}, "q"}}, 2, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MontageContexte b;
        Pose(b);
        const BilanCollage bilan = ColleBloc(b.ctx, c.colonne, c.ligne, c.texte);
        EXPECT_EQ(bilan.ecrites, c.ecrites);
        EXPECT_EQ(bilan.horsGrille, c.horsGrille);
        for (const auto& [position, texte] : c.attendu) {
            EXPECT_EQ(b.grille.Cellule(position.first, position.second), texte);
        }
        EXPECT_EQ(b.grille.Cellule(1, 1), "1,1");  // rien à gauche du point de collage
        EXPECT_EQ(b.grille.NbColonnes(), 6);       // la grille ne grandit pas
        EXPECT_EQ(b.LignesJournal(),
                  std::vector<std::string>{DateFixe + " : modification de la grille"});
        EXPECT_FALSE(b.etat.MatriceEnregistree);
        EXPECT_EQ(b.dialogues.Textes("Avertissement").size(), c.horsGrille > 0 ? 1u : 0u);
    }
}

TEST(BlocGrille, NomsVerrouillesEtMessage) {
    MontageContexte b;
    Pose(b);
    b.grille.FixeColonnesFixes(2);
    b.grille.FixeLignesFixes(1);
    ColleBloc(b.ctx, 1, 0, "N\tO\tP\tQ\tR\tS\nw\tx\ty\tz\t5\t6\n");
    EXPECT_EQ(b.grille.Cellule(2, 0), "2,0");  // nom d'objet verrouillé
    EXPECT_EQ(b.grille.Cellule(1, 1), "1,1");  // nom de caractère verrouillé
    EXPECT_EQ(b.grille.Cellule(2, 1), "x");
    EXPECT_EQ(b.grille.Cellule(5, 1), "5");
    ASSERT_EQ(b.dialogues.Textes("Avertissement").size(), 1u);
    EXPECT_EQ(Cp1252VersUtf8(b.dialogues.Textes("Avertissement")[0]),
              "Le bloc collé ne tient pas entier : 8 cases sur 12 n'ont pas été collées (2 hors "
              "de la grille, 6 sur des noms verrouillés).");
}

TEST(BlocGrille, RienDeChangeRienAuJournal) {
    MontageContexte b;
    Pose(b);
    ColleBloc(b.ctx, 2, 1, "2,1\t3,1\n");
    EXPECT_TRUE(b.LignesJournal().empty());
    EXPECT_TRUE(EstBloc("a\tb"));
    EXPECT_TRUE(EstBloc("a\n"));
    EXPECT_FALSE(EstBloc("a b"));
}

}  // namespace
}  // namespace zelpa
