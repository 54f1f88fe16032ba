#include "core/engine/progression.hpp"
#include "core/editor/etat.hpp"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace zelpa {

int PourcentageProgression(Reel fraction) {
    const Reel centieme = fraction * 100.0L;
    if (!(centieme >= 0.0L)) {
        return 0;  // NaN ou négatif : rien à montrer de mieux
    }
    if (centieme > 1.0e9L) {
        return 1000000000;
    }
    // nearbyintl suit le mode d'arrondi courant : au plus proche, moitié au pair.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) {
        std::fesetround(FE_TONEAREST);
    }
    const Reel arrondi = std::nearbyintl(centieme);
    if (mode != FE_TONEAREST) {
        std::fesetround(mode);
    }
    return static_cast<int>(arrondi);
}

std::string TexteProgression(const std::string& libelle, Reel fraction) {
    return libelle + std::to_string(PourcentageProgression(fraction)) + " %";
}

void AfficheProgression(Contexte& ctx) {
    std::string texte =
        TexteProgression(ctx.espace.LibelleProgression, ctx.espace.FractionProgression);
    if (texte == ctx.etat.PanneauMessages) {
        return;
    }
    ctx.etat.PanneauMessages = std::move(texte);
    if (ctx.afficheProgression) {
        ctx.afficheProgression(ctx.etat.PanneauMessages);
    }
}

SuiviProgression::SuiviProgression(Contexte& ctx, std::string libelle)
    : ctx_(ctx), libelle_(std::move(libelle)) {}

void SuiviProgression::Avance(Reel fraction) {
    if (!libellePose_) {
        ctx_.espace.LibelleProgression = libelle_;
        libellePose_ = true;
    }
    ctx_.espace.FractionProgression = fraction;
    // Les fractions croissent : sous la moitié suivante, l'arrondi ne peut pas changer.
    // Ce test seul, à chaque paire d'une boucle, coûte bien moins que l'arrondi.
    if (dernier_ >= 0 && fraction * 100.0L < static_cast<Reel>(dernier_) + 0.5L) {
        return;
    }
    const int pourcentage = PourcentageProgression(fraction);
    if (pourcentage != dernier_) {
        dernier_ = pourcentage;
        AfficheProgression(ctx_);
    }
}

void SuiviProgression::AvancePlage(long long premier, long long dernier, Reel denominateur) {
    if (premier > dernier) {
        return;
    }
    long long k = premier;
    Avance(static_cast<Reel>(k) / denominateur);
    while (k < dernier) {
        // Premier k dont le pourcentage pourrait dépasser celui montré, pris un cran trop
        // tôt : l'écart entre deux k (au moins 100 / 250000 de pourcent) couvre largement
        // l'erreur d'arrondi. Les pourcentages croissent avec k, donc ceux d'avant ce seuil
        // ne changent rien.
        const Reel seuil = (static_cast<Reel>(dernier_) + 0.5L) * denominateur / 100.0L;
        long long suivant =
            seuil < static_cast<Reel>(dernier) ? static_cast<long long>(seuil) - 1 : dernier;
        suivant = std::min(dernier, std::max(k + 1, suivant));
        k = suivant;
        Avance(static_cast<Reel>(k) / denominateur);
    }
}

}  // namespace zelpa
