#include "core/engine/nombres.hpp"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

[[noreturn]] void LeveConversion(std::string_view texte, std::string_view precision = {}) {
    std::string message = "'";
    message += texte;
    message += "' n'est pas une valeur numérique correcte"_cp;
    message += precision;
    throw ErreurConversion(message);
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
    std::size_t chiffres = 0;
    while (p < t.size() && EstChiffre(t[p])) {
        ascii[k++] = t[p++];
        ++chiffres;
    }
    bool virgule = false;
    if (p < t.size() && t[p] == ',') {
        virgule = true;
        ascii[k++] = '.';
        ++p;
        while (p < t.size() && EstChiffre(t[p])) {
            ascii[k++] = t[p++];
            ++chiffres;
        }
    }
    if (chiffres == 0 && !virgule) {
        LeveConversion(texte);
    }
    if (p < t.size() && (t[p] == 'E' || t[p] == 'e')) {
        ascii[k++] = 'e';
        ++p;
        if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
            ascii[k++] = t[p++];
        }
        std::size_t chiffresExposant = 0;
        while (p < t.size() && EstChiffre(t[p])) {
            ascii[k++] = t[p++];
            ++chiffresExposant;
        }
        if (chiffresExposant == 0) {
            LeveConversion(texte);
        }
    }
    if (p != t.size()) {
        LeveConversion(texte);
    }
    if (chiffres == 0) {
        return 0.0L;  // virgule seule
    }

    Reel valeur = 0.0L;
    const auto [fin_, erreur] = std::from_chars(ascii, ascii + k, valeur);
    if (erreur == std::errc::result_out_of_range) {
        // Dépassement vers zéro : la valeur la plus proche (dénormale ou nulle) convient ;
        // au-delà du plus grand réel, aucune valeur ne représente le texte.
        std::string zt(ascii, k);
        valeur = ::strtold_l(zt.c_str(), nullptr, LocaleC());
        if (!std::isfinite(valeur)) {
            LeveConversion(texte, " (valeur hors limites)");
        }
    } else if (erreur != std::errc() || fin_ != ascii + k) {
        LeveConversion(texte);
    }
    return negatif ? -valeur : valeur;
}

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
    // d.dddddddddddddde±XX : les 15 chiffres correctement arrondis et l'exposant.
    char s[64];
    const auto r = std::to_chars(s, s + sizeof s, valeur, std::chars_format::scientific, 14);
    const char* q = s;
    std::string texte;
    if (*q == '-') {
        texte += '-';
        ++q;
    }
    char chiffres[15];
    int nb = 0;
    for (; q < r.ptr && *q != 'e'; ++q) {
        if (EstChiffre(*q)) {
            chiffres[nb++] = *q;
        }
    }
    ++q;  // 'e'
    const bool exposantNegatif = *q == '-';
    ++q;
    int exposant = 0;
    for (; q < r.ptr; ++q) {
        exposant = exposant * 10 + (*q - '0');
    }
    if (exposantNegatif) {
        exposant = -exposant;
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
