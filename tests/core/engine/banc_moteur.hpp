#pragma once
// Un programme complet pour les tests du moteur : grille, état, journal à heure fixe
// dans un dossier temporaire devenu dossier courant, dialogues scriptés, espace de travail.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "dialogues_scriptes.hpp"
#include "dossier_temporaire.hpp"

namespace zelpa::test {

inline std::tm InstantFixe() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 21;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

// Début de toute ligne datée écrite par InstantFixe avec les réglages par défaut.
inline const std::string DateFixe = "21/12/2026 / 14:05:09";

struct BancMoteur {
    DossierTemporaire dossier;
    Grille grille;
    EtatPrincipal etat;
    Trace trace{FormatRegional{}, [] { return InstantFixe(); }};
    DialoguesScriptes dialogues;
    std::unique_ptr<EspaceTravail> espace = std::make_unique<EspaceTravail>();
    std::vector<std::string> progression;  // textes montrés, dans l'ordre
    Contexte ctx{grille,  etat,
                 trace,   dialogues,
                 *espace, [this](const std::string& texte) { progression.push_back(texte); }};

    BancMoteur() {
        dossier.Entre();
        trace.CreeTrace();
    }

    std::string Journal() const { return LitTout(dossier / "Zelpa98.log"); }

    // Lignes du journal écrites après sa création, sans les CR LF.
    std::vector<std::string> LignesJournal() const {
        std::vector<std::string> lignes;
        const std::string tout = Journal();
        std::size_t debut = 0;
        for (;;) {
            const std::size_t fin = tout.find("\r\n", debut);
            if (fin == std::string::npos) {
                break;
            }
            lignes.push_back(tout.substr(debut, fin - debut));
            debut = fin + 2;
        }
        if (!lignes.empty()) {
            lignes.erase(lignes.begin());
        }
        return lignes;
    }
};

}  // namespace zelpa::test
