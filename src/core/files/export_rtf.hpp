#pragma once
// Document RTF des données : ligne de titre, tableau des poids, puis la matrice
// descriptive par blocs de trois objets, en Courier New 10 points, lignes en CR LF.
#include <string>

#include "core/contexte.hpp"
#include "core/editor/grille.hpp"

namespace zelpa {

// `nomFichier` : nom du fichier de données pour le titre (Windows-1252, sans dossier).
// Les textes passent octet pour octet, sauf « \ », « { » et « } » échappés pour qu'un
// fichier de données ne puisse glisser aucun mot de commande dans le document ; les
// largeurs se comptent sur le texte tel qu'il se lit.
std::string DocumentRTF(const Grille& grille, const std::string& nomFichier);

// Fichier|Exporter en RTF : écrit DocumentRTF dans BASE.rtf, remplacé sans demander. Les
// erreurs (ErreurEntreeSortie) remontent à l'appelant, l'état atteint reste.
void ExporterRTF1Click(Contexte& ctx);

}  // namespace zelpa
