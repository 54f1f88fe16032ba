#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace zelpa::test
