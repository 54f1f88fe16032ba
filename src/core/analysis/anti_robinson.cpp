#include "core/analysis/anti_robinson.hpp"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/analysis/deux_opt.hpp"
#include "core/analysis/suivi.hpp"

namespace zelpa {

namespace {

// Réel uniforme dans [0, 1) sur 53 bits : le même sur toute plateforme.
double Uniforme(std::mt19937_64& alea) {
    return static_cast<double>(alea() >> 11) * 0x1.0p-53;
}

// Position uniforme dans 0..n−1.
int Position(std::mt19937_64& alea, int n) {
    const int p = static_cast<int>(Uniforme(alea) * static_cast<double>(n));
    return p < n ? p : n - 1;
}

}  // namespace

long long PoliEvenementsAr(VueDistances d, int N, std::int32_t* ordre) {
    // Échanger deux voisins x (en q) et y (en q + 1) ne change que les triplets qui les
    // contiennent tous deux : la variation se compte en O(N).
    long long gain = 0;
    // Un événement se compte comme dans les mesures de qualité : a < b hors égalité à huit
    // unités du dernier chiffre près (deux sommes égales au calcul exact ne comptent pas).
    constexpr Reel Tolerance = 8 * std::numeric_limits<Reel>::epsilon();
    const auto evt = [](Reel a, Reel b) { return a < b * (1 - Tolerance) ? 1 : 0; };
    for (int passe = 0; passe < 100; ++passe) {
        bool change = false;
        for (int q = 1; q < N; ++q) {
            const int x = ordre[q];
            const int y = ordre[q + 1];
            const Reel dxy = d(x, y);
            int delta = 0;
            for (int t = 1; t < q; ++t) {
                const int z = ordre[t];
                const Reel zx = d(z, x);
                const Reel zy = d(z, y);
                delta += evt(zx, zy) + evt(zx, dxy) - evt(zy, zx) - evt(zy, dxy);
            }
            for (int t = q + 2; t <= N; ++t) {
                const int z = ordre[t];
                const Reel xz = d(x, z);
                const Reel yz = d(y, z);
                delta += evt(yz, dxy) + evt(yz, xz) - evt(xz, dxy) - evt(xz, yz);
            }
            if (delta < 0) {
                std::swap(ordre[q], ordre[q + 1]);
                gain -= delta;
                change = true;
            }
        }
        if (!change) {
            break;
        }
    }
    return gain;
}

Reel CritereLineaire(VueDistances d, int N, const std::int32_t* ordre) {
    Reel z = 0;
    for (int p = 1; p < N; ++p) {
        for (int q = p + 1; q <= N; ++q) {
            z += static_cast<Reel>(q - p) * d(ordre[p], ordre[q]);
        }
    }
    return z;
}

Reel OrdreAntiRobinson(VueDistances d, int N, std::uint64_t graine, std::int32_t* ordre,
                       const ReglagesRecuit& reglages,
                       const std::function<bool(int faits, int total)>& avance) {
    std::mt19937_64 alea(graine);
    if (N <= 2) {
        for (int p = 1; p <= N; ++p) {
            ordre[p] = p;
        }
        return LongueurChemin(d, N, ordre);
    }
    const auto n = static_cast<std::size_t>(N);
    // Calcul en double, éléments numérotés depuis 0 : la matrice tient dans le cache et
    // les variations se calculent en O(N) ; le critère n'est qu'un guide de la recherche.
    std::vector<double> a(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            a[i * n + j] = static_cast<double>(d(static_cast<int>(i) + 1, static_cast<int>(j) + 1));
        }
    }
    const auto A = [&](int x, int y) {
        return a[static_cast<std::size_t>(x) * n + static_cast<std::size_t>(y)];
    };
    // Départ : une permutation tirée au hasard.
    std::vector<int> s(n);
    {
        std::vector<int> restants(n);
        for (int x = 0; x < N; ++x) {
            restants[static_cast<std::size_t>(x)] = x;
        }
        for (int p = 0; p < N; ++p) {
            const int k = Position(alea, N - p);
            s[static_cast<std::size_t>(p)] = restants[static_cast<std::size_t>(k)];
            restants.erase(restants.begin() + k);
        }
    }
    // total[x] : somme des distances de x ; gauche[x] : vers les éléments placés avant lui.
    std::vector<double> total(n, 0);
    std::vector<double> gauche(n, 0);
    const auto recalculeGauche = [&](int p) {
        const int x = s[static_cast<std::size_t>(p)];
        double g = 0;
        for (int q = 0; q < p; ++q) {
            g += A(x, s[static_cast<std::size_t>(q)]);
        }
        gauche[static_cast<std::size_t>(x)] = g;
    };
    for (int p = 0; p < N; ++p) {
        const int x = s[static_cast<std::size_t>(p)];
        for (int y = 0; y < N; ++y) {
            total[static_cast<std::size_t>(x)] += A(x, y);
        }
        recalculeGauche(p);
    }
    const auto variationEchange = [&](int i1, int j1) {
        const int k = s[static_cast<std::size_t>(i1)];
        const int m = s[static_cast<std::size_t>(j1)];
        double delta = 0;
        for (int l = 0; l < N; ++l) {
            if (l == i1 || l == j1) {
                continue;
            }
            const int x = s[static_cast<std::size_t>(l)];
            delta += static_cast<double>(std::abs(l - i1) - std::abs(l - j1)) * (A(x, m) - A(x, k));
        }
        return delta;
    };
    // Déplacer l'élément de la position i1 en j1 : les éléments entre les deux glissent
    // d'une place ; la variation se lit sur les sommes « gauche » et « total », en O(|j1 − i1|).
    const auto variationDeplacement = [&](int i1, int j1, double& sommeFenetre) {
        const int k = s[static_cast<std::size_t>(i1)];
        const auto K = static_cast<std::size_t>(k);
        const int debut = j1 > i1 ? i1 + 1 : j1;
        const int fin = j1 > i1 ? j1 : i1 - 1;
        const auto ecart = static_cast<double>(fin - debut + 1);
        double fenetre = 0;  // Σ sur la fenêtre de (total − 2 gauche), signe selon le sens
        double swk = 0;
        double interne = 0;
        for (int p = debut; p <= fin; ++p) {
            const int q = s[static_cast<std::size_t>(p)];
            const auto Q = static_cast<std::size_t>(q);
            const double aqk = A(q, k);
            fenetre += total[Q] - 2 * gauche[Q];
            swk += aqk;
            interne += (j1 > i1 ? static_cast<double>(j1 + i1 + 1 - 2 * p)
                                : static_cast<double>(2 * p + 1 - i1 - j1)) *
                       aqk;
        }
        sommeFenetre = swk;
        if (j1 > i1) {
            return fenetre + swk + ecart * gauche[K] - ecart * (total[K] - gauche[K] - swk) +
                   interne;
        }
        return -fenetre + swk - ecart * (gauche[K] - swk) + ecart * (total[K] - gauche[K]) +
               interne;
    };
    const auto tirePaire = [&](int& i1, int& j1) {
        i1 = Position(alea, N);
        do {
            j1 = Position(alea, N);
        } while (j1 == i1);
    };

