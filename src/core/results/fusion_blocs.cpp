#include "core/results/fusion_blocs.hpp"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace zelpa {

namespace {

bool Vide(const Bloc& b) {
    return b.x2 <= b.x1 || b.y2 <= b.y1;
}

// Deux pavés d'une suite se chevauchent-ils ? Par bandes de mêmes lignes (y1, y2), les
// pavés rangés de gauche à droite : dans une bande, seuls deux voisins peuvent se
// chevaucher ; deux bandes qui se recouvrent en hauteur se comparent en parcourant leurs
// deux listes ensemble. Les cases d'une matrice forment des bandes qui ne recouvrent que
// leurs voisines : le coût reste celui du tri.
bool Chevauchement(const std::vector<Bloc>& blocs) {
    std::vector<const Bloc*> ordre;
    ordre.reserve(blocs.size());
    for (const Bloc& b : blocs) {
        ordre.push_back(&b);
    }
    std::sort(ordre.begin(), ordre.end(), [](const Bloc* a, const Bloc* b) {
        return std::tie(a->y1, a->y2, a->x1) < std::tie(b->y1, b->y2, b->x1);
    });
    struct Bande {
        std::size_t debut;
        std::size_t fin;
    };
    std::vector<Bande> bandes;
    for (std::size_t k = 0; k < ordre.size(); ++k) {
        const Bloc& b = *ordre[k];
        if (bandes.empty() || ordre[bandes.back().debut]->y1 != b.y1 ||
            ordre[bandes.back().debut]->y2 != b.y2) {
            bandes.push_back({k, k + 1});
            continue;
        }
        if (ordre[k - 1]->x2 > b.x1) {
            return true;
        }
        bandes.back().fin = k + 1;
    }
    for (std::size_t a = 0; a < bandes.size(); ++a) {
        const int basA = ordre[bandes[a].debut]->y2;
        for (std::size_t c = a + 1; c < bandes.size() && ordre[bandes[c].debut]->y1 < basA; ++c) {
            std::size_t i = bandes[a].debut;
            std::size_t j = bandes[c].debut;
            while (i < bandes[a].fin && j < bandes[c].fin) {
                if (ordre[i]->x2 <= ordre[j]->x1) {
                    ++i;
                } else if (ordre[j]->x2 <= ordre[i]->x1) {
                    ++j;
                } else {
                    return true;
                }
            }
        }
    }
    return false;
}

std::uint32_t Cle(const Couleur& c) {
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.v) << 8 | c.b;
}

void AjouteSuite(std::vector<Bloc>& suite, std::vector<Primitive>& sortie) {
    if (suite.size() > 2 && !Chevauchement(suite)) {
        // Un seau par couleur, dans l'ordre de leur première apparition.
        std::unordered_map<std::uint32_t, std::size_t> rangs;
        std::vector<std::vector<Bloc>> seaux;
        for (const Bloc& b : suite) {
            const auto [it, nouveau] = rangs.try_emplace(Cle(b.couleur), seaux.size());
            if (nouveau) {
                seaux.emplace_back();
            }
            seaux[it->second].push_back(b);
        }
        for (const auto& seau : seaux) {
            for (const Bloc& b : seau) {
                sortie.emplace_back(b);
            }
        }
    } else {
        for (const Bloc& b : suite) {
            sortie.emplace_back(b);
        }
    }
    suite.clear();
}

}  // namespace

std::vector<Primitive> FusionneBlocs(const Dessin& dessin) {
    std::vector<Primitive> sortie;
    sortie.reserve(dessin.Primitives.size() / 2);
    std::vector<Bloc> suite;
    for (const Primitive& p : dessin.Primitives) {
        const auto* b = std::get_if<Bloc>(&p);
        if (b == nullptr) {
            AjouteSuite(suite, sortie);
            sortie.push_back(p);
            continue;
        }
        if (Vide(*b)) {
            continue;
        }
        if (!suite.empty()) {
            Bloc& dernier = suite.back();
            if (dernier.couleur == b->couleur && dernier.y1 == b->y1 && dernier.y2 == b->y2 &&
                dernier.x2 == b->x1) {
                dernier.x2 = b->x2;
                continue;
            }
        }
        suite.push_back(*b);
    }
    AjouteSuite(suite, sortie);
    return sortie;
}

}  // namespace zelpa
