#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/analysis/mesures.hpp"
#include "core/engine/chaine.hpp"
#include "core/files/commandes_fichier.hpp"
#include "montage_contexte.hpp"

namespace zelpa::test {
namespace {

// Les distances de l'exemple à cinq objets, dans une matrice indexée depuis 1.
std::vector<Reel> ExempleCinq() {
    std::vector<Reel> m(36, 0);
    const int paires[10][3] = {{1, 2, 4}, {1, 3, 1}, {1, 4, 9}, {1, 5, 5}, {2, 3, 3},
                               {2, 4, 5}, {2, 5, 1}, {3, 4, 8}, {3, 5, 4}, {4, 5, 4}};
    for (const auto& p : paires) {
        m[static_cast<std::size_t>(p[0] * 6 + p[1])] = p[2];
        m[static_cast<std::size_t>(p[1] * 6 + p[0])] = p[2];
    }
    return m;
}

// Valeurs de criterion() de R pour le même exemple.
TEST(MesuresQualite, ExempleCinqObjetsCommeR) {
    const std::vector<Reel> m = ExempleCinq();
    const VueDistances d{m.data(), 6};
    struct Cas {
        std::vector<std::int32_t> ordre;
        Reel longueur;
        long long evenements;
        Reel deviation;
        long long brut;
        Reel pondere;
    };
    const Cas cas[] = {{{0, 4, 5, 2, 3, 1}, 9, 0, 0, 20, 66},
                       {{0, 1, 2, 3, 4, 5}, 19, 9, 28, 1, 3}};
    for (const Cas& c : cas) {
        const MesuresQualite q = MesureOrdre(d, 5, c.ordre.data());
        EXPECT_EQ(q.Longueur, c.longueur);
        EXPECT_EQ(q.ArEvenements, c.evenements);
        EXPECT_EQ(q.ArDeviation, c.deviation);
        EXPECT_EQ(q.GradientBrut, c.brut);
        EXPECT_EQ(q.GradientPondere, c.pondere);
    }
}

TEST(MesuresQualite, PeuDElements) {
    const std::vector<Reel> m = ExempleCinq();
    const VueDistances d{m.data(), 6};
    const std::int32_t un[] = {0, 3};
    const std::int32_t deux[] = {0, 3, 4};
    EXPECT_EQ(MesureOrdre(d, 0, un).Longueur, 0);
    EXPECT_EQ(MesureOrdre(d, 1, un).Longueur, 0);
    const MesuresQualite q = MesureOrdre(d, 2, deux);
    EXPECT_EQ(q.Longueur, 8);
    EXPECT_EQ(q.ArEvenements, 0);
    EXPECT_EQ(q.GradientPondere, 0);
}

// La réduction se fait dans l'ordre : le résultat ne dépend pas du nombre de fils.
TEST(MesuresQualite, MemesBitsQuelQueSoitLeNombreDeFils) {
    const int n = 90;
    std::mt19937_64 alea(7);
    std::vector<Reel> m(static_cast<std::size_t>((n + 1) * (n + 1)), 0);
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            const Reel v = static_cast<Reel>(alea() % 1000) / 7.0L;
            m[static_cast<std::size_t>(a * (n + 1) + b)] = v;
            m[static_cast<std::size_t>(b * (n + 1) + a)] = v;
        }
    }
    std::vector<std::int32_t> ordre(n + 1);
    std::iota(ordre.begin(), ordre.end(), 0);
    std::shuffle(ordre.begin() + 1, ordre.end(), alea);
    const VueDistances d{m.data(), static_cast<std::size_t>(n + 1)};
    const MesuresQualite un = MesureOrdre(d, n, ordre.data(), 1);
    for (int fils : {2, 3, 8}) {
        const MesuresQualite q = MesureOrdre(d, n, ordre.data(), fils);
        EXPECT_EQ(q.ArEvenements, un.ArEvenements);
        EXPECT_EQ(q.ArDeviation, un.ArDeviation);
        EXPECT_EQ(q.GradientBrut, un.GradientBrut);
        EXPECT_EQ(q.GradientPondere, un.GradientPondere);
    }
}

bool SeriationDeR() {
    return std::system(
               "Rscript -e 'suppressPackageStartupMessages(library(seriation))' "
               ">/dev/null 2>&1") == 0;
}

std::string Reel21(Reel x) {
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.21Lg", x);
    return texte;
}

void CompareRelatif(Reel nous, double r, const std::string& quoi) {
    const double ecart = std::fabs(static_cast<double>(nous) - r);
    EXPECT_LE(ecart, 1e-9 * std::max(1.0, std::fabs(r)))
        << quoi << " : " << Reel21(nous) << " contre R " << r;
}

