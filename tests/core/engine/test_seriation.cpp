#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

#include "core/engine/progression.hpp"
#include "core/engine/seriation.hpp"
#include "core/engine/seriation_chemins.hpp"
#include "core/texte1252.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

using test::DateFixe;
using test::MontageContexte;

constexpr std::int32_t Temoin = -7;  // valeur qu'aucune écriture ne doit toucher

// La règle sans aucune optimisation, lue pas à pas : tenant = ordre des données, chaque
// départ, plus proche voisin avec « <= » depuis 2 × M, remplacement avec « <= », coupures
// avec « >= ».
struct ResultatSimple {
    std::vector<int> ordre;  // [1..N]
    Reel longueur = 0;
    Reel moyenne = 0;
    std::vector<int> coupures;  // [1..N-1]
};

ResultatSimple RangementSimple(const EspaceTravail& e, const std::string& lettre, int N, Reel M) {
    ResultatSimple r;
    r.ordre.assign(static_cast<std::size_t>(N) + 1, 0);
    for (int i = 1; i <= N; ++i) {
        r.ordre[static_cast<std::size_t>(i)] = i;
    }
    for (int i = 2; i <= N; ++i) {
        r.longueur += Distance(e, lettre, i, i - 1);
    }
    std::vector<int> essai(static_cast<std::size_t>(N) + 1);
    std::vector<bool> place(static_cast<std::size_t>(N) + 1);
    for (int s = 1; s <= N; ++s) {
        std::fill(place.begin(), place.end(), false);
        essai[1] = s;
        place[static_cast<std::size_t>(s)] = true;
        Reel longueur = 0;
        for (int p = 2; p <= N; ++p) {
            const int q = essai[static_cast<std::size_t>(p) - 1];
            Reel meilleur = 2.0L * M;
            int choisi = 0;
            for (int j = 1; j <= N; ++j) {
                if (!place[static_cast<std::size_t>(j)] && Distance(e, lettre, j, q) <= meilleur) {
                    meilleur = Distance(e, lettre, j, q);
                    choisi = j;
                }
            }
            essai[static_cast<std::size_t>(p)] = choisi;
            place[static_cast<std::size_t>(choisi)] = true;
            longueur += meilleur;
        }
        if (longueur <= r.longueur) {
            r.ordre = essai;
            r.longueur = longueur;
        }
    }
    std::vector<bool> classe(static_cast<std::size_t>(N) + 1);
    r.coupures.assign(static_cast<std::size_t>(std::max(N, 1)), 0);
    for (int rang = 1; rang <= N - 1; ++rang) {
        int candidat = 0;
        for (int k = 1; k <= N - 1; ++k) {
            if (classe[static_cast<std::size_t>(k)]) {
                continue;
            }
            auto ecart = [&](int pos) {
                return Distance(e, lettre, r.ordre[static_cast<std::size_t>(pos)],
                                r.ordre[static_cast<std::size_t>(pos) + 1]);
            };
            if (candidat == 0 || ecart(k) >= ecart(candidat)) {
                candidat = k;
            }
        }
        r.coupures[static_cast<std::size_t>(rang)] = candidat;
        classe[static_cast<std::size_t>(candidat)] = true;
    }
    r.moyenne = N >= 2 ? r.longueur / static_cast<Reel>(N - 1) : 0;
    return r;
}

bool MemesBits(Reel a, Reel b) {
    return std::memcmp(&a, &b, 10) == 0;  // les 80 bits significatifs
}

// Remplit la matrice symétrique d'un côté ; rend la plus grande entrée (diagonale nulle
// comprise), comme les distances la donnent.
Reel FixeDistances(EspaceTravail& e, bool objets, const std::vector<std::vector<Reel>>& d) {
    const int n = static_cast<int>(d.size());
    Reel max = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const Reel v = d[static_cast<std::size_t>(i) - 1][static_cast<std::size_t>(j) - 1];
            (objets ? e.DistObjets(i, j) : e.DistCaracteres(i, j)) = v;
            max = std::max(max, v);
        }
    }
    return max;
}

