// Tableaux CSV et classeurs .xlsx (lecture jusqu'à la grille, écriture) et résultats en JSON,
// jusqu'à 500 × 500.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/contexte.hpp"
#include "core/dialogues.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/etat_programme.hpp"
#include "core/exchange/bloc_grille.hpp"
#include "core/exchange/classeur.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/exchange/resultats_json.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "matrice_banc.hpp"

namespace {

using zelpa::banc::MatriceFixe;

void EcritureCsv(benchmark::State& etat) {
    const auto g = MatriceFixe(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::EcritCsv(g, ';', false));
    }
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

// Du texte du fichier à la grille remplie, séparateur deviné.
void LectureCsv(benchmark::State& etat) {
    const std::string contenu =
        zelpa::EcritCsv(MatriceFixe(static_cast<int>(etat.range(0))), ';', false);
    for (auto _ : etat) {
        zelpa::Grille g;
        const zelpa::MatriceCsv m(zelpa::LitTableau(contenu, 0, "f.csv"), false, "f.csv");
        m.Remplit(g);
        benchmark::DoNotOptimize(g.Version());
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations()) *
                           static_cast<std::int64_t>(contenu.size()));
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

void EcritureXlsx(benchmark::State& etat) {
    const auto g = MatriceFixe(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::EcritXlsx(g, false, "f.xlsx"));
    }
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

// Du classeur sur disque (archive, XML) à la grille remplie, première feuille.
void LectureXlsx(benchmark::State& etat) {
    const std::string octets =
        zelpa::EcritXlsx(MatriceFixe(static_cast<int>(etat.range(0))), false, "f.xlsx");
    const std::string chemin = (std::filesystem::temp_directory_path() /
                                ("banc-" + std::to_string(etat.range(0)) + ".xlsx"))
                                   .string();
    std::ofstream(chemin, std::ios::binary) << octets;
    for (auto _ : etat) {
        zelpa::Grille g;
        const zelpa::MatriceCsv m(zelpa::Classeur(chemin).Feuille(0), false, "f.xlsx");
        m.Remplit(g);
        benchmark::DoNotOptimize(g.Version());
    }
    std::remove(chemin.c_str());
    etat.SetComplexityN(etat.range(0) * etat.range(0));
}

// Document JSON d'un rangement T (ordre de l'identité : seul le coût de l'écriture compte).
void DocumentJson(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    zelpa::DialoguesSansUtilisateur d;
    zelpa::EtatProgramme programme(d, zelpa::FormatRegional{}, zelpa::HorlogeSysteme());
    programme.grille = MatriceFixe(n);
    zelpa::EspaceTravail& espace = *programme.espace;
    for (int p = 1; p <= n; ++p) {
        espace.OrdreObjets[static_cast<std::size_t>(p)] = p;
        espace.OrdreCaracteres[static_cast<std::size_t>(p)] = p;
        for (int q = 1; q <= n; ++q) {
            espace.DistObjets(p, q) = espace.DistCaracteres(p, q) = 0.1L * (p + q);
        }
    }
    espace.ModeRangement = "T";
    const zelpa::Contexte& ctx = programme.ctx;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::TexteJson(zelpa::DocumentResultats(ctx)));
    }
    etat.SetComplexityN(etat.range(0));
}

// Le texte d'un collage découpé en cases : la grille entière copiée (découpage simple), ou
// la même avec une case entre guillemets (lecture par libcsv).
void DecoupageCollage(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    std::string texte = zelpa::CopieBloc(MatriceFixe(n), 0, 0, n + 1, n);
    if (etat.range(1) != 0) {
        texte = "\"Poids\"\"\"" + texte.substr(texte.find('\t'));
    }
    for (auto _ : etat) {
        benchmark::DoNotOptimize(zelpa::CasesDuBloc(texte));
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations()) *
                           static_cast<std::int64_t>(texte.size()));
}

}  // namespace

BENCHMARK(DecoupageCollage)->ArgsProduct({{100, 500}, {0, 1}});
BENCHMARK(EcritureCsv)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(LectureCsv)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(EcritureXlsx)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(LectureXlsx)->RangeMultiplier(5)->Range(4, 500)->Complexity();
BENCHMARK(DocumentJson)->RangeMultiplier(5)->Range(4, 500)->Complexity();
