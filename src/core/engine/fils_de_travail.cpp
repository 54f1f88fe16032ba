#include "core/engine/fils_de_travail.hpp"

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

namespace zelpa {

int CoeursDisponibles() {
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) {
        const int n = CPU_COUNT(&ensemble);
        if (n > 0) {
            return n;
        }
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

void PartageLeTasSousLimiteMemoire() {
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        ::mallopt(M_ARENA_MAX, 1);
        pthread_attr_t attributs;
        if (::pthread_attr_init(&attributs) == 0) {
            ::pthread_attr_setstacksize(&attributs, std::size_t{1} << 20);
            ::pthread_setattr_default_np(&attributs);
            ::pthread_attr_destroy(&attributs);
        }
    }
}

const LanceurFil& LanceurParDefaut() {
    static const LanceurFil lanceur = [](std::function<void()> corps) {
        return std::jthread(std::move(corps));
    };
    return lanceur;
}

}  // namespace zelpa
