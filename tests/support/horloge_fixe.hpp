#pragma once
// Horloge d'essai : toujours le même instant de décembre 2026, pour comparer le journal
// octet par octet.
#include <ctime>
#include <string>

#include "core/editor/trace.hpp"

namespace zelpa::test {

inline std::tm InstantFixe(int jour = 21, int heure = 14, int minute = 5, int seconde = 9) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = jour;
    t.tm_hour = heure;
    t.tm_min = minute;
    t.tm_sec = seconde;
    return t;
}

inline Horloge HorlogeFixe(const std::tm& instant = InstantFixe()) {
    return [instant] { return instant; };
}

// Début de toute ligne datée à l'instant par défaut, avec les réglages par défaut.
inline const std::string DateFixe = "21/12/2026 / 14:05:09";

}  // namespace zelpa::test