// Matrice symétrique à partir du triangle supérieur ligne par ligne : d12, d13, ..., d23...
std::vector<std::vector<Reel>> Symetrique(int n, const std::vector<Reel>& triangle) {
    std::vector<std::vector<Reel>> d(static_cast<std::size_t>(n),
                                     std::vector<Reel>(static_cast<std::size_t>(n), 0.0L));
    std::size_t k = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        for (std::size_t j = i + 1; j < static_cast<std::size_t>(n); ++j) {
            d[i][j] = d[j][i] = triangle[k++];
        }
    }
    return d;
}

struct Sortie {
    Reel longueur = -1;
    Reel moyenne = -1;
    ListeEntiers ordre;
    ListeEntiers coupures;
};

Sortie Range(MontageContexte& b, const std::string& lettre, int N, Reel M) {
    Sortie s;
    s.ordre.fill(Temoin);
    s.coupures.fill(Temoin);
    Rangement(b.ctx, lettre, N, M, s.longueur, s.moyenne, s.ordre, s.coupures);
    return s;
}

std::vector<int> Liste(const ListeEntiers& l, int n) {
    return std::vector<int>(l.begin() + 1, l.begin() + 1 + std::max(n, 0));
}

TEST(Rangement, ExempleDesCinqObjets) {
    MontageContexte b;
    FixeDistances(*b.espace, true, Symetrique(5, {4, 1, 9, 5, 3, 5, 1, 8, 4, 4}));
    const Sortie s = Range(b, "O", 5, 9);
    EXPECT_EQ(Liste(s.ordre, 5), (std::vector<int>{4, 5, 2, 3, 1}));
    EXPECT_EQ(s.longueur, 9);
    EXPECT_EQ(Liste(s.coupures, 4), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(s.moyenne, 2.25L);
    EXPECT_EQ(s.ordre[6], Temoin);
    EXPECT_EQ(s.coupures[5], Temoin);
    const std::vector<std::string> attendu = {
        DateFixe + " : début du rangement des objets"_cp,
        DateFixe + " : meilleur chemin pour les objets : 4, 5, 2, 3, 1",
        DateFixe + " : coupures pour les objets : 1, 3, 4, 2",
        std::string(SeparateurTrace),
    };
    EXPECT_EQ(b.LignesJournal(), attendu);
    // La progression avance sans reculer et finit à 100 %.
    ASSERT_FALSE(b.progression.empty());
    EXPECT_EQ(b.progression.back(), "Range objets : 100 %");
    EXPECT_EQ(b.espace->FractionProgression, 1.0L);
    EXPECT_EQ(b.espace->LibelleProgression, "Range objets : ");
}

TEST(Rangement, CasLimites) {
    struct Cas {
        const char* nom;
        int n;
        std::vector<Reel> triangle;
        std::vector<int> ordre;
        Reel longueur;
        std::vector<int> coupures;
        Reel moyenne;
    };
    const Cas cas[] = {
        {"deux éléments", 2, {3}, {2, 1}, 3, {1}, 3},
        {"tout nul", 4, {0, 0, 0, 0, 0, 0}, {4, 3, 2, 1}, 0, {3, 2, 1}, 0},
        {"ordre des données strictement plus court",
         5,
         {4, 9, 6, 9, 6, 1, 8, 2, 9, 3},
         {1, 2, 3, 4, 5},
         15,
         {2, 1, 4, 3},
         3.75L},
        {"égal à l'ordre des données : remplacé",
         4,
         {1, 4, 6, 2, 2, 3},
         {1, 2, 4, 3},
         6,
         {3, 2, 1},
         2},
        {"écarts négatifs", 3, {-1, 1, 2}, {3, 1, 2}, 0, {1, 2}, 0},
        {"un élément", 1, {}, {1}, 0, {}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MontageContexte b;
        const Reel M = FixeDistances(*b.espace, false, Symetrique(c.n, c.triangle));
        const Sortie s = Range(b, "C", c.n, M);
        EXPECT_EQ(Liste(s.ordre, c.n), c.ordre);
        EXPECT_EQ(s.longueur, c.longueur);
        EXPECT_EQ(Liste(s.coupures, c.n - 1), c.coupures);
        EXPECT_EQ(s.moyenne, c.moyenne);
        EXPECT_EQ(s.ordre[static_cast<std::size_t>(c.n) + 1], Temoin);
        EXPECT_EQ(s.coupures[static_cast<std::size_t>(std::max(c.n, 1))], Temoin);
        // L'exemple de l'ordre strictement plus court vérifié sur la règle simple aussi.
        const ResultatSimple r = RangementSimple(*b.espace, "C", c.n, M);
        EXPECT_EQ(std::vector<int>(r.ordre.begin() + 1, r.ordre.end()), c.ordre);
    }
}

TEST(Rangement, UnElementEtAucun) {
    {
        MontageContexte b;
        const Sortie s = Range(b, "O", 1, 0);
        EXPECT_EQ(s.ordre[1], 1);
        EXPECT_EQ(s.longueur, 0);
        EXPECT_EQ(s.moyenne, 0);
        EXPECT_EQ(s.coupures[1], Temoin);
        const std::vector<std::string> attendu = {
            DateFixe + " : début du rangement des objets"_cp,
            DateFixe + " : meilleur chemin pour les objets : 1",
            DateFixe + " : coupures pour les objets : ",
            std::string(SeparateurTrace),
        };
        EXPECT_EQ(b.LignesJournal(), attendu);
    }
    {
        MontageContexte b;
        const Sortie s = Range(b, "C", 0, 0);
        EXPECT_EQ(s.ordre[0], Temoin);
        EXPECT_EQ(s.ordre[1], Temoin);
        EXPECT_EQ(s.coupures[0], Temoin);
        EXPECT_EQ(s.coupures[1], Temoin);
        EXPECT_EQ(s.longueur, 0);
        EXPECT_EQ(s.moyenne, 0);
        EXPECT_TRUE(b.progression.empty());
        const std::vector<std::string> attendu = {
            DateFixe + " : début du rangement des caractères"_cp,
            DateFixe + " : meilleur chemin pour les caractères : "_cp,
            DateFixe + " : coupures pour les caractères : "_cp,
            std::string(SeparateurTrace),
        };
        EXPECT_EQ(b.LignesJournal(), attendu);
    }
}

TEST(Rangement, LettreEtProgressionDesCaracteres) {
    MontageContexte b;
    // La matrice des objets porte d'autres distances : « C » ne doit lire que la sienne.
    FixeDistances(*b.espace, true, Symetrique(3, {9, 9, 9}));
    const Reel M = FixeDistances(*b.espace, false, Symetrique(3, {1, 2, 1}));
    const Sortie s = Range(b, "C", 3, M);
    EXPECT_EQ(Liste(s.ordre, 3), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(s.longueur, 2);
    ASSERT_FALSE(b.progression.empty());
    for (std::size_t i = 0; i < b.progression.size(); ++i) {
        EXPECT_EQ(b.progression[i].rfind("Range caractères : "_cp, 0), 0u);
        if (i > 0) {
            const auto pourcent = [](const std::string& t) {
                return std::stoi(t.substr(t.rfind(' ', t.size() - 3) + 1));
            };
            EXPECT_LT(pourcent(b.progression[i - 1]), pourcent(b.progression[i]));
        }
    }
    EXPECT_EQ(b.progression.back(), "Range caractères : 100 %"_cp);
}

// Matrices aléatoires riches en égalités, comme les données les produisent.
std::vector<std::vector<Reel>> MatriceAleatoire(std::mt19937& alea, int n, int genre) {
    std::uniform_int_distribution<int> caracteres(1, 6);
    const int m = caracteres(alea);
    std::vector<std::vector<Reel>> x(static_cast<std::size_t>(n),
                                     std::vector<Reel>(static_cast<std::size_t>(m)));
    std::vector<Reel> poids(static_cast<std::size_t>(m), 1.0L);
    for (auto& colonne : x) {
        for (auto& v : colonne) {
            switch (genre) {
                case 0:  // données 0/1
                case 3:  // 0/1 avec des poids négatifs
                    v = static_cast<Reel>(alea() % 2);
                    break;
                case 1:  // quelques niveaux
                    v = static_cast<Reel>(alea() % 4) / 3.0L;
                    break;
                case 2:  // tout égal
                    v = 0.5L;
                    break;
                default:  // réels quelconques
                    v = static_cast<Reel>(alea() % 1000) / 7.0L;
                    break;
            }
        }
    }
    if (genre == 3) {
        for (auto& p : poids) {
            p = static_cast<Reel>(static_cast<int>(alea() % 5) - 2) / 2.0L;
        }
    }
    // Objets dupliqués : une colonne sur quatre recopie une autre.
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (alea() % 4 == 0) {
            x[i] = x[alea() % i];
        }
    }
    std::vector<std::vector<Reel>> d(static_cast<std::size_t>(n),
                                     std::vector<Reel>(static_cast<std::size_t>(n), 0.0L));
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = i + 1; j < x.size(); ++j) {
            Reel s = 0;
            for (std::size_t k = 0; k < poids.size(); ++k) {
                s += poids[k] * std::abs(x[i][k] - x[j][k]);
            }
            d[i][j] = d[j][i] = s;
        }
    }
    return d;
}

