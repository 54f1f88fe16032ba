#pragma once
// Réels double traités par deux ou par quatre, pour les distances des rééchantillonnages
// (soutien, signification). Chaque voie fait ses opérations dans un ordre fixe : le
// résultat est le même, bit pour bit, que le code soit compilé pour SSE2 (le minimum de
// la plate-forme, quatre voies en deux registres) ou pour AVX2 (un registre), choisi à
// l'exécution. AVX2 seul, sans FMA : aucune multiplication ne se fond dans une addition.
#include <atomic>
#include <cstring>

// Les quads ne passent qu'entre fonctions toujours en ligne d'un même fichier : aucune
// interface binaire n'en dépend, l'avertissement d'ABI ne dit rien ici. Il tombe à la fin
// du fichier qui inclut celui-ci : il reste éteint pour tout ce fichier.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace zelpa::vecteurs {

using Paire = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Paire Charge2(const double* p) {
    Paire v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline Quad Charge4(const double* p) {
    Quad v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// |x| par le bit de signe effacé : une opération au lieu de deux. Seul le signe d'un
// terme nul (ou d'un NaN) peut différer du calcul par comparaison, ce qui ne change aucune
// somme : chaque somme part de +0 et +0 + (−0) = +0.
inline constexpr long long SansSigne = 0x7FFFFFFFFFFFFFFFLL;

[[gnu::always_inline]] inline Quad Abs(Quad x) {
    using Bits = long long __attribute__((vector_size(32)));
    return reinterpret_cast<Quad>(reinterpret_cast<Bits>(x) & SansSigne);
}

[[gnu::always_inline]] inline Paire Abs(Paire x) {
    using Bits = long long __attribute__((vector_size(16)));
    return reinterpret_cast<Paire>(reinterpret_cast<Bits>(x) & SansSigne);
}

// Mis à vrai, la version SSE2 sert même là où AVX2 existe : de quoi vérifier sur une
// même machine que les deux versions donnent les mêmes bits (essais).
inline std::atomic<bool>& Sse2Impose() {
    static std::atomic<bool> impose{false};
    return impose;
}

// Vrai quand le processeur a AVX2 (lu une fois) et que SSE2 n'est pas imposé.
inline bool Avx2() {
    static const bool oui = __builtin_cpu_supports("avx2") != 0;
    return oui && !Sse2Impose().load(std::memory_order_relaxed);
}

}  // namespace zelpa::vecteurs
