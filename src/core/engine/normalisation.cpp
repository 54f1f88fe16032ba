#include "core/engine/normalisation.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/progression.hpp"
#include "core/erreurs.hpp"
#include "core/limites.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

constexpr std::string_view Tirets = "---------------------------";

// (v − min) / (max − min) ; quand l'écart dépasse les réels étendus, les trois valeurs
// sont d'abord divisées par deux (division exacte), ce qui garde le résultat dans [0, 1].
Reel Rapporte(Reel v, Reel min, Reel max) {
    const Reel ecart = max - min;
    if (std::isinf(ecart)) {
        return (v / 2 - min / 2) / (max / 2 - min / 2);
    }
    return (v - min) / ecart;
}

void NettoieGrille(Grille& grille, int n, int m) {
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::string& t = grille.Cellule(j + 1, i);
            if (t.empty() || !EstNombre(t)) {
                grille.EcritCellule(j + 1, i, "?");
            }
        }
        const std::string& poids = grille.Cellule(0, i);
        if (poids.empty() || !EstNombre(poids)) {
            grille.EcritCellule(0, i, "0,00");
        }
    }
}

// Valeur de chaque cellule du caractère, convertie au plus une fois et seulement quand la
// règle la convertit : une erreur tombe donc au même texte et au même moment.
class ValeursCaractere {
  public:
    ValeursCaractere(const Grille& grille, int i, int n) : grille_(grille), i_(i), cache_(n + 1) {}

    Reel Valeur(int j) {
        auto& v = cache_[j];
        if (!v) {
            v = TexteVersReel(grille_.Cellule(j + 1, i_));
        }
        return *v;
    }

  private:
    const Grille& grille_;
    int i_;
    std::vector<std::optional<Reel>> cache_;
};

}  // namespace

void Normalise(Contexte& ctx, const int& NbObjets, const int& NbCaracteres) {
    const int n = NbObjets > 0 ? NbObjets : 0;
    const int m = NbCaracteres > 0 ? NbCaracteres : 0;
    VerifieLimites(n, m);
    Grille& grille = ctx.grille;
    EspaceTravail& espace = ctx.espace;

    {
        std::string bloc = ctx.trace.LigneDatee(" : normalisation de la matrice");
        bloc += FinDeLigne;
        bloc += Tirets;
        bloc += FinDeLigne;
        bloc += "     Matrice normalisée    "_cp;
        bloc += FinDeLigne;
        bloc += Tirets;
        bloc += FinDeLigne;
        ctx.trace.AjouteBloc(bloc);
    }

    NettoieGrille(grille, n, m);

    SuiviProgression progression(ctx, Traduit("Moteur", "Normalisation : "));
    const Reel total = static_cast<Reel>(m) * static_cast<Reel>(n);
    std::vector<unsigned char> nombre(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= m; ++i) {
        // Plus petit et plus grand textes, repérés par leur objet (0 : « ? »).
        int jMin = 0;
        int jMax = 0;
        ValeursCaractere valeurs(grille, i, n);
        for (int j = 1; j <= n; ++j) {
            nombre[j] = EstNombre(grille.Cellule(j + 1, i)) ? 1 : 0;
            if (!nombre[j]) {
                continue;
            }
            if (jMin == 0) {
                jMin = j;
                jMax = j;
                continue;
            }
            const Reel v = valeurs.Valeur(j);
            if (v < valeurs.Valeur(jMin)) {
                jMin = j;
            }
            if (v > valeurs.Valeur(jMax)) {
                jMax = j;
            }
        }

        const bool connue = jMin != 0;
        const bool memeTexte = connue && grille.Cellule(jMin + 1, i) == grille.Cellule(jMax + 1, i);
        if (!connue) {
            ctx.dialogues.Avertissement(
                Remplace(Traduit("Moteur",
                                 "Le caractère %1 n'a pas de valeur numérique et n'influera pas "
                                 "sur le classement"),
                         {grille.Cellule(1, i)}));
        } else if (memeTexte) {
            ctx.dialogues.Avertissement(
                Remplace(Traduit("Moteur",
                                 "Le caractère %1 n'a pas de variation numérique et n'influera "
                                 "pas sur le classement"),
                         {grille.Cellule(1, i)}));
        }

        for (int j = 1; j <= n; ++j) {
            std::string& entree = espace.Normalisee(i, j);
            // assign(1, c) : sur `= "?"`, GCC 12 optimisé signale à tort un recouvrement
            // (-Wrestrict).
            if (!connue || !nombre[j]) {
                entree.assign(1, '?');
                espace.ValeurNormalisee(i, j) = 0.0L;
                espace.FixeConnue(i, j, false);
            } else if (memeTexte) {
                entree.assign(1, '1');
                espace.ValeurNormalisee(i, j) = 1.0L;
                espace.FixeConnue(i, j, true);
            } else {
                const Reel v = valeurs.Valeur(j);
                entree = ReelVersTexte(Rapporte(v, valeurs.Valeur(jMin), valeurs.Valeur(jMax)));
                espace.ValeurNormalisee(i, j) = TexteVersReel(entree);
                espace.FixeConnue(i, j, true);
            }
            progression.Avance(static_cast<Reel>((i - 1) * n + j) / total);
        }
    }

    std::string bloc;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            bloc += '\t';
            const std::string& entree = espace.Normalisee(i, j);
            if (EstNombre(entree)) {
                bloc += CadreDroite(FormatFixe3(espace.ValeurNormalisee(i, j)), 6);
            } else {
                bloc += CadreDroite(entree, 6);
            }
        }
        bloc += FinDeLigne;
    }
    bloc += Tirets;
    bloc += FinDeLigne;
    bloc += ctx.trace.LigneDatee(" : fin de normalisation de la matrice");
    bloc += FinDeLigne;
    bloc += SeparateurTrace;
    bloc += FinDeLigne;
    ctx.trace.AjouteBloc(bloc);
}

}  // namespace zelpa
