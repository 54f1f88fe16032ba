#pragma once
// État de la fenêtre principale, une seule instance possédée par l'application.
#include <string>

namespace zelpa {

struct EtatPrincipal {
    // Texte du panneau 1 : seul registre du fichier de données courant (chemin natif,
    // absolu après Ouvrir ou Enregistrer sous, le nom nu « Data.zlp » sinon).
    std::string CheminDonnees = "Data.zlp";
    // Dossier + nom sans extension du fichier courant, d'où sont nommés les fichiers produits.
    std::string BaseFichier;
    bool MatriceEnregistree = false;
    // Le panneau 1 nomme un tableau CSV/TSV importé : Enregistrer demande un nom de .zlp
    // au lieu d'écrire par-dessus le tableau.
    bool DonneesImportees = false;
    bool EcrasementAccepte = false;
    bool ObjetsVerrouilles = false;
    bool CaracteresVerrouilles = false;
    // Panneaux 3, 5 et 6 de la barre d'état (Windows-1252).
    std::string PanneauObjets = "NbObjets";
    std::string PanneauCaracteres = "NbCaract";
    std::string PanneauMessages = "Messages";
    // Demande de fin du programme (Quitter a abouti).
    bool FinDemandee = false;
};

}  // namespace zelpa
