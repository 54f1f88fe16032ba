#include "core/engine/nombres.hpp"

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

[[noreturn]] void LeveConversion(std::string_view texte, std::string_view precision = {}) {
    std::string message =
        Remplace(Traduit("Moteur", "'%1' n'est pas une valeur numérique correcte"), {texte});
    message += precision;
    throw ErreurConversion(message);
}

__extension__ typedef unsigned __int128 Entier128;

// Puissances de dix exactes en réel étendu : 10^27 = 2^27 × 5^27 et 5^27 < 2^64.
constexpr int PuissanceExacteMax = 27;
constexpr std::array<Reel, PuissanceExacteMax + 1> PuissancesDeDix = [] {
    std::array<Reel, PuissanceExacteMax + 1> p{};
    Reel v = 1.0L;
    for (auto& x : p) {
        x = v;
        v *= 10.0L;
    }
    return p;
}();

constexpr std::uint64_t DixPuissance(int k) {
    std::uint64_t v = 1;
    for (int i = 0; i < k; ++i) {
        v *= 10;
    }
    return v;
}

// Mantisse entière et exposant : |v| = mantisse × 2^exposant, bit de tête posé, lus
// directement dans le format étendu de x87. Faux pour 0, un infini, un NaN ou un
// dénormal (les chemins généraux s'en chargent).
static_assert(std::numeric_limits<Reel>::digits == 64, "réel étendu x87 attendu");
bool Decompose(Reel v, std::uint64_t& mantisse, int& exposant) {
    unsigned char octets[sizeof(Reel)];
    std::memcpy(octets, &v, sizeof octets);
    std::uint16_t haut = 0;
    std::memcpy(&mantisse, octets, 8);
    std::memcpy(&haut, octets + 8, 2);
    const int biaise = haut & 0x7fff;
    if (biaise == 0 || biaise == 0x7fff || (mantisse >> 63) == 0) {
        return false;
    }
    exposant = biaise - 16383 - 63;
    return true;
}

// P × 2^(−decalage) arrondi au plus proche, moitié au pair, exactement.
std::uint64_t ArrondiDecale(Entier128 p, int decalage) {
    if (decalage <= 0) {
        return static_cast<std::uint64_t>(p << -decalage);
    }
    if (decalage >= 128) {
        return 0;  // P < 2^128 : reste sous la moitié
    }
    Entier128 q = p >> decalage;
    const Entier128 reste = p - (q << decalage);
    const Entier128 moitie = static_cast<Entier128>(1) << (decalage - 1);
    if (reste > moitie || (reste == moitie && (q & 1) != 0)) {
        ++q;
    }
    return static_cast<std::uint64_t>(q);
}

// Locale « C » de secours pour les résultats hors limites que from_chars ne rend pas.
locale_t LocaleC() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

bool EstNombre(std::string_view texte) {
    bool virgule = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (EstChiffre(c)) {
            continue;
        }
        if ((c == '+' || c == '-') && i == 0) {
            continue;
        }
        if (c == ',' && !virgule) {
            virgule = true;
            continue;
        }
        return false;
    }
    return true;
}