    double tmax = 0;
    for (int essai = 0; essai < 10 * N; ++essai) {
        int i1 = 0;
        int j1 = 0;
        tirePaire(i1, j1);
        if (i1 > j1) {
            std::swap(i1, j1);
        }
        const double delta = variationEchange(i1, j1);
        if (delta < 0 && -delta > tmax) {
            tmax = -delta;
        }
    }
    const auto essais = static_cast<long long>(reglages.EssaisParElement * N);
    const int paliers =
        tmax > reglages.TemperatureMin
            ? static_cast<int>((std::log(reglages.TemperatureMin) - std::log(tmax)) /
                               std::log(reglages.Refroidissement))
            : 0;
    constexpr double Eps = 1e-8;
    double z = 0;
    double zMeilleur = 0;
    std::vector<int> meilleur = s;
    double temperature = tmax;
    for (int palier = 0; palier < paliers; ++palier) {
        for (long long e = 0; e < essais; ++e) {
            int i1 = 0;
            int j1 = 0;
            if (Uniforme(alea) <= reglages.PartEchanges) {
                tirePaire(i1, j1);
                if (i1 > j1) {
                    std::swap(i1, j1);
                }
                const double delta = variationEchange(i1, j1);
                if (delta > -Eps || Uniforme(alea) <= std::exp(delta / temperature)) {
                    z += delta;
                    std::swap(s[static_cast<std::size_t>(i1)], s[static_cast<std::size_t>(j1)]);
                    const int k = s[static_cast<std::size_t>(j1)];
                    const int m = s[static_cast<std::size_t>(i1)];
                    for (int p = i1 + 1; p < j1; ++p) {
                        const int q = s[static_cast<std::size_t>(p)];
                        gauche[static_cast<std::size_t>(q)] += A(q, m) - A(q, k);
                    }
                    recalculeGauche(i1);
                    recalculeGauche(j1);
                } else {
                    continue;
                }
            } else {
                tirePaire(i1, j1);
                double swk = 0;
                const double delta = variationDeplacement(i1, j1, swk);
                if (delta > -Eps || Uniforme(alea) <= std::exp(delta / temperature)) {
                    z += delta;
                    const int k = s[static_cast<std::size_t>(i1)];
                    if (j1 > i1) {
                        for (int p = i1; p < j1; ++p) {
                            s[static_cast<std::size_t>(p)] = s[static_cast<std::size_t>(p) + 1];
                            const int q = s[static_cast<std::size_t>(p)];
                            gauche[static_cast<std::size_t>(q)] -= A(q, k);
                        }
                        gauche[static_cast<std::size_t>(k)] += swk;
                    } else {
                        for (int p = i1; p > j1; --p) {
                            s[static_cast<std::size_t>(p)] = s[static_cast<std::size_t>(p) - 1];
                            const int q = s[static_cast<std::size_t>(p)];
                            gauche[static_cast<std::size_t>(q)] += A(q, k);
                        }
                        gauche[static_cast<std::size_t>(k)] -= swk;
                    }
                    s[static_cast<std::size_t>(j1)] = k;
                } else {
                    continue;
                }
            }
            if (z > zMeilleur) {
                zMeilleur = z;
                meilleur = s;
            }
        }
        temperature *= reglages.Refroidissement;
        if (avance && !avance(palier + 1, paliers)) {
            throw AnalyseInterrompue();
        }
    }
    for (int p = 1; p <= N; ++p) {
        ordre[p] = meilleur[static_cast<std::size_t>(p - 1)] + 1;
    }
    PoliEvenementsAr(d, N, ordre);
    return LongueurChemin(d, N, ordre);
}

}  // namespace zelpa