// L'ancien calcul, la boucle des triplets en O(N³), gardé ici seulement comme oracle : les
// rangs à la tolérance près sur la matrice permutée, puis chaque triplet compté un à un.
// `echelle` : la somme des valeurs absolues des termes, l'ordre de grandeur des arrondis.
struct Triplets {
    MesuresQualite m;
    Reel echelleDeviation = 0;
    Reel echellePondere = 0;
};

Triplets BoucleDesTriplets(VueDistances d, int N, const std::int32_t* ordre) {
    Triplets r;
    for (int p = 2; p <= N; ++p) {
        r.m.Longueur += d(ordre[p - 1], ordre[p]);
    }
    if (N < 3) {
        return r;
    }
    const auto n = static_cast<std::size_t>(N);
    std::vector<Reel> P(n * n);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            P[a * n + b] = d(ordre[a + 1], ordre[b + 1]);
        }
    }
    std::vector<std::size_t> cases;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            cases.push_back(a * n + b);
        }
    }
    std::sort(cases.begin(), cases.end(), [&P](std::size_t x, std::size_t y) {
        const bool nanX = std::isnan(P[x]);
        const bool nanY = std::isnan(P[y]);
        if (nanX != nanY) {
            return nanY;
        }
        if (nanX) {
            return x < y;
        }
        return P[x] < P[y] || (P[x] == P[y] && x < y);
    });
    const Reel tolerance = 8 * std::numeric_limits<Reel>::epsilon();
    std::vector<long long> C(n * n, 0);
    long long rang = 0;
    Reel debut = P[cases.front()];
    for (const std::size_t c : cases) {
        if (!(P[c] <= debut + tolerance * std::fabs(debut))) {
            ++rang;
            debut = P[c];
        }
        C[c] = rang;
        C[(c % n) * n + c / n] = rang;
    }
    for (std::size_t k = 2; k < n; ++k) {
        for (std::size_t j = 1; j < k; ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                const Reel dik = P[k * n + i];
                const Reel dij = P[j * n + i];
                const Reel djk = P[k * n + j];
                const long long rik = C[k * n + i];
                const long long rij = C[j * n + i];
                const long long rjk = C[k * n + j];
                const int avant = rik < rij;
                const int apres = rik < rjk;
                r.m.ArEvenements += avant + apres;
                r.m.ArDeviation += (dij - dik) * avant + (djk - dik) * apres;
                r.m.GradientBrut += (rik > rij) - avant + (rik > rjk) - apres;
                r.m.GradientPondere += (dik - dij) + (dik - djk);
                r.echelleDeviation += std::fabs(dij - dik) * avant + std::fabs(djk - dik) * apres;
                r.echellePondere += std::fabs(dik - dij) + std::fabs(dik - djk);
            }
        }
    }
    return r;
}

// Un réel calculé autrement : égal à quelques arrondis près de l'échelle de ses termes.
void CompareArrondis(Reel nous, Reel oracle, Reel echelle, const std::string& quoi) {
    if (std::isnan(oracle)) {
        EXPECT_TRUE(std::isnan(nous)) << quoi;
        return;
    }
    EXPECT_LE(std::fabs(nous - oracle), 64 * std::numeric_limits<Reel>::epsilon() * echelle)
        << quoi << " : " << Reel21(nous) << " contre " << Reel21(oracle);
}

