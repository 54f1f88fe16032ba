#pragma once
// Accès bas niveau aux fichiers : tout le contenu d'un coup, erreurs levées en
// ErreurEntreeSortie avec le chemin et la raison. Les chemins sont en octets natifs
// du système de fichiers (UTF-8 ici).
#include <string>
#include <string_view>

namespace zelpa {

// Crée le fichier ou le vide, écrit `contenu`, ferme (la fermeture est vérifiée).
void EcritFichier(const std::string& chemin, std::string_view contenu);

// Ajoute `contenu` à la fin d'un fichier qui doit exister (ENOENT sinon : jamais recréé).
void AjouteAuFichier(const std::string& chemin, std::string_view contenu);

// Remplace `chemin` sans jamais le détruire : fichier temporaire dans le même dossier,
// vidé sur disque, puis renommé par-dessus. En cas d'échec l'ancien fichier reste tel
// quel et le temporaire est effacé. Les droits d'un fichier existant sont gardés.
void RemplaceFichierSur(const std::string& chemin, std::string_view contenu);

// Lit tout le fichier ; un dossier, un fichier illisible ou autre chose qu'un fichier
// ordinaire (tube, périphérique) lèvent l'erreur.
std::string LitFichier(const std::string& chemin);

bool FichierExiste(const std::string& chemin);

// Dossier courant (getcwd), erreur levée s'il n'existe plus.
std::string DossierCourant();

// Chemin absolu : `chemin` tel quel s'il commence par « / », sinon dossier courant + « / ».
std::string CheminAbsolu(const std::string& chemin);

}  // namespace zelpa
