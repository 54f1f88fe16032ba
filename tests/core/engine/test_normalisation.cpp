/*
 * Checks how Normalise turns a grid of texts into values from 0 to 1, comparing cleaned cells,
 * stored entries, warnings, progress messages and trace text exactly. A fixture lays out rows of
 * weight, name and values; a test calls Normalise with the counts the fixture kept, then reads the
 * grid, the workspace and the recorded dialogs. The early tests pin cases worked out by hand. The
 * last one draws random matrices and compares Normalise with a plain sequential model of the same
 * rule, which has to run first because Normalise rewrites the grid it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/normalisation.hpp"
#include "core/engine/progression.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

// Has to agree with the clock the fixture freezes at day 22, 09:08:07. It also stays above the
// constants that read it, since static initialisation here follows the order of definition.
const std::string Date = "22/12/2026 / 09:08:07";

// Une grille de n objets et m caractères ; lignes[i] = poids, nom, valeurs du caractère.
struct Montage : test::MontageContexte {
    int n = 0;
    int m = 0;

    // The object count comes back from PoseMatrice. The -1 default suits rows that show the count
    // themselves; tests pass it when there are no value columns or no rows.
    explicit Montage(const std::vector<std::vector<std::string>>& lignes, int objets = -1)
        : MontageContexte(test::InstantFixe(22, 9, 8, 7)) {
        m = static_cast<int>(lignes.size());
        n = PoseMatrice(lignes, objets);
    }

    std::vector<std::string> Entrees(int i) const {
        std::vector<std::string> r;
        for (int j = 1; j <= n; ++j) {
            r.emplace_back(espace->Normalisee(i, j));
        }
        return r;
    }
};

using Textes = std::vector<std::string>;

const std::string Creation = Date + " : Création du fichier trace (ce fichier!)\r\n"_cp;
// The _cp suffix on the third literal covers the whole run of adjacent literals, so the accented
// heading is converted together with the lines before it.
const std::string Ouverture = Date +
                              " : normalisation de la matrice\r\n"
                              "---------------------------\r\n"
                              "     Matrice normalisée    \r\n"_cp +
                              "---------------------------\r\n";
const std::string Cloture =
    "---------------------------\r\n" + Date +
    " : fin de normalisation de la matrice\r\n"
    "===================================================================\r\n";

TEST(Normalise, NettoyageEntreesAvertissementsEtJournal) {
    // Grid columns run weight, name, then objects, so object j is in column j + 1. In C1 the
    // extremes are 2 and 4, hence 0, 0 and 1. In C5 a lone comma and "-," count as zero, so with a
    // maximum of 1 the value 0,5 stays 0,5.
    Montage b({
        {"1", "C1", "2", "2,0", "4", "?"},
        {"abc", "C2", "1", "?", "3", "abc"},
        {"", "C3", "?", "1.5", "", "?"},
        {"0,5", "C4", "5", "5", "?", "5,0"},
        {"-", "C5", ",", "-,", "+1", "0,5"},
    });
    Normalise(b.ctx, b.n, b.m);

    EXPECT_EQ(b.Entrees(1), (Textes{"0", "0", "1", "?"}));
    EXPECT_EQ(b.Entrees(2), (Textes{"0", "?", "1", "?"}));
    EXPECT_EQ(b.Entrees(3), (Textes{"?", "?", "?", "?"}));
    // C4 holds 5, 5 and 5,0, equal values in different texts. The range would be zero, so its
    // known cells get 1 instead of a division, and the missing one stays unknown.
    EXPECT_EQ(b.Entrees(4), (Textes{"1", "1", "?", "1"}));
    EXPECT_EQ(b.Entrees(5), (Textes{"0", "0", "1", "0,5"}));

    // Grille nettoyée : « ? » pour les données, « 0,00 » pour les poids ; un signe seul
    // reste, c'est un nombre pour la grille.
    EXPECT_EQ(b.grille.Cellule(5, 2), "?");
    EXPECT_EQ(b.grille.Cellule(3, 3), "?");
    EXPECT_EQ(b.grille.Cellule(4, 3), "?");
    EXPECT_EQ(b.grille.Cellule(0, 1), "1");
    EXPECT_EQ(b.grille.Cellule(0, 2), "0,00");
    EXPECT_EQ(b.grille.Cellule(0, 3), "0,00");
    EXPECT_EQ(b.grille.Cellule(0, 4), "0,5");
    EXPECT_EQ(b.grille.Cellule(0, 5), "-");
    EXPECT_EQ(b.grille.Cellule(3, 1), "2,0");

    EXPECT_EQ(
        b.dialogues.Textes("Avertissement"),
        (Textes{
            "Le caractère C3 n'a pas de valeur numérique et n'influera pas sur le classement"_cp,
            "Le caractère C4 n'a pas de variation numérique et n'influera pas sur le classement"_cp}));

    // Valeurs converties à côté des textes.
    EXPECT_FALSE(b.espace->Connue(1, 4));
    EXPECT_TRUE(b.espace->Connue(4, 1));
    EXPECT_EQ(b.espace->ValeurNormalisee(4, 1), 1.0L);
    EXPECT_EQ(b.espace->ValeurNormalisee(5, 4), 0.5L);
    EXPECT_TRUE(b.espace->Connue(5, 1));

    const std::string table =
        "\t 0.000\t 0.000\t 1.000\t     ?\r\n"
        "\t 0.000\t     ?\t 1.000\t     ?\r\n"
        "\t     ?\t     ?\t     ?\t     ?\r\n"
        "\t 1.000\t 1.000\t     ?\t 1.000\r\n"
        "\t 0.000\t 0.000\t 1.000\t 0.500\r\n";
    EXPECT_EQ(b.Journal(), Creation + Ouverture + table + Cloture);
}

TEST(Normalise, ValeurMinusculeEnFormeExposant) {
    Montage b({{"1", "C", "0", "0,00001", "1", "0,00012"}});
    Normalise(b.ctx, b.n, b.m);
    // With extremes 0 and 1 the quotients equal the inputs. 0,00001 is written with an exponent
    // while 0,00012 stays plain. The grid's number test refuses the exponent form, so the trace
    // shows 1E-5 itself, where the other value is rounded to 0.000.
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "1E-5", "1", "0,00012"}));
    EXPECT_EQ(b.espace->ValeurNormalisee(1, 2), TexteVersReel("1E-5"));
    EXPECT_EQ(b.Journal(), Creation + Ouverture + "\t 0.000\t  1E-5\t 1.000\t 0.000\r\n" + Cloture);
}

TEST(Normalise, ValeursQuinzeChiffres) {
    Montage b({{"1", "C", "0", "1", "3", "2"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "0,333333333333333", "1", "0,666666666666667"}));
    // The stored number is the entry read back, not the quotient 1/3 at full precision, which
    // keeps number and text in step.
    EXPECT_EQ(b.espace->ValeurNormalisee(1, 2), TexteVersReel("0,333333333333333"));
}

TEST(Normalise, SansObjetOuSansCaractere) {
    {
        // With no objects there is no number to find, so both characters draw a warning and each
        // adds an empty line to the table. The weights are still cleaned: x becomes 0,00.
        Montage b({{"1", "A"}, {"x", "B"}}, 0);
        Normalise(b.ctx, b.n, b.m);
        EXPECT_EQ(
            b.dialogues.Textes("Avertissement"),
            (Textes{
                "Le caractère A n'a pas de valeur numérique et n'influera pas sur le classement"_cp,
                "Le caractère B n'a pas de valeur numérique et n'influera pas sur le classement"_cp}));
        EXPECT_EQ(b.grille.Cellule(0, 2), "0,00");
        EXPECT_EQ(b.Journal(), Creation + Ouverture + "\r\n\r\n" + Cloture);
        EXPECT_TRUE(b.progression.empty());
    }
    {
        Montage b({}, 3);
        Normalise(b.ctx, b.n, b.m);
        EXPECT_TRUE(b.dialogues.Journal.empty());
        EXPECT_EQ(b.Journal(), Creation + Ouverture + Cloture);
        EXPECT_TRUE(b.progression.empty());
        EXPECT_EQ(b.etat.PanneauMessages, "Messages");
    }
}

TEST(Normalise, SigneSeulArreteApresLeNettoyage) {
    // A lone minus passes the grid's number test, so clean-up leaves it, but conversion refuses
    // it. C1 is finished by then (1, 3, 2 gives 0, 1 and 0,5). C2 fails while its extremes are
    // being sought, before it writes, so the marker set below must survive.
    Montage b({
        {"1", "C1", "1", "3", "2"},
        {"1", "C2", "1", "-", "3"},
        {"zz", "C3", "abc", "1", "2"},
    });
    b.espace->FixeNormalisee(2, 1, "ancien");
    EXPECT_THROW_MESSAGE(Normalise(b.ctx, b.n, b.m), ErreurConversion,
                         "'-' n'est pas une valeur numérique correcte"_cp);
    EXPECT_EQ(b.grille.Cellule(2, 3), "?");  // caractère suivant déjà nettoyé
    EXPECT_EQ(b.grille.Cellule(0, 3), "0,00");
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "1", "0,5"}));
    EXPECT_EQ(b.espace->Normalisee(2, 1), "ancien");
    // The heading is already traced when the error leaves, but the table is not, even for C1,
    // whose entries were stored.
    EXPECT_EQ(b.Journal(), Creation + Ouverture);
}

// Une case immense n'est citée qu'en extrait ; le message nomme alors la case.
TEST(Normalise, CaseImmenseCiteeEnExtrait) {
    const std::string immense = "1" + std::string(1'000'000, '0');
    const std::string nomImmense(1'000'000, 'n');
    Montage b({
        {"1", nomImmense, "1", "1", "1"},
        {"1", "C2", "1", immense, "2"},
    });
    EXPECT_THROW_MESSAGE(Normalise(b.ctx, b.n, b.m), ErreurConversion,
                         "'1" + std::string(39, '0') +
                             "...' n'est pas une valeur numérique correcte (valeur hors "
                             "limites) (valeur de l'objet 2 pour le caractère 2)"_cp);
    // The first character holds three equal values, so its warning is raised before the second one
    // fails. Its name is cut to 40 letters as well, and its number is added to identify it.
    EXPECT_EQ(b.dialogues.Textes("Avertissement"),
              Textes{"Le caractère "_cp + std::string(40, 'n') +
                     "... (n° 1) n'a pas de variation numérique et n'influera pas sur le "
                     "classement"_cp});
}

TEST(Normalise, SigneSeulJamaisConvertiQuandIlEstSeul) {
    // The only number in the row has nothing to be compared with, so its lone plus is not
    // converted and no error arises. Being both minimum and maximum, it takes the no-variation
    // path and gets 1.
    Montage b({{"1", "C", "?", "+", "?"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"?", "1", "?"}));
    EXPECT_EQ(
        b.dialogues.Textes("Avertissement"),
        (Textes{
            "Le caractère C n'a pas de variation numérique et n'influera pas sur le classement"_cp}));
}

TEST(Normalise, EcartAuDelaDesReelsEtendus) {
    // 9 followed by 4931 zeros is below the largest 80-bit extended real, about 1.19E4932, so both
    // extremes fit but their difference does not. The midpoint 0 still has to give 0,5.
    const std::string grand = "9" + std::string(4931, '0');
    Montage b({{"1", "C", "-" + grand, grand, "0"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "1", "0,5"}));
}

TEST(Normalise, ProgressionCroissanteEtRare) {
    std::vector<std::string> ligne{"1", "C"};
    for (int j = 0; j < 500; ++j) {
        ligne.push_back(std::to_string(j % 17));
    }
    Montage b({ligne, ligne, ligne});
    Normalise(b.ctx, b.n, b.m);
    ASSERT_EQ(b.progression.size(), 101u);  // 0 % à 100 %, chacun une fois
    for (std::size_t k = 0; k < b.progression.size(); ++k) {
        EXPECT_EQ(b.progression[k], "Normalisation : " + std::to_string(k) + " %");
    }
    EXPECT_EQ(b.etat.PanneauMessages, "Normalisation : 100 %");
    EXPECT_EQ(b.espace->LibelleProgression, "Normalisation : ");
    EXPECT_EQ(b.espace->FractionProgression, 1.0L);

    Montage petit({{"1", "C", "1", "2"}, {"1", "D", "1", "2"}});
    Normalise(petit.ctx, petit.n, petit.m);
    // Four cells advance by 25 % at a time and progress counts the cell just done, so 0 % does not
    // appear.
    EXPECT_EQ(petit.progression, (Textes{"Normalisation : 25 %", "Normalisation : 50 %",
                                         "Normalisation : 75 %", "Normalisation : 100 %"}));
}

TEST(Normalise, EntreesHorsDesComptesGardees) {
    Montage b({{"1", "C", "1", "2"}});
    // These positions lie one past the last object and one past the last character. Normalise has
    // to stay within its counts and must not clear the workspace first.
    b.espace->FixeNormalisee(1, 3, "0,25");
    b.espace->FixeNormalisee(2, 1, "0,75");
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.espace->Normalisee(1, 3), "0,25");
    EXPECT_EQ(b.espace->Normalisee(2, 1), "0,75");
}

// La règle telle quelle, caractère après caractère : chaque texte converti quand il est
// comparé (une fois), la valeur écrite en texte puis relue, la table tirée des entrées.
struct NormaliseeSimple {
    Grille grille;                                  // nettoyée
    std::vector<std::vector<std::string>> entrees;  // [i][j], caractères écrits seulement
    std::vector<std::vector<Reel>> valeurs;
    std::vector<std::string> avertissements;
    std::vector<std::string> progression;
    std::string table;
    std::string erreur;  // message de l'erreur de conversion, vide sans erreur
};

// Works on a copy, so the caller's grid keeps its raw texts for Normalise. Clean-up covers the
// whole grid first; then characters are treated in turn until the end or the first conversion
// error.
NormaliseeSimple NormaliseSimple(const Grille& depart, int n, int m) {
    NormaliseeSimple r{depart, {}, {}, {}, {}, {}, {}};
    Grille& g = r.grille;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (g.Cellule(j + 1, i).empty() || !EstNombre(g.Cellule(j + 1, i))) {
                g.EcritCellule(j + 1, i, "?");
            }
        }
        if (g.Cellule(0, i).empty() || !EstNombre(g.Cellule(0, i))) {
            g.EcritCellule(0, i, "0,00");
        }
    }
    // No percentage equals -1, so the first cell reports even when it falls at 0 %.
    int dernier = -1;
    for (int i = 1; i <= m; ++i) {
        std::vector<std::optional<Reel>> vus(static_cast<std::size_t>(n) + 1);
        // Converts a cell on first demand and keeps the result for the second pass. Converting up
        // front would raise an error for a lone sign that the rule does not compare.
        const auto valeur = [&](int j) {
            if (!vus[j]) {
                vus[j] = TexteVersReel(g.Cellule(j + 1, i));
            }
            return *vus[j];
        };
        int jMin = 0;
        int jMax = 0;
        try {
            for (int j = 1; j <= n; ++j) {
                if (!EstNombre(g.Cellule(j + 1, i))) {
                    continue;
                }
                // Zero means no number yet, which works because objects start at 1. The first
                // number is just remembered; it is converted when a second one turns up.
                if (jMin == 0) {
                    jMin = jMax = j;
                    continue;
                }
                // Converted before the current minimum, which decides the error text: with + then
                // -, the message quotes the minus. The strict comparisons below keep the first of
                // equal values.
                const Reel v = valeur(j);
                if (v < valeur(jMin)) {
                    jMin = j;
                }
                if (v > valeur(jMax)) {
                    jMax = j;
                }
            }
        } catch (const ErreurConversion& e) {
            r.erreur = e.what();
            return r;
        }
        // Comparing texts is enough. With equal values such as 1 and 1,0 neither index moves from
        // the first cell, and with different values the two texts must differ.
        const bool meme = jMin != 0 && g.Cellule(jMin + 1, i) == g.Cellule(jMax + 1, i);
        if (jMin == 0 || meme) {
            r.avertissements.push_back("Le caractère "_cp + g.Cellule(1, i) +
                                       (jMin == 0 ? " n'a pas de valeur numérique"_cp
                                                  : " n'a pas de variation numérique"_cp) +
                                       " et n'influera pas sur le classement"_cp);
        }
        r.entrees.emplace_back();
        r.valeurs.emplace_back();
        for (int j = 1; j <= n; ++j) {
            std::string e = "?";
            Reel v = 0.0L;
            if (jMin != 0 && EstNombre(g.Cellule(j + 1, i))) {
                if (meme) {
                    e = "1";
                    v = 1.0L;
                } else {
                    // These come from the cache: when meme is false there are at least two
                    // numbers, so the first pass has converted each of them and reading a cell
                    // cannot throw outside the try block.
                    Reel min = valeur(jMin);
                    Reel max = valeur(jMax);
                    Reel x = valeur(j);
                    // Halving all three before subtracting keeps the ratio. With extremes at plus
                    // and minus 9E4931 the range 1.8E4932 overflows, while half of it, 9E4931,
                    // fits.
                    if (std::isinf(max - min)) {
                        x /= 2;
                        min /= 2;
                        max /= 2;
                    }
                    e = ReelVersTexte((x - min) / (max - min));
                    v = TexteVersReel(e);
                }
            }
            r.table += "\t" + CadreDroite(EstNombre(e) ? FormatFixe3(v) : e, 6);
            r.entrees.back().push_back(e);
            r.valeurs.back().push_back(v);
            const int p = PourcentageProgression(static_cast<Reel>((i - 1) * n + j) /
                                                 (static_cast<Reel>(n) * m));
            if (p != dernier) {
                r.progression.push_back("Normalisation : " + std::to_string(p) + " %");
                dernier = p;
            }
        }
        r.table += "\r\n";
    }
    return r;
}

// Textes d'une case tirés pour trouver les bords : égalités, « ? », textes refusés par la
// grille, nombres que seule la lecture complète tranche, valeurs extrêmes.
std::string CaseAuHasard(std::mt19937_64& alea, bool signesSeuls) {
    switch (alea() % 16) {
        case 0:
            return "?";
        case 1:
            return alea() % 2 ? "" : "abc";
        case 2:
            return alea() % 2 ? "1E5" : "1.5";
        case 3:
            return alea() % 2 ? "," : "-,";
        case 4:
            return signesSeuls ? (alea() % 2 ? "+" : "-") : "7";
        case 5:
            return alea() % 2 ? "1" : "1,0";  // même valeur, textes différents
        case 6:
            return "0,000001";  // avec un grand écart : forme à exposant
        case 7:
            return "123456789012345678901234";  // plus de 19 chiffres significatifs
        case 8:
            return "0," + std::string(30, '0') + "1";  // plus de 27 décimales
        case 9:
            // Rares : l'écart dépasse alors les réels étendus.
            if (alea() % 20 != 0) {
                return "3";
            }
            return alea() % 2 ? "9" + std::string(4931, '0') : "-9" + std::string(4931, '0');
        case 10:
            return std::to_string(alea() % 17);  // seizièmes : millièmes à égalité
        default:
            return std::to_string(alea() % 100) + "," + std::to_string(alea() % 1000);
    }
}

// Compares the ten bytes an x87 extended real occupies and leaves out the padding after them,
// whose content is unspecified. Unlike ==, it tells 0 from -0.
bool MemesBits(Reel x, Reel y) {
    return std::memcmp(&x, &y, 10) == 0;
}

// Sur des matrices au hasard, petites et assez grandes pour plusieurs fils, avec ou sans
// signe seul (erreur de conversion) : tout ce qui se voit est celui de la règle.
TEST(Normalise, IdentiqueALaRegleSurDesMatricesAuHasard) {
    struct Cas {
        int n;
        int m;
        bool signesSeuls;
        bool caracteresConstants;
    };
    const Cas cas[] = {{1, 1, false, false},   {4, 3, false, true},      {13, 7, true, false},
                       {60, 40, false, true},  {200, 150, false, false}, {300, 200, true, false},
                       {500, 120, true, true}, {0, 5, false, false},     {7, 0, false, false}};
    std::mt19937_64 alea(11);
    for (const Cas& c : cas) {
        for (int tirage = 0; tirage < 3; ++tirage) {
            Montage b({}, c.n);
            b.m = c.m;
            b.grille.FixeNbLignes(c.m + 1);
            for (int i = 1; i <= c.m; ++i) {
                b.grille.EcritCellule(0, i, CaseAuHasard(alea, false));
                b.grille.EcritCellule(1, i, "C" + std::to_string(i));
                // Certains caractères ne prennent que deux ou trois textes : égalités.
                const bool constant = c.caracteresConstants && i % 5 == 0;
                for (int j = 1; j <= c.n; ++j) {
                    // Un signe seul reste rare : l'erreur tombe plus ou moins loin.
                    const bool signes = c.signesSeuls && alea() % (c.n * 10) == 0;
                    b.grille.EcritCellule(
                        j + 1, i,
                        constant ? (alea() % 4 ? "2,5" : "?") : CaseAuHasard(alea, signes));
                }
                // Des entrées d'avant, qui doivent rester là où la règle n'écrit pas.
                for (int j = 1; j <= c.n; ++j) {
                    b.espace->FixeNormalisee(i, j, "ancien");
                    b.espace->ValeurNormalisee(i, j) = 42.0L;
                }
            }
            const NormaliseeSimple attendu = NormaliseSimple(b.grille, c.n, c.m);
            const std::string nom = std::to_string(c.n) + " x " + std::to_string(c.m) +
                                    ", tirage " + std::to_string(tirage);

            const std::string erreur = test::MessageLeve<ErreurConversion>([&] {
                                           Normalise(b.ctx, b.n, b.m);
                                       }).value_or("");
            ASSERT_EQ(erreur, attendu.erreur) << nom;
            for (int i = 0; i <= c.m; ++i) {
                for (int col = 0; col <= c.n + 1; ++col) {
                    ASSERT_EQ(b.grille.Cellule(col, i), attendu.grille.Cellule(col, i)) << nom;
                }
            }
            for (int i = 1; i <= c.m; ++i) {
                // After an error the model holds fewer rows than m; from there on the old marker
                // must still be in place.
                const bool ecrit = static_cast<std::size_t>(i) <= attendu.entrees.size();
                for (int j = 1; j <= c.n; ++j) {
                    if (!ecrit) {
                        ASSERT_EQ(b.espace->Normalisee(i, j), "ancien") << nom;
                        continue;
                    }
                    const std::string& e = attendu.entrees[i - 1][j - 1];
                    ASSERT_EQ(b.espace->Normalisee(i, j), e)
                        << nom << " (" << i << ", " << j << ")";
                    ASSERT_TRUE(
                        MemesBits(b.espace->ValeurNormalisee(i, j), attendu.valeurs[i - 1][j - 1]))
                        << nom << " " << e;
                    ASSERT_EQ(b.espace->Connue(i, j), e != "?") << nom;
                }
            }
            EXPECT_EQ(b.dialogues.Textes("Avertissement"), attendu.avertissements) << nom;
            EXPECT_EQ(b.progression, attendu.progression) << nom;
            // The model builds its table as it goes, so after an error it still holds the finished
            // rows. The expected trace drops them and ends at the heading.
            EXPECT_EQ(b.Journal(), Creation + Ouverture +
                                       (attendu.erreur.empty() ? attendu.table + Cloture : ""))
                << nom;
        }
    }
}

}  // namespace
}  // namespace zelpa
