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
        Remplace(Traduit("Moteur", "'%1' n'est pas une valeur numérique correcte"),
                 {ExtraitPourMessage(texte)});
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

// 10^0 à 10^19 en entiers, lus dans une table plutôt que recalculés à chaque conversion.
constexpr std::array<std::uint64_t, 20> PuissancesEntieres = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

constexpr std::uint64_t DixPuissance(int k) {
    return PuissancesEntieres[static_cast<std::size_t>(k)];
}

// Mantisse entière et exposant : |v| = mantisse × 2^exposant, bit de tête posé, lus
// directement dans le format étendu de x87. Faux pour 0, un infini, un NaN ou un
// dénormal (les chemins généraux s'en chargent). Lus à l'adresse de v : une valeur rangée
// depuis un moment se relit sans attendre, alors qu'un réel étendu tout juste rangé ne se
// relit par morceaux qu'une fois le rangement achevé.
static_assert(std::numeric_limits<Reel>::digits == 64, "réel étendu x87 attendu");
bool Decompose(const Reel& v, std::uint64_t& mantisse, int& exposant) {
    std::uint16_t haut = 0;
    std::memcpy(&mantisse, &v, 8);
    std::memcpy(&haut, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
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

bool LectureDirecte(std::string_view t, Reel& valeur) {
    std::size_t p = 0;
    const std::size_t n = t.size();
    bool negatif = false;
    if (p < n && (t[p] == '+' || t[p] == '-')) {
        negatif = t[p] == '-';
        ++p;
    }
    std::uint64_t mantisse = 0;
    int significatifs = 0;
    int decimales = 0;
    int chiffres = 0;
    bool virgule = false;
    for (; p < n; ++p) {
        const char c = t[p];
        if (EstChiffre(c)) {
            ++chiffres;
            decimales += virgule ? 1 : 0;
            if (significatifs > 0 || c != '0') {
                if (++significatifs > 19) {
                    return false;
                }
                mantisse = mantisse * 10 + static_cast<std::uint64_t>(c - '0');
            }
        } else if (c == ',' && !virgule) {
            virgule = true;
        } else {
            return false;
        }
    }
    if (chiffres == 0 || decimales > PuissanceExacteMax) {
        return false;
    }
    if (mantisse == 0) {
        valeur = negatif ? -0.0L : 0.0L;
        return true;
    }
    const Reel m = static_cast<Reel>(mantisse);
    const Reel v = decimales > 0 ? m / PuissancesDeDix[static_cast<std::size_t>(decimales)] : m;
    valeur = negatif ? -v : v;
    return true;
}

Reel TexteVersReel(std::string_view texte) {
    if (Reel direct = 0.0L; LectureDirecte(texte, direct)) {
        return direct;
    }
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

// Les huit chiffres décimaux de v < 10^8, zéros de tête compris, en un mot de huit octets
// ASCII (le premier chiffre à l'adresse la plus basse) : trois découpes en parallèle dans
// les moitiés, quarts et huitièmes du mot, sans division.
std::uint64_t HuitChiffres(std::uint32_t v) {
    std::uint64_t x = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    // ÷ 100 exact sous 43 699 : 10 486 / 2^20.
    const std::uint64_t centaines = ((x * 10486) >> 20) & 0x0000007F0000007Full;
    x = centaines | ((x - centaines * 100) << 16);
    // ÷ 10 exact sous 179 : 103 / 2^10.
    const std::uint64_t dizaines = ((x * 103) >> 10) & 0x000F000F000F000Full;
    x = dizaines | ((x - dizaines * 10) << 8);
    return x | 0x3030303030303030ull;
}

// Les 15 chiffres significatifs de |valeur| correctement arrondis (moitié au pair), en
// entier de 10^14 à 10^15 − 1, et l'exposant décimal du premier : |valeur| arrondie vaut
// entier × 10^(exposant − 14). Arithmétique entière exacte, pour 10^−5 ≤ |valeur| < 10^15 ;
// faux ailleurs (le chemin général s'en charge).
// Clé d'ordre de |v| pour v normal (mantisse m, exposant e2 de Decompose) : l'exposant
// biaisé puis la mantisse, comparés comme un entier ; l'ordre des valeurs positives
// normales est celui de cette clé. Évite de recharger la valeur dans le x87 pour la borner.
Entier128 CleAbsolue(std::uint64_t m, int e2) {
    return (static_cast<Entier128>(e2 + 16383 + 63) << 64) | m;
}

struct BornesQuinze {
    Entier128 bas;   // 10^−5
    Entier128 haut;  // 10^15
};
const BornesQuinze& Bornes() {
    static const BornesQuinze b = [] {
        const Reel bas = 1.0e-5L;
        const Reel haut = 1.0e15L;
        std::uint64_t m = 0;
        int e2 = 0;
        BornesQuinze r{};
        Decompose(bas, m, e2);
        r.bas = CleAbsolue(m, e2);
        Decompose(haut, m, e2);
        r.haut = CleAbsolue(m, e2);
        return r;
    }();
    return b;
}

bool QuinzeChiffresEntiers(std::uint64_t m, int e2, std::uint64_t& entier, int& exposant) {
    const Entier128 cle = CleAbsolue(m, e2);
    if (!(cle >= Bornes().bas && cle < Bornes().haut)) {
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
        entier = n;
        exposant = e10;
        return true;
    }
    return false;
}

// Le texte de ReelVersTexte dans s, sa longueur en retour. Quand les chiffres viennent du
// chemin entier, `entier` et `exposant` les donnent (sinon entier vaut 0).
std::size_t EcritReel(const Reel& valeur, char* s, std::uint64_t& entier, int& exposant) {
    entier = 0;
    exposant = 0;
    auto copie = [s](std::string_view t) {
        std::memcpy(s, t.data(), t.size());
        return t.size();
    };
    // Un réel normal (le cas courant) se reconnaît à ses bits, sans passer par le x87 ;
    // les autres codages (zéro, infini, NaN, dénormaux, codages invalides) gardent les
    // tests de la bibliothèque.
    std::uint64_t m = 0;
    int e2 = 0;
    const bool normal = Decompose(valeur, m, e2);
    if (!normal) {
        if (std::isnan(valeur)) {
            return copie("NAN");
        }
        if (std::isinf(valeur)) {
            return copie(valeur < 0 ? "-INF" : "INF");
        }
        if (valeur == 0.0L) {
            return copie("0");
        }
    }
    const bool negatif =
        normal ? (reinterpret_cast<const unsigned char*>(&valeur)[9] & 0x80) != 0 : valeur < 0;
    char* q = s;
    if (negatif) {
        *q++ = '-';
    }
    // Les 15 chiffres en deux mots de huit octets (le seizième octet est nul), écrits d'un
    // coup : pas de chiffre écrit un à un puis relu.
    std::uint64_t mots[2] = {0, 0};
    int nb = 15;
    if (normal && QuinzeChiffresEntiers(m, e2, entier, exposant)) {
        const std::uint64_t haut = HuitChiffres(static_cast<std::uint32_t>(entier / 100000000));
        const std::uint64_t bas = HuitChiffres(static_cast<std::uint32_t>(entier % 100000000));
        // haut commence par un zéro (sept chiffres) : décalé d'un octet, complété par bas.
        mots[0] = (haut >> 8) | (bas << 56);
        mots[1] = bas >> 8;
        for (std::uint64_t e = entier; e % 10 == 0; e /= 10) {
            --nb;  // zéros de queue
        }
    } else {
        entier = 0;
        // d.dddddddddddddde±XX : les 15 chiffres correctement arrondis et l'exposant.
        char t[64];
        const auto r = std::to_chars(t, t + sizeof t, valeur, std::chars_format::scientific, 14);
        const char* c = t;
        if (*c == '-') {
            ++c;
        }
        char chiffres[16] = {};
        nb = 0;
        for (; c < r.ptr && *c != 'e'; ++c) {
            if (EstChiffre(*c)) {
                chiffres[nb++] = *c;
            }
        }
        ++c;  // 'e'
        const bool exposantNegatif = *c == '-';
        ++c;
        for (; c < r.ptr; ++c) {
            exposant = exposant * 10 + (*c - '0');
        }
        if (exposantNegatif) {
            exposant = -exposant;
        }
        while (nb > 1 && chiffres[nb - 1] == '0') {
            --nb;
        }
        std::memcpy(mots, chiffres, sizeof mots);
    }

    // Les chiffres à partir du rang `debut` (sous 15), jusqu'au rang nb exclu ; la copie
    // fixe de seize octets déborde sans effet dans la marge du tampon.
    auto ajoute = [&q, &mots, nb](int debut) {
        if (debut == 0) {
            std::memcpy(q, mots, 16);
        } else {
            char chiffres[32] = {};
            std::memcpy(chiffres, mots, 16);
            std::memcpy(q, chiffres + debut, 16);
        }
        q += nb - debut;
    };
    if (exposant < -4 || exposant >= 15) {
        ajoute(0);  // le premier chiffre ; les suivants sont réécrits après la virgule
        q = s + (negatif ? 1 : 0) + 1;
        if (nb > 1) {
            *q++ = ',';
            ajoute(1);
        }
        *q++ = 'E';
        q = std::to_chars(q, s + TailleTexteReel, exposant).ptr;
    } else if (exposant < 0) {
        *q++ = '0';
        *q++ = ',';
        for (int i = 0; i < -exposant - 1; ++i) {
            *q++ = '0';
        }
        ajoute(0);
    } else {
        const int entiers = exposant + 1;
        if (nb <= entiers) {
            ajoute(0);
            for (int i = nb; i < entiers; ++i) {
                *q++ = '0';
            }
        } else {
            ajoute(0);
            q = s + (negatif ? 1 : 0) + entiers;
            *q++ = ',';
            ajoute(entiers);
        }
    }
    return static_cast<std::size_t>(q - s);
}

}  // namespace

std::string ReelVersTexte(Reel valeur) {
    char s[TailleTexteReel];
    std::uint64_t entier = 0;
    int exposant = 0;
    return std::string(s, EcritReel(valeur, s, entier, exposant));
}

namespace {

// Quotient et reste de n par 10^k, k de 1 à 15 : un diviseur constant par cas, que le
// compilateur change en multiplication exacte (une division par une puissance lue dans
// une table coûte bien plus).
struct Division {
    std::uint64_t quotient;
    std::uint64_t reste;
};
template <int K>
Division DiviseParDix(std::uint64_t n) {
    constexpr std::uint64_t p = DixPuissance(K);
    return {n / p, n % p};
}
Division DiviseParDixPuissance(std::uint64_t n, int k) {
    switch (k) {
        case 1:
            return DiviseParDix<1>(n);
        case 2:
            return DiviseParDix<2>(n);
        case 3:
            return DiviseParDix<3>(n);
        case 4:
            return DiviseParDix<4>(n);
        case 5:
            return DiviseParDix<5>(n);
        case 6:
            return DiviseParDix<6>(n);
        case 7:
            return DiviseParDix<7>(n);
        case 8:
            return DiviseParDix<8>(n);
        case 9:
            return DiviseParDix<9>(n);
        case 10:
            return DiviseParDix<10>(n);
        case 11:
            return DiviseParDix<11>(n);
        case 12:
            return DiviseParDix<12>(n);
        case 13:
            return DiviseParDix<13>(n);
        case 14:
            return DiviseParDix<14>(n);
        default:
            return DiviseParDix<15>(n);
    }
}

// « e.ddd » des millièmes donnés, signe devant si demandé, écrit en place dans s (le nombre
// de chiffres entiers compté d'abord : pas de texte écrit à l'envers puis recopié).
std::size_t EcritMilliemes(std::uint64_t milliemes, bool negatif, char* s) {
    std::uint64_t entiers = milliemes / 1000;
    const auto decimales = static_cast<unsigned>(milliemes % 1000);
    std::size_t chiffres = 1;
    for (std::uint64_t e = entiers; e >= 10; e /= 10) {
        ++chiffres;
    }
    char* q = s;
    if (negatif) {
        *q++ = '-';
    }
    q += chiffres;
    char* p = q;
    do {
        *--p = static_cast<char>('0' + entiers % 10);
        entiers /= 10;
    } while (entiers > 0);
    q[0] = '.';
    q[1] = static_cast<char>('0' + decimales / 100);
    q[2] = static_cast<char>('0' + decimales / 10 % 10);
    q[3] = static_cast<char>('0' + decimales % 10);
    return static_cast<std::size_t>(q + 4 - s);
}

}  // namespace

Reel ReelVersTexteRelu(Reel valeur, std::string& texte, CaseFixe3& fixe3) {
    char s[TailleTexteReel];
    std::size_t longueur = 0;
    const Reel relu = EcritReelRelu(valeur, s, longueur, fixe3);
    texte.assign(s, longueur);
    return relu;
}

Reel EcritReelRelu(const Reel& valeur, char* s, std::size_t& longueur, CaseFixe3& fixe3) {
    std::uint64_t entier = 0;
    int exposant = 0;
    longueur = EcritReel(valeur, s, entier, exposant);
    fixe3.longueur = 0;
    if (entier == 0) {
        const std::string_view texte(s, longueur);
        const Reel relu = TexteVersReel(texte);
        if (EstNombre(texte)) {
            fixe3.longueur = EcritFixe3Court(relu, fixe3.texte);
        }
        return relu;
    }
    // Le texte relu vaut entier × 10^(exposant − 14), une seule opération exacte de part et
    // d'autre comme dans TexteVersReel (zéros de queue ôtés ou non, même rationnel) : même
    // valeur arrondie.
    const int k = 14 - exposant;  // de −1 (1E15 après arrondi) à 19
    const Reel m = static_cast<Reel>(entier);
    const Reel v = k >= 0 ? m / PuissancesDeDix[static_cast<std::size_t>(k)]
                          : m * PuissancesDeDix[static_cast<std::size_t>(-k)];
    const Reel relu = valeur < 0 ? -v : v;
    if (exposant < -4 || exposant >= 15) {
        return relu;  // forme à exposant : pas un nombre de la grille
    }
    if (valeur < 0 || exposant > 10) {
        fixe3.longueur = EcritFixe3Court(relu, fixe3.texte);
        return relu;
    }
    // Millièmes depuis les quinze chiffres D : le relu est à moins d'un demi-ulp de D, bien
    // moins que le pas de D (10^(exposant − 14), qui divise les demi-millièmes), donc du même
    // côté que D de toute moitié sauf quand D y tombe juste ; là, la valeur binaire décide.
    // Le pas est pair : comparer 2 × reste au pas, c'est comparer le reste à sa moitié.
    const int kPas = 11 - exposant;  // de 1 à 15
    const std::uint64_t pas = DixPuissance(kPas);
    const Division d = DiviseParDixPuissance(entier, kPas);
    if (2 * d.reste == pas) {
        fixe3.longueur = EcritFixe3Court(relu, fixe3.texte);
        return relu;
    }
    const std::uint64_t milliemes = d.quotient + (2 * d.reste > pas ? 1 : 0);
    fixe3.longueur = EcritMilliemes(milliemes, false, fixe3.texte);
    return relu;
}

std::size_t EcritFixe3Court(Reel valeur, char* s) {
    if (valeur == 0.0L) {
        std::memcpy(s, "0.000", 5);
        return 5;
    }
    std::uint64_t m = 0;
    int e2 = 0;
    if (!Decompose(valeur, m, e2) || e2 > -11) {
        return 0;
    }
    // |valeur| < 2^53 : millièmes arrondis exactement depuis la valeur binaire.
    return EcritMilliemes(ArrondiDecale(static_cast<Entier128>(m) * 1000u, -e2), valeur < 0, s);
}

std::string FormatFixe3(Reel valeur) {
    char court[TailleFixe3Court];
    if (const std::size_t n = EcritFixe3Court(valeur, court); n > 0) {
        return std::string(court, n);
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
