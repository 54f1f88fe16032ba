#include "core/analysis/signification.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/analysis/contraintes.hpp"
#include "core/analysis/correspondances.hpp"
#include "core/analysis/deux_opt.hpp"
#include "core/analysis/methodes.hpp"
#include "core/analysis/tirage.hpp"
#include "core/analysis/vecteurs.hpp"
#include "core/editor/grille.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/fils_de_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/seriation_chemins.hpp"

namespace zelpa {

namespace {

// Graine de la randomisation r : SplitMix64 de (graine, r), pour que deux randomisations
// voisines n'aient pas des suites voisines.
std::uint64_t GraineDe(std::uint64_t graine, int r) {
    std::uint64_t z = graine + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(r) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Le tableau lu une fois : par objet (indices depuis 0), les valeurs brutes, normalisées et
// connues de chaque caractère, rangées objet après objet.
struct Tableau {
    int N = 0;  // objets
    int M = 0;  // caractères
    int P = 0;  // M arrondi au pair : le pas des valeurs pondérées et des cases connues
    std::vector<double> brutes;     // [j * M + i]
    std::vector<double> ponderees;  // [j * P + i] : poids × valeur normalisée, 0 si inconnue
    std::vector<double> connues;    // [j * P + i] : 1 ou 0
    std::vector<double> poids;      // [i]
    bool toutConnu = true;
    bool poidsPositifs = true;
    // Les cases inconnues valent NaN dans `ponderees` (voir DistancesBloc) : quand il en
    // manque, que les poids sont positifs et toutes les valeurs pondérées finies.
    bool inconnuesEnNaN = false;
};

Tableau LitTableau(const Contexte& ctx, int N) {
    const EspaceTravail& e = ctx.espace;
    Tableau t;
    t.N = N;
    t.M = ctx.grille.NbCaracteres();
    t.P = t.M + (t.M % 2);
    const auto n = static_cast<std::size_t>(N);
    t.brutes.assign(n * static_cast<std::size_t>(t.M), 0);
    t.ponderees.assign(n * static_cast<std::size_t>(t.P), 0);
    t.connues.assign(n * static_cast<std::size_t>(t.P), 0);
    t.poids.assign(static_cast<std::size_t>(t.M), 1);
    for (int i = 1; i <= t.M; ++i) {
        const double w = static_cast<double>(TexteVersReel(ctx.grille.Cellule(0, i)));
        t.poids[static_cast<std::size_t>(i - 1)] = w;
        t.poidsPositifs = t.poidsPositifs && w >= 0;
        for (int j = 1; j <= N; ++j) {
            const std::size_t k = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(t.M) +
                                  static_cast<std::size_t>(i - 1);
            const std::size_t q = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(t.P) +
                                  static_cast<std::size_t>(i - 1);
            if (e.Connue(i, j)) {
                t.connues[q] = 1;
                t.ponderees[q] = w * static_cast<double>(e.ValeurNormalisee(i, j));
                t.brutes[k] = static_cast<double>(TexteVersReel(ctx.grille.Cellule(j + 1, i)));
            } else {
                t.toutConnu = false;
            }
        }
    }
    t.inconnuesEnNaN = !t.toutConnu && t.poidsPositifs &&
                       std::all_of(t.ponderees.begin(), t.ponderees.end(),
                                   [](double v) { return std::isfinite(v); });
    if (t.inconnuesEnNaN) {
        for (std::size_t q = 0; q < t.connues.size(); ++q) {
            if (t.connues[q] == 0 &&
                q % static_cast<std::size_t>(t.P) < static_cast<std::size_t>(t.M)) {
                t.ponderees[q] = std::numeric_limits<double>::quiet_NaN();
            }
        }
    }
    return t;
}

// Les modes de tous les caractères le long de ordre[1..N] (objets depuis 1), sur les parts
// en pour cent des valeurs brutes de chaque objet.
int Modes(const Tableau& t, const std::vector<double>& brutes, const std::int32_t* ordre) {
    const auto M = static_cast<std::size_t>(t.M);
    const auto N = static_cast<std::size_t>(t.N);
    // Les parts ligne après ligne dans l'ordre, une ligne de zéros avant et après : chaque
    // objet se compare à ses voisins d'un seul balayage de lignes contiguës.
    std::vector<double> parts((N + 2) * M, 0);
    for (std::size_t p = 1; p <= N; ++p) {
        const double* b = &brutes[static_cast<std::size_t>(ordre[p] - 1) * M];
        double somme = 0;
        for (std::size_t i = 0; i < M; ++i) {
            somme += b[i];
        }
        if (somme != 0) {
            for (std::size_t i = 0; i < M; ++i) {
                parts[p * M + i] = b[i] / somme;
            }
        }
    }
    int modes = 0;
    for (std::size_t p = 1; p <= N; ++p) {
        const double* avant = &parts[(p - 1) * M];
        const double* ici = &parts[p * M];
        const double* apres = &parts[(p + 1) * M];
        for (std::size_t i = 0; i < M; ++i) {
            modes += (ici[i] > avant[i] && ici[i] > apres[i]) ? 1 : 0;
        }
    }
    return modes;
}

// Une randomisation calcule N² / 2 distances de m termes, et le compilateur ne vectorise
// pas seul une somme de réels (il n'a pas le droit d'en changer l'ordre). Chaque distance
// garde huit sommes partielles (deux quads) dans un ordre fixe, puis une paire pour la
// fin : mêmes bits en SSE2 et en AVX2 (voir vecteurs.hpp).
using vecteurs::Abs;
using vecteurs::Charge2;
using vecteurs::Charge4;
using vecteurs::Paire;
using vecteurs::Quad;

// Distances pondérées de l'objet a aux K objets qui suivent b (au pas `pas`), sur des
// valeurs déjà multipliées par le poids de leur caractère (poids positifs :
// w |a − b| = |w a − w b|), m arrondi au pair par un zéro. `ka` et `kb` (1 ou 0) annulent
// les termes d'une case inconnue ; nuls : tout est connu. Les K objets b partagent la
// lecture de a.
// Inconnues en NaN (`nan`, ka et kb nuls) : |x_a − x_b| est NaN dès qu'une case manque, et
// « d > 0 ? d : 0 » le rend nul ; sinon il reste |x_a − x_b|. Le calcul par masques
// donne les mêmes termes (à son signe près pour un terme nul, les valeurs étant finies) en
// lisant deux fois moins de mémoire et sans ses deux multiplications.
template <int K>
[[gnu::always_inline]] inline void DistancesBloc(const double* xa, const double* xb,
                                                 const double* ka, const double* kb,
                                                 std::size_t pas, int m, double* sortie, bool nan) {
    Quad s01[K];  // les sommes 0 et 1 (deux paires)
    Quad s23[K];
    for (int k = 0; k < K; ++k) {
        s01[k] = Quad{0, 0, 0, 0};
        s23[k] = Quad{0, 0, 0, 0};
    }
    int i = 0;
    for (; i + 8 <= m; i += 8) {
        const Quad a0 = Charge4(xa + i);
        const Quad a1 = Charge4(xa + i + 4);
        for (int k = 0; k < K; ++k) {
            const double* b = xb + static_cast<std::size_t>(k) * pas;
            Quad d0 = Abs(a0 - Charge4(b + i));
            Quad d1 = Abs(a1 - Charge4(b + i + 4));
            if (nan) {
                const Quad zero = {0, 0, 0, 0};
                d0 = d0 > zero ? d0 : zero;
                d1 = d1 > zero ? d1 : zero;
            } else if (ka != nullptr) {
                const double* kk = kb + static_cast<std::size_t>(k) * pas;
                d0 = d0 * Charge4(ka + i) * Charge4(kk + i);
                d1 = d1 * Charge4(ka + i + 4) * Charge4(kk + i + 4);
            }
            s01[k] += d0;
            s23[k] += d1;
        }
    }
    for (int k = 0; k < K; ++k) {
        const double* b = xb + static_cast<std::size_t>(k) * pas;
        const double* kk = ka == nullptr ? nullptr : kb + static_cast<std::size_t>(k) * pas;
        Paire s0{s01[k][0], s01[k][1]};
        const Paire s1{s01[k][2], s01[k][3]};
        const Paire s2{s23[k][0], s23[k][1]};
        const Paire s3{s23[k][2], s23[k][3]};
        for (int j = i; j < m; j += 2) {
            const Paire d = Abs(Charge2(xa + j) - Charge2(b + j));
            if (nan) {
                const Paire zero = {0, 0};
                s0 += d > zero ? d : zero;
            } else {
                s0 += ka == nullptr ? d : d * Charge2(ka + j) * Charge2(kk + j);
            }
        }
        const Paire total = (s0 + s1) + (s2 + s3);
        sortie[k] = total[0] + total[1];
    }
}

// Toutes les distances entre les N objets, écrites dans m[a * cote + b] (depuis 1),
// symétriques ; rend la plus grande (0 au moins). Par tuiles de 32 objets a (50 Ko, dans
// le cache) : chaque ligne b, lue une fois par tuile, sert à toute la tuile, quatre objets
// a à la fois. d(a, b) se calcule depuis b : |x_b − x_a| = |x_a − x_b| au bit près, et
// les masques (1 ou 0) ne changent au plus que le signe d'un terme nul.
[[gnu::always_inline]] inline double ToutesLesDistances(const double* x, const double* k, int N,
                                                        std::size_t pas, int m, double* d,
                                                        std::size_t cote, bool nan) {
    constexpr int Tuile = 32;
    double distMax = 0;
    double bloc[4];
    const auto ligne = [&](int e) { return static_cast<std::size_t>(e - 1) * pas; };
    for (int a0 = 1; a0 <= N; a0 += Tuile) {
        const int a1 = std::min(N, a0 + Tuile - 1);
        for (int b = a0 + 1; b <= N; ++b) {
            const double* xb = x + ligne(b);
            const double* kb = k == nullptr ? nullptr : k + ligne(b);
            const int fin = std::min(a1, b - 1);
            int a = a0;
            const auto range = [&](int na) {
                for (int q = 0; q < na; ++q) {
                    const double v = bloc[q];
                    d[static_cast<std::size_t>(a + q) * cote + static_cast<std::size_t>(b)] = v;
                    d[static_cast<std::size_t>(b) * cote + static_cast<std::size_t>(a + q)] = v;
                    distMax = std::max(distMax, v);
                }
                a += na;
            };
            while (a + 3 <= fin) {
                DistancesBloc<4>(xb, x + ligne(a), kb, k == nullptr ? nullptr : k + ligne(a), pas,
                                 m, bloc, nan);
                range(4);
            }
            while (a <= fin) {
                DistancesBloc<1>(xb, x + ligne(a), kb, k == nullptr ? nullptr : k + ligne(a), pas,
                                 m, bloc, nan);
                range(1);
            }
        }
    }
    return distMax;
}

[[gnu::target("avx2")]] double ToutesLesDistancesAvx2(const double* x, const double* k, int N,
                                                      std::size_t pas, int m, double* d,
                                                      std::size_t cote, bool nan) {
    return ToutesLesDistances(x, k, N, pas, m, d, cote, nan);
}

double ToutesLesDistancesSse2(const double* x, const double* k, int N, std::size_t pas, int m,
                              double* d, std::size_t cote, bool nan) {
    return ToutesLesDistances(x, k, N, pas, m, d, cote, nan);
}

// Un poids négatif (rare) : w |a − b| terme à terme, valeurs normalisées retrouvées.
double DistanceSignee(const Tableau& t, const std::vector<double>& ponderees,
                      const std::vector<double>& connues, std::size_t la, std::size_t lb) {
    double s = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(t.M); ++i) {
        const double w = t.poids[i];
        if (w != 0 && connues[la + i] != 0 && connues[lb + i] != 0) {
            s += w * std::fabs(ponderees[la + i] / w - ponderees[lb + i] / w);
        }
    }
    return s;
}

}  // namespace

SignificationOrdre SignificationDeLOrdre(const Contexte& ctx, int N, const OptionsAnalyse& options,
                                         SuiviSoutien* suivi) {
    SignificationOrdre s;
    s.Randomisations = options.Randomisations;
    s.Graine = options.GraineSignification;
    const Tableau t = LitTableau(ctx, N);
    s.Attendu = t.M;
    s.Maximum = static_cast<std::int64_t>(t.M) * ((N + 1) / 2);
    s.Observe = Modes(t, t.brutes, ctx.espace.OrdreObjets.data());
    if (s.Maximum != s.Attendu) {
        s.Coefficient =
            static_cast<Reel>(s.Maximum - s.Observe) / static_cast<Reel>(s.Maximum - s.Attendu);
    }
    const int R = options.Randomisations;
    if (R < 1 || N < 1) {
        return s;
    }
    // « La même méthode » : la ligne de la table des méthodes, par ses distances ou par le
    // tableau des valeurs (permuté comme les autres).
    const Methode& methode = MethodeDe(options.Methode);
    const bool parTableau = methode.ParTableau != nullptr;
    const TableauCorrespondances tableauAc =
        parTableau ? TableauDeLaGrille(ctx.grille) : TableauCorrespondances{};
    const std::vector<std::pair<int, int>> paires =
        PairesSuiviesPar(options.Methode.Identifiant, ctx.grille, options.Contraintes);
    if (suivi != nullptr) {
        suivi->Commence(SuiviSoutien::Calcul::Signification);
    }
    std::vector<int> modes(static_cast<std::size_t>(R), 0);
    // Les seuils de rejet des tirages de Fisher-Yates, une fois pour toutes.
    std::vector<std::uint64_t> limites(static_cast<std::size_t>(N) + 1, 0);
    for (std::size_t n = 1; n < limites.size(); ++n) {
        limites[n] = LimiteDeRejet(n);
    }
    const auto randomisation = [&](int r, int) {
        std::mt19937_64 alea(GraineDe(options.GraineSignification, r));
        const auto M = static_cast<std::size_t>(t.M);
        const auto P = static_cast<std::size_t>(t.P);
        std::vector<double> brutes(t.brutes.size());
        std::vector<double> ponderees(t.ponderees.size(), 0);
        // Les cases connues, pour les seuls calculs qui les lisent.
        const bool masques = !t.poidsPositifs || (!t.toutConnu && !t.inconnuesEnNaN);
        std::vector<double> connues(masques ? t.connues.size() : 0, 0);
        std::vector<std::size_t> source(static_cast<std::size_t>(N));
        std::vector<std::size_t> permutations(parTableau ? M * static_cast<std::size_t>(N) : 0);
        for (std::size_t i = 0; i < M; ++i) {
            // Fisher-Yates : l'objet j reçoit la valeur de l'objet source[j].
            for (std::size_t j = 0; j < source.size(); ++j) {
                source[j] = j;
            }
            for (std::size_t j = source.size(); j > 1; --j) {
                std::swap(source[j - 1], source[Uniforme(alea, j, limites[j])]);
            }
            for (std::size_t j = 0; j < source.size(); ++j) {
                brutes[j * M + i] = t.brutes[source[j] * M + i];
                ponderees[j * P + i] = t.ponderees[source[j] * P + i];
                if (masques) {
                    connues[j * P + i] = t.connues[source[j] * P + i];
                }
                if (parTableau) {
                    permutations[i * source.size() + j] = source[j];
                }
            }
        }
        const std::size_t cote = static_cast<std::size_t>(N) + 1;
        std::vector<std::int32_t> ordre(cote, 0);
        // Les distances en double (chacune exacte en réel étendu) : le meilleur chemin les
        // lit telles quelles ; une autre méthode les reçoit en réels étendus.
        std::vector<double> md(cote * cote, 0);
        double distMax = 0;
        if (t.poidsPositifs) {
            const bool nan = t.inconnuesEnNaN;
            const double* k = t.toutConnu || nan ? nullptr : connues.data();
            distMax =
                vecteurs::Avx2()
                    ? ToutesLesDistancesAvx2(ponderees.data(), k, N, P, t.P, md.data(), cote, nan)
                    : ToutesLesDistancesSse2(ponderees.data(), k, N, P, t.P, md.data(), cote, nan);
        } else {
            for (int a = 1; a <= N; ++a) {
                const std::size_t la = static_cast<std::size_t>(a - 1) * P;
                for (int b = a + 1; b <= N; ++b) {
                    const std::size_t lb = static_cast<std::size_t>(b - 1) * P;
                    const double v = DistanceSignee(t, ponderees, connues, la, lb);
                    md[static_cast<std::size_t>(a) * cote + static_cast<std::size_t>(b)] = v;
                    md[static_cast<std::size_t>(b) * cote + static_cast<std::size_t>(a)] = v;
                    distMax = std::max(distMax, v);
                }
            }
        }
        const bool autreMethode = !EstLeMeilleurChemin(methode) && RangeLeCote(methode, true);
        std::vector<Reel> m;
        if (autreMethode || !paires.empty()) {
            m.assign(md.begin(), md.end());
        }
        const VueDistances d{m.data(), cote};
        std::optional<OrdresTableau> ordresTableau;
        if (parTableau) {
            TableauCorrespondances tr = tableauAc;
            for (int i = 0; i < tr.Lignes; ++i) {
                for (int j = 0; j < tr.Colonnes; ++j) {
                    const std::size_t ligne =
                        static_cast<std::size_t>(i) * static_cast<std::size_t>(tr.Colonnes);
                    tr.Valeurs[ligne + static_cast<std::size_t>(j)] =
                        tableauAc.Valeurs[ligne +
                                          permutations[static_cast<std::size_t>(i) * source.size() +
                                                       static_cast<std::size_t>(j)]];
                }
            }
            ordresTableau = methode.ParTableau(tr);
        } else {
            MeilleurChemin(VueDistancesDouble{md.data(), cote}, N, distMax, 1, ordre.data(),
                           [](int) {});
        }
        if (autreMethode) {
            const EntreeOrdre entree{d, N, ordre.data(), options.GraineMethode};
            ordre = OrdreDuCote(methode, entree, true, ordresTableau ? &*ordresTableau : nullptr);
        }
        // Chaque randomisation est rangée comme l'ordre observé : sous les mêmes contraintes.
        if (!paires.empty()) {
            ContraintOrdre(d, N, ordre.data(), paires,
                           options.Methode == MethodeRangement::DeuxOpt);
        }
        modes[static_cast<std::size_t>(r)] = Modes(t, brutes, ordre.data());
    };
    RepartitTaches(R, CoeursDisponibles(), randomisation, [&](int faits) {
        if (suivi != nullptr && !suivi->Avance(faits, R)) {
            throw AnalyseInterrompue();
        }
    });
    if (suivi != nullptr) {
        suivi->Avance(R, R);
    }
    const auto aussiBien =
        std::count_if(modes.begin(), modes.end(), [&](int b) { return b <= s.Observe; });
    s.P = static_cast<Reel>(aussiBien) / static_cast<Reel>(R);
    return s;
}

}  // namespace zelpa
