// Conversions de nombres : tout texte admis par EstNombre se convertit ou lève
// ErreurConversion, rien d'autre ; tout texte écrit par le moteur se relit à l'identique.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/engine/nombres.hpp"
#include "core/erreurs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zelpa;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    const bool nombre = EstNombre(texte);
    try {
        const Reel v = TexteVersReel(texte);
        const std::string ecrit = ReelVersTexte(v);
        // Le texte écrit se relit, et se réécrit à l'identique.
        if (ReelVersTexte(TexteVersReel(ecrit)) != ecrit) {
            std::abort();
        }
        (void)FormatFixe3(v);
    } catch (const ErreurConversion&) {
        // Refus attendu d'un texte non convertible.
    }
    (void)nombre;

    // Le réel brut des 10 premiers octets, quelle que soit sa forme (NaN, infini, dénormal).
    if (taille >= 10) {
        Reel brut = 0;
        std::memcpy(&brut, donnees, 10);
        const std::string ecrit = ReelVersTexte(brut);
        (void)FormatFixe3(brut);
        try {
            if (ReelVersTexte(TexteVersReel(ecrit)) != ecrit) {
                std::abort();
            }
        } catch (const ErreurConversion&) {
            // Un NaN ou un infini n'a pas de forme relisible ; le refus est propre.
        }
    }
    return 0;
}
