// La comparaison de toutes les méthodes (--comparer) en mode T, au-delà de la chaîne
// seule sur la même matrice ; puis les distances au choix et les corrélations de rangs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "contexte_banc.hpp"
#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/correlations.hpp"
#include "core/analysis/distances_choisies.hpp"
#include "core/analysis/mesures.hpp"
#include "core/analysis/methodes.hpp"
#include "core/engine/chaine.hpp"

namespace {

using namespace zelpa;

// Sans « ? » : les méthodes du tableau rangent aussi.
void RemplitSansInconnues(banc::Programme& p, int n) {
    p.Remplit(n, n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (p.grille.Cellule(j + 1, i) == "?") {
                p.grille.EcritCellule(j + 1, i, "1");
            }
        }
    }
}

void BM_ChaineSeule(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("chaine_seule");
    RemplitSansInconnues(p, n);
    for (auto _ : etat) {
        ChaineRangement(p.ctx, 'T');
    }
}
BENCHMARK(BM_ChaineSeule)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// Toutes les méthodes de la table sauf le recuit anti-Robinson, mesures comprises.
void BM_Comparer(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    banc::Programme p("comparer");
    RemplitSansInconnues(p, n);
    OptionsAnalyse o;
    o.Comparer = true;
    o.HorsComparaison = {"ar"};
    ResultatsAnalyse r;
    for (auto _ : etat) {
        ChaineAnalyse(p.ctx, 'T', o, r);
    }
}
BENCHMARK(BM_Comparer)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// Chaque méthode de la table seule, sur les distances des objets (500) déjà calculées ;
// les méthodes du tableau sur le tableau entier (leurs deux côtés).
void BM_MethodeSeule(benchmark::State& etat) {
    const Methode& m = Methodes()[static_cast<std::size_t>(etat.range(0))];
    etat.SetLabel(std::string(m.Identifiant));
    banc::Programme p("methode_seule");
    RemplitSansInconnues(p, 500);
    ChaineRangement(p.ctx, 'O');
    const EspaceTravail& e = *p.espace;
    const VueDistances d{e.LigneDistObjets(0), EspaceTravail::Cote};
    const TableauCorrespondances t = TableauDeLaGrille(p.grille);
    for (auto _ : etat) {
        if (m.ParTableau != nullptr) {
            benchmark::DoNotOptimize(m.ParTableau(t));
        } else {
            benchmark::DoNotOptimize(m.ParDistances(EntreeOrdre{d, 500, e.OrdreObjets.data(), 1}));
        }
    }
}
BENCHMARK(BM_MethodeSeule)
    ->DenseRange(0, static_cast<int>(Methodes().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Les cinq mesures d'un ordre de 500 : la comparaison les calcule pour chaque méthode.
// Avec rangs : les rangs des distances calculés pour cet ordre seul (MesureOrdre) ; sans :
// sur les rangs déjà calculés de la matrice, comme la comparaison les réutilise.
void BM_MesuresUnOrdre(benchmark::State& etat) {
    const bool avecRangs = etat.range(0) != 0;
    etat.SetLabel(avecRangs ? "avec rangs" : "rangs faits");
    banc::Programme p("mesures_un_ordre");
    RemplitSansInconnues(p, 500);
    ChaineRangement(p.ctx, 'O');
    const EspaceTravail& e = *p.espace;
    const VueDistances d{e.LigneDistObjets(0), EspaceTravail::Cote};
    const MesureurOrdres mesureur(d, 500);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(avecRangs ? MesureOrdre(d, 500, e.OrdreObjets.data())
                                           : mesureur.Mesure(e.OrdreObjets.data()));
    }
}
BENCHMARK(BM_MesuresUnOrdre)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DistanceChoisie(benchmark::State& etat) {
    const auto distance = static_cast<DistanceChoisie>(etat.range(0));
    banc::Programme p("distance");
    RemplitSansInconnues(p, 500);
    const ValeursCote v = ValeursBrutes(p.grille, true, distance);
    for (auto _ : etat) {
        benchmark::DoNotOptimize(CalculeDistances(distance, v));
    }
}
BENCHMARK(BM_DistanceChoisie)
    ->Arg(static_cast<int>(DistanceChoisie::Jaccard))
    ->Arg(static_cast<int>(DistanceChoisie::Brainerd))
    ->Arg(static_cast<int>(DistanceChoisie::Khi2))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ρ et τ-b sur 500 éléments (τ-b compte toutes les paires).
void BM_Correlations(benchmark::State& etat) {
    std::mt19937 alea(5);
    std::vector<Reel> x(500);
    std::vector<Reel> y(500);
    for (std::size_t k = 0; k < 500; ++k) {
        x[k] = static_cast<Reel>(alea() % 100);
        y[k] = static_cast<Reel>(k);
    }
    for (auto _ : etat) {
        benchmark::DoNotOptimize(Spearman(x, y));
        benchmark::DoNotOptimize(KendallTauB(x, y));
    }
}
BENCHMARK(BM_Correlations)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
