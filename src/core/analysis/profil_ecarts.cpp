#include "core/analysis/profil_ecarts.hpp"

#include <algorithm>

namespace zelpa {

ProfilEcarts ProfilDuCote(const EspaceTravail& e, bool objets, int N) {
    ProfilEcarts p;
    N = std::clamp(N, 0, MaxElements);
    const auto& ordre = objets ? e.OrdreObjets : e.OrdreCaracteres;
    const auto& rangs = objets ? e.RangCoupuresObjets : e.RangCoupuresCaracteres;
    const auto& soutien = objets ? e.SoutienObjets : e.SoutienCaracteres;
    p.Moyenne = objets ? e.DistMoyenneObjets : e.DistMoyenneCaracteres;
    for (int k = 1; k < N; ++k) {
        const int a = ordre[static_cast<std::size_t>(k)];
        const int b = ordre[static_cast<std::size_t>(k + 1)];
        const Reel d = objets ? e.DistObjets(a, b) : e.DistCaracteres(a, b);
        p.Ecarts.push_back(d);
        p.EcartMax = std::max(p.EcartMax, d);
        // Même règle que le fichier de résultats : proposée quand l'écart dépasse la moyenne.
        p.Rangs.push_back(d > p.Moyenne ? rangs[static_cast<std::size_t>(k)] : 0);
        const auto s = static_cast<std::size_t>(k);
        p.Soutien.push_back(s < soutien.size() ? soutien[s] : -1);
    }
    return p;
}

}  // namespace zelpa
