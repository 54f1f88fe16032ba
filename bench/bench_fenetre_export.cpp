// Exportation de l'image d'un résultat de 500 × 500 (mode T, environ 11 000 × 8 500
// pixels) : chaque format du dessin au fichier écrit, comme le lot et « E&xporter... » le
// font. Deux résultats : un rangement de valeurs au hasard (cases voisines rarement de même
// classe) et un résultat dont les classes forment de longues plages.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <clocale>
#include <filesystem>
#include <string>

#include "contexte_banc.hpp"
#include "core/engine/chaine.hpp"
#include "core/image/dessin.hpp"
#include "core/image/fusion_blocs.hpp"
#include "gui/export_image.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/peinture_image.hpp"

namespace {

using namespace zelpa;

QGuiApplication& Application() {
    static int argc = 1;
    static char nom[] = "bench_fenetre_export";
    static char* argv[] = {nom, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return application;
}

// Valeurs au hasard (ou en plages), rangées par la chaîne T.
banc::Programme& Prepare(banc::Programme& p, bool plages) {
    if (!p.ctx.espace.ModeRangement.empty()) {
        return p;
    }
    p.Remplit(500, 500);
    if (plages) {
        // Une valeur par bande de 40 objets : de longues plages de même classe.
        for (int i = 1; i <= 500; ++i) {
            for (int j = 1; j <= 500; ++j) {
                p.grille.EcritCellule(j + 1, i, std::to_string((j / 40 + i / 60) % 10));
            }
        }
    }
    ChaineRangement(p.ctx, 'T');
    return p;
}

banc::Programme& Resultat(int cas) {
    Application();
    if (cas == 0) {
        static banc::Programme p("export-hasard");
        return Prepare(p, false);
    }
    static banc::Programme p("export-plages");
    return Prepare(p, true);
}

void BM_Export(benchmark::State& etat, FormatImage format, bool vectoriel) {
    banc::Programme& p = Resultat(static_cast<int>(etat.range(0)));
    const std::string base = (p.dossier / "export").string();
    for (auto _ : etat) {
        PeintreQt().Enregistre(p.ctx, SujetImage::Resultat, {format}, base,
                               OptionsImage{PageImage::Image, vectoriel});
    }
    const Dessin dessin = ConstruitDessin(p.ctx, CalculeDisposition(p.ctx));
    etat.counters["Mo"] =
        double(std::filesystem::file_size(base + "." + ExtensionImage(format))) / 1e6;
    etat.counters["primitives"] = double(dessin.Primitives.size());
    etat.counters["preparees"] = double(PrimitivesVectorielles(dessin).size());
    etat.SetLabel(etat.range(0) == 0 ? "au hasard" : "plages");
}

BENCHMARK_CAPTURE(BM_Export, bmp, FormatImage::Bmp, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png, FormatImage::Png, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// Par défaut, les matrices de plus de 100 000 cases en pixels ; « vectoriel » : tout en
// rectangles, comme --vectoriel.
BENCHMARK_CAPTURE(BM_Export, svg, FormatImage::Svg, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, svg_vectoriel, FormatImage::Svg, true)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, pdf, FormatImage::Pdf, false)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, pdf_vectoriel, FormatImage::Pdf, true)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Une figure de 500 objets × 100 caractères, du résultat rangé au fichier écrit (tableau
// des pourcentages, dessin, peinture pour PNG, écriture).
banc::Programme& ResultatFigures() {
    Application();
    static banc::Programme p("figures");
    if (p.ctx.espace.ModeRangement.empty()) {
        p.Remplit(500, 100);
        ChaineRangement(p.ctx, 'T');
    }
    return p;
}

// La même taille sans « ? » : les correspondances de la carte n'en acceptent pas.
banc::Programme& ResultatCarte() {
    Application();
    static banc::Programme p("carte");
    if (p.ctx.espace.ModeRangement.empty()) {
        p.Remplit(500, 100);
        for (int i = 1; i <= 100; ++i) {
            for (int j = 1; j <= 500; ++j) {
                if (p.grille.Cellule(j + 1, i) == "?") {
                    p.grille.EcritCellule(j + 1, i, "0");
                }
            }
        }
        ChaineRangement(p.ctx, 'T');
    }
    return p;
}

void BM_Figure(benchmark::State& etat, SujetImage sujet, FormatImage format) {
    banc::Programme& p = sujet == SujetImage::Carte ? ResultatCarte() : ResultatFigures();
    const std::string base = (p.dossier / "figure").string();
    for (auto _ : etat) {
        PeintreQt().Enregistre(p.ctx, sujet, {format}, base, OptionsImage{});
    }
    etat.counters["Mo"] =
        double(std::filesystem::file_size(base + "." + ExtensionImage(format))) / 1e6;
}
BENCHMARK_CAPTURE(BM_Figure, ford_png, SujetImage::Ford, FormatImage::Png)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, ford_svg, SujetImage::Ford, FormatImage::Svg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, ford_pdf, SujetImage::Ford, FormatImage::Pdf)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, seriographe_png, SujetImage::Seriographe, FormatImage::Png)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, seriographe_svg, SujetImage::Seriographe, FormatImage::Svg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, seriographe_pdf, SujetImage::Seriographe, FormatImage::Pdf)
    ->Unit(benchmark::kMillisecond);
// La carte des deux premiers axes des correspondances, sur le tableau sans « ? ».
BENCHMARK_CAPTURE(BM_Figure, carte_png, SujetImage::Carte, FormatImage::Png)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, carte_svg, SujetImage::Carte, FormatImage::Svg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Figure, carte_pdf, SujetImage::Carte, FormatImage::Pdf)
    ->Unit(benchmark::kMillisecond);

// La préparation vectorielle seule (fusion, jointures et regroupement des pavés).
void BM_FusionDesBlocs(benchmark::State& etat) {
    banc::Programme& p = Resultat(0);
    const Dessin dessin = ConstruitDessin(p.ctx, CalculeDisposition(p.ctx));
    for (auto _ : etat) {
        benchmark::DoNotOptimize(PrimitivesVectorielles(dessin));
    }
}
BENCHMARK(BM_FusionDesBlocs)->Unit(benchmark::kMillisecond);

}  // namespace
