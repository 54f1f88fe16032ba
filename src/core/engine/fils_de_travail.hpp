#pragma once
// La seule réserve de fils du moteur (distances et sériation) : chaque fil prend la tâche
// suivante d'un compteur commun ; le fil appelant travaille aussi et rappelle `entreDeux`
// après chacune de ses tâches (affichage de la progression, toujours sur le fil appelant).
// Un fil que le système refuse (limite de processus, mémoire virtuelle) n'est pas une
// erreur : le travail revient aux fils obtenus, au pire au fil appelant seul. Les tâches
// étant indépendantes, les résultats sont les mêmes au bit près quel que soit le nombre de
// fils. Une exception d'une tâche arrête la distribution et est relancée sur le fil
// appelant.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zelpa {

// Cœurs que le processus peut utiliser (affinité comprise : « taskset -c 0,1 » en donne 2),
// au moins 1. Le seul compte des cœurs du programme.
int CoeursDisponibles();

// Lance un fil de plus ; les tests en mettent un qui échoue pour voir le repli.
using LanceurFil = std::function<std::jthread(std::function<void()>)>;
const LanceurFil& LanceurParDefaut();

// tache(indiceTache, indiceFil) pour indiceTache = 0..nbTaches-1, indiceFil = 0..nbFils-1
// (0 : le fil appelant). `entreDeux` reçoit le nombre de tâches terminées, qui ne décroît
// jamais d'un appel au suivant. Rend le nombre de fils qui ont travaillé, l'appelant compris.
template <typename Tache, typename EntreDeux>
int RepartitTaches(int nbTaches, int nbFils, Tache&& tache, EntreDeux&& entreDeux,
                   const LanceurFil& lance = LanceurParDefaut()) {
    nbFils = std::max(1, std::min(nbFils, nbTaches));
    std::atomic<int> prochaine{0};
    std::atomic<int> terminees{0};
    std::exception_ptr panne;
    std::mutex verrouPanne;
    int obtenus = 1;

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
        try {
            fils.reserve(static_cast<std::size_t>(nbFils - 1));
            for (int f = 1; f < nbFils; ++f) {
                fils.push_back(lance([&travaille, f] { travaille(f, false); }));
            }
        } catch (const std::system_error&) {
            // Repli : moins de fils, le compteur commun donne le reste aux autres.
        } catch (const std::bad_alloc&) {
        }
        obtenus = static_cast<int>(fils.size()) + 1;
        travaille(0, true);
    }  // les jthread se rejoignent ici
    if (panne) {
        std::rethrow_exception(panne);
    }
    return obtenus;
}

}  // namespace zelpa
