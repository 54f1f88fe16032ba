// Écriture du fichier de résultats d'un rangement en mode T sur une matrice carrée N × N
// (les deux sections, remplacement sûr du fichier, ligne du journal).
#include <benchmark/benchmark.h>

#include "contexte_banc.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/resultats.hpp"

namespace {

using namespace zelpa;

void BM_EcritResultats(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("resultats");
    p.etat.CheminDonnees = (p.dossier / "banc.zlp").string();
    p.Remplit(n, n);
    ChaineRangement(p.ctx, 'T');
    int tours = 0;
    for (auto _ : etat) {
        EcritResultats(p.ctx, "T");
        if (++tours % 1000 == 0) {
            etat.PauseTiming();
            p.trace.CreeTrace();  // le journal ne grossit pas sans fin
            etat.ResumeTiming();
        }
    }
}

BENCHMARK(BM_EcritResultats)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
