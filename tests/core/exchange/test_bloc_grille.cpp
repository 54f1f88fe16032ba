#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/erreurs.hpp"
#include "core/exchange/bloc_grille.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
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
        {"valeurs vides : inconnues",
         "\tx\t\n",
         2,
         2,
         {{{2, 2}, "?"}, {{3, 2}, "x"}, {{4, 2}, "?"}},
         3,
         0},
        {"point décimal, NA et case vide d'un tableur anglais",
         "0.25\t0.75\nNA\t\n",
         2,
         1,
         {{{2, 1}, "0,25"}, {{3, 1}, "0,75"}, {{2, 2}, "?"}, {{3, 2}, "?"}},
         4,
         0},
        {"noms et en-têtes tels que collés",
         "0.5\t\t1.5\n\t0.5\t\n",
         0,
         0,
         {{{0, 0}, "0.5"},
          {{1, 0}, ""},
          {{2, 0}, "1.5"},
          {{0, 1}, "?"},
          {{1, 1}, "0.5"},
          {{2, 1}, "?"}},
         6,
         0},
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
        if (c.colonne > 1) {
            EXPECT_EQ(b.grille.Cellule(1, 1), "1,1");  // rien à gauche du point de collage
        }
        EXPECT_EQ(b.grille.NbColonnes(), 6);  // la grille ne grandit pas
        EXPECT_EQ(b.LignesJournal(),
                  std::vector<std::string>{DateFixe + " : modification de la grille"});
        EXPECT_FALSE(b.etat.MatriceEnregistree);
        EXPECT_EQ(b.dialogues.Textes("Avertissement").size(), c.horsGrille > 0 ? 1u : 0u);
    }
}

