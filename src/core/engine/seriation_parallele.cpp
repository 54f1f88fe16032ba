#include "core/engine/seriation_parallele.hpp"

#include <sched.h>

namespace zelpa {

int CoeursDisponibles() {
    // L'affinité compte : sous « taskset -c 0,1 », deux cœurs et non tous ceux de la machine.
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

}  // namespace zelpa