// Les mesures comptées par inversions contre la boucle des triplets : les entiers égaux, les
// réels à quelques arrondis près, sur des matrices à nombreuses égalités, des valeurs égales
// à la tolérance près, des NaN, de très petits N, chaque fois pour plusieurs ordres mesurés
// sur les mêmes rangs (données, tiré au hasard, inverse).
TEST(MesuresQualite, CommeLaBoucleDesTriplets) {
    struct Cas {
        std::string nom;
        int n;
        // Valeur de la paire a < b (éléments 1..n), tirée de `alea`.
        std::function<Reel(int, int, std::mt19937_64&)> valeur;
    };
    const Reel nan = std::numeric_limits<Reel>::quiet_NaN();
    // k dixièmes, sommés un à un ou divisés : à partir de 7, les deux diffèrent d'un arrondi.
    const auto dixiemes = [](int, int, std::mt19937_64& alea) {
        const int k = static_cast<int>(alea() % 12);
        if (alea() % 2 == 0) {
            return static_cast<Reel>(k) / 10;
        }
        Reel s = 0;
        for (int t = 0; t < k; ++t) {
            s += 0.1L;
        }
        return s;
    };
    const std::vector<Cas> cas = {
        {"vide", 0, nullptr},
        {"un", 1, nullptr},
        {"deux", 2, [](int, int, std::mt19937_64&) { return Reel(2.5); }},
        {"trois égaux", 3, [](int, int, std::mt19937_64&) { return Reel(1); }},
        {"quatre", 4, [](int, int, std::mt19937_64& a) { return Reel(a() % 3); }},
        {"égalités nombreuses", 40, [](int, int, std::mt19937_64& a) { return Reel(a() % 4); }},
        {"presque toutes distinctes", 60,
         [](int, int, std::mt19937_64& a) { return static_cast<Reel>(a() % 100000) / 7.0L; }},
        {"égales à la tolérance près", 35, dixiemes},
        {"un NaN", 12,
         [nan](int a, int b, std::mt19937_64& g) {
             return a == 3 && b == 7 ? nan : Reel(g() % 5);
         }},
        {"plusieurs NaN", 14,
         [nan](int a, int b, std::mt19937_64& g) {
             return (a + 2 * b) % 5 == 0 ? nan : Reel(g() % 5);
         }},
        {"toutes NaN", 6, [nan](int, int, std::mt19937_64&) { return nan; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::mt19937_64 alea(static_cast<unsigned>(c.n) * 31 + 5);
        const auto cote = static_cast<std::size_t>(c.n) + 1;
        std::vector<Reel> m(cote * cote, 0);
        for (int a = 1; a <= c.n; ++a) {
            for (int b = a + 1; b <= c.n; ++b) {
                const Reel v = c.valeur(a, b, alea);
                m[static_cast<std::size_t>(a) * cote + static_cast<std::size_t>(b)] = v;
                m[static_cast<std::size_t>(b) * cote + static_cast<std::size_t>(a)] = v;
            }
        }
        const VueDistances d{m.data(), cote};
        std::vector<std::vector<std::int32_t>> ordres(3, std::vector<std::int32_t>(cote));
        std::iota(ordres[0].begin(), ordres[0].end(), 0);
        ordres[1] = ordres[0];
        std::shuffle(ordres[1].begin() + 1, ordres[1].end(), alea);
        for (int p = 1; p <= c.n; ++p) {
            ordres[2][static_cast<std::size_t>(p)] =
                ordres[1][static_cast<std::size_t>(c.n + 1 - p)];
        }
        const MesureurOrdres mesureur(d, c.n);
        for (std::size_t k = 0; k < ordres.size(); ++k) {
            const std::string quoi = "ordre " + std::to_string(k);
            const Triplets oracle = BoucleDesTriplets(d, c.n, ordres[k].data());
            for (const int fils : {1, 3}) {
                const MesuresQualite q = mesureur.Mesure(ordres[k].data(), fils);
                EXPECT_TRUE(q.Longueur == oracle.m.Longueur ||
                            (std::isnan(q.Longueur) && std::isnan(oracle.m.Longueur)))
                    << quoi;
                EXPECT_EQ(q.ArEvenements, oracle.m.ArEvenements) << quoi;
                EXPECT_EQ(q.GradientBrut, oracle.m.GradientBrut) << quoi;
                CompareArrondis(q.ArDeviation, oracle.m.ArDeviation, oracle.echelleDeviation,
                                quoi + " déviation");
                CompareArrondis(q.GradientPondere, oracle.m.GradientPondere, oracle.echellePondere,
                                quoi + " gradient pondéré");
            }
        }
    }
}

// Les cinq mesures contre criterion() de R, sur les distances du programme lui-même, pour
// l'ordre des données, le meilleur chemin, son inverse et un ordre tiré au hasard.
TEST(MesuresQualite, EgalesACriterionDeRSurDesJeuxReels) {
    if (!SeriationDeR()) {
        GTEST_SKIP() << "R ou son paquet seriation absent";
    }
    for (const std::string jeu : {"munsingen", "zoo", "townships", "irish"}) {
        MontageContexte montage;
        const auto copie = montage.dossier / (jeu + ".zlp");
        std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/" + jeu + ".zlp", copie);
        OuvrirFichier(montage.ctx, copie);
        ASSERT_TRUE(ChaineRangement(montage.ctx, 'T'));
        const EspaceTravail& e = *montage.espace;
        for (const bool objets : {true, false}) {
            const int n = objets ? montage.grille.NbObjets() : montage.grille.NbCaracteres();
            const VueDistances d{objets ? e.LigneDistObjets(0) : e.LigneDistCaracteres(0),
                                 EspaceTravail::Cote};
            std::vector<std::vector<std::int32_t>> ordres(4, std::vector<std::int32_t>(n + 1));
            std::iota(ordres[0].begin(), ordres[0].end(), 0);
            const auto& chemin = objets ? e.OrdreObjets : e.OrdreCaracteres;
            for (int p = 1; p <= n; ++p) {
                ordres[1][p] = chemin[p];
                ordres[2][p] = chemin[n + 1 - p];
            }
            ordres[3] = ordres[0];
            std::mt19937 alea(11);
            std::shuffle(ordres[3].begin() + 1, ordres[3].end(), alea);

            std::ofstream entree(montage.dossier / "entree.txt");
            entree << n << '\n';
            for (int b = 1; b <= n; ++b) {
                for (int a = b + 1; a <= n; ++a) {
                    entree << Reel21(d(a, b)) << '\n';
                }
            }
            for (const auto& o : ordres) {
                for (int p = 1; p <= n; ++p) {
                    entree << o[p] << (p < n ? " " : "\n");
                }
            }
            entree.close();
            const std::string commande =
                "Rscript " + std::string(ZELPA_FIXTURES) + "/analysis/criteres.R " +
                (montage.dossier / "entree.txt") + " " + (montage.dossier / "sortie.txt");
            ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
            std::ifstream sortie(montage.dossier / "sortie.txt");
            for (std::size_t k = 0; k < ordres.size(); ++k) {
                double r[5];
                ASSERT_TRUE(sortie >> r[0] >> r[1] >> r[2] >> r[3] >> r[4]);
                const MesuresQualite q = MesureOrdre(d, n, ordres[k].data());
                const std::string quoi =
                    jeu + (objets ? " objets" : " caractères") + " ordre " + std::to_string(k);
                CompareRelatif(q.Longueur, r[0], quoi + " longueur");
                EXPECT_EQ(q.ArEvenements, static_cast<long long>(r[1])) << quoi;
                CompareRelatif(q.ArDeviation, r[2], quoi + " déviation");
                EXPECT_EQ(q.GradientBrut, static_cast<long long>(r[3])) << quoi;
                CompareRelatif(q.GradientPondere, r[4], quoi + " gradient pondéré");
            }
        }
    }
}

// Mesures d'un ordre comptées exactement : les distances d'une matrice de présences et
// d'absences à poids k/10 sont des entiers de dixièmes, comparés sans arrondi.
struct MesuresExactes {
    long long evenements = 0;
    long long brut = 0;
    long long deviation = 0;  // en dixièmes
    long long pondere = 0;    // en dixièmes
};

MesuresExactes MesureExacte(const std::vector<std::vector<long long>>& dixiemes,
                            const std::vector<std::int32_t>& ordre, int n) {
    MesuresExactes r;
    const auto d = [&](int a, int b) {
        return dixiemes[static_cast<std::size_t>(ordre[a])][static_cast<std::size_t>(ordre[b])];
    };
    for (int k = 3; k <= n; ++k) {
        for (int j = 2; j < k; ++j) {
            for (int i = 1; i < j; ++i) {
                const long long dik = d(i, k);
                const long long dij = d(i, j);
                const long long djk = d(j, k);
                r.evenements += (dik < dij) + (dik < djk);
                r.brut += (dik > dij) - (dik < dij) + (dik > djk) - (dik < djk);
                r.deviation += (dik < dij ? dij - dik : 0) + (dik < djk ? djk - dik : 0);
                r.pondere += (dik - dij) + (dik - djk);
            }
        }
    }
    return r;
}

// Des distances égales au calcul exact (0,1 + 0,2 = 0,3) mais pas en réels étendus : les
// mesures les tiennent pour égales, comme un calcul en rationnels et comme criterion() de
// R sur les mêmes distances écrites en décimales. Un exemple fixe (13 événements AR comptés
// avant, 12 en vrai), puis des matrices tirées au hasard.
TEST(MesuresQualite, EgalitesCommeUnCalculExact) {
    const int m = 6;  // poids 0,1 à 0,6
    std::vector<std::vector<std::vector<int>>> jeux = {{{1, 1, 0, 0, 1},
                                                        {1, 1, 1, 0, 0},
                                                        {0, 1, 0, 1, 0},
                                                        {0, 0, 1, 0, 1},
                                                        {1, 1, 0, 1, 1},
                                                        {0, 1, 0, 0, 1}}};
    std::mt19937 alea(20);
    while (jeux.size() < 60) {
        const int n = 5 + static_cast<int>(alea() % 4);
        auto& x = jeux.emplace_back(m, std::vector<int>(static_cast<std::size_t>(n)));
        for (auto& caractere : x) {
            for (int& v : caractere) {
                v = static_cast<int>(alea() % 2);
            }
            caractere[0] = 1 - caractere[1];  // chaque caractère varie
        }
    }
    const bool r = SeriationDeR();
    for (std::size_t jeu = 0; jeu < jeux.size(); ++jeu) {
        SCOPED_TRACE("jeu " + std::to_string(jeu));
        const auto& x = jeux[jeu];
        const int n = static_cast<int>(x[0].size());
        MontageContexte montage;
        std::vector<std::vector<std::string>> lignes;
        for (int k = 0; k < m; ++k) {
            auto& l = lignes.emplace_back();
            l.push_back("0," + std::to_string(k + 1));
            l.push_back("c" + std::to_string(k + 1));
            for (const int v : x[static_cast<std::size_t>(k)]) {
                l.push_back(std::to_string(v));
            }
        }
        montage.PoseMatrice(lignes);
        ASSERT_TRUE(ChaineRangement(montage.ctx, 'O'));
        const EspaceTravail& e = *montage.espace;
        const VueDistances d{e.LigneDistObjets(0), EspaceTravail::Cote};
        std::vector<std::vector<long long>> dixiemes(static_cast<std::size_t>(n) + 1,
                                                     std::vector<long long>(n + 1, 0));
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                for (int k = 0; k < m; ++k) {
                    const auto& c = x[static_cast<std::size_t>(k)];
                    dixiemes[a][b] += c[a - 1] != c[b - 1] ? k + 1 : 0;
                }
            }
        }
        std::vector<std::vector<std::int32_t>> ordres(3, std::vector<std::int32_t>(n + 1));
        std::iota(ordres[0].begin(), ordres[0].end(), 0);
        for (int p = 1; p <= n; ++p) {
            ordres[1][p] = e.OrdreObjets[p];
            ordres[2][p] = e.OrdreObjets[n + 1 - p];
        }
        std::vector<std::array<double, 5>> deR;
        if (r && jeu < 6) {
            std::ofstream entree(montage.dossier / "entree.txt");
            entree << n << '\n';
            for (int b = 1; b <= n; ++b) {
                for (int a = b + 1; a <= n; ++a) {
                    entree << dixiemes[a][b] / 10 << '.' << dixiemes[a][b] % 10 << '\n';
                }
            }
            for (const auto& o : ordres) {
                for (int p = 1; p <= n; ++p) {
                    entree << o[p] << (p < n ? " " : "\n");
                }
            }
            entree.close();
            const std::string commande =
                "Rscript " + std::string(ZELPA_FIXTURES) + "/analysis/criteres.R " +
                (montage.dossier / "entree.txt") + " " + (montage.dossier / "sortie.txt");
            ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
            std::ifstream sortie(montage.dossier / "sortie.txt");
            for (std::size_t k = 0; k < ordres.size(); ++k) {
                auto& v = deR.emplace_back();
                ASSERT_TRUE(sortie >> v[0] >> v[1] >> v[2] >> v[3] >> v[4]);
            }
        }
        for (std::size_t k = 0; k < ordres.size(); ++k) {
            SCOPED_TRACE("ordre " + std::to_string(k));
            const MesuresExactes exact = MesureExacte(dixiemes, ordres[k], n);
            const MesuresQualite q = MesureOrdre(d, n, ordres[k].data());
            EXPECT_EQ(q.ArEvenements, exact.evenements);
            EXPECT_EQ(q.GradientBrut, exact.brut);
            CompareRelatif(q.ArDeviation, static_cast<double>(exact.deviation) / 10, "déviation");
            CompareRelatif(q.GradientPondere, static_cast<double>(exact.pondere) / 10,
                           "gradient pondéré");
            if (!deR.empty()) {
                EXPECT_EQ(static_cast<long long>(deR[k][1]), exact.evenements) << "R";
                EXPECT_EQ(static_cast<long long>(deR[k][3]), exact.brut) << "R";
            }
        }
        if (jeu == 0) {
            // L'exemple fixe : 12 événements AR pour l'ordre des données, et des distances
            // qui, comparées telles quelles, en compteraient 13.
            EXPECT_EQ(MesureExacte(dixiemes, ordres[0], n).evenements, 12);
            long long brutes = 0;
            for (int k = 3; k <= n; ++k) {
                for (int j = 2; j < k; ++j) {
                    for (int i = 1; i < j; ++i) {
                        brutes += (d(i, k) < d(i, j)) + (d(i, k) < d(j, k));
                    }
                }
            }
            EXPECT_EQ(brutes, 13);
        }
    }
}

}  // namespace
}  // namespace zelpa::test
