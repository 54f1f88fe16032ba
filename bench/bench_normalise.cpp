// Normalisation d'une matrice carrée N × N (nettoyage de la grille, entrées, table du journal).
#include <benchmark/benchmark.h>

#include "contexte_banc.hpp"
#include "core/engine/normalisation.hpp"

namespace {

using namespace zelpa;

void BM_Normalise(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("normalise");
    p.Remplit(n, n);
    for (auto _ : etat) {
        Normalise(p.ctx, n, n);
        etat.PauseTiming();
        p.trace.CreeTrace();  // le journal ne grossit pas d'un tour à l'autre
        etat.ResumeTiming();
    }
}

BENCHMARK(BM_Normalise)->DenseRange(100, 500, 100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
