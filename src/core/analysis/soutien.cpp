#include "core/analysis/soutien.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/analysis/contraintes.hpp"
#include "core/analysis/correspondances.hpp"
#include "core/analysis/deux_opt.hpp"
#include "core/analysis/distances_choisies.hpp"
#include "core/analysis/methodes.hpp"
#include "core/analysis/tirage.hpp"
#include "core/analysis/vecteurs.hpp"
#include "core/engine/fils_de_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/seriation_chemins.hpp"

namespace zelpa {

namespace {

// Les valeurs d'un côté, élément par élément : pour les objets, chaque objet est la suite
// de ses valeurs normalisées sur les caractères (les « variables » tirées), avec le poids
// de chaque caractère ; pour les caractères, l'inverse, sans poids.
struct Donnees {
    int N = 0;                  // éléments rangés
    int V = 0;                  // variables tirées
    std::vector<Reel> valeurs;  // [e * V + v]
    std::vector<unsigned char> connues;
    std::vector<Reel> poids;  // [v]
};

Donnees LitDonnees(const Contexte& ctx, bool objets, int N) {
    const EspaceTravail& e = ctx.espace;
    Donnees d;
    d.N = N;
    d.V = objets ? ctx.grille.NbCaracteres() : ctx.grille.NbObjets();
    const auto V = static_cast<std::size_t>(d.V);
    d.valeurs.assign(static_cast<std::size_t>(N) * V, 0);
    d.connues.assign(static_cast<std::size_t>(N) * V, 0);
    d.poids.assign(V, 1);
    for (int el = 1; el <= N; ++el) {
        for (int v = 1; v <= d.V; ++v) {
            const int i = objets ? v : el;  // caractère
            const int j = objets ? el : v;  // objet
            const std::size_t k =
                static_cast<std::size_t>(el - 1) * V + static_cast<std::size_t>(v - 1);
            d.connues[k] = e.Connue(i, j) ? 1 : 0;
            d.valeurs[k] = e.Connue(i, j) ? e.ValeurNormalisee(i, j) : 0;
        }
    }
    if (objets) {
        for (int v = 1; v <= d.V; ++v) {
            d.poids[static_cast<std::size_t>(v - 1)] = TexteVersReel(ctx.grille.Cellule(0, v));
        }
    }
    return d;
}

// Les classes d'un chemin : numéro de classe de chaque élément, une classe s'arrêtant à
// chaque écart plus long que l'écart moyen.
template <typename Vue>
std::vector<int> Classes(Vue d, int N, const std::int32_t* ordre, Reel longueur) {
    std::vector<int> classe(static_cast<std::size_t>(N) + 1, 0);
    const Reel moyenne = N >= 2 ? longueur / static_cast<Reel>(N - 1) : 0;
    int c = 0;
    for (int p = 1; p <= N; ++p) {
        if (p > 1 && d(ordre[p - 1], ordre[p]) > moyenne) {
            ++c;
        }
        classe[static_cast<std::size_t>(ordre[p])] = c;
    }
    return classe;
}

// Distances du réplicat entre les N éléments, sur nv variables tirées rangées côte à
// côte au pas `largeur` (multiple de quatre) : valeur x (0 si inconnue), facteur × connue
// fm et connue mk de chaque élément. Le terme |x_a − x_b| f m_a m_b est nul dès qu'une des
// deux valeurs manque. Quatre sommes partielles dans un ordre fixe (les quatre voies d'un
// quad) : mêmes bits en SSE2 et en AVX2, pour tout nombre de fils. Écrit d[a * cote + b]
// (depuis 1), symétrique ; rend la plus grande (0 au moins).
// Par blocs de quatre éléments a : chaque ligne b lue sert aux quatre tant qu'elle est en
// cache.
[[gnu::always_inline]] inline double DistancesReplicat(const double* x, const double* fm,
                                                       const double* mk, int N, std::size_t largeur,
                                                       double* d, std::size_t cote) {
    using vecteurs::Abs;
    using vecteurs::Charge4;
    using vecteurs::Quad;
    double distMax = 0;
    constexpr int Bloc = 4;
    for (int a0 = 1; a0 <= N; a0 += Bloc) {
        const int a1 = std::min(N, a0 + Bloc - 1);
        for (int b = a0 + 1; b <= N; ++b) {
            const double* xb = &x[static_cast<std::size_t>(b - 1) * largeur];
            const double* mb = &mk[static_cast<std::size_t>(b - 1) * largeur];
            for (int a = a0; a <= std::min(a1, b - 1); ++a) {
                const double* xa = &x[static_cast<std::size_t>(a - 1) * largeur];
                const double* fa = &fm[static_cast<std::size_t>(a - 1) * largeur];
                Quad s = {0, 0, 0, 0};
                for (std::size_t k = 0; k < largeur; k += 4) {
                    s += Abs(Charge4(xa + k) - Charge4(xb + k)) * Charge4(fa + k) * Charge4(mb + k);
                }
                const double somme = (s[0] + s[1]) + (s[2] + s[3]);
                d[static_cast<std::size_t>(a) * cote + static_cast<std::size_t>(b)] = somme;
                d[static_cast<std::size_t>(b) * cote + static_cast<std::size_t>(a)] = somme;
                distMax = std::max(distMax, somme);
            }
        }
    }
    return distMax;
}

[[gnu::target("avx2")]] double DistancesReplicatAvx2(const double* x, const double* fm,
                                                     const double* mk, int N, std::size_t largeur,
                                                     double* d, std::size_t cote) {
    return DistancesReplicat(x, fm, mk, N, largeur, d, cote);
}

double DistancesReplicatSse2(const double* x, const double* fm, const double* mk, int N,
                             std::size_t largeur, double* d, std::size_t cote) {
    return DistancesReplicat(x, fm, mk, N, largeur, d, cote);
}

}  // namespace

std::vector<std::optional<Reel>> SoutienCoupures(const Contexte& ctx, bool objets, int N,
                                                 const OptionsAnalyse& options,
                                                 SuiviSoutien* suivi) {
    std::vector<std::optional<Reel>> soutien(static_cast<std::size_t>(std::max(N - 1, 0)));
    const int B = options.Replicats;
    if (N < 2 || B < 1) {
        return soutien;
    }
    const EspaceTravail& e = ctx.espace;
    const VueDistances dOrigine{objets ? e.LigneDistObjets(0) : e.LigneDistCaracteres(0),
                                EspaceTravail::Cote};
    const auto& ordre = objets ? e.OrdreObjets : e.OrdreCaracteres;
    const Reel moyenne = objets ? e.DistMoyenneObjets : e.DistMoyenneCaracteres;
    std::vector<int> proposees;  // positions k des coupures proposées
    for (int k = 1; k < N; ++k) {
        if (dOrigine(ordre[k], ordre[k + 1]) > moyenne) {
            proposees.push_back(k);
        }
    }
    if (proposees.empty()) {
        return soutien;
    }

    if (suivi != nullptr) {
        suivi->Commence(SuiviSoutien::Calcul::Soutien);
    }
    const Donnees donnees = LitDonnees(ctx, objets, N);
    const Methode& methode = MethodeDe(options.Methode);
    const TableauCorrespondances tableau =
        methode.ParTableau != nullptr ? TableauDeLaGrille(ctx.grille) : TableauCorrespondances{};
    const ValeursCote brutes = options.Distance != DistanceChoisie::Manhattan
                                   ? ValeursBrutes(ctx.grille, objets, options.Distance)
                                   : ValeursCote{};
    const int V = donnees.V;
    const std::vector<std::pair<int, int>> paires =
        objets ? PairesSuiviesPar(options.Methode.Identifiant, ctx.grille, options.Contraintes)
               : std::vector<std::pair<int, int>>{};
    // Tous les tirages d'abord, dans l'ordre des réplicats : le résultat ne dépend pas de
    // la répartition sur les fils.
    std::vector<std::vector<int>> tirages(static_cast<std::size_t>(B),
                                          std::vector<int>(static_cast<std::size_t>(V), 0));
    std::mt19937_64 alea(options.Graine);
    for (auto& t : tirages) {
        for (int x = 0; x < V; ++x) {
            ++t[Uniforme(alea, static_cast<std::uint64_t>(V))];
        }
    }

    std::vector<std::vector<char>> separees(static_cast<std::size_t>(B));
    const auto replicat = [&](int r, int) {
        const std::vector<int>& t = tirages[static_cast<std::size_t>(r)];
        std::vector<int> vars;
        std::vector<Reel> facteur;
        for (int v = 0; v < V; ++v) {
            if (t[static_cast<std::size_t>(v)] > 0) {
                vars.push_back(v);
                facteur.push_back(static_cast<Reel>(t[static_cast<std::size_t>(v)]) *
                                  donnees.poids[static_cast<std::size_t>(v)]);
            }
        }
        const std::size_t cote = static_cast<std::size_t>(N) + 1;
        std::vector<std::int32_t> o(cote, 0);
        Reel longueur = 0;
        // Les distances du réplicat : en double pour la distance par défaut (le meilleur
        // chemin les lit telles quelles, chacune exacte en réel étendu), en réels étendus
        // pour une autre distance ou une autre méthode.
        std::vector<Reel> m;
        if (options.Distance != DistanceChoisie::Manhattan) {
            // Une variable tirée t fois compte t fois de plus, comme un poids.
            ValeursCote v = brutes;
            for (int k = 0; k < V; ++k) {
                v.Multiplicites[static_cast<std::size_t>(k)] *=
                    static_cast<Reel>(t[static_cast<std::size_t>(k)]);
            }
            m = CalculeDistances(options.Distance, v);
        }
        std::vector<double> md;
        double distMaxDouble = 0;
        if (options.Distance == DistanceChoisie::Manhattan) {
            const std::size_t nv = vars.size();
            const std::size_t largeur = (nv + 3) / 4 * 4;
            std::vector<double> x(static_cast<std::size_t>(N) * largeur, 0);
            std::vector<double> fm(static_cast<std::size_t>(N) * largeur, 0);
            std::vector<double> mk(static_cast<std::size_t>(N) * largeur, 0);
            for (int a = 0; a < N; ++a) {
                const std::size_t la = static_cast<std::size_t>(a) * static_cast<std::size_t>(V);
                const std::size_t lx = static_cast<std::size_t>(a) * largeur;
                for (std::size_t k = 0; k < nv; ++k) {
                    const std::size_t v = la + static_cast<std::size_t>(vars[k]);
                    const bool connue = donnees.connues[v] != 0;
                    x[lx + k] = connue ? static_cast<double>(donnees.valeurs[v]) : 0.0;
                    fm[lx + k] = connue ? static_cast<double>(facteur[k]) : 0.0;
                    mk[lx + k] = connue ? 1.0 : 0.0;
                }
            }
            md.assign(cote * cote, 0);
            distMaxDouble = vecteurs::Avx2() ? DistancesReplicatAvx2(x.data(), fm.data(), mk.data(),
                                                                     N, largeur, md.data(), cote)
                                             : DistancesReplicatSse2(x.data(), fm.data(), mk.data(),
                                                                     N, largeur, md.data(), cote);
            const bool cheminSeul = methode.ParTableau == nullptr &&
                                    (EstLeMeilleurChemin(methode) || !RangeLeCote(methode, objets));
            if (!cheminSeul) {
                m.assign(md.begin(), md.end());
            }
        }
        const VueDistances d{m.data(), cote};
        const VueDistancesDouble dd{md.data(), cote};
        const bool enDouble = m.empty();
        if (methode.ParTableau != nullptr) {
            TableauCorrespondances tr = tableau;
            for (int i = 0; i < tr.Lignes; ++i) {
                for (int j = 0; j < tr.Colonnes; ++j) {
                    const int v = objets ? i : j;
                    tr.Valeurs[static_cast<std::size_t>(i) * static_cast<std::size_t>(tr.Colonnes) +
                               static_cast<std::size_t>(j)] *=
                        static_cast<Reel>(t[static_cast<std::size_t>(v)]);
                }
            }
            const OrdresTableau ordres = methode.ParTableau(tr);
            o = objets ? ordres.Colonnes : ordres.Lignes;
            longueur = LongueurChemin(d, N, o.data());
        } else if (enDouble) {
            longueur = MeilleurChemin(dd, N, distMaxDouble, 1, o.data(), [](int) {});
        } else {
            const Reel distMax = options.Distance != DistanceChoisie::Manhattan
                                     ? *std::max_element(m.begin(), m.end())
                                     : static_cast<Reel>(distMaxDouble);
            longueur = MeilleurChemin(d, N, distMax, 1, o.data(), [](int) {});
            if (!EstLeMeilleurChemin(methode) && RangeLeCote(methode, objets)) {
                o = methode.ParDistances(EntreeOrdre{d, N, o.data(), options.Graine});
                // Chaque réplicat des objets est rangé comme l'ordre lui-même : sous les
                // mêmes contraintes.
                if (objets && !paires.empty()) {
                    ContraintOrdre(d, N, o.data(), paires,
                                   options.Methode == MethodeRangement::DeuxOpt);
                }
                longueur = LongueurChemin(d, N, o.data());
            }
        }
        const std::vector<int> classe =
            enDouble ? Classes(dd, N, o.data(), longueur) : Classes(d, N, o.data(), longueur);
        std::vector<char>& sep = separees[static_cast<std::size_t>(r)];
        sep.clear();  // une tâche refaite repart de rien
        for (const int k : proposees) {
            sep.push_back(classe[static_cast<std::size_t>(ordre[k])] !=
                                  classe[static_cast<std::size_t>(ordre[k + 1])]
                              ? 1
                              : 0);
        }
    };
    RepartitTaches(B, CoeursDisponibles(), replicat, [&](int faits) {
        if (suivi != nullptr && !suivi->Avance(faits, B)) {
            throw AnalyseInterrompue();
        }
    });
    // Le fil appelant n'a peut-être fini aucune tâche : l'avancée finale est toujours montrée.
    if (suivi != nullptr) {
        suivi->Avance(B, B);
    }
    for (std::size_t x = 0; x < proposees.size(); ++x) {
        int compte = 0;
        for (const auto& sep : separees) {
            compte += sep[x];
        }
        soutien[static_cast<std::size_t>(proposees[x] - 1)] =
            static_cast<Reel>(compte) * 100 / static_cast<Reel>(B);
    }
    return soutien;
}

}  // namespace zelpa