TEST(Rangement, IdentiqueALaRegleSimpleSurDesMatricesAleatoires) {
    std::mt19937 alea(20261222);
    MontageContexte b;
    b.ctx.afficheProgression = nullptr;
    for (int essai = 0; essai < 320; ++essai) {
        // Quelques grandes matrices pour passer par les fils de calcul.
        const int n =
            essai % 16 == 15 ? 64 + static_cast<int>(alea() % 90) : static_cast<int>(alea() % 41);
        const int genre = static_cast<int>(alea() % 5);
        const bool objets = essai % 2 == 0;
        const std::string lettre = objets ? "O" : "C";
        auto matrice = MatriceAleatoire(alea, n, genre);
        // Un essai sur quatre : matrice dissymétrique et zéros négatifs, pour les chemins
        // qui lisent une transposée et les clés de tri qui confondent -0 et +0.
        if (essai % 4 == 1) {
            for (std::size_t i = 0; i < matrice.size(); ++i) {
                for (std::size_t j = 0; j < matrice.size(); ++j) {
                    Reel& v = matrice[i][j];
                    if (v == 0 && alea() % 2 == 0) {
                        v = -0.0L;
                    } else if (i != j && alea() % 8 == 0) {
                        v = v / 2;
                    }
                }
            }
        }
        const Reel M = FixeDistances(*b.espace, objets, matrice);
        SCOPED_TRACE("essai " + std::to_string(essai) + ", n " + std::to_string(n) + ", genre " +
                     std::to_string(genre));
        const ResultatSimple r = RangementSimple(*b.espace, lettre, n, M);
        const Sortie s = Range(b, lettre, n, M);
        ASSERT_EQ(Liste(s.ordre, n), std::vector<int>(r.ordre.begin() + 1, r.ordre.end()));
        ASSERT_TRUE(MemesBits(s.longueur, r.longueur));
        ASSERT_TRUE(MemesBits(s.moyenne, r.moyenne));
        ASSERT_EQ(Liste(s.coupures, n - 1),
                  std::vector<int>(r.coupures.begin() + 1, r.coupures.begin() + std::max(n, 1)));
        EXPECT_EQ(s.ordre[static_cast<std::size_t>(n) + 1], Temoin);

        // Le même calcul réparti de force sur plusieurs fils, même petit.
        if (n >= 1) {
            for (int fils : {2, 3, 7}) {
                ListeEntiers ordre{};
                int dernier = 0;
                const VueDistances d{
                    objets ? b.espace->LigneDistObjets(0) : b.espace->LigneDistCaracteres(0),
                    static_cast<std::size_t>(EspaceTravail::Cote)};
                const Reel longueur = MeilleurChemin(d, n, M, fils, ordre.data(), [&](int faits) {
                    EXPECT_GT(faits, dernier);
                    dernier = faits;
                });
                EXPECT_EQ(dernier, n);
                ASSERT_EQ(Liste(ordre, n), std::vector<int>(r.ordre.begin() + 1, r.ordre.end()));
                ASSERT_TRUE(MemesBits(longueur, r.longueur));
            }
        }
    }
}

