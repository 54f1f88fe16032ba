#pragma once
// Un rangement d'essai pour les tests des fenêtres de résultats : Normalise, puis des
// distances de city-block, un chemin du plus proche voisin depuis le premier élément et
// des limites classées par écart décroissant. Ce n'est pas le moteur : juste de quoi
// remplir l'espace de travail avec un résultat vraisemblable.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/normalisation.hpp"
#include "core/texte1252.hpp"

namespace zelpa::test {

namespace detail {

// Chemin du plus proche voisin (premier indice en cas d'égalité), longueur, rangs des écarts.
template <typename Distance>
void Chemin(int n, Distance d, std::int32_t* ordre, std::int32_t* rangs, Reel& moyenne) {
    std::vector<bool> pris(static_cast<std::size_t>(n) + 1, false);
    int courant = 1;
    ordre[1] = 1;
    pris[1] = true;
    Reel longueur = 0;
    for (int k = 2; k <= n; ++k) {
        int meilleur = 0;
        for (int c = 1; c <= n; ++c) {
            if (!pris[static_cast<std::size_t>(c)] &&
                (meilleur == 0 || d(courant, c) < d(courant, meilleur))) {
                meilleur = c;
            }
        }
        longueur += d(courant, meilleur);
        ordre[k] = meilleur;
        pris[static_cast<std::size_t>(meilleur)] = true;
        courant = meilleur;
    }
    moyenne = n > 1 ? longueur / (n - 1) : 0;
    std::vector<int> ecarts(static_cast<std::size_t>(std::max(n - 1, 0)));
    std::iota(ecarts.begin(), ecarts.end(), 1);
    std::stable_sort(ecarts.begin(), ecarts.end(), [&](int a, int b) {
        return d(ordre[a], ordre[a + 1]) > d(ordre[b], ordre[b + 1]);
    });
    for (std::size_t r = 0; r < ecarts.size(); ++r) {
        rangs[ecarts[r]] = static_cast<std::int32_t>(r + 1);
    }
}

inline Reel Poids(const Grille& g, int i) {
    return TexteVersReel(g.Cellule(0, i));
}

}  // namespace detail

// `lettre` : « O », « C » ou « T », comme les commandes de rangement. Le journal est
// recréé dans le dossier courant.
inline void RangementEssai(Contexte& ctx, const std::string& lettre) {
    ctx.trace.CreeTrace();
    EspaceTravail& e = ctx.espace;
    e.ModeRangement = lettre;
    const int n = ctx.grille.NbObjets();
    const int m = ctx.grille.NbCaracteres();
    Normalise(ctx, n, m);
    auto ecart = [&e](int i, int a, int b) -> Reel {
        if (!e.Connue(i, a) || !e.Connue(i, b)) {
            return 0;
        }
        const Reel d = e.ValeurNormalisee(i, a) - e.ValeurNormalisee(i, b);
        return d < 0 ? -d : d;
    };
    if (lettre == "O" || lettre == "T") {
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                Reel s = 0;
                for (int i = 1; i <= m; ++i) {
                    s += detail::Poids(ctx.grille, i) * ecart(i, a, b);
                }
                e.DistObjets(a, b) = s;
            }
        }
        detail::Chemin(
            n, [&e](int a, int b) { return e.DistObjets(a, b); }, e.OrdreObjets.data(),
            e.RangCoupuresObjets.data(), e.DistMoyenneObjets);
    }
    if (lettre == "C" || lettre == "T") {
        for (int a = 1; a <= m; ++a) {
            for (int b = 1; b <= m; ++b) {
                Reel s = 0;
                for (int j = 1; j <= n; ++j) {
                    const Reel va = e.Connue(a, j) ? e.ValeurNormalisee(a, j) : 0;
                    const Reel vb = e.Connue(b, j) ? e.ValeurNormalisee(b, j) : 0;
                    s += va > vb ? va - vb : vb - va;
                }
                e.DistCaracteres(a, b) = s;
            }
        }
        detail::Chemin(
            m, [&e](int a, int b) { return e.DistCaracteres(a, b); }, e.OrdreCaracteres.data(),
            e.RangCoupuresCaracteres.data(), e.DistMoyenneCaracteres);
    }
}

// Une matrice vraisemblable de `n` objets et `m` caractères, avec quelques « ? » :
// trois groupes d'objets aux valeurs proches, des noms de longueurs diverses.
inline void MatriceVraisemblable(Grille& g, int n, int m) {
    g.FixeNbColonnes(n + 2);
    g.FixeNbLignes(m + 1);
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    static const char* const noms[] = {"Amphore", "Bol",     "Coupe",  "Dolium", "Écuelle",
                                       "Fiole",   "Gobelet", "Hydrie", "Jatte",  "Lampe"};
    for (int j = 1; j <= n; ++j) {
        g.EcritCellule(j + 1, 0, Utf8VersCp1252(noms[(j - 1) % 10]) + std::to_string(j));
    }
    static const char* const traits[] = {"Hauteur", "Diamètre", "Anse",   "Pied",
                                         "Col",     "Décor",    "Engobe", "Pâte"};
    unsigned graine = 12345;
    auto aleatoire = [&graine] {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 16) % 100;
    };
    for (int i = 1; i <= m; ++i) {
        g.EcritCellule(0, i, i % 4 == 0 ? "0,5" : "1,00");
        g.EcritCellule(1, i, Utf8VersCp1252(traits[(i - 1) % 8]) + std::to_string(i));
        for (int j = 1; j <= n; ++j) {
            const int groupe = (j * 3 + i) % 3;
            const unsigned v = groupe * 30 + aleatoire() % 25;
            std::string t =
                aleatoire() % 13 == 0 ? "?" : std::to_string(v / 10) + "," + std::to_string(v % 10);
            g.EcritCellule(j + 1, i, t);
        }
    }
}

}  // namespace zelpa::test
