#include "core/fichiers.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

namespace {

// Descripteur fermé à la destruction ; Ferme() vérifie la fermeture.
class Descripteur {
  public:
    explicit Descripteur(int fd) : fd_(fd) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    ~Descripteur() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Fd() const { return fd_; }
    int Ferme() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

void EcritTout(int fd, std::string_view contenu, const std::string& chemin) {
    const char* p = contenu.data();
    std::size_t reste = contenu.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, reste);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            LeveEntreeSortie(chemin, errno);
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
}

void EcritAvecDrapeaux(const std::string& chemin, std::string_view contenu, int drapeaux) {
    Descripteur d(::open(chemin.c_str(), drapeaux | O_CLOEXEC, 0666));
    if (d.Fd() < 0) {
        LeveEntreeSortie(chemin, errno);
    }
    EcritTout(d.Fd(), contenu, chemin);
    if (const int e = d.Ferme(); e != 0) {
        LeveEntreeSortie(chemin, e);
    }
}

[[noreturn]] void LevePasOrdinaire(const std::string& chemin) {
    throw ErreurEntreeSortie("Erreur d'entrée-sortie sur le fichier "_cp + Utf8VersCp1252(chemin) +
                             " : ce n'est pas un fichier ordinaire");
}

}  // namespace

void EcritFichier(const std::string& chemin, std::string_view contenu) {
    EcritAvecDrapeaux(chemin, contenu, O_WRONLY | O_CREAT | O_TRUNC);
}

void AjouteAuFichier(const std::string& chemin, std::string_view contenu) {
    EcritAvecDrapeaux(chemin, contenu, O_WRONLY | O_APPEND);
}

void RemplaceFichierSur(const std::string& cheminDonne, std::string_view contenu) {
    // Un lien symbolique reste un lien : c'est le fichier qu'il désigne qui est remplacé.
    // Les messages nomment le chemin donné par l'utilisateur.
    std::string chemin = cheminDonne;
    struct stat lien {};
    if (::lstat(chemin.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode)) {
        if (char* reel = ::realpath(chemin.c_str(), nullptr); reel != nullptr) {
            chemin = reel;
            std::free(reel);
        }
    }
    // Un dossier, un périphérique ou un tube ne se remplace pas par un fichier : vu par un
    // lien, /dev/null deviendrait un fichier ordinaire.
    if (struct stat cible{}; ::stat(chemin.c_str(), &cible) == 0) {
        if (S_ISDIR(cible.st_mode)) {
            LeveEntreeSortie(cheminDonne, EISDIR);
        }
        if (!S_ISREG(cible.st_mode)) {
            LevePasOrdinaire(cheminDonne);
        }
    }
    const auto barre = chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : chemin.substr(0, barre + 1);
    std::string modele =
        (barre == std::string::npos ? std::string("./") : dossier) + ".zelpa98-XXXXXX";
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back('\0');
    Descripteur d(::mkstemp(nom.data()));
    if (d.Fd() < 0) {
        LeveEntreeSortie(cheminDonne, errno);
    }
    const std::string temporaire(nom.data());
    try {
        struct stat ancien {};
        if (::stat(chemin.c_str(), &ancien) == 0) {
            ::fchmod(d.Fd(), ancien.st_mode & 07777);
        } else {
            const mode_t masque = ::umask(0);
            ::umask(masque);
            ::fchmod(d.Fd(), 0666 & ~masque);
        }
        EcritTout(d.Fd(), contenu, cheminDonne);
        if (::fsync(d.Fd()) != 0) {
            LeveEntreeSortie(cheminDonne, errno);
        }
        if (const int e = d.Ferme(); e != 0) {
            LeveEntreeSortie(cheminDonne, e);
        }
        // Un fichier en lecture seule ne doit pas être remplacé en douce par le renommage.
        if (::access(chemin.c_str(), F_OK) == 0 && ::access(chemin.c_str(), W_OK) != 0) {
            LeveEntreeSortie(cheminDonne, errno);
        }
        if (::rename(temporaire.c_str(), chemin.c_str()) != 0) {
            LeveEntreeSortie(cheminDonne, errno);
        }
    } catch (...) {
        ::unlink(temporaire.c_str());
        throw;
    }
}

std::string LitFichier(const std::string& chemin) {
    // Sans blocage à l'ouverture : un tube nommé attendrait un écrivain pour toujours.
    Descripteur d(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (d.Fd() < 0) {
        LeveEntreeSortie(chemin, errno);
    }
    struct stat info {};
    if (::fstat(d.Fd(), &info) != 0) {
        LeveEntreeSortie(chemin, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        LeveEntreeSortie(chemin, EISDIR);
    }
    // Un périphérique (/dev/zero...) ou un tube se lirait sans fin.
    if (!S_ISREG(info.st_mode)) {
        LevePasOrdinaire(chemin);
    }
    std::string contenu;
    if (info.st_size > 0) {
        contenu.reserve(static_cast<std::size_t>(info.st_size));
    }
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(d.Fd(), tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            LeveEntreeSortie(chemin, errno);
        }
        if (n == 0) {
            break;
        }
        contenu.append(tampon, static_cast<std::size_t>(n));
    }
    return contenu;
}

bool FichierExiste(const std::string& chemin) {
    struct stat info {};
    return ::stat(chemin.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string DossierCourant() {
    std::vector<char> tampon(PATH_MAX);
    for (;;) {
        if (::getcwd(tampon.data(), tampon.size()) != nullptr) {
            return std::string(tampon.data());
        }
        if (errno != ERANGE) {
            LeveEntreeSortie(".", errno);
        }
        tampon.resize(tampon.size() * 2);
    }
}

std::string CheminAbsolu(const std::string& chemin) {
    if (!chemin.empty() && chemin.front() == '/') {
        return chemin;
    }
    std::string dossier = DossierCourant();
    if (dossier.empty() || dossier.back() != '/') {
        dossier += '/';
    }
    return dossier + chemin;
}

}  // namespace zelpa
