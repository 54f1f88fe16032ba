#include "core/results/peintre.hpp"

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

void PeintreImage::EnregistreProfil(Contexte&, const std::string& chemin) const {
    throw ErreurEntreeSortie(Remplace(
        Traduit("Image", "Le profil des écarts ne peut pas être dessiné ici : %1 n'est pas écrit"),
        {Utf8VersCp1252(chemin)}));
}

void PeintreImage::EnregistreProfils(Contexte& ctx, const std::string& base,
                                     const std::vector<FormatImage>& formats) const {
    for (const FormatImage f : formats) {
        EnregistreProfil(ctx, base + "." + ExtensionImage(f));
    }
}

}  // namespace zelpa
