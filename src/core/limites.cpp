#include "core/limites.hpp"

#include <string>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

void VerifieLimites(int n, int m) {
    if (!DansLesLimites(n, m)) {
        const std::string limite = std::to_string(MaxElements);
        throw Erreur("La matrice dépasse "_cp + limite + " objets ou " + limite + " caractères"_cp);
    }
}

}  // namespace zelpa
