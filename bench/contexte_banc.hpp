#pragma once
// Un programme sans fenêtre pour les bancs d'essai du moteur : dialogues muets, journal
// dans un dossier temporaire devenu dossier courant, grille de valeurs aléatoires.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/dialogues.hpp"
#include "core/engine/etat_programme.hpp"

namespace zelpa::banc {

// Le dossier et les dialogues, construits avant l'état du programme qui les tient.
struct PiecesBanc {
    std::filesystem::path dossier;
    std::filesystem::path ancien = std::filesystem::current_path();
    DialoguesSansUtilisateur dialogues;
};

struct Programme : PiecesBanc, EtatProgramme {
    explicit Programme(const std::string& nom)
        : PiecesBanc{std::filesystem::temp_directory_path() / ("zelpa-banc-" + nom),
                     std::filesystem::current_path(),
                     {}},
          EtatProgramme(dialogues, FormatRegional{}, HorlogeSysteme()) {
        std::filesystem::create_directories(dossier);
        std::filesystem::current_path(dossier);
        trace.CreeTrace();
    }
    ~Programme() {
        std::error_code e;
        std::filesystem::current_path(ancien, e);
        std::filesystem::remove_all(dossier, e);
    }

    // n objets, m caractères : valeurs à trois décimales (virgule), un « ? » sur vingt,
    // poids entre 0 et 1.
    void Remplit(int n, int m, unsigned graine = 42) {
        std::mt19937 alea(graine);
        grille.FixeNbColonnes(n + 2);
        grille.FixeNbLignes(m + 1);
        for (int i = 1; i <= m; ++i) {
            grille.EcritCellule(0, i, Texte("0,", alea() % 100));
            grille.EcritCellule(1, i, Texte("C", i));
            for (int j = 1; j <= n; ++j) {
                std::string v = "?";
                if (alea() % 20 != 0) {
                    v = Texte("", alea() % 100);
                    v += Texte(",", alea() % 1000);
                }
                grille.EcritCellule(j + 1, i, std::move(v));
            }
        }
        for (int j = 1; j <= n; ++j) {
            grille.EcritCellule(j + 1, 0, Texte("O", j));
        }
    }

  private:
    template <typename Entier>
    static std::string Texte(const char* debut, Entier valeur) {
        std::string t = debut;
        t += std::to_string(valeur);
        return t;
    }
};

}  // namespace zelpa::banc
