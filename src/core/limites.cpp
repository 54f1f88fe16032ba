#include "core/limites.hpp"

#include <string>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

void VerifieLimites(int n, int m) {
    if (!DansLesLimites(n, m)) {
        const std::string limite = std::to_string(MaxElements);
        throw Erreur(
            Remplace(Traduit("Moteur", "La matrice dépasse %1 objets ou %1 caractères"), {limite}));
    }
}

}  // namespace zelpa
