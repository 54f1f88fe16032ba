// Chaîne complète d'une commande de rangement (mode T) sur une matrice carrée N × N :
// normalisation, distances, sériation des deux côtés, fichier de résultats, journal.
#include <benchmark/benchmark.h>

#include "contexte_banc.hpp"
#include "core/engine/chaine.hpp"

namespace {

using namespace zelpa;

void BM_ChaineRangementTout(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("chaine");
    p.etat.CheminDonnees = (p.dossier / "banc.zlp").string();
    for (auto _ : etat) {
        etat.PauseTiming();
        p.Remplit(n, n);  // la normalisation a nettoyé la grille au tour précédent
        p.trace.CreeTrace();
        etat.ResumeTiming();
        ChaineRangement(p.ctx, 'T');
    }
}

BENCHMARK(BM_ChaineRangementTout)
    ->DenseRange(100, 500, 100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
