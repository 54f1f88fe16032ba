#pragma once
// Un programme sans fenêtre pour les tests du noyau : grille, état, journal à heure fixe
// dans un dossier temporaire neuf devenu dossier courant, dialogues scriptés, espace de
// travail.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/etat_programme.hpp"
#include "dialogues_scriptes.hpp"
#include "dossier_temporaire.hpp"
#include "horloge_fixe.hpp"

namespace zelpa::test {

// Absent : le test écrit lui-même le journal de départ, ou aucun.
enum class JournalInitial { Cree, Absent };

// Ce que le montage ajoute à l'état du programme, construit avant lui.
struct PiecesMontage {
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    std::vector<std::string> progression;  // textes montrés, dans l'ordre
};

struct MontageContexte : PiecesMontage, EtatProgramme {
    explicit MontageContexte(const std::tm& instant = InstantFixe(),
                             JournalInitial journal = JournalInitial::Cree)
        : EtatProgramme(dialogues, FormatRegional{}, HorlogeFixe(instant),
                        [this](const std::string& texte) { progression.push_back(texte); }) {
        dossier.Entre();
        if (journal == JournalInitial::Cree) {
            trace.CreeTrace();
        }
    }
    explicit MontageContexte(JournalInitial journal) : MontageContexte(InstantFixe(), journal) {}

    // Grille de n objets et de lignes.size() caractères ; lignes[i] = poids, nom, valeurs du
    // caractère. Sans `objets`, n se lit sur la première ligne. Rend n.
    int PoseMatrice(const std::vector<std::vector<std::string>>& lignes, int objets = -1) {
        const int caracteres = static_cast<int>(lignes.size());
        const int n =
            objets >= 0 ? objets : (caracteres > 0 ? static_cast<int>(lignes[0].size()) - 2 : 0);
        grille.FixeNbColonnes(n + 2);
        grille.FixeNbLignes(caracteres + 1);
        for (int i = 1; i <= caracteres; ++i) {
            const auto& l = lignes[i - 1];
            for (int c = 0; c < static_cast<int>(l.size()); ++c) {
                grille.EcritCellule(c, i, l[c]);
            }
        }
        return n;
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
