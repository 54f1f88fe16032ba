#pragma once
// Fin d'une entrée de fuzz : une propriété violée (texte non vide) arrête la cible, pour
// que libFuzzer garde l'entrée fautive.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zelpa::test {

inline void ArreteSurFaute(const std::string& faute) {
    if (!faute.empty()) {
        std::fprintf(stderr, "propriété violée : %s\n", faute.c_str());
        std::abort();
    }
}

inline std::string_view Entree(const std::uint8_t* donnees, std::size_t taille) {
    return {reinterpret_cast<const char*>(donnees), taille};
}

}  // namespace zelpa::test