Reel TexteVersReel(std::string_view texte) {
    std::size_t debut = 0;
    std::size_t fin = texte.size();
    while (debut < fin && EstBlanc(texte[debut])) {
        ++debut;
    }
    while (fin > debut && EstBlanc(texte[fin - 1])) {
        --fin;
    }
    const std::string_view t = texte.substr(debut, fin - debut);

    // Texte ASCII à point décimal pour from_chars, qui ne connaît aucune locale.
    char tampon[128];
    std::string grand;  // pour les textes plus longs que le tampon
    const bool long_ = t.size() + 2 > sizeof tampon;
    if (long_) {
        grand.resize(t.size() + 2);
    }
    char* const ascii = long_ ? grand.data() : tampon;
    std::size_t k = 0;
    std::size_t p = 0;
    bool negatif = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
        negatif = t[p] == '-';
        ++p;
    }
    // En passant : les chiffres significatifs en entier, s'ils tiennent en 19 chiffres.
    std::size_t chiffres = 0;
    std::uint64_t mantisse = 0;
    int significatifs = 0;
    int decimales = 0;
    auto chiffre = [&](char c, bool apresVirgule) {
        ascii[k++] = c;
        ++chiffres;
        if (significatifs > 0 || c != '0') {
            ++significatifs;
            if (significatifs <= 19) {
                mantisse = mantisse * 10 + static_cast<std::uint64_t>(c - '0');
            }
        }
        if (apresVirgule) {
            ++decimales;
        }
    };
    while (p < t.size() && EstChiffre(t[p])) {
        chiffre(t[p++], false);
    }
    bool virgule = false;
    if (p < t.size() && t[p] == ',') {
        virgule = true;
        ascii[k++] = '.';
        ++p;
        while (p < t.size() && EstChiffre(t[p])) {
            chiffre(t[p++], true);
        }
    }
    if (chiffres == 0 && !virgule) {
        LeveConversion(texte);
    }
    long exposantEcrit = 0;
    bool exposantLong = false;
    if (p < t.size() && (t[p] == 'E' || t[p] == 'e')) {
        ascii[k++] = 'e';
        ++p;
        bool exposantNegatif = false;
        if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
            exposantNegatif = t[p] == '-';
            ascii[k++] = t[p++];
        }
        std::size_t chiffresExposant = 0;
        while (p < t.size() && EstChiffre(t[p])) {
            if (chiffresExposant < 6) {
                exposantEcrit = exposantEcrit * 10 + (t[p] - '0');
            } else {
                exposantLong = true;
            }
            ascii[k++] = t[p++];
            ++chiffresExposant;
        }
        if (chiffresExposant == 0) {
            LeveConversion(texte);
        }
        if (exposantNegatif) {
            exposantEcrit = -exposantEcrit;
        }
    }
    if (p != t.size()) {
        LeveConversion(texte);
    }
    if (chiffres == 0) {
        return 0.0L;  // virgule seule
    }

    // Chemin court : mantisse et puissance de dix exactes, une seule opération, donc
    // correctement arrondie comme le ferait from_chars.
    if (significatifs <= 19 && !exposantLong) {
        const long dix = exposantEcrit - decimales;
        if (mantisse == 0) {
            return negatif ? -0.0L : 0.0L;
        }
        if (dix >= -PuissanceExacteMax && dix <= PuissanceExacteMax) {
            const Reel m = static_cast<Reel>(mantisse);
            const Reel valeur = dix < 0 ? m / PuissancesDeDix[static_cast<std::size_t>(-dix)]
                                        : m * PuissancesDeDix[static_cast<std::size_t>(dix)];
            return negatif ? -valeur : valeur;
        }
    }

    Reel valeur = 0.0L;
    const auto [fin_, erreur] = std::from_chars(ascii, ascii + k, valeur);
    if (erreur == std::errc::result_out_of_range) {
        // Dépassement vers zéro : la valeur la plus proche (dénormale ou nulle) convient ;
        // au-delà du plus grand réel, aucune valeur ne représente le texte.
        std::string zt(ascii, k);
        valeur = ::strtold_l(zt.c_str(), nullptr, LocaleC());
        if (!std::isfinite(valeur)) {
            LeveConversion(texte, Traduit("Moteur", " (valeur hors limites)"));
        }
    } else if (erreur != std::errc() || fin_ != ascii + k) {
        LeveConversion(texte);
    }
    return negatif ? -valeur : valeur;
}

