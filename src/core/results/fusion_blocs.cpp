#include "core/results/fusion_blocs.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

namespace zelpa {

namespace {

bool Vide(const Bloc& b) {
    return b.x2 <= b.x1 || b.y2 <= b.y1;
}

// Deux pavés d'une suite se chevauchent-ils ? Balayage de gauche à droite : les pavés
// ouverts à l'abscisse courante, rangés par leur haut, ne se chevauchent pas entre eux
// tant que la réponse est non, donc seuls les deux voisins du nouveau sont à voir.
bool Chevauchement(const std::vector<Bloc>& blocs) {
    struct Evenement {
        int x;
        bool ouvre;
        std::size_t k;
    };
    std::vector<Evenement> evenements;
    evenements.reserve(2 * blocs.size());
    for (std::size_t k = 0; k < blocs.size(); ++k) {
        evenements.push_back({blocs[k].x1, true, k});
        evenements.push_back({blocs[k].x2, false, k});
    }
    // À la même abscisse, les fermetures d'abord : bord contre bord n'est pas chevaucher.
    std::sort(evenements.begin(), evenements.end(), [](const Evenement& a, const Evenement& b) {
        return a.x != b.x ? a.x < b.x : (a.ouvre != b.ouvre ? !a.ouvre : a.k < b.k);
    });
    std::set<std::pair<int, int>> ouverts;  // (y1, y2)
    for (const Evenement& e : evenements) {
        const Bloc& b = blocs[e.k];
        if (!e.ouvre) {
            ouverts.erase({b.y1, b.y2});
            continue;
        }
        const auto suivant = ouverts.lower_bound({b.y1, INT_MIN});
        if (suivant != ouverts.end() && suivant->first < b.y2) {
            return true;
        }
        if (suivant != ouverts.begin() && std::prev(suivant)->second > b.y1) {
            return true;
        }
        ouverts.insert({b.y1, b.y2});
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
