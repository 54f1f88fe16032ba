// Distances entre objets et entre caractères sur une matrice carrée N × N normalisée.
#include <benchmark/benchmark.h>

#include "contexte_banc.hpp"
#include "core/engine/distances.hpp"
#include "core/engine/normalisation.hpp"

namespace {

using namespace zelpa;

template <void (*Distances)(Contexte&, const int&, const int&)>
void BM_Distances(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("distances");
    p.Remplit(n, n);
    Normalise(p.ctx, n, n);
    for (auto _ : etat) {
        Distances(p.ctx, n, n);
        benchmark::ClobberMemory();
    }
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

}  // namespace
