/*
 * Checks the distances between objects and between characters, first on small matrices worked out
 * by hand, then against a plain reference calculation that must agree bit for bit. A Programme
 * loads a matrix and normalises it, which has to come first because the distances are computed
 * from the normalised values in the workspace. Random matrices, extreme values and sizes large
 * enough to share the work between threads go through the same comparison. The progress texts are
 * checked too, as the sharing must not change what is shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/distances.hpp"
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

// Must agree with the instant passed to MontageContexte below, since the expected journal lines
// are built from it.
const std::string Date = "22/12/2026 / 10:11:12";
const std::string Separateur =
    "===================================================================\r\n";

// Un programme sur une grille de n objets et m caractères ; lignes[i] = poids, nom, valeurs.
struct Programme : test::MontageContexte {
    int n = 0;
    int m = 0;

    explicit Programme(const std::vector<std::vector<std::string>>& lignes)
        : MontageContexte(test::InstantFixe(22, 10, 11, 12)) {
        Charge(lignes);
    }

    // Nouvelle grille, normalisée ; l'espace de travail reste (il coûte à construire).
    void Charge(const std::vector<std::vector<std::string>>& lignes) {
        m = static_cast<int>(lignes.size());
        // PoseMatrice returns the number of objects, while the number of characters is the number
        // of rows.
        n = PoseMatrice(lignes);
        Normalise(ctx, n, m);
    }

    // Le journal après la normalisation.
    std::string JournalDepuis(std::size_t debut) const { return Journal().substr(debut); }
    std::size_t TailleJournal() const { return Journal().size(); }
};

// La règle telle quelle : chaque texte de MatriceNormalisee converti à chaque usage,
// les termes inconnus sautés, les sommes dans l'ordre croissant.
struct Reference {
    // Indexed from 1 like the workspace; row and column 0 are not used.
    std::vector<std::vector<Reel>> d;
    Reel max = 0.0L;
};

Reference DistancesSimples(const Contexte& ctx, int n, int m, bool objets) {
    const EspaceTravail& e = ctx.espace;
    const int N = objets ? n : m;
    Reference r;
    // -7 marks a cell that was not computed: a pair left out by the loops would differ from the
    // workspace instead of passing as 0.
    r.d.assign(N + 1, std::vector<Reel>(N + 1, -7.0L));
    std::vector<Reel> w(m + 1);
    for (int k = 1; k <= m; ++k) {
        w[k] = TexteVersReel(ctx.grille.Cellule(0, k));
    }
    for (int a = 1; a <= N; ++a) {
        for (int b = a + 1; b <= N; ++b) {
            Reel s = 0.0L;
            const int L = objets ? m : n;
            for (int k = 1; k <= L; ++k) {
                // Normalisee takes the character first, then the object. Two objects are compared
                // down the characters, two characters across the objects, so the running index k
                // changes place.
                const std::string_view ta = objets ? e.Normalisee(k, a) : e.Normalisee(a, k);
                const std::string_view tb = objets ? e.Normalisee(k, b) : e.Normalisee(b, k);
                if (ta == "?" || tb == "?") {
                    continue;
                }
                const Reel t = std::fabs(TexteVersReel(ta) - TexteVersReel(tb));
                // Weights count for objects alone. The additions follow k upwards because the
                // rounding of a sum depends on its order, and the comparison accepts no difference
                // in the last bit.
                s += objets ? t * w[k] : t;
            }
            r.d[a][b] = s;
            r.d[b][a] = s;
            // The maximum starts at 0, so it stays at 0 when the distances are all negative, which
            // negative weights allow.
            if (s > r.max) {
                r.max = s;
            }
        }
        r.d[a][a] = 0.0L;
    }
    return r;
}

// Égalité bit pour bit des 80 bits significatifs.
bool MemesBits(Reel x, Reel y) {
    // An extended real fills 10 bytes of a larger storage, and the padding after them has no
    // defined content, so it is left out. Unlike ==, this also tells -0 from +0.
    return std::memcmp(&x, &y, 10) == 0;
}

void CompareALaReference(Programme& p, bool objets, const std::string& cas) {
    const int N = objets ? p.n : p.m;
    // Sentinelles hors des comptes : elles doivent rester.
    const int hors = N + 1;
    // With N equal to MaxElements there is no index left beyond the counts, and the sentinels are
    // skipped.
    if (hors <= MaxElements) {
        (objets ? p.espace->DistObjets(1, hors) : p.espace->DistCaracteres(1, hors)) = 42.0L;
        (objets ? p.espace->DistObjets(hors, hors) : p.espace->DistCaracteres(hors, hors)) = 43.0L;
    }
    if (objets) {
        DistancesObjets(p.ctx, p.n, p.m);
    } else {
        DistancesCaracteres(p.ctx, p.n, p.m);
    }
    const Reference r = DistancesSimples(p.ctx, p.n, p.m, objets);
    const Reel max = objets ? p.espace->DistMaxObjets : p.espace->DistMaxCaracteres;
    // An ASSERT leaves this helper but not the test that called it: the next comparison still
    // runs.
    ASSERT_TRUE(MemesBits(max, r.max)) << cas;
    for (int a = 1; a <= N; ++a) {
        for (int b = 1; b <= N; ++b) {
            const Reel v = objets ? p.espace->DistObjets(a, b) : p.espace->DistCaracteres(a, b);
            ASSERT_TRUE(MemesBits(v, r.d[a][b])) << cas << " paire " << a << ", " << b;
        }
    }
    if (hors <= MaxElements) {
        EXPECT_EQ(objets ? p.espace->DistObjets(1, hors) : p.espace->DistCaracteres(1, hors),
                  42.0L);
        EXPECT_EQ(objets ? p.espace->DistObjets(hors, hors) : p.espace->DistCaracteres(hors, hors),
                  43.0L);
    }
    // Progression : libellé, au plus 101 textes, jamais en arrière, fin à (N − 1) / N.
    const std::string libelle =
        objets ? "Distance entre objets : " : "Distance entre caractères : "_cp;
    // A single element has no pair, so neither label nor fraction is set.
    if (N >= 2) {
        EXPECT_EQ(p.espace->LibelleProgression, libelle) << cas;
        // Pair (a, b) stands at ((a - 1) * N + b) / N², and the last pair is (N - 1, N). With N =
        // 3 that is 6 / 9, so the progress ends at 67 % and not at 100 %.
        EXPECT_EQ(p.espace->FractionProgression,
                  static_cast<Reel>(N - 1) * N / (static_cast<Reel>(N) * N))
            << cas;
        // Below 0, so that a first text at 0 % counts as an advance.
        int precedent = -1;
        std::size_t nombre = 0;
        for (const std::string& t : p.progression) {
            // The list may also hold texts of another stage; rfind from position 0 keeps those
            // that begin with the label.
            if (t.rfind(libelle, 0) != 0) {
                continue;
            }
            ++nombre;
            const int pourcentage = std::stoi(t.substr(libelle.size()));
            EXPECT_GT(pourcentage, precedent) << cas << " : " << t;
            precedent = pourcentage;
        }
        EXPECT_LE(nombre, 101u) << cas;
        EXPECT_EQ(precedent, PourcentageProgression(p.espace->FractionProgression)) << cas;
    }
}

TEST(Distances, ExempleDeTroisObjets) {
    // C1 normalises to 0, 0.5, 1 and C2 to 0, ?, 1. Objects 1 and 3 differ by 1 × 1 + 1 × 0.5 =
    // 1.5; object 2 has no value for C2, so its distances keep the C1 term alone, 0.5 each.
    Programme p({{"1,00", "C1", "1", "2", "3"}, {"0,5", "C2", "10", "?", "20"}});
    const std::size_t debut = p.TailleJournal();
    p.progression.clear();

    DistancesObjets(p.ctx, p.n, p.m);
    EXPECT_EQ(p.espace->DistObjets(1, 2), 0.5L);
    EXPECT_EQ(p.espace->DistObjets(2, 1), 0.5L);
    EXPECT_EQ(p.espace->DistObjets(1, 3), 1.5L);
    EXPECT_EQ(p.espace->DistObjets(3, 1), 1.5L);
    EXPECT_EQ(p.espace->DistObjets(2, 3), 0.5L);
    EXPECT_EQ(p.espace->DistObjets(2, 2), 0.0L);
    EXPECT_EQ(p.espace->DistMaxObjets, 1.5L);
    // The three pairs stand at 2/9, 3/9 and 6/9, which round to 22, 33 and 67 %.
    EXPECT_EQ(p.progression, (std::vector<std::string>{"Distance entre objets : 22 %",
                                                       "Distance entre objets : 33 %",
                                                       "Distance entre objets : 67 %"}));
    EXPECT_EQ(p.etat.PanneauMessages, "Distance entre objets : 67 %");

    DistancesCaracteres(p.ctx, p.n, p.m);
    // C1 and C2 agree on objects 1 and 3, and object 2 is skipped because C2 is unknown there, so
    // the distance is 0.
    EXPECT_EQ(p.espace->DistCaracteres(1, 2), 0.0L);
    EXPECT_EQ(p.espace->DistCaracteres(2, 1), 0.0L);
    EXPECT_EQ(p.espace->DistMaxCaracteres, 0.0L);
    EXPECT_EQ(p.etat.PanneauMessages, "Distance entre caractères : 50 %"_cp);

    EXPECT_EQ(p.JournalDepuis(debut),
              Date + " : début du calcul des distances entre objets\r\n"_cp + Date +
                  " : fin du calcul des distances entre objets\r\n" + Separateur + Date +
                  " : début du calcul des distances entre caractères\r\n"_cp + Date +
                  " : fin du calcul des distances entre caractères\r\n"_cp + Separateur);
}

TEST(Distances, CasParticuliers) {
    struct Cas {
        const char* nom;
        std::vector<std::vector<std::string>> lignes;
        std::vector<Reel> objets;  // d(1,2), d(1,3), d(2,3)… selon le nombre d'objets
        Reel maxObjets;
        std::vector<Reel> caracteres;  // d(1,2)… selon le nombre de caractères
        Reel maxCaracteres;
    };
    // For the negative weight, the pair gives 1 × -1 + 1 × 0.5 = -0.5 while the maximum stays at
    // 0. With null weights the objects are at 0 but the characters at 1 + 1 = 2, since weights do
    // not enter there. Two objects without a known character in common are at distance 0, as if
    // identical.
    const std::vector<Cas> cas = {
        {"un seul objet", {{"1", "A", "3"}, {"1", "B", "4"}}, {}, 0.0L, {0.0L}, 0.0L},
        {"un seul caractère", {{"1", "A", "0", "1", "2"}}, {0.5L, 1.0L, 0.5L}, 1.0L, {}, 0.0L},
        {"poids nuls, poids non numérique devenu 0,00",
         {{"0", "A", "0", "1"}, {"abc", "B", "1", "0"}},
         {0.0L},
         0.0L,
         {2.0L},
         2.0L},
        {"poids négatif",
         {{"-1", "A", "0", "1"}, {"0,5", "B", "0", "1"}},
         {-0.5L},
         0.0L,
         {0.0L},
         0.0L},
        {"aucun caractère connu en commun",
         {{"1", "A", "0", "?", "1"}, {"1", "B", "?", "5", "3"}},
         {0.0L, 1.0L, 1.0L},
         1.0L,
         {1.0L},
         1.0L},
        {"caractère sans valeur : distance nulle aux autres, sans variation : rangée de uns",
         {{"1", "A", "?", "?"}, {"1", "B", "3", "3"}, {"1", "C", "0", "2"}},
         {1.0L},
         1.0L,
         {0.0L, 0.0L, 1.0L},
         1.0L},
    };
    for (const Cas& c : cas) {
        Programme p(c.lignes);
        DistancesObjets(p.ctx, p.n, p.m);
        DistancesCaracteres(p.ctx, p.n, p.m);
        // r runs through the expected values in the order the pairs are visited: (1,2), (1,3),
        // (2,3) and so on.
        std::size_t r = 0;
        for (int a = 1; a <= p.n; ++a) {
            EXPECT_EQ(p.espace->DistObjets(a, a), 0.0L) << c.nom;
            for (int b = a + 1; b <= p.n; ++b, ++r) {
                // Stops before reading past the end of the expected list; the check after the
                // loops catches a list that is too long.
                ASSERT_LT(r, c.objets.size()) << c.nom;
                EXPECT_EQ(p.espace->DistObjets(a, b), c.objets[r]) << c.nom;
                EXPECT_EQ(p.espace->DistObjets(b, a), c.objets[r]) << c.nom;
            }
        }
        EXPECT_EQ(r, c.objets.size()) << c.nom;
        r = 0;
        for (int a = 1; a <= p.m; ++a) {
            EXPECT_EQ(p.espace->DistCaracteres(a, a), 0.0L) << c.nom;
            for (int b = a + 1; b <= p.m; ++b, ++r) {
                ASSERT_LT(r, c.caracteres.size()) << c.nom;
                EXPECT_EQ(p.espace->DistCaracteres(a, b), c.caracteres[r]) << c.nom;
            }
        }
        EXPECT_EQ(r, c.caracteres.size()) << c.nom;
        EXPECT_EQ(p.espace->DistMaxObjets, c.maxObjets) << c.nom;
        EXPECT_EQ(p.espace->DistMaxCaracteres, c.maxCaracteres) << c.nom;
    }
}

TEST(Distances, UnSeulElementNeMontreAucuneProgression) {
    Programme p({{"1", "A", "3"}});
    // The label must survive, whereas the two 9 placed below must be reset to 0 even though there
    // is no pair to compute.
    p.espace->LibelleProgression = "avant";
    p.espace->DistObjets(1, 1) = 9.0L;
    p.espace->DistMaxObjets = 9.0L;
    p.progression.clear();
    DistancesObjets(p.ctx, p.n, p.m);
    DistancesCaracteres(p.ctx, p.n, p.m);
    EXPECT_EQ(p.espace->DistObjets(1, 1), 0.0L);
    EXPECT_EQ(p.espace->DistMaxObjets, 0.0L);
    EXPECT_TRUE(p.progression.empty());
    EXPECT_EQ(p.espace->LibelleProgression, "avant");
}

TEST(Distances, PoidsNonConvertibleArreteSansRienChanger) {
    struct Cas {
        std::string poids;
        std::string message;
    };
    // The third weight is 5 × 10^4931, still under the largest 80-bit real, about 1.19 × 10^4932.
    // It is refused for its size, with a message of its own but the same exception type.
    const std::vector<Cas> cas = {
        {"-", "'-' n'est pas une valeur numérique correcte"_cp},
        {"+", "'+' n'est pas une valeur numérique correcte"_cp},
        {"5" + std::string(4931, '0'),
         "Les poids des caractères sont trop grands pour le calcul des distances"_cp},
    };
    for (const Cas& c : cas) {
        Programme p({{"1", "A", "0", "1"}, {c.poids, "B", "1", "0"}});
        const std::size_t debut = p.TailleJournal();
        // These values must still be there after the exception: the weights are checked before the
        // distances or the maximum are touched.
        p.espace->DistObjets(1, 2) = 5.0L;
        p.espace->DistMaxObjets = 5.0L;
        p.progression.clear();
        EXPECT_THROW_MESSAGE(DistancesObjets(p.ctx, p.n, p.m), ErreurConversion, c.message)
            << c.poids.substr(0, 10);
        EXPECT_EQ(p.espace->DistObjets(1, 2), 5.0L);
        EXPECT_EQ(p.espace->DistMaxObjets, 5.0L);
        EXPECT_TRUE(p.progression.empty());
        // The start line is already in the journal when the error comes; the end line and the
        // separator are not written.
        EXPECT_EQ(p.JournalDepuis(debut),
                  Date + " : début du calcul des distances entre objets\r\n"_cp);
    }
}

// Matrices tirées au hasard, riches en égalités : données 0/1, peu de valeurs distinctes,
// objets en double, caractères constants, « ? », poids négatifs, nuls ou non numériques.
std::vector<std::vector<std::string>> MatriceAuHasard(std::mt19937& gen, int n, int m) {
    // Draws from 0 to borne - 1. Each call moves the generator on, so adding or removing a draw
    // changes the matrices that follow for the same seed.
    auto tire = [&](int borne) { return static_cast<int>(gen() % static_cast<unsigned>(borne)); };
    // 0 gives values 0 or 1, 1 gives 0 to 3, 2 a matrix of 5, and both 3 and 4 give wide decimal
    // values, which are thus twice as likely.
    const int genre = tire(5);
    const int inconnues = tire(4);  // sur 10
    std::vector<std::vector<std::string>> lignes(m);
    // The draw below uses the literal 12, which must stay equal to the number of entries here.
    static const char* poids[] = {"1",   "0,5", "1,00", "0",     "-1",       "-0,25",
                                  "abc", "3",   "",     "0,125", "0,333333", "-0"};
    for (int i = 0; i < m; ++i) {
        auto& l = lignes[i];
        l.push_back(poids[tire(12)]);
        l.push_back("C" + std::to_string(i + 1));
        const bool constant = tire(8) == 0;
        for (int j = 0; j < n; ++j) {
            std::string v;
            // inconnues goes from 0 to 3, so up to three cells in ten are unknown on average. Half
            // of these are written x, which the normalisation has to treat as ?.
            if (tire(10) < inconnues) {
                v = tire(2) ? "?" : "x";
            } else if (constant) {
                v = "7";
            } else if (genre == 0) {
                v = std::to_string(tire(2));
            } else if (genre == 1) {
                v = std::to_string(tire(4));
            } else if (genre == 2) {
                v = "5";
            } else {
                v = std::to_string(tire(2000) - 1000) + "," + std::to_string(tire(1000));
            }
            l.push_back(v);
        }
    }
    // Objets en double : des colonnes recopiées.
    for (int c = 0; c < n / 3; ++c) {
        // Skips weight and name, so values are copied between object columns alone. Both draws may
        // give the same column, which changes nothing, and below three objects there is no copy.
        const int de = 2 + tire(n);
        const int vers = 2 + tire(n);
        for (auto& l : lignes) {
            l[vers] = l[de];
        }
    }
    return lignes;
}

TEST(Distances, IdentiquesALaRegleSurDesMatricesAuHasard) {
    std::mt19937 gen(20261222);
    // Built once and reloaded for each of the 300 trials, as the workspace is costly to construct;
    // values left by a larger matrix also remain around the smaller ones.
    Programme p({});
    for (int essai = 0; essai < 300; ++essai) {
        // Sizes from 1 to 30, so a single object or character also comes up.
        const int n = 1 + static_cast<int>(gen() % 30);
        const int m = 1 + static_cast<int>(gen() % 30);
        p.Charge(MatriceAuHasard(gen, n, m));
        // Percentages must rise strictly within one label, so the texts of the previous trial have
        // to go. Between the two comparisons below no clearing is needed, because their labels
        // differ.
        p.progression.clear();
        const std::string cas = "essai " + std::to_string(essai);
        CompareALaReference(p, true, cas);
        CompareALaReference(p, false, cas);
    }
}

// Valeurs normalisées sous l'étendue des doubles, poids au-delà : le calcul garde les
// réels étendus tels quels.
TEST(Distances, IdentiquesALaRegleHorsDesDoubles) {
    // 1.7 × 10^-1201 would become 0 as a double, and the 3 × 10^400 below would overflow one; both
    // fit an 80-bit real.
    const std::string minuscule = "0," + std::string(1200, '0') + "17";
    const std::string enorme = "3" + std::string(400, '0');
    Programme p({{"1", "A", "0", minuscule, "1", "?", "0,3"},
                 {enorme, "B", "2", "5", "?", "1", "4"},
                 {"0,1", "C", "7", "1", "3", "?", "2"}});
    // The first character runs from 0 to 1, so normalising leaves the tiny value as it is. If it
    // had become 0, the comparison would no longer test this range.
    ASSERT_NE(p.espace->ValeurNormalisee(1, 2), 0.0L);
    CompareALaReference(p, true, "objets");
    CompareALaReference(p, false, "caractères");
    // Objects 2 and 4 hold the extremes 5 and 1 of the second character, so their distance
    // contains 1 × 3 × 10^400.
    EXPECT_GT(p.espace->DistMaxObjets, 1.0E400L);
}

// Assez grandes pour que le calcul se partage entre plusieurs fils.
TEST(Distances, IdentiquesALaRegleQuandLeCalculSePartage) {
    std::mt19937 gen(7);
    // Each shape is also taken the other way round, so that both the objects and the characters
    // get the large count in turn.
    const std::vector<std::pair<int, int>> tailles = {{217, 90}, {90, 217}, {500, 17}, {17, 500}};
    for (const auto& [n, m] : tailles) {
        Programme p(MatriceAuHasard(gen, n, m));
        const std::string cas = std::to_string(n) + " x " + std::to_string(m);
        p.progression.clear();
        CompareALaReference(p, true, cas);
        p.progression.clear();
        CompareALaReference(p, false, cas);
    }
}

// Chaque forme de pondération du calcul partagé, avec des cases inconnues des deux côtés :
// sans multiplication (poids tous à 1), poids doubles, poids en deux parts.
TEST(Distances, IdentiquesALaRegleSelonLesPoidsQuandLeCalculSePartage) {
    struct Cas {
        const char* nom;
        std::vector<std::string> poids;  // repris cycliquement
    };
    // 2, 0,5, -1, 0 and 3 are exact as doubles; 0,1 and -0,3 are not, so a double alone would lose
    // bits of the extended value and a second part is needed.
    const std::vector<Cas> cas = {
        {"tous à 1", {"1"}},
        {"tous à 1,00", {"1,00", "1"}},
        {"doubles", {"2", "0,5", "-1", "0", "3"}},
        {"deux parts", {"0,1", "1", "-0,3"}},
    };
    std::mt19937 gen(23);
    for (const Cas& c : cas) {
        auto lignes = MatriceAuHasard(gen, 217, 40);
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            lignes[i][0] = c.poids[i % c.poids.size()];
            // Row i loses the value of object i + 1, as the 40 rows stay below 200: the unknowns
            // run along a diagonal and fall on different objects.
            lignes[i][2 + i % 200] = "?";  // au moins un inconnu par caractère
        }
        Programme p(lignes);
        p.progression.clear();
        // The characters are not compared here because their distances do not use the weights.
        CompareALaReference(p, true, c.nom);
    }
}

// Textes que montre la règle, une paire après l'autre, sans les répétitions que le
// panneau n'affiche pas deux fois.
std::vector<std::string> ProgressionDesPaires(const std::string& libelle, int N) {
    std::vector<std::string> textes;
    const Reel carre = static_cast<Reel>(N) * N;
    for (int a = 1; a <= N; ++a) {
        for (int b = a + 1; b <= N; ++b) {
            std::string t = TexteProgression(libelle, static_cast<Reel>((a - 1) * N + b) / carre);
            // The comparison is made on the finished text, so neighbouring pairs that round to the
            // same percentage give one entry.
            if (textes.empty() || textes.back() != t) {
                textes.push_back(std::move(t));
            }
        }
    }
    return textes;
}

// Partagé entre plusieurs fils ou non, le calcul montre chaque pourcentage de la règle.
TEST(Distances, ProgressionSansSautMemeQuandLeCalculSePartage) {
    std::mt19937 gen(11);
    // The small 12 x 3 case sits beside the large ones so that the same expected list is checked
    // at both scales.
    for (const auto& [n, m] : std::vector<std::pair<int, int>>{{217, 90}, {95, 500}, {12, 3}}) {
        const std::string cas = std::to_string(n) + " x " + std::to_string(m);
        Programme p(MatriceAuHasard(gen, n, m));
        p.progression.clear();
        DistancesObjets(p.ctx, p.n, p.m);
        // Stricter than CompareALaReference, which accepts gaps as long as the percentages rise:
        // here the whole list must match, in order.
        EXPECT_EQ(p.progression, ProgressionDesPaires("Distance entre objets : ", n)) << cas;
        p.progression.clear();
        DistancesCaracteres(p.ctx, p.n, p.m);
        EXPECT_EQ(p.progression, ProgressionDesPaires("Distance entre caractères : "_cp, m)) << cas;
    }
}

}  // namespace
}  // namespace zelpa
