#pragma once
// Propriétés vérifiées par les cibles de fuzz et rejouées par la suite ordinaire sur
// chaque entrée gardée (graines et entrées fautives) : le texte rendu décrit la première
// propriété violée, vide si tout tient.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/editor/grille.hpp"
#include "core/erreurs.hpp"
#include "core/files/export_rtf.hpp"
#include "core/files/fichier_donnees.hpp"
#include "lecture_rtf.hpp"

namespace zelpa::test {

// Lecteur du fichier de données : un contenu quelconque donne une grille, un refus ou
// ErreurConversion ; une grille lue se réécrit et se relit à l'identique.
inline std::string VerifieLectureDonnees(std::string_view contenu) {
    try {
        const DonneesLues lues{std::string(contenu), "f.zlp"};
        const auto n64 = lues.NbObjets();
        const auto m64 = lues.NbCaracteres();
        if (!lues.Refus().empty()) {
            return (n64 < 0 || n64 > 500 || m64 < 0 || m64 > 500) ? "" : "refus à tort";
        }
        Grille grille(3, 3);
        const std::int64_t manquantes = lues.Remplit(grille);
        const int n = grille.NbObjets();
        const int m = grille.NbCaracteres();
        if (n != n64 || m != m64) {
            return "dimensions";
        }
        if (manquantes < 0 || manquantes > n64 + 2 * m64 + n64 * m64) {
            return "lignes manquantes";
        }
        if (grille.Cellule(0, 0) != "Poids" || grille.Cellule(1, 0) != "Noms") {
            return "en-têtes";
        }
        const std::string ecrit = EcritDonnees(grille);
        const DonneesLues relues(ecrit, "f.zlp");
        if (!relues.Refus().empty()) {
            return "relecture refusée";
        }
        Grille autre(1, 1);
        if (relues.Remplit(autre) != 0 || EcritDonnees(autre) != ecrit) {
            return "relecture différente";
        }
        for (int c = 0; c < n + 2; ++c) {
            if (autre.LargeurColonne(c) != grille.LargeurColonne(c)) {
                return "largeur de la colonne " + std::to_string(c);
            }
            for (int l = 0; l < m + 1; ++l) {
                if (autre.Cellule(c, l) != grille.Cellule(c, l)) {
                    return "cellule " + std::to_string(c) + ", " + std::to_string(l);
                }
            }
        }
    } catch (const ErreurConversion&) {
        // Nombre illisible en tête : refus propre.
    }
    return {};
}

// Grille décrite par des octets : N (mod 9), M (mod 7), puis le nom du fichier et chaque
// cellule, ligne par ligne, chacun précédé de sa longueur (un octet, mod 64). Les octets
// absents donnent des textes vides.
struct GrilleDecrite {
    Grille grille;
    std::string nom;
};

inline GrilleDecrite DecritGrille(std::string_view octets) {
    std::size_t k = 0;
    const auto octet = [&]() -> unsigned {
        return k < octets.size() ? static_cast<unsigned char>(octets[k++]) : 0u;
    };
    const auto texte = [&]() {
        // L'octet de longueur d'abord : l'ordre d'évaluation des arguments n'est pas fixé.
        const std::size_t annoncee = octet() % 64;
        const std::size_t longueur = std::min(annoncee, octets.size() - k);
        const std::string t(octets.substr(k, longueur));
        k += longueur;
        return t;
    };
    const int n = static_cast<int>(octet() % 9);
    const int m = static_cast<int>(octet() % 7);
    GrilleDecrite r{Grille(n + 2, m + 1), texte()};
    for (int l = 0; l < m + 1; ++l) {
        for (int c = 0; c < n + 2; ++c) {
            r.grille.EcritCellule(c, l, texte());
        }
    }
    return r;
}

// Exportation RTF : un seul groupe équilibré, les seuls mots de commande de l'exportation,
// et chaque texte de la grille se relit tel quel (fins de ligne mises à part).
inline std::string VerifieExportRTF(std::string_view octets) {
    const auto [grille, nom] = DecritGrille(octets);
    const std::string document = DocumentRTF(grille, nom);
    const auto lecture = LitRTF(document);
    if (!lecture.Equilibre || lecture.GroupesOuverts != 3) {
        return "groupes déséquilibrés";
    }
    if (lecture.SymboleInconnu) {
        return "symbole de commande inconnu";
    }
    for (const auto& mot : lecture.Mots) {
        if (!MotsDeLExport().contains(mot)) {
            return "mot de commande « " + mot + " »";
        }
    }
    const auto sansFins = [](std::string t) {
        std::erase(t, '\r');
        std::erase(t, '\n');
        return t;
    };
    if (lecture.Texte.find(sansFins(nom)) == std::string::npos) {
        return "nom du fichier perdu";
    }
    for (int c = 0; c < grille.NbColonnes(); ++c) {
        for (int l = 0; l < grille.NbLignes(); ++l) {
            // Les en-têtes de la grille ne sont pas exportés.
            if ((l > 0 || c >= 2) &&
                lecture.Texte.find(sansFins(grille.Cellule(c, l))) == std::string::npos) {
                return "texte perdu en " + std::to_string(c) + ", " + std::to_string(l);
            }
        }
    }
    return {};
}

}  // namespace zelpa::test
