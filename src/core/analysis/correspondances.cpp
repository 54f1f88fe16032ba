#include "core/analysis/correspondances.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/engine/nombres.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

// Réduction de Householder en tridiagonale puis QL implicite, sur V (n × n) ; d et e :
// diagonale et sous-diagonale. Écriture classique des bibliothèques publiques d'algèbre.
void Tridiagonalise(int n, std::vector<std::vector<Reel>>& V, std::vector<Reel>& d,
                    std::vector<Reel>& e) {
    for (int j = 0; j < n; ++j) {
        d[j] = V[n - 1][j];
    }
    for (int i = n - 1; i > 0; --i) {
        Reel echelle = 0;
        Reel h = 0;
        for (int k = 0; k < i; ++k) {
            echelle += std::fabs(d[k]);
        }
        if (echelle == 0) {
            e[i] = d[i - 1];
            for (int j = 0; j < i; ++j) {
                d[j] = V[i - 1][j];
                V[i][j] = 0;
                V[j][i] = 0;
            }
        } else {
            for (int k = 0; k < i; ++k) {
                d[k] /= echelle;
                h += d[k] * d[k];
            }
            Reel f = d[i - 1];
            Reel g = std::sqrt(h);
            if (f > 0) {
                g = -g;
            }
            e[i] = echelle * g;
            h = h - f * g;
            d[i - 1] = f - g;
            for (int j = 0; j < i; ++j) {
                e[j] = 0;
            }
            for (int j = 0; j < i; ++j) {
                f = d[j];
                V[j][i] = f;
                g = e[j] + V[j][j] * f;
                for (int k = j + 1; k <= i - 1; ++k) {
                    g += V[k][j] * d[k];
                    e[k] += V[k][j] * f;
                }
                e[j] = g;
            }
            f = 0;
            for (int j = 0; j < i; ++j) {
                e[j] /= h;
                f += e[j] * d[j];
            }
            const Reel hh = f / (h + h);
            for (int j = 0; j < i; ++j) {
                e[j] -= hh * d[j];
            }
            for (int j = 0; j < i; ++j) {
                f = d[j];
                g = e[j];
                for (int k = j; k <= i - 1; ++k) {
                    V[k][j] -= (f * e[k] + g * d[k]);
                }
                d[j] = V[i - 1][j];
                V[i][j] = 0;
            }
        }
        d[i] = h;
    }
    for (int i = 0; i < n - 1; ++i) {
        V[n - 1][i] = V[i][i];
        V[i][i] = 1;
        const Reel h = d[i + 1];
        if (h != 0) {
            for (int k = 0; k <= i; ++k) {
                d[k] = V[k][i + 1] / h;
            }
            for (int j = 0; j <= i; ++j) {
                Reel g = 0;
                for (int k = 0; k <= i; ++k) {
                    g += V[k][i + 1] * V[k][j];
                }
                for (int k = 0; k <= i; ++k) {
                    V[k][j] -= g * d[k];
                }
            }
        }
        for (int k = 0; k <= i; ++k) {
            V[k][i + 1] = 0;
        }
    }
    for (int j = 0; j < n; ++j) {
        d[j] = V[n - 1][j];
        V[n - 1][j] = 0;
    }
    V[n - 1][n - 1] = 1;
    e[0] = 0;
}

void QlImplicite(int n, std::vector<std::vector<Reel>>& V, std::vector<Reel>& d,
                 std::vector<Reel>& e) {
    for (int i = 1; i < n; ++i) {
        e[i - 1] = e[i];
    }
    e[n - 1] = 0;
    Reel f = 0;
    Reel tst1 = 0;
    const Reel eps = std::numeric_limits<Reel>::epsilon();
    for (int l = 0; l < n; ++l) {
        tst1 = std::max(tst1, std::fabs(d[l]) + std::fabs(e[l]));
        int m = l;
        while (m < n && std::fabs(e[m]) > eps * tst1) {
            ++m;
        }
        if (m >= n) {
            m = n - 1;
        }
        if (m > l) {
            // Borne de sécurité : la convergence est quadratique, quelques tours suffisent.
            for (int tour = 0; tour < 200; ++tour) {
                Reel g = d[l];
                Reel p = (d[l + 1] - g) / (2 * e[l]);
                Reel r = std::hypot(p, Reel{1});
                if (p < 0) {
                    r = -r;
                }
                d[l] = e[l] / (p + r);
                d[l + 1] = e[l] * (p + r);
                const Reel dl1 = d[l + 1];
                Reel h = g - d[l];
                for (int i = l + 2; i < n; ++i) {
                    d[i] -= h;
                }
                f += h;
                p = d[m];
                Reel c = 1;
                Reel c2 = c;
                Reel c3 = c;
                const Reel el1 = e[l + 1];
                Reel s = 0;
                Reel s2 = 0;
                for (int i = m - 1; i >= l; --i) {
                    c3 = c2;
                    c2 = c;
                    s2 = s;
                    g = c * e[i];
                    h = c * p;
                    r = std::hypot(p, e[i]);
                    e[i + 1] = s * r;
                    s = e[i] / r;
                    c = p / r;
                    p = c * d[i] - s * g;
                    d[i + 1] = h + s * (c * g + s * d[i]);
                    for (int k = 0; k < n; ++k) {
                        h = V[k][i + 1];
                        V[k][i + 1] = s * V[k][i] + c * h;
                        V[k][i] = c * V[k][i] - s * h;
                    }
                }
                p = -s * s2 * c3 * el1 * e[l] / dl1;
                e[l] = s * p;
                d[l] = c * p;
                if (!(std::fabs(e[l]) > eps * tst1)) {
                    break;
                }
            }
        }
        d[l] = d[l] + f;
        e[l] = 0;
    }
}

}  // namespace

