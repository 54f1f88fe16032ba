#include "core/signaux.hpp"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace zelpa {

namespace {

// Quelques écritures à la fois suffisent (une sortie à la fois, plus le journal).
constexpr int NbPlaces = 8;

struct Place {
    std::atomic<bool> prise{false};
    std::atomic<bool> pleine{false};  // nom recopié, lisible par le gestionnaire
    char nom[PATH_MAX + 1] = {};
};

Place places[NbPlaces];

static_assert(std::atomic<bool>::is_always_lock_free);

void FinParSignal(int numero) {
    EffaceTemporairesInscrits();
    // Action par défaut puis le même signal : le parent voit la vraie cause de la fin.
    ::signal(numero, SIG_DFL);
    ::raise(numero);
}

}  // namespace

void InstalleGardeSignaux() {
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = FinParSignal;
    sigemptyset(&action.sa_mask);
    for (const int numero : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&action.sa_mask, numero);
    }
    // Un gestionnaire à la fois : un second signal attend que le premier ait tout effacé.
    action.sa_flags = SA_RESETHAND;
    for (const int numero : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(numero, &action, nullptr);
    }
}

int InscritTemporaire(const char* chemin) noexcept {
    if (std::strlen(chemin) > PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < NbPlaces; ++i) {
        bool libre = false;
        if (places[i].prise.compare_exchange_strong(libre, true)) {
            std::strcpy(places[i].nom, chemin);
            places[i].pleine.store(true, std::memory_order_release);
            return i;
        }
    }
    return -1;
}

void RetireTemporaire(int place) noexcept {
    if (place < 0 || place >= NbPlaces) {
        return;
    }
    places[place].pleine.store(false, std::memory_order_release);
    places[place].prise.store(false, std::memory_order_release);
}

void EffaceTemporairesInscrits() noexcept {
    for (Place& p : places) {
        if (p.pleine.load(std::memory_order_acquire)) {
            ::unlink(p.nom);
        }
    }
}

}  // namespace zelpa
