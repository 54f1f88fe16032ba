#include "core/engine/espace_travail.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zelpa {

namespace {
constexpr std::size_t Cases = static_cast<std::size_t>(EspaceTravail::Cote) * EspaceTravail::Cote;
constexpr std::size_t GrandePage = std::size_t{2} << 20;
}  // namespace

PlaceNulle::PlaceNulle(std::size_t taille) : debut_(nullptr), projetee_(0) {
    if (taille < GrandePage) {
        debut_ = std::calloc(taille > 0 ? taille : 1, 1);
        if (debut_ == nullptr) {
            throw std::bad_alloc();
        }
        return;
    }
    // Projection d'une grande page de trop, pour en garder une partie alignée.
    const std::size_t arrondie = (taille + GrandePage - 1) & ~(GrandePage - 1);
    const std::size_t demandee = arrondie + GrandePage;
    void* p = ::mmap(nullptr, demandee, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto brut = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t debut = (brut + GrandePage - 1) & ~(GrandePage - 1);
    if (debut > brut) {
        ::munmap(p, debut - brut);
    }
    if (brut + demandee > debut + arrondie) {
        ::munmap(reinterpret_cast<void*>(debut + arrondie), brut + demandee - (debut + arrondie));
    }
    debut_ = reinterpret_cast<void*>(debut);
    projetee_ = arrondie;
    // Sans grandes pages (noyau réglé autrement), la place reste bonne en pages ordinaires.
    ::madvise(debut_, arrondie, MADV_HUGEPAGE);
}

PlaceNulle::~PlaceNulle() {
    if (projetee_ > 0) {
        ::munmap(debut_, projetee_);
    } else {
        std::free(debut_);
    }
}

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
