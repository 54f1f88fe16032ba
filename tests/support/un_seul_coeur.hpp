#pragma once
// Le fil courant réduit au premier de ses cœurs le temps d'un cas : la réserve de fils n'en
// lance alors aucun autre, et tout se fait sur le fil appelant. Refusé par le système, rien
// ne change (Actif() faux).
#include <sched.h>

namespace zelpa::test {

class UnSeulCoeur {
  public:
    UnSeulCoeur() {
        actif_ = ::sched_getaffinity(0, sizeof avant_, &avant_) == 0;
        int premier = 0;
        while (actif_ && premier < CPU_SETSIZE && !CPU_ISSET(premier, &avant_)) {
            ++premier;
        }
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(premier, &un);
        actif_ = actif_ && premier < CPU_SETSIZE && ::sched_setaffinity(0, sizeof un, &un) == 0;
    }
    UnSeulCoeur(const UnSeulCoeur&) = delete;
    UnSeulCoeur& operator=(const UnSeulCoeur&) = delete;
    ~UnSeulCoeur() {
        if (actif_) {
            ::sched_setaffinity(0, sizeof avant_, &avant_);
        }
    }
    bool Actif() const { return actif_; }

  private:
    cpu_set_t avant_{};
    bool actif_ = false;
};

}  // namespace zelpa::test
