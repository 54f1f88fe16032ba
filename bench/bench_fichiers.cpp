// Fichier de données et exportation RTF sur des matrices carrées jusqu'à 500 × 500.
#include <benchmark/benchmark.h>

#include <string>

#include "core/editor/grille.hpp"
#include "core/files/export_rtf.hpp"
#include "core/files/fichier_donnees.hpp"

namespace {

zelpa::Grille Matrice(int cote) {
    zelpa::Grille g(cote + 2, cote + 1);
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    for (int i = 1; i <= cote; ++i) {
        g.EcritCellule(i + 1, 0, "Objet_" + std::to_string(i));
        g.EcritCellule(0, i, "1,00");
        g.EcritCellule(1, i, "Trait_" + std::to_string(i));
        for (int j = 1; j <= cote; ++j) {
            g.EcritCellule(i + 1, j, std::to_string((i * 7919 + j * 104729) % 1000) + ",25");
        }
    }
    return g;
}

void EcritureDuFichier(benchmark::State& etat) {
    const auto g = Matrice(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::EcritDonnees(g));
    }
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

void LectureDuFichier(benchmark::State& etat) {
    const std::string contenu = zelpa::EcritDonnees(Matrice(static_cast<int>(etat.range(0))));
    for (auto _ : etat) {
        zelpa::Grille g;
        const zelpa::DonneesLues lues(contenu, "f.zlp");
        benchmark::DoNotOptimize(lues.Remplit(g));
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations()) *
                           static_cast<std::int64_t>(contenu.size()));
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

void ExportationRTF(benchmark::State& etat) {
    const auto g = Matrice(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::DocumentRTF(g, "f.zlp"));
    }
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

}  // namespace

BENCHMARK(EcritureDuFichier)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(LectureDuFichier)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(ExportationRTF)->RangeMultiplier(5)->Range(4, 500)->Complexity();
