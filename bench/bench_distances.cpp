// Distances entre objets et entre caractères sur une matrice carrée N × N normalisée.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "contexte_banc.hpp"
#include "core/engine/distances.hpp"
#include "core/engine/normalisation.hpp"

namespace {

using namespace zelpa;

// The function to measure is a template argument, so both distance benchmarks share one body and
// the call target is fixed at compile time.
template <void (*Distances)(Contexte&, const int&, const int&)>
void BM_Distances(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("distances");
    p.Remplit(n, n);
    // Normalisation stays outside the timed loop: it prepares the values once, and each iteration
    // then computes distances from the same input.
    Normalise(p.ctx, n, n);
    for (auto _ : etat) {
        Distances(p.ctx, n, n);
        // Makes the compiler treat the results in memory as read, so that it cannot drop or
        // postpone the writes.
        benchmark::ClobberMemory();
    }
    // There are n(n - 1)/2 pairs with n terms each, rounded here to n³/2. For n = 100 that counts
    // 500,000 terms instead of 495,000. The flag multiplies this count by the number of iterations
    // before dividing by the time.
    etat.counters["termes/s"] = benchmark::Counter(0.5 * n * n * static_cast<double>(n),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DistancesObjets(benchmark::State& etat) {
    BM_Distances<DistancesObjets>(etat);
}
void BM_DistancesCaracteres(benchmark::State& etat) {
    BM_Distances<DistancesCaracteres>(etat);
}

BENCHMARK(BM_DistancesObjets)
    ->DenseRange(100, 500, 100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DistancesCaracteres)
    ->DenseRange(100, 500, 100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Plancher des distances : la boucle des termes seule, sur un seul fil, sans case inconnue
// ni progression, quatre sommes à la fois comme le calcul. Argument 1 : chaque terme est
// multiplié par un poids (double) gardé en registre.
template <bool Pondere>
void BoucleNue(benchmark::State& etat) {
    // A value is held as the unevaluated sum of two doubles, hi for the nearest double and lo for
    // what it leaves over.
    struct Case {
        double hi;
        double lo;
    };
    constexpr int N = 500;
    std::mt19937 alea(5);
    std::vector<Case> cases(static_cast<std::size_t>(N) * N);
    for (Case& c : cases) {
        // The tiny term gives lo something to hold where long double is wider than double. A draw
        // of 500000 gives 0.5 + 1e-17: hi becomes 0.5 and lo about 1e-17.
        const long double v = static_cast<long double>(alea() % 1000000) / 1.0e6L + 1.0e-17L;
        c.hi = static_cast<double>(v);
        c.lo = static_cast<double>(v - static_cast<long double>(c.hi));
    }
    std::vector<double> poids(N);
    for (double& w : poids) {
        w = 1.0 + static_cast<double>(alea() % 3);
    }
    std::vector<long double> sortie(N);
    const auto valeur = [](const Case& c) {
        return static_cast<long double>(c.hi) + static_cast<long double>(c.lo);
    };
    for (auto _ : etat) {
        for (int a = 0; a < N; ++a) {
            const Case* ca = &cases[static_cast<std::size_t>(a) * N];
            // Rows b to b + 3 are compared with row a together, and a last group of fewer than
            // four is left out. For a = 0, b goes from 1 to 493, which covers rows 1 to 496 and
            // leaves 497 to 499.
            for (int b = a + 1; b + 4 <= N; b += 4) {
                const Case* c0 = &cases[static_cast<std::size_t>(b) * N];
                const Case* c1 = c0 + N;
                const Case* c2 = c1 + N;
                const Case* c3 = c2 + N;
                long double s0 = 0;
                long double s1 = 0;
                long double s2 = 0;
                long double s3 = 0;
                // One pass over row a feeds four sums, so each x is rebuilt from its two halves
                // once for four rows.
                for (int k = 0; k < N; ++k) {
                    const long double x = valeur(ca[k]);
                    const long double w = poids[static_cast<std::size_t>(k)];
                    // Decided at compile time, so the unweighted variant carries neither a test
                    // nor a multiplication in its innermost loop.
                    if constexpr (Pondere) {
                        s0 += std::fabs(x - valeur(c0[k])) * w;
                        s1 += std::fabs(x - valeur(c1[k])) * w;
                        s2 += std::fabs(x - valeur(c2[k])) * w;
                        s3 += std::fabs(x - valeur(c3[k])) * w;
                    } else {
                        s0 += std::fabs(x - valeur(c0[k]));
                        s1 += std::fabs(x - valeur(c1[k]));
                        s2 += std::fabs(x - valeur(c2[k]));
                        s3 += std::fabs(x - valeur(c3[k]));
                    }
                }
                // The sums must end up somewhere visible, otherwise the optimiser could remove the
                // whole computation. Only the first slot of each group of four is written.
                sortie[static_cast<std::size_t>(b)] += s0 + s1 + s2 + s3;
            }
        }
        benchmark::DoNotOptimize(sortie.data());
        benchmark::ClobberMemory();
    }
    // The same n³/2 formula as for the real distances keeps the two rates comparable. It gives
    // 62,500,000 terms, against 62,000,000 actually summed once the incomplete groups are left
    // out.
    etat.counters["termes/s"] = benchmark::Counter(0.5 * N * N * static_cast<double>(N),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
void BM_BoucleNueDesDistances(benchmark::State& etat) {
    if (etat.range(0) != 0) {
        BoucleNue<true>(etat);
    } else {
        BoucleNue<false>(etat);
    }
}
// The loop runs on the calling thread alone, so the default CPU time is enough here.
BENCHMARK(BM_BoucleNueDesDistances)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
