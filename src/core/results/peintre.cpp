#include "core/results/peintre.hpp"

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

void PeintreImage::EnregistreProfil(Contexte&, const std::string& chemin) const {
    throw ErreurEntreeSortie("Le profil des écarts ne peut pas être dessiné ici : "_cp +
                             Utf8VersCp1252(chemin) + " n'est pas écrit"_cp);
}

}  // namespace zelpa
