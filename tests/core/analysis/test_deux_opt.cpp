/*
 * Checks CheminDeuxOpt on small distance matrices whose elements are numbered from 1. Each test
 * builds a matrix, passes a view of it with a starting order, then judges both the order rewritten
 * in place and the length returned. LongueurChemin is the yardstick for that length, and slot 0 of
 * an order is filler that stays 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "core/analysis/deux_opt.hpp"

namespace zelpa::test {
namespace {

struct Matrice {
    int n;
    std::vector<Reel> m;
    // One extra row and column let a and b run from 1 to n directly; index 0 stays at zero. Vue
    // hands out a pointer into m, so the matrix must outlive the view.
    explicit Matrice(int taille) : n(taille), m(static_cast<std::size_t>((n + 1) * (n + 1)), 0) {}
    Reel& operator()(int a, int b) { return m[static_cast<std::size_t>(a * (n + 1) + b)]; }
    VueDistances Vue() const { return {m.data(), static_cast<std::size_t>(n + 1)}; }
};

// Distances tirées sur peu de valeurs (beaucoup d'égalités), ou euclidiennes de points du
// plan (l'inégalité triangulaire tient).
Matrice Aleatoire(int n, unsigned graine, bool plan) {
    std::mt19937 alea(graine);
    Matrice d(n);
    std::vector<Reel> x(static_cast<std::size_t>(n) + 1);
    std::vector<Reel> y(x.size());
    for (int a = 1; a <= n; ++a) {
        x[a] = static_cast<Reel>(alea() % 1000) / 10;
        y[a] = static_cast<Reel>(alea() % 1000) / 10;
    }
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            // One draw serves both directions, which keeps the matrix symmetric with a zero
            // diagonal.
            const Reel v =
                plan ? std::hypot(x[a] - x[b], y[a] - y[b]) : static_cast<Reel>(alea() % 6);
            d(a, b) = v;
            d(b, a) = v;
        }
    }
    return d;
}

// Le chemin rendu est une permutation, jamais plus long, et aucun retournement ne le
// raccourcit plus (optimum local) ; le même chemin reçu donne le même chemin rendu.
TEST(CheminDeuxOpt, OptimumLocalJamaisPlusLong) {
    struct Cas {
        int n;
        unsigned graine;
        bool plan;
    };
    const Cas cas[] = {{1, 1, true},   {2, 1, true},  {3, 2, false},  {4, 3, true},
                       {12, 4, false}, {40, 5, true}, {60, 6, false}, {90, 7, true}};
    for (const Cas& c : cas) {
        const Matrice d = Aleatoire(c.n, c.graine, c.plan);
        std::vector<std::int32_t> ordre(static_cast<std::size_t>(c.n) + 1);
        std::iota(ordre.begin(), ordre.end(), 0);
        std::mt19937 alea(c.graine);
        std::shuffle(ordre.begin() + 1, ordre.end(), alea);
        const Reel avant = LongueurChemin(d.Vue(), c.n, ordre.data());
        // The call overwrites ordre, so the start is copied for the second run.
        std::vector<std::int32_t> bis = ordre;
        const Reel apres = CheminDeuxOpt(d.Vue(), c.n, ordre.data());
        EXPECT_LE(apres, avant) << c.n;
        EXPECT_EQ(apres, LongueurChemin(d.Vue(), c.n, ordre.data()));
        std::vector<std::int32_t> trie(ordre.begin() + 1, ordre.end());
        std::sort(trie.begin(), trie.end());
        for (int p = 1; p <= c.n; ++p) {
            ASSERT_EQ(trie[static_cast<std::size_t>(p - 1)], p);
        }
        for (int i = 1; i <= c.n; ++i) {
            for (int j = i + 1; j <= c.n; ++j) {
                // Positions i to j inclusive are reversed, hence the + 1. Reversing 1..n gives the
                // same path summed from the other end, which may round differently; the small
                // tolerance absorbs that.
                std::vector<std::int32_t> essai = ordre;
                std::reverse(essai.begin() + i, essai.begin() + j + 1);
                EXPECT_GE(LongueurChemin(d.Vue(), c.n, essai.data()), apres - 1e-12L)
                    << "n = " << c.n << " : retourner " << i << ".." << j << " raccourcit encore";
            }
        }
        CheminDeuxOpt(d.Vue(), c.n, bis.data());
        EXPECT_EQ(bis, ordre);
    }
}

// Un chemin en zigzag sur une droite : 2-opt le déplie jusqu'à l'ordre de la droite.
TEST(CheminDeuxOpt, DeplieUnZigzag) {
    const int n = 8;
    Matrice d(n);
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            d(a, b) = static_cast<Reel>(std::abs(a - b));
        }
    }
    // The steps are 2, 1, 3, 1, 3, 1, 2, so 13 in all. Reversing the pair 3 2 turns 1 3 2 5 (2 + 1
    // + 3 = 6) into 1 2 3 5 (1 + 1 + 2 = 4); the sorted line costs 7.
    std::vector<std::int32_t> ordre = {0, 1, 3, 2, 5, 4, 7, 6, 8};
    EXPECT_EQ(CheminDeuxOpt(d.Vue(), n, ordre.data()), 7);
    EXPECT_EQ(ordre, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace zelpa::test
