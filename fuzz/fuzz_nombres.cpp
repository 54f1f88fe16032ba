// Conversions de nombres : tout texte admis par EstNombre se convertit ou lève
// ErreurConversion, rien d'autre ; les chemins rapides donnent la valeur de strtold et le
// texte de printf ; tout texte écrit par le moteur se relit avec les mêmes 15 chiffres.
#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/engine/nombres.hpp"
#include "core/erreurs.hpp"

namespace {

using zelpa::Reel;

void Verifie(bool condition) {
    if (!condition) {
        std::abort();
    }
}

locale_t LocaleC() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

std::string Printf(const char* format, Reel v) {
    // Jusqu'à près de 5 000 chiffres en virgule fixe pour les plus grands réels étendus.
    std::string tampon(6000, '\0');
    const int n = std::snprintf(tampon.data(), tampon.size(), format, v);
    Verifie(n >= 0 && static_cast<std::size_t>(n) < tampon.size());
    tampon.resize(static_cast<std::size_t>(n));
    return tampon;
}

bool MemeReel(Reel a, Reel b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// La valeur que strtold donne du même nombre écrit avec un point, quand il le lit en entier.
void CompareAStrtold(const std::string& texte, Reel v) {
    std::string t = texte;
    const auto debut = t.find_first_not_of(' ');
    const auto fin = t.find_last_not_of(' ');
    if (debut == std::string::npos) {
        return;
    }
    t = t.substr(debut, fin - debut + 1);
    for (char& c : t) {
        if (c == ',') {
            c = '.';
        }
    }
    if (t.find_first_not_of("+-0123456789.eE") != std::string::npos) {
        return;
    }
    char* reste = nullptr;
    const Reel attendu = ::strtold_l(t.c_str(), &reste, LocaleC());
    if (reste == t.c_str() + t.size() && std::isfinite(attendu)) {
        Verifie(MemeReel(v, attendu));
    }
}

// Trois décimales : celles de printf, le zéro négatif écrit sans signe.
void CompareFixe3(Reel v) {
    const std::string ecrit = zelpa::FormatFixe3(v);
    if (!std::isfinite(v)) {
        return;
    }
    const std::string attendu = Printf("%.3Lf", v);
    Verifie(ecrit == attendu || (attendu == "-0.000" && ecrit == "0.000"));
}

// Le texte écrit se relit en une valeur de mêmes 15 chiffres significatifs, et se réécrit
// à l'identique.
void VerifieRelecture(Reel v) {
    if (!std::isfinite(v)) {
        return;
    }
    const std::string ecrit = zelpa::ReelVersTexte(v);
    Reel relu = 0;
    try {
        relu = zelpa::TexteVersReel(ecrit);
    } catch (const zelpa::ErreurConversion&) {
        // Un dénormal extrême peut s'arrondir hors des réels étendus à 15 chiffres.
        return;
    }
    Verifie(zelpa::ReelVersTexte(relu) == ecrit);
    if (v != 0) {
        Verifie(Printf("%.14Le", relu) == Printf("%.14Le", v));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace zelpa;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    (void)EstNombre(texte);
    try {
        const Reel v = TexteVersReel(texte);
        CompareAStrtold(texte, v);
        CompareFixe3(v);
        VerifieRelecture(v);
    } catch (const ErreurConversion&) {
        // Refus attendu d'un texte non convertible.
    }

    // Le réel brut des 10 premiers octets, quelle que soit sa forme (NaN, infini, dénormal).
    if (taille >= 10) {
        Reel brut = 0;
        std::memcpy(&brut, donnees, 10);
        CompareFixe3(brut);
        VerifieRelecture(brut);
    }
    return 0;
}
