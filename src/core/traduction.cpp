/*
 * Looks up interface texts through a single process-wide function, then fills in their numbered
 * markers. Traduit goes through TraduitUtf8, so the fallback to the source text is converted in
 * the same way as a translation.
 */
#include "core/traduction.hpp"

#include <utility>

#include "core/texte1252.hpp"

namespace zelpa {

namespace {

// Built on first call, so it is ready even for a call made during static initialisation.
Traducteur& TraducteurInstalle() {
    static Traducteur traducteur;
    return traducteur;
}

}  // namespace

void FixeTraducteur(Traducteur traducteur) {
    TraducteurInstalle() = std::move(traducteur);
}

std::string TraduitUtf8(const char* contexte, const char* source) {
    const Traducteur& traducteur = TraducteurInstalle();
    if (traducteur) {
        std::string traduction = traducteur(contexte, source);
        if (!traduction.empty()) {
            return traduction;
        }
    }
    return source;
}

std::string Traduit(const char* contexte, const char* source) {
    return Utf8VersCp1252(TraduitUtf8(contexte, source));
}

// One pass that never rereads what it inserted: an argument containing %2 stays literal. Only one
// digit counts, so %12 is argument 1 followed by 2; with two arguments, %3 is copied unchanged.
std::string Remplace(std::string_view modele, std::initializer_list<std::string_view> arguments) {
    std::string resultat;
    resultat.reserve(modele.size());
    for (std::size_t i = 0; i < modele.size(); ++i) {
        if (modele[i] == '%' && i + 1 < modele.size() && modele[i + 1] >= '1' &&
            modele[i + 1] <= '9') {
            const auto rang = static_cast<std::size_t>(modele[i + 1] - '1');
            if (rang < arguments.size()) {
                resultat += *(arguments.begin() + rang);
                ++i;
                continue;
            }
        }
        resultat += modele[i];
    }
    return resultat;
}

}  // namespace zelpa
