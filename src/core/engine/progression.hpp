#pragma once
// Progression du moteur dans le panneau 6 : libellé, pourcentage arrondi au pair, « % ».
#include <string>

#include "core/contexte.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

// Pourcentage de la fraction (fraction × 100 arrondi au plus proche, moitié au pair).
int PourcentageProgression(Reel fraction);

// Libellé, pourcentage et " %" : « Normalisation : 38 % ».
std::string TexteProgression(const std::string& libelle, Reel fraction);

// Montre ctx.espace.LibelleProgression et FractionProgression : le panneau des messages
// et ctx.afficheProgression ne sont touchés que si le texte change.
void AfficheProgression(Contexte& ctx);

// Pour les boucles : un libellé fixe, et un texte construit seulement quand le
// pourcentage change. Appelé d'un seul fil, fractions croissantes.
class SuiviProgression {
  public:
    SuiviProgression(Contexte& ctx, std::string libelle);

    // Fixe LibelleProgression et FractionProgression, puis montre le texte s'il change.
    void Avance(Reel fraction);

    // Comme Avance(k / denominateur) pour k = premier..dernier dans l'ordre (mêmes textes,
    // même fraction finale), en sautant les k dont le pourcentage ne peut pas changer :
    // le coût suit le nombre de changements, pas la longueur de la plage.
    void AvancePlage(long long premier, long long dernier, Reel denominateur);

  private:
    Contexte& ctx_;
    std::string libelle_;
    bool libellePose_ = false;
    int dernier_ = -1;
};

}  // namespace zelpa
