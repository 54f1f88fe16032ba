// Fichier de données et exportation RTF sur des matrices carrées jusqu'à 500 × 500.
#include <benchmark/benchmark.h>

#include <string>

#include "core/editor/grille.hpp"
#include "core/files/export_rtf.hpp"
#include "core/files/fichier_donnees.hpp"
#include "matrice_banc.hpp"

namespace {

using zelpa::banc::MatriceFixe;

void EcritureDuFichier(benchmark::State& etat) {
    // The grid is built before the loop, so only the production of the text is timed.
    const auto g = MatriceFixe(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::EcritDonnees(g));
    }
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

void LectureDuFichier(benchmark::State& etat) {
    // Reading is fed with what EcritDonnees produces, so a change to the written format also
    // changes this input.
    const std::string contenu = zelpa::EcritDonnees(MatriceFixe(static_cast<int>(etat.range(0))));
    for (auto _ : etat) {
        zelpa::Grille g;
        // Both stages are timed: building DonneesLues from the text, then copying its content into
        // a new grid.
        const zelpa::DonneesLues lues(contenu, "f.zlp");
        benchmark::DoNotOptimize(lues.Remplit(g));
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations()) *
                           static_cast<std::int64_t>(contenu.size()));
    // Cells are the unit of the fit, whereas the throughput above is in bytes of text.
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

void ExportationRTF(benchmark::State& etat) {
    const auto g = MatriceFixe(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::DocumentRTF(g, "f.zlp"));
    }
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

}  // namespace

// All three share the same sides, up to 500, so their fitted curves can be compared.
BENCHMARK(EcritureDuFichier)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(LectureDuFichier)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(ExportationRTF)->RangeMultiplier(5)->Range(4, 500)->Complexity();
