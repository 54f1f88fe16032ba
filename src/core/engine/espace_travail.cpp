#include "core/engine/espace_travail.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zelpa {

namespace {
constexpr std::size_t Cases = static_cast<std::size_t>(EspaceTravail::Cote) * EspaceTravail::Cote;
}  // namespace

EspaceTravail::EspaceTravail()
    : textes_(Cases),
      valeurs_(Cases),
      connues_(Cases),
      matDistObjets_(Cases),
      matDistCaracteres_(Cases),
      brouillon_(std::make_unique_for_overwrite<Reel[]>(Cases)) {}

void EspaceTravail::FixeNormalisee(int i, int j, std::string_view texte) {
    TexteCourt& t = textes_[Indice(i, j)];
    if (texte.size() <= TexteCourt::Max) {
        std::memcpy(t.octets, texte.data(), texte.size());
        t.longueur = static_cast<unsigned char>(texte.size());
        return;
    }
    const std::lock_guard<std::mutex> garde(verrouDebordement_);
    debordement_[Indice(i, j)] = texte;
    t.longueur = TexteCourt::Long;
}

std::string_view EspaceTravail::Deborde(std::size_t k) const {
    const std::lock_guard<std::mutex> garde(verrouDebordement_);
    return debordement_.at(k);
}

}  // namespace zelpa