void ElementsPropres(int n, std::vector<Reel> matrice, std::vector<Reel>& valeurs,
                     std::vector<Reel>& vecteurs) {
    const auto taille = static_cast<std::size_t>(n);
    valeurs.assign(taille, 0);
    vecteurs.assign(taille * taille, 0);
    if (n == 0) {
        return;
    }
    std::vector<std::vector<Reel>> V(taille, std::vector<Reel>(taille));
    for (std::size_t i = 0; i < taille; ++i) {
        for (std::size_t j = 0; j < taille; ++j) {
            V[i][j] = matrice[i * taille + j];
        }
    }
    std::vector<Reel> e(taille, 0);
    Tridiagonalise(n, V, valeurs, e);
    QlImplicite(n, V, valeurs, e);
    std::vector<std::size_t> rang(taille);
    std::iota(rang.begin(), rang.end(), 0);
    std::stable_sort(rang.begin(), rang.end(),
                     [&](std::size_t a, std::size_t b) { return valeurs[a] < valeurs[b]; });
    const std::vector<Reel> d = valeurs;
    for (std::size_t c = 0; c < taille; ++c) {
        valeurs[c] = d[rang[c]];
        for (std::size_t i = 0; i < taille; ++i) {
            vecteurs[i * taille + c] = V[i][rang[c]];
        }
    }
}

ScoresCorrespondances AnalyseCorrespondances(const TableauCorrespondances& t) {
    const int m = t.Lignes;
    const int n = t.Colonnes;
    ScoresCorrespondances s;
    s.Lignes.assign(static_cast<std::size_t>(std::max(m, 0)), 0);
    s.Colonnes.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    std::vector<Reel> r(s.Lignes.size(), 0);
    std::vector<Reel> c(s.Colonnes.size(), 0);
    Reel total = 0;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) {
            r[i] += t(i, j);
            c[j] += t(i, j);
        }
    }
    for (int i = 0; i < m; ++i) {
        total += r[i];
    }
    if (!(total > 0)) {
        return s;
    }
    std::vector<int> li;  // lignes et colonnes de somme non nulle
    std::vector<int> co;
    for (int i = 0; i < m; ++i) {
        if (r[i] > 0) {
            li.push_back(i);
            r[i] /= total;
        }
    }
    for (int j = 0; j < n; ++j) {
        if (c[j] > 0) {
            co.push_back(j);
            c[j] /= total;
        }
    }
    const auto lm = static_cast<int>(li.size());
    const auto cn = static_cast<int>(co.size());
    if (lm < 2 || cn < 2) {
        return s;
    }
    // Résidus standardisés S = D_r^-1/2 (P − r cᵀ) D_c^-1/2.
    std::vector<Reel> S(static_cast<std::size_t>(lm) * static_cast<std::size_t>(cn));
    for (int a = 0; a < lm; ++a) {
        for (int b = 0; b < cn; ++b) {
            const int i = li[a];
            const int j = co[b];
            S[static_cast<std::size_t>(a * cn + b)] =
                (t(i, j) / total - r[i] * c[j]) / std::sqrt(r[i] * c[j]);
        }
    }
    // Vecteurs propres du plus petit des deux produits SᵀS ou SSᵀ.
    const bool parColonnes = cn <= lm;
    const int k = parColonnes ? cn : lm;
    std::vector<Reel> produit(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0);
    for (int x = 0; x < k; ++x) {
        for (int y = x; y < k; ++y) {
            Reel somme = 0;
            const int autre = parColonnes ? lm : cn;
            for (int z = 0; z < autre; ++z) {
                somme += parColonnes ? S[static_cast<std::size_t>(z * cn + x)] *
                                           S[static_cast<std::size_t>(z * cn + y)]
                                     : S[static_cast<std::size_t>(x * cn + z)] *
                                           S[static_cast<std::size_t>(y * cn + z)];
            }
            produit[static_cast<std::size_t>(x * k + y)] = somme;
            produit[static_cast<std::size_t>(y * k + x)] = somme;
        }
    }
    std::vector<Reel> valeurs;
    std::vector<Reel> vecteurs;
    ElementsPropres(k, produit, valeurs, vecteurs);
    const Reel lambda = valeurs[static_cast<std::size_t>(k - 1)];
    if (!(lambda > 0)) {
        return s;
    }
    const Reel sigma = std::sqrt(lambda);
    std::vector<Reel> u(static_cast<std::size_t>(lm), 0);
    std::vector<Reel> v(static_cast<std::size_t>(cn), 0);
    for (int x = 0; x < k; ++x) {
        (parColonnes ? v : u)[static_cast<std::size_t>(x)] =
            vecteurs[static_cast<std::size_t>(x * k + k - 1)];
    }
    if (parColonnes) {
        for (int a = 0; a < lm; ++a) {
            Reel somme = 0;
            for (int b = 0; b < cn; ++b) {
                somme += S[static_cast<std::size_t>(a * cn + b)] * v[static_cast<std::size_t>(b)];
            }
            u[static_cast<std::size_t>(a)] = somme / sigma;
        }
    } else {
        for (int b = 0; b < cn; ++b) {
            Reel somme = 0;
            for (int a = 0; a < lm; ++a) {
                somme += S[static_cast<std::size_t>(a * cn + b)] * u[static_cast<std::size_t>(a)];
            }
            v[static_cast<std::size_t>(b)] = somme / sigma;
        }
    }
    for (int a = 0; a < lm; ++a) {
        s.Lignes[li[a]] = u[static_cast<std::size_t>(a)] / std::sqrt(r[li[a]]);
    }
    for (int b = 0; b < cn; ++b) {
        s.Colonnes[co[b]] = v[static_cast<std::size_t>(b)] / std::sqrt(c[co[b]]);
    }
    // Signe reproductible : la première colonne de score non nul est du côté négatif.
    for (const Reel x : s.Colonnes) {
        if (x != 0) {
            if (x > 0) {
                for (Reel& y : s.Lignes) {
                    y = -y;
                }
                for (Reel& y : s.Colonnes) {
                    y = -y;
                }
            }
            break;
        }
    }
    return s;
}

