// Traitement par lots complet en mode T : lecture du fichier, chaîne, fichier de
// résultats et journal, sur une matrice de 500 objets et 500 caractères.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/lot.hpp"

namespace {

// Données comme un utilisateur les tape : entiers et décimales à virgule, quelques « ? ».
std::string FichierAleatoire(int n, int m) {
    // The fixed seed makes the file identical from one run to the next, which keeps timings
    // comparable.
    std::mt19937 alea(7);
    // One item per line: the two counts, n object names, m character names, m integers from 1 to
    // 3, then the values object by object. With n = m = 500 that makes 251,502 lines.
    std::string texte = std::to_string(n) + "\r\n" + std::to_string(m) + "\r\n";
    for (int i = 1; i <= n; ++i) {
        texte += "objet" + std::to_string(i) + "\r\n";
    }
    for (int j = 1; j <= m; ++j) {
        texte += "caractere" + std::to_string(j) + "\r\n";
    }
    for (int j = 1; j <= m; ++j) {
        texte += std::to_string(1 + alea() % 3) + "\r\n";
    }
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const auto v = static_cast<unsigned>(alea() % 1000);
            // Draws 0 to 19 out of 1000, about 2 %, become unknown values. The others are read as
            // tenths: 20 gives 2,0 and 457 gives 45,7.
            if (v < 20) {
                texte += "?\r\n";
            } else {
                texte += std::to_string(v / 10) + "," + std::to_string(v % 10) + "\r\n";
            }
        }
    }
    return texte;
}

void BM_LotModeT(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    std::string modele =
        (std::filesystem::temp_directory_path() / "zelpa-banc-lot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so modele holds the real path afterwards. On failure
    // nothing has been changed yet, and returning is enough.
    if (::mkdtemp(modele.data()) == nullptr) {
        etat.SkipWithError("mkdtemp");
        return;
    }
    const std::filesystem::path dossier = modele;
    const auto ancien = std::filesystem::current_path();
    std::filesystem::current_path(dossier);
    {
        // The inner block closes the file, and so flushes it, before the batch reads it. Binary
        // mode keeps the \r\n as written.
        std::ofstream f(dossier / "banc.zlp", std::ios::binary);
        f << FichierAleatoire(n, n);
    }
    const std::vector<std::string> arguments = {"--rangement", "T", "banc.zlp"};
    for (auto _ : etat) {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        const int code = zelpa::Lot(arguments, sortie, erreurs, nullptr);
        // Leaves by break rather than return, so that the clean-up below still runs.
        if (code != 0) {
            etat.SkipWithError(erreurs.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(code);
    }
    // The former directory is restored first, so that the process is no longer inside the one
    // being deleted.
    std::filesystem::current_path(ancien);
    std::filesystem::remove_all(dossier);
}

BENCHMARK(BM_LotModeT)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
