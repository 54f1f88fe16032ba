/*
 * Splits a path as plain text at its last slash, without looking at the disk; folder and name put
 * end to end give back the path.
 */
#include "core/files/base_fichier.hpp"

namespace zelpa {

std::string DossierDuChemin(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

std::string NomDuChemin(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

std::string DossierDesBoites(const std::string& chemin) {
    std::string dossier = DossierDuChemin(chemin);
    if (dossier.size() > 1) {
        dossier.pop_back();
    }
    return dossier;
}

std::string CalculeBaseFichier(const std::string& chemin) {
    const std::string nom = NomDuChemin(chemin);
    // Only the name is searched for a dot, so dotted folders survive: /a.b/x.y.dat gives /a.b/x.
    return DossierDuChemin(chemin) + nom.substr(0, nom.find('.'));
}

}  // namespace zelpa