namespace {

// Les 15 chiffres significatifs de |valeur| correctement arrondis (moitié au pair) et
// l'exposant décimal du premier, en arithmétique entière exacte, pour 10^−5 ≤ |valeur|
// < 10^15 ; faux ailleurs (le chemin général s'en charge).
bool QuinzeChiffres(Reel valeur, char (&chiffres)[15], int& exposant) {
    std::uint64_t m = 0;
    int e2 = 0;
    if (!Decompose(valeur, m, e2)) {
        return false;
    }
    const Reel a = std::fabs(valeur);
    if (!(a >= 1.0e-5L && a < 1.0e15L)) {
        return false;
    }
    constexpr std::uint64_t Bas = DixPuissance(14);
    constexpr std::uint64_t Haut = DixPuissance(15);
    // log10(2) ≈ 78913 / 2^18 : estimation par défaut d'au plus un, corrigée plus bas.
    int e10 = ((e2 + 63) * 78913) >> 18;
    for (int essai = 0; essai < 3; ++essai) {
        const int k = 14 - e10;  // |valeur| × 10^k a 15 chiffres entiers
        if (k < 0 || k > 19) {
            return false;
        }
        const Entier128 p = static_cast<Entier128>(m) * DixPuissance(k);
        std::uint64_t n = ArrondiDecale(p, -e2);
        if ((p >> -e2) >= Haut) {
            ++e10;  // estimation trop basse
            continue;
        }
        if (n >= Haut) {
            n = Bas;  // 999…9,5 arrondi vers le haut : l'exposant gagne un
            ++e10;
        } else if (n < Bas) {
            --e10;  // estimation trop haute
            continue;
        }
        for (int i = 14; i >= 0; --i) {
            chiffres[i] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        exposant = e10;
        return true;
    }
    return false;
}

}  // namespace

std::string ReelVersTexte(Reel valeur) {
    if (std::isnan(valeur)) {
        return "NAN";
    }
    if (std::isinf(valeur)) {
        return valeur < 0 ? "-INF" : "INF";
    }
    if (valeur == 0.0L) {
        return "0";
    }
    std::string texte;
    if (valeur < 0) {
        texte += '-';
    }
    char chiffres[15];
    int nb = 15;
    int exposant = 0;
    if (!QuinzeChiffres(valeur, chiffres, exposant)) {
        // d.dddddddddddddde±XX : les 15 chiffres correctement arrondis et l'exposant.
        char s[64];
        const auto r = std::to_chars(s, s + sizeof s, valeur, std::chars_format::scientific, 14);
        const char* q = s;
        if (*q == '-') {
            ++q;
        }
        nb = 0;
        for (; q < r.ptr && *q != 'e'; ++q) {
            if (EstChiffre(*q)) {
                chiffres[nb++] = *q;
            }
        }
        ++q;  // 'e'
        const bool exposantNegatif = *q == '-';
        ++q;
        for (; q < r.ptr; ++q) {
            exposant = exposant * 10 + (*q - '0');
        }
        if (exposantNegatif) {
            exposant = -exposant;
        }
    }
    while (nb > 1 && chiffres[nb - 1] == '0') {
        --nb;
    }

    if (exposant < -4 || exposant >= 15) {
        texte += chiffres[0];
        if (nb > 1) {
            texte += ',';
            texte.append(chiffres + 1, static_cast<std::size_t>(nb - 1));
        }
        texte += 'E';
        texte += std::to_string(exposant);
    } else if (exposant < 0) {
        texte += "0,";
        texte.append(static_cast<std::size_t>(-exposant - 1), '0');
        texte.append(chiffres, static_cast<std::size_t>(nb));
    } else {
        const int entiers = exposant + 1;
        for (int i = 0; i < entiers; ++i) {
            texte += i < nb ? chiffres[i] : '0';
        }
        if (nb > entiers) {
            texte += ',';
            texte.append(chiffres + entiers, static_cast<std::size_t>(nb - entiers));
        }
    }
    return texte;
}

std::string FormatFixe3(Reel valeur) {
    if (valeur == 0.0L) {
        return "0.000";
    }
    std::uint64_t m = 0;
    int e2 = 0;
    if (Decompose(valeur, m, e2) && e2 <= -11) {
        // |valeur| < 2^53 : millièmes arrondis exactement depuis la valeur binaire.
        std::uint64_t milliemes = ArrondiDecale(static_cast<Entier128>(m) * 1000u, -e2);
        char s[32];
        char* fin = s + sizeof s;
        char* q = fin;
        for (int i = 0; i < 3; ++i) {
            *--q = static_cast<char>('0' + milliemes % 10);
            milliemes /= 10;
        }
        *--q = '.';
        do {
            *--q = static_cast<char>('0' + milliemes % 10);
            milliemes /= 10;
        } while (milliemes > 0);
        if (valeur < 0) {
            *--q = '-';
        }
        return std::string(q, fin);
    }
    char s[5000];  // le plus grand réel étendu a 4933 chiffres entiers
    const auto r = std::to_chars(s, s + sizeof s, valeur, std::chars_format::fixed, 3);
    return std::string(s, r.ptr);
}

std::string CadreDroite(std::string_view texte, std::size_t largeur) {
    std::string r;
    if (texte.size() < largeur) {
        r.assign(largeur - texte.size(), ' ');
    }
    r += texte;
    return r;
}

}  // namespace zelpa
