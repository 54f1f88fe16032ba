// Sériation seule, sur des distances aléatoires déjà dans l'espace de travail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "contexte_banc.hpp"
#include "core/engine/seriation.hpp"

namespace {

using namespace zelpa;

void BM_Rangement(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("rangement");
    auto& espace = p.espace;

    // Distances de Manhattan de points aléatoires à 20 caractères, comme après normalisation.
    std::mt19937 alea(42);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<std::vector<Reel>> x(static_cast<std::size_t>(n) + 1, std::vector<Reel>(20));
    for (auto& v : x) {
        for (auto& c : v) {
            c = static_cast<Reel>(u(alea));
        }
    }
    Reel max = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            Reel s = 0;
            for (int k = 0; k < 20; ++k) {
                s += std::abs(x[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] -
                              x[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)]);
            }
            espace->DistObjets(i, j) = s;
            max = std::max(max, s);
        }
    }
    for (auto _ : etat) {
        Rangement(p.ctx, "O", n, max, espace->LongueurCheminObjets, espace->DistMoyenneObjets,
                  espace->OrdreObjets, espace->CoupuresObjets);
        benchmark::DoNotOptimize(espace->LongueurCheminObjets);
    }
}

BENCHMARK(BM_Rangement)
    ->Arg(100)
    ->Arg(200)
    ->Arg(250)
    ->Arg(300)
    ->Arg(400)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