// Les rééchantillonnages rangent des distances en double : même chemin, même longueur au
// bit près que sur les mêmes valeurs en réels étendus, sur des matrices pleines
// d'égalités (peu de niveaux, objets dupliqués, zéros négatifs, dissymétrie), de moins et
// de plus que les voisins gardés, sur un fil et sur plusieurs, et hors de ce que le tri
// suppose. Les plus grandes (au-delà de 256) passent par le seuil estimé sur un
// échantillon de chaque ligne, égalités au seuil comprises.
TEST(Rangement, CheminSurDoublesIdentiqueAuCheminSurReels) {
    std::mt19937 alea(20270103);
    for (int essai = 0; essai < 240; ++essai) {
        const int n = essai % 16 == 15 ? 257 + static_cast<int>(alea() % 180)
                                       : 1 + static_cast<int>(alea() % (essai % 8 == 7 ? 180 : 60));
        const int niveaux = 1 + static_cast<int>(alea() % 4);
        const std::size_t cote = static_cast<std::size_t>(n) + 1;
        std::vector<std::vector<int>> x(static_cast<std::size_t>(n));
        for (auto& objet : x) {
            objet.resize(6);
            for (int& v : objet) {
                v = static_cast<int>(alea() % static_cast<unsigned>(niveaux));
            }
        }
        for (std::size_t i = 1; i < x.size(); ++i) {
            if (alea() % 3 == 0) {
                x[i] = x[alea() % i];
            }
        }
        std::vector<double> d(cote * cote, 0);
        double distMax = 0;
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                double s = 0;
                for (std::size_t k = 0; k < 6; ++k) {
                    s += 0.1 * static_cast<double>(k + 1) *
                         std::abs(x[static_cast<std::size_t>(a - 1)][k] -
                                  x[static_cast<std::size_t>(b - 1)][k]);
                }
                if (essai % 4 == 1 && a != b && alea() % 8 == 0) {
                    s = s == 0 ? -0.0 : s / 2;  // dissymétrie et zéros négatifs
                }
                d[static_cast<std::size_t>(a) * cote + static_cast<std::size_t>(b)] = s;
                distMax = std::max(distMax, s);
            }
        }
        // Hors de ce que le tri suppose : une distance indéfinie, ou une plus grande distance
        // annoncée trop petite (la règle simple sert alors) ; un NaN sur la diagonale, que
        // le chemin ne lit jamais.
        if (essai % 10 == 3 && n > 1) {
            d[cote + 2] = std::numeric_limits<double>::quiet_NaN();
        } else if (essai % 10 == 6) {
            distMax /= 4;
        } else if (essai % 10 == 8) {
            d[cote + 1] = std::numeric_limits<double>::quiet_NaN();
        }
        const std::vector<Reel> r(d.begin(), d.end());
        SCOPED_TRACE("essai " + std::to_string(essai) + ", n " + std::to_string(n));
        for (const int fils : {1, 3}) {
            std::vector<std::int32_t> ordreReels(cote + 1, Temoin);
            std::vector<std::int32_t> ordreDoubles(cote + 1, Temoin);
            const Reel lr = MeilleurChemin(VueDistances{r.data(), cote}, n, distMax, fils,
                                           ordreReels.data(), [](int) {});
            const Reel ld = MeilleurChemin(VueDistancesDouble{d.data(), cote}, n, distMax, fils,
                                           ordreDoubles.data(), [](int) {});
            ASSERT_EQ(ordreDoubles, ordreReels);
            ASSERT_TRUE(MemesBits(ld, lr));
            EXPECT_EQ(ordreDoubles[cote], Temoin);
        }
    }
}

