#pragma once
// Tirages reproductibles des rééchantillonnages (soutien, signification) : les mêmes
// nombres sur toute plateforme, ce que std::uniform_int_distribution ne promet pas.
#include <cstdint>
#include <random>

namespace zelpa {

// Le seuil de rejet du tirage dans [0, n) : le plus grand multiple de n représentable.
inline std::uint64_t LimiteDeRejet(std::uint64_t n) {
    return (UINT64_MAX / n) * n;
}

// Entier uniforme dans [0, n), n ≥ 1, par rejet ; `limite` : LimiteDeRejet(n), calculée
// une fois pour des tirages répétés.
inline std::uint64_t Uniforme(std::mt19937_64& alea, std::uint64_t n, std::uint64_t limite) {
    for (;;) {
        const std::uint64_t x = alea();
        if (x < limite) {
            return x % n;
        }
    }
}

inline std::uint64_t Uniforme(std::mt19937_64& alea, std::uint64_t n) {
    return Uniforme(alea, n, LimiteDeRejet(n));
}

}  // namespace zelpa
