#pragma once
// Propriétés du lecteur de tableaux, partagées par la cible de fuzz et le rejeu : tout
// contenu donne une grille, un refus ou ErreurConversion ; une grille lue s'exporte et se
// relit à l'identique, en CSV comme en fichier de données.
#include <string>
#include <string_view>

#include "core/editor/grille.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "core/files/fichier_donnees.hpp"

namespace zelpa::test {

// Première case qui diffère entre deux grilles (dimensions comprises), vide si aucune.
inline std::string DiffereDe(const Grille& a, const Grille& b) {
    if (a.NbColonnes() != b.NbColonnes() || a.NbLignes() != b.NbLignes()) {
        return "dimensions " + std::to_string(a.NbColonnes()) + "x" + std::to_string(a.NbLignes()) +
               " et " + std::to_string(b.NbColonnes()) + "x" + std::to_string(b.NbLignes());
    }
    for (int i = 0; i < a.NbColonnes(); ++i) {
        for (int j = 0; j < a.NbLignes(); ++j) {
            if (a.Cellule(i, j) != b.Cellule(i, j)) {
                return "case " + std::to_string(i) + "," + std::to_string(j);
            }
        }
    }
    return {};
}

// Le premier octet choisit la disposition et le séparateur, le reste est le fichier.
inline std::string VerifieLectureTableau(std::string_view entree) {
    if (entree.empty()) {
        return {};
    }
    const auto choix = static_cast<unsigned char>(entree.front());
    entree.remove_prefix(1);
    const bool enLignes = (choix & 1) != 0;
    const char separateur = (choix & 2) != 0 ? '\t' : 0;
    Grille lue;
    try {
        const MatriceCsv matrice(LitTableau(entree, separateur, "f"), enLignes, "f");
        if (!matrice.Refus().empty()) {
            return {};
        }
        matrice.Remplit(lue);
    } catch (const ErreurConversion&) {
        return {};
    }
    try {
        const std::string csv = EcritCsv(lue, separateur == '\t' ? '\t' : ';', enLignes);
        const MatriceCsv relue(LitTableau(csv, separateur, "f"), enLignes, "f");
        if (!relue.Refus().empty() || !relue.Avertissements().empty()) {
            return "relecture de l'export refusée ou avertie";
        }
        Grille g;
        relue.Remplit(g);
        if (const std::string d = DiffereDe(lue, g); !d.empty()) {
            return "export CSV relu autrement : " + d;
        }
        if (EcritCsv(g, separateur == '\t' ? '\t' : ';', enLignes) != csv) {
            return "second export différent";
        }
    } catch (const ErreurConversion& e) {
        return std::string("export CSV illisible : ") + e.what();
    }
    const DonneesLues donnees(EcritDonnees(lue), "f");
    Grille z;
    if (!donnees.Refus().empty() || donnees.Remplit(z) != 0) {
        return "fichier de données refusé ou incomplet";
    }
    for (int i = 0; i < lue.NbColonnes(); ++i) {
        for (int j = 0; j < lue.NbLignes(); ++j) {
            if (lue.Cellule(i, j) != z.Cellule(i, j)) {
                return "fichier de données relu autrement";
            }
        }
    }
    return {};
}

}  // namespace zelpa::test