void OrdreDesScores(const std::vector<Reel>& scores, std::int32_t* ordre) {
    const auto n = static_cast<int>(scores.size());
    for (int p = 1; p <= n; ++p) {
        ordre[p] = p;
    }
    std::stable_sort(ordre + 1, ordre + n + 1, [&](std::int32_t a, std::int32_t b) {
        return scores[static_cast<std::size_t>(a - 1)] < scores[static_cast<std::size_t>(b - 1)];
    });
}

TableauCorrespondances TableauDeLaGrille(const Grille& grille) {
    TableauCorrespondances t;
    t.Lignes = std::max(grille.NbCaracteres(), 0);
    t.Colonnes = std::max(grille.NbObjets(), 0);
    t.Valeurs.assign(static_cast<std::size_t>(t.Lignes) * static_cast<std::size_t>(t.Colonnes), 0);
    const auto faute = [](int i, int j, const std::string& raison) {
        const std::string ou =
            j > 0 ? Remplace(Traduit("Analyse", "caractère %1, objet %2"),
                             {std::to_string(i), std::to_string(j)})
                  : Remplace(Traduit("Analyse", "poids du caractère %1"), {std::to_string(i)});
        return Erreur(Remplace(
            Traduit("Analyse", "Analyse des correspondances impossible : %1 : %2"), {ou, raison}));
    };
    const auto valeur = [&](int i, int j, const std::string& texte) {
        if (texte == "?") {
            throw faute(i, j, Traduit("Analyse", "valeur inconnue « ? »"));
        }
        Reel x = 0;
        try {
            x = TexteVersReel(texte);
        } catch (const ErreurConversion&) {
            throw faute(i, j, Remplace(Traduit("Analyse", "« %1 » n'est pas un nombre"), {texte}));
        }
        if (x < 0) {
            throw faute(
                i, j,
                Remplace(Traduit("Analyse",
                                 "valeur négative « %1 » (le tableau doit être positif ou nul)"),
                         {texte}));
        }
        return x;
    };
    for (int i = 1; i <= t.Lignes; ++i) {
        const Reel poids = valeur(i, 0, grille.Cellule(0, i));
        for (int j = 1; j <= t.Colonnes; ++j) {
            t.Valeurs[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(t.Colonnes) +
                      static_cast<std::size_t>(j - 1)] =
                poids * valeur(i, j, grille.Cellule(j + 1, i));
        }
    }
    return t;
}

}  // namespace zelpa
