#pragma once
// Montage des commandes de fichier : le montage commun du noyau sur la matrice de démarrage.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/files/fichier_donnees.hpp"
#include "montage_contexte.hpp"

namespace zelpa::test {

struct MontageCommandes : MontageContexte {
    MontageCommandes() {
        // Matrice de démarrage : 8 objets, 9 caractères.
        grille.EcritCellule(0, 0, "Poids");
        grille.EcritCellule(1, 0, "Noms");
        for (int i = 1; i <= 8; ++i) {
            grille.EcritCellule(i + 1, 0, "Objet_" + std::to_string(i));
        }
        for (int j = 1; j <= 9; ++j) {
            grille.EcritCellule(0, j, "1,00");
            grille.EcritCellule(1, j, "Trait_" + std::to_string(j));
            for (int i = 1; i <= 8; ++i) {
                grille.EcritCellule(i + 1, j, "?");
            }
        }
    }

    // Messages du journal après sa ligne de création, la date ôtée des lignes datées.
    std::vector<std::string> Messages() const {
        std::vector<std::string> r = LignesJournal();
        for (std::string& ligne : r) {
            if (ligne.rfind(DateFixe, 0) == 0) {
                ligne.erase(0, DateFixe.size());
            }
        }
        return r;
    }

    // Photographie de la grille : dimensions, textes et largeurs.
    std::string Photo() const {
        std::string r = EcritDonnees(grille) + "|" + std::to_string(grille.NbColonnes()) + "x" +
                        std::to_string(grille.NbLignes());
        for (int c = 0; c < 12; ++c) {
            r += '|';
            r += std::to_string(grille.LargeurColonne(c));
            r += ':';
            r += grille.Cellule(c, 0);
        }
        return r;
    }
};

// Noms des fichiers d'un dossier, triés, hors `sauf`.
inline std::vector<std::string> Fichiers(const std::string& dossier, const std::string& sauf = {}) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) {
        if (e.path().filename() != sauf) {
            r.push_back(e.path().filename().string());
        }
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Rend un fichier ou un dossier non inscriptible pour ce processus jusqu'à la
// destruction : droits retirés, ou attribut immuable pour root, que les droits
// n'arrêtent pas. Possible() est faux si aucun des deux moyens ne marche.
class NonInscriptible {
  public:
    explicit NonInscriptible(std::string chemin) : chemin_(std::move(chemin)) {
        if (!EstRoot()) {
            struct stat info {};
            ::stat(chemin_.c_str(), &info);
            mode_ = info.st_mode & 07777;
            possible_ = ::chmod(chemin_.c_str(), mode_ & ~0222u) == 0;
            droits_ = possible_;
            return;
        }
        possible_ = Immuable(true);
    }
    NonInscriptible(const NonInscriptible&) = delete;
    NonInscriptible& operator=(const NonInscriptible&) = delete;
    ~NonInscriptible() {
        if (droits_) {
            ::chmod(chemin_.c_str(), mode_);
        } else if (possible_) {
            Immuable(false);
        }
    }
    bool Possible() const { return possible_; }

  private:
    bool Immuable(bool oui) {
        const int fd = ::open(chemin_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int drapeaux = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
        if (ok) {
            drapeaux = oui ? (drapeaux | FS_IMMUTABLE_FL) : (drapeaux & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string chemin_;
    mode_t mode_ = 0;
    bool possible_ = false;
    bool droits_ = false;
};

}  // namespace zelpa::test
