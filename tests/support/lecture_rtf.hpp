#pragma once
// Lecture minimale d'un document RTF pour les vérifications : groupes, mots de commande
// et texte. Sert aux tests et à la cible de fuzz de l'exportation.
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace zelpa::test {

struct LectureRTF {
    bool Equilibre = false;       // un seul groupe racine, refermé à la toute fin
    int GroupesOuverts = 0;       // accolades ouvrantes non échappées
    std::set<std::string> Mots;   // mots de commande rencontrés, sans paramètre
    bool SymboleInconnu = false;  // « \ » suivi d'autre chose que « \ », « { », « } »
    std::string Texte;            // texte lu, symboles échappés rendus, fins de ligne ôtées
};

inline LectureRTF LitRTF(std::string_view rtf) {
    LectureRTF r;
    int profondeur = 0;
    bool ferme = false;  // la racine est refermée : plus rien que des fins de ligne
    bool bon = true;
    for (std::size_t k = 0; k < rtf.size(); ++k) {
        const char c = rtf[k];
        if (ferme) {
            bon = bon && (c == '\r' || c == '\n');
            continue;
        }
        if (c == '{') {
            if (profondeur == 0 && k != 0) {
                bon = false;
            }
            ++profondeur;
            ++r.GroupesOuverts;
        } else if (c == '}') {
            if (--profondeur < 0) {
                bon = false;
                break;
            }
            ferme = profondeur == 0;
        } else if (c == '\\') {
            if (k + 1 >= rtf.size()) {
                bon = false;
                break;
            }
            const char s = rtf[k + 1];
            if (s == '\\' || s == '{' || s == '}') {
                r.Texte += s;
                ++k;
            } else if (std::isalpha(static_cast<unsigned char>(s)) != 0) {
                std::size_t fin = k + 1;
                while (fin < rtf.size() &&
                       std::isalpha(static_cast<unsigned char>(rtf[fin])) != 0) {
                    ++fin;
                }
                r.Mots.insert(std::string(rtf.substr(k + 1, fin - k - 1)));
                if (fin < rtf.size() && rtf[fin] == '-') {
                    ++fin;
                }
                while (fin < rtf.size() &&
                       std::isdigit(static_cast<unsigned char>(rtf[fin])) != 0) {
                    ++fin;
                }
                if (fin < rtf.size() && rtf[fin] == ' ') {
                    ++fin;  // le blanc qui termine le mot lui appartient
                }
                k = fin - 1;
            } else {
                r.SymboleInconnu = true;
                ++k;
            }
        } else if (c != '\r' && c != '\n') {
            if (profondeur == 0) {
                bon = false;
            }
            r.Texte += c;
        }
    }
    r.Equilibre = bon && ferme;
    return r;
}

// Les seuls mots de commande que l'exportation écrit.
inline const std::set<std::string>& MotsDeLExport() {
    static const std::set<std::string> mots = {"rtf",     "ansi", "ansicpg", "fonttbl", "f",
                                               "fmodern", "fprq", "fs",      "par",     "trowd",
                                               "cellx",   "pard", "intbl",   "cell",    "row"};
    return mots;
}

}  // namespace zelpa::test
