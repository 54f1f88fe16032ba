#include "core/analysis/options_analyse.hpp"

#include <charconv>

namespace zelpa {

namespace {

template <typename Entier>
bool EntierEntier(std::string_view texte, Entier& valeur) {
    if (texte.empty() || texte[0] < '0' || texte[0] > '9') {
        return false;
    }
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc{} && fin == texte.data() + texte.size();
}

}  // namespace

bool LitSoutien(const std::string& texte, int& replicats, std::uint64_t& graine) {
    const std::size_t deuxPoints = texte.find(':');
    const std::string_view tout(texte);
    int b = 0;
    std::uint64_t g = 1;
    if (!EntierEntier(tout.substr(0, deuxPoints), b) || b < 1 || b > ReplicatsMax) {
        return false;
    }
    if (deuxPoints != std::string::npos && !EntierEntier(tout.substr(deuxPoints + 1), g)) {
        return false;
    }
    replicats = b;
    graine = g;
    return true;
}

}  // namespace zelpa