TEST(InverseCoupures, RangDeChaqueCoupureEtEntreesAuDelaIntactes) {
    struct Cas {
        std::vector<int> coupures;
        std::vector<int> inverse;
    };
    const Cas cas[] = {
        {{1, 3, 4, 2}, {1, 4, 2, 3}},
        {{1}, {1}},
        {{3, 2, 1}, {3, 2, 1}},
        {{}, {}},
    };
    for (const Cas& c : cas) {
        const int n = static_cast<int>(c.coupures.size()) + 1;
        ListeEntiers coupures{};
        ListeEntiers rang;
        rang.fill(Temoin);
        for (std::size_t r = 0; r < c.coupures.size(); ++r) {
            coupures[r + 1] = c.coupures[r];
        }
        InverseCoupures(coupures, n, rang);
        EXPECT_EQ(Liste(rang, n - 1), c.inverse);
        EXPECT_EQ(rang[0], Temoin);
        EXPECT_EQ(rang[static_cast<std::size_t>(n)], Temoin);
    }
    // Une liste qui n'est pas une permutation n'écrit jamais hors de la liste.
    ListeEntiers coupures{};
    coupures[1] = 0;
    coupures[2] = 500;
    coupures[3] = -4;
    coupures[4] = 2;
    ListeEntiers rang;
    rang.fill(Temoin);
    InverseCoupures(coupures, 5, rang);
    EXPECT_EQ(rang[2], 4);
    EXPECT_EQ(std::count(rang.begin(), rang.end(), Temoin), EspaceTravail::Cote - 1);
}

