#pragma once
// Découpe du chemin du fichier de données (octets natifs, séparateur « / »).
#include <string>

namespace zelpa {

// Dossier + nom coupé au premier point, d'après le texte du panneau 1 (séparateur « / »).
std::string CalculeBaseFichier(const std::string& chemin);

// Dossier, jusqu'au dernier « / » compris ; vide s'il n'y en a pas.
std::string DossierDuChemin(const std::string& chemin);

// Nom du fichier, extension comprise, sans le dossier.
std::string NomDuChemin(const std::string& chemin);

// Dossier où ouvrir les boîtes de fichiers : celui du fichier, sans « / » final
// (sauf la racine) ; vide pour un nom nu, c'est-à-dire le dossier courant.
std::string DossierDesBoites(const std::string& chemin);

}  // namespace zelpa
