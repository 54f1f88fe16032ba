#include "core/erreurs.hpp"

#include <cerrno>

#include "core/texte1252.hpp"

namespace zelpa {

namespace {

// Textes à nous : strerror suivrait la langue du processus.
std::string RaisonErreur(int code) {
    switch (code) {
        case ENOENT:
            return "fichier introuvable";
        case EACCES:
        case EPERM:
            return "accès refusé"_cp;
        case ENOSPC:
            return "plus de place sur le disque";
        case EDQUOT:
            return "quota de disque dépassé"_cp;
        case EISDIR:
            return "c'est un dossier, pas un fichier";
        case ENOTDIR:
            return "un élément du chemin n'est pas un dossier"_cp;
        case EROFS:
            return "système de fichiers en lecture seule"_cp;
        case ENAMETOOLONG:
            return "nom de fichier trop long";
        case EIO:
            return "erreur matérielle d'entrée-sortie"_cp;
        case EMFILE:
        case ENFILE:
            return "trop de fichiers ouverts";
        case EFBIG:
            return "fichier trop grand";
        default:
            return "erreur système n° "_cp + std::to_string(code);
    }
}

}  // namespace

std::string MessageEntreeSortie(const std::string& chemin, int code) {
    return "Erreur d'entrée-sortie sur le fichier "_cp + Utf8VersCp1252(chemin) + " : " +
           RaisonErreur(code);
}

std::string ExtraitPourMessage(std::string_view texte) {
    std::string r;
    for (std::size_t k = 0; k < texte.size() && k < LongueurExtrait; ++k) {
        const auto c = static_cast<unsigned char>(texte[k]);
        r += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (texte.size() > LongueurExtrait) {
        r += "...";
    }
    return r;
}

void LeveEntreeSortie(const std::string& chemin, int code) {
    throw ErreurEntreeSortie(MessageEntreeSortie(chemin, code));
}

}  // namespace zelpa