TEST(Rangement, PlusGrandeDistanceIncoherenteDonneToujoursUnePermutation) {
    // Une plus grande distance trop petite : la règle ne trouverait aucun candidat ; le
    // chemin reste une permutation au lieu de répéter un élément.
    MontageContexte b;
    FixeDistances(*b.espace, true, Symetrique(4, {1, 2, 3, 4, 5, 6}));
    const Sortie s = Range(b, "O", 4, 0);
    std::vector<int> ordre = Liste(s.ordre, 4);
    std::sort(ordre.begin(), ordre.end());
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3, 4}));
    std::vector<int> coupures = Liste(s.coupures, 3);
    std::sort(coupures.begin(), coupures.end());
    EXPECT_EQ(coupures, (std::vector<int>{1, 2, 3}));
}

// Textes que montre la règle après chaque position de chaque départ, sans les répétitions
// que le panneau n'affiche pas deux fois.
std::vector<std::string> ProgressionDesPositions(const std::string& libelle, int N) {
    std::vector<std::string> textes;
    const Reel carre = static_cast<Reel>(N) * N;
    for (int s = 1; s <= N; ++s) {
        for (int p = 2; p <= N; ++p) {
            std::string t = TexteProgression(libelle, static_cast<Reel>((s - 1) * N + p) / carre);
            if (textes.empty() || textes.back() != t) {
                textes.push_back(std::move(t));
            }
        }
    }
    return textes;
}

TEST(Rangement, ProgressionPositionParPosition) {
    {
        MontageContexte b;
        FixeDistances(*b.espace, true, Symetrique(5, {4, 1, 9, 5, 3, 5, 1, 8, 4, 4}));
        Range(b, "O", 5, 9);
        std::vector<std::string> attendu;
        for (int pourcent :
             {8, 12, 16, 20, 28, 32, 36, 40, 48, 52, 56, 60, 68, 72, 76, 80, 88, 92, 96, 100}) {
            attendu.push_back("Range objets : " + std::to_string(pourcent) + " %");
        }
        EXPECT_EQ(b.progression, attendu);
    }
    // Assez d'éléments pour que les départs se partagent entre plusieurs fils : aucun
    // pourcentage n'est sauté pour autant.
    std::mt19937 alea(5);
    for (int n : {7, 150, 300}) {
        MontageContexte b;
        const Reel M = FixeDistances(*b.espace, false, MatriceAleatoire(alea, n, 1));
        Range(b, "C", n, M);
        EXPECT_EQ(b.progression, ProgressionDesPositions("Range caractères : "_cp, n)) << n;
    }
}

}  // namespace
}  // namespace zelpa