// Les textes que les tableurs mettent au presse-papiers : une case entre guillemets quand
// elle tient une tabulation, un saut de ligne ou un guillemet (doublé). Un texte sans
// guillemet, ou aux guillemets qu'aucun tableur n'écrirait, se découpe comme avant.
TEST(BlocGrille, GuillemetsDesTableurs) {
    using Cases = std::vector<std::vector<std::string>>;
    const struct {
        const char* nom;
        std::string texte;
        Cases attendu;
    } cas[] = {
        {"sans guillemet, CR LF", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"sans guillemet, lignes vides gardées", "a\n\nb\n\n", {{"a"}, {""}, {"b"}, {""}}},
        {"sans guillemet, CR isolé et tabulation finale", "a\rb\tc\t", {{"a\rb", "c", ""}}},
        {"tabulation dans une case (Excel, CR LF)",
         "\"a\tb\"\tc\r\n1\t2\r\n",
         {{"a\tb", "c"}, {"1", "2"}}},
        {"guillemet doublé", "\"a\"\"b\"\tx\n", {{"a\"b", "x"}}},
        {"seulement des guillemets", "\"\"\"\"\t\"\"\n", {{"\"", ""}}},
        {"saut de ligne dans une case", "\"l1\nl2\"\tx\n", {{"l1\nl2", "x"}}},
        {"CR isolé dans une case citée", "\"a\rb\"\tc\n", {{"a\rb", "c"}}},
        {"lignes vides parmi des cases citées", "\"a\"\r\n\r\n\"b\"", {{"a"}, {""}, {"b"}}},
        {"blancs autour gardés", " x \t\" y \"\n", {{" x ", " y "}}},
        // Ce qu'aucun tableur n'écrit : tel quel, comme avant.
        {"guillemet dans une case non citée", "5\"\t3\n", {{"5\"", "3"}}},
        {"guillemets non fermés", "\"abc\tdef\n", {{"\"abc", "def"}}},
        {"texte après le guillemet fermant", "\"Grand\" vase\t2\n", {{"\"Grand\" vase", "2"}}},
        {"blanc avant le guillemet", " \"a\"\tb\n", {{" \"a\"", "b"}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CasesDuBloc(c.texte), c.attendu);
    }
}

// Collées : les cases citées arrivent sans leurs guillemets ; une case qui tient un saut
// de ligne est refusée en la nommant, rien de collé, rien au journal.
TEST(BlocGrille, CasesCiteesColleesOuRefusees) {
    MontageContexte b;
    Pose(b);
    ColleBloc(b.ctx, 2, 0, "\"Tombe \"\"A\"\"\"\t\"B\tbis\"\n");
    EXPECT_EQ(b.grille.Cellule(2, 0), "Tombe \"A\"");
    EXPECT_EQ(b.grille.Cellule(3, 0), "B\tbis");

    MontageContexte r;
    Pose(r);
    const bool enregistree = r.etat.MatriceEnregistree;
    EXPECT_THROW_MESSAGE(ColleBloc(r.ctx, 2, 1, "1\t2\n3\t\"x\r\ny\"\n"), ErreurConversion,
                         "Bloc collé : la case 2 de la ligne 2 du bloc contient un saut de ligne, "
                         "qu'une case de la grille ne peut pas tenir. Rien n'a été collé."_cp);
    EXPECT_EQ(r.grille.Cellule(2, 1), "2,1");
    EXPECT_TRUE(r.LignesJournal().empty());
    EXPECT_EQ(r.etat.MatriceEnregistree, enregistree);
}

// Le même tableau à tabulations, importé comme fichier ou collé en (0, 0) sur une grille
// de mêmes dimensions : même grille, case par case.
TEST(BlocGrille, CollerCommeImporter) {
    const std::vector<std::string> tableaux = {
        "Poids\tNoms\tA\tB\n0.5\tT1\t0.25\t0.75\nNA\tT2\tNA\t\n\tT3\t-1.5\t+2.\n",
        "Poids\tNoms\tx\n1\tc\t.5\n1.00\td\t1e-05\n0,3\te\t1.2E+10\n",
    };
    for (const std::string& texte : tableaux) {
        SCOPED_TRACE(texte);
        MontageContexte importe;
        const MatriceCsv matrice(LitTableau(texte, '\t', "t.tsv"), false, "t.tsv");
        ASSERT_TRUE(matrice.Refus().empty());
        matrice.Remplit(importe.grille);
        MontageContexte colle;
        colle.grille.FixeNbColonnes(importe.grille.NbColonnes());
        colle.grille.FixeNbLignes(importe.grille.NbLignes());
        ColleBloc(colle.ctx, 0, 0, texte);
        for (int c = 0; c < importe.grille.NbColonnes(); ++c) {
            for (int l = 0; l < importe.grille.NbLignes(); ++l) {
                EXPECT_EQ(colle.grille.Cellule(c, l), importe.grille.Cellule(c, l))
                    << "case " << c << ", " << l;
            }
        }
    }
}

// Un exposant qui ne tient pas en décimales dans une case : refusé comme à l'importation,
// la case nommée, rien de collé, rien au journal.
TEST(BlocGrille, ExposantHorsCaseRefuseSansRienColler) {
    const std::string immense = "1e-200";
    const std::string tableau = "Poids\tNoms\tA\n1\tT1\t" + immense + "\n";
    const std::string fichier = test::MessageLeve<ErreurConversion>([&] {
                                    MatriceCsv(LitTableau(tableau, '\t', "t.tsv"), false, "t.tsv");
                                }).value_or("");
    ASSERT_FALSE(fichier.empty());
    MontageContexte b;
    Pose(b);
    const std::string message = test::MessageLeve<ErreurConversion>([&] {
                                    ColleBloc(b.ctx, 2, 1, "0.5\t" + immense + "\n");
                                }).value_or("");
    EXPECT_NE(message.find(immense), std::string::npos) << message;
    EXPECT_NE(message.find("la valeur de l'objet 3,0 pour le caractère 1,1"_cp), std::string::npos)
        << message;
    EXPECT_NE(fichier.find("ne s'écrit pas en décimales en 100 caractères au plus"_cp),
              std::string::npos);
    EXPECT_NE(message.find("ne s'écrit pas en décimales en 100 caractères au plus"_cp),
              std::string::npos);
    EXPECT_EQ(b.grille.Cellule(2, 1), "2,1");  // rien de collé, même pas la première case
    EXPECT_TRUE(b.LignesJournal().empty());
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
