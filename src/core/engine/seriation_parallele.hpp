#pragma once
// Répartition de tâches indépendantes sur plusieurs fils : chaque fil prend la tâche
// suivante d'un compteur commun ; le fil appelant travaille aussi et rappelle `entreDeux`
// après chacune de ses tâches (affichage de la progression, toujours sur le fil appelant).
// Une exception d'un fil arrête la distribution et est relancée sur le fil appelant.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zelpa {

// Cœurs que le processus peut utiliser (affinité comprise), au moins 1.
int CoeursDisponibles();

// tache(indiceTache, indiceFil) pour indiceTache = 0..nbTaches-1, indiceFil = 0..nbFils-1
// (0 : le fil appelant). `entreDeux` reçoit le nombre de tâches terminées, qui ne décroît
// jamais d'un appel au suivant.
template <typename Tache, typename EntreDeux>
void RepartitTaches(int nbTaches, int nbFils, Tache&& tache, EntreDeux&& entreDeux) {
    nbFils = std::max(1, std::min(nbFils, nbTaches));
    std::atomic<int> prochaine{0};
    std::atomic<int> terminees{0};
    std::exception_ptr panne;
    std::mutex verrouPanne;

    auto travaille = [&](int fil, bool appelant) {
        try {
            for (;;) {
                const int t = prochaine.fetch_add(1, std::memory_order_relaxed);
                if (t >= nbTaches) {
                    return;
                }
                tache(t, fil);
                const int faites = terminees.fetch_add(1, std::memory_order_acq_rel) + 1;
                if (appelant) {
                    entreDeux(std::max(faites, terminees.load(std::memory_order_acquire)));
                }
            }
        } catch (...) {
            prochaine.store(nbTaches, std::memory_order_relaxed);
            const std::lock_guard<std::mutex> garde(verrouPanne);
            if (!panne) {
                panne = std::current_exception();
            }
        }
    };

    {
        std::vector<std::jthread> fils;
        fils.reserve(static_cast<std::size_t>(nbFils - 1));
        for (int f = 1; f < nbFils; ++f) {
            fils.emplace_back(travaille, f, false);
        }
        travaille(0, true);
    }  // les jthread se rejoignent ici
    if (panne) {
        std::rethrow_exception(panne);
    }
}

}  // namespace zelpa
