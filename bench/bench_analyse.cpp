// Mesures de qualité, 2-opt, soutien et signification sur une matrice aléatoire déjà rangée.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "contexte_banc.hpp"
#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/deux_opt.hpp"
#include "core/analysis/mesures.hpp"
#include "core/analysis/signification.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/fils_de_travail.hpp"

namespace {

using namespace zelpa;

// Les trois ordres (données, meilleur chemin, 2-opt) des deux côtés : ce que --mesures
// calcule en mode T.
void BM_MesuresDeuxCotes(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("mesures");
    p.Remplit(n, n);
    ChaineRangement(p.ctx, 'T');
    const EspaceTravail& e = *p.espace;
    std::vector<std::int32_t> donnees(static_cast<std::size_t>(n) + 1);
    std::iota(donnees.begin(), donnees.end(), 0);
    for (auto _ : etat) {
        for (const bool objets : {true, false}) {
            const VueDistances d{objets ? e.LigneDistObjets(0) : e.LigneDistCaracteres(0),
                                 EspaceTravail::Cote};
            const auto& ordre = objets ? e.OrdreObjets : e.OrdreCaracteres;
            // Les rangs des distances une fois par côté, comme la chaîne les calcule.
            const MesureurOrdres mesureur(d, n);
            benchmark::DoNotOptimize(mesureur.Mesure(donnees.data()));
            benchmark::DoNotOptimize(mesureur.Mesure(ordre.data()));
            benchmark::DoNotOptimize(mesureur.Mesure(ordre.data()));
        }
    }
}
BENCHMARK(BM_MesuresDeuxCotes)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DeuxOpt(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("deuxopt");
    // The second dimension stays at 50 while n grows: the timed loop works only on the distances
    // between objects, so n alone sets its load.
    p.Remplit(n, 50);
    ChaineRangement(p.ctx, 'O');
    const EspaceTravail& e = *p.espace;
    const VueDistances d{e.LigneDistObjets(0), EspaceTravail::Cote};
    for (auto _ : etat) {
        // A fresh copy per iteration gives each run the same starting order, even if the call
        // rearranges the array it receives. The copy takes n + 1 entries to keep slot 0, and its
        // cost is part of the measured time.
        std::vector<std::int32_t> ordre(e.OrdreObjets.begin(), e.OrdreObjets.begin() + n + 1);
        benchmark::DoNotOptimize(CheminDeuxOpt(d, n, ordre.data()));
    }
}
BENCHMARK(BM_DeuxOpt)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// Un réplicat de soutien des objets (distances recalculées et meilleur chemin), par réplicat.
void BM_SoutienObjets(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("soutien");
    p.Remplit(n, n);
    OptionsAnalyse o;
    // Nothing divides the time by this count, so a reported time is that of one whole
    // ChaineAnalyse call with Replicats at 10.
    o.Replicats = 10;
    ResultatsAnalyse r;
    for (auto _ : etat) {
        ChaineAnalyse(p.ctx, 'O', o, r);
    }
}
// Wall-clock time is used because the default CPU time covers the main thread only and would leave
// out work done on other threads.
BENCHMARK(BM_SoutienObjets)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Signification de l'ordre : 999 randomisations des objets rangés (N objets × 100
// caractères), chacune rangée par le meilleur chemin ; la chaîne de rangement est hors de
// la mesure. Le plafond visé : 5 s à 500 × 100 sur deux cœurs (taskset -c 0,1).
void BM_Signification999(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("signification");
    p.Remplit(n, 100);
    ChaineRangement(p.ctx, 'O');
    OptionsAnalyse o;
    o.Randomisations = 999;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(SignificationDeLOrdre(p.ctx, n, o, nullptr));
    }
    etat.counters["coeurs"] = CoeursDisponibles();
}
BENCHMARK(BM_Signification999)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --soutien=100 en entier, modes O et T : la chaîne comprise.
void BM_SoutienCent(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    const char mode = etat.range(1) == 0 ? 'O' : 'T';
    banc::Programme p("soutien100");
    p.Remplit(n, n);
    OptionsAnalyse o;
    o.Replicats = 100;
    ResultatsAnalyse r;
    for (auto _ : etat) {
        ChaineAnalyse(p.ctx, mode, o, r);
    }
}
BENCHMARK(BM_SoutienCent)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
