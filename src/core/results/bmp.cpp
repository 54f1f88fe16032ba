#include "core/results/bmp.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/erreurs.hpp"

namespace zelpa {

namespace {

void Ajoute16(std::vector<unsigned char>& o, std::uint32_t v) {
    o.push_back(static_cast<unsigned char>(v & 0xFF));
    o.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Ajoute32(std::vector<unsigned char>& o, std::uint32_t v) {
    Ajoute16(o, v & 0xFFFF);
    Ajoute16(o, v >> 16);
}

// Fichier temporaire à côté de la cible : l'image d'un grand résultat pèse des centaines
// de mégaoctets, elle est écrite par paquets et ne remplace l'ancienne qu'une fois complète.
class FichierTemporaire {
  public:
    explicit FichierTemporaire(const std::string& chemin) : chemin_(chemin) {
        const auto barre = chemin.rfind('/');
        std::string modele =
            (barre == std::string::npos ? std::string("./") : chemin.substr(0, barre + 1)) +
            ".zelpa98-XXXXXX";
        std::vector<char> nom(modele.begin(), modele.end());
        nom.push_back('\0');
        fd_ = ::mkstemp(nom.data());
        if (fd_ < 0) {
            LeveEntreeSortie(chemin_, errno);
        }
        temporaire_ = nom.data();
        struct stat ancien {};
        if (::stat(chemin.c_str(), &ancien) == 0) {
            ::fchmod(fd_, ancien.st_mode & 07777);
        } else {
            const mode_t masque = ::umask(0);
            ::umask(masque);
            ::fchmod(fd_, 0666 & ~masque);
        }
    }
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;
    ~FichierTemporaire() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!remplace_) {
            ::unlink(temporaire_.c_str());
        }
    }

    void Ecrit(const std::vector<unsigned char>& octets) {
        std::size_t fait = 0;
        while (fait < octets.size()) {
            const ssize_t n = ::write(fd_, octets.data() + fait, octets.size() - fait);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                LeveEntreeSortie(chemin_, errno);
            }
            fait += static_cast<std::size_t>(n);
        }
    }

    void Remplace() {
        if (::fsync(fd_) != 0) {
            LeveEntreeSortie(chemin_, errno);
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            LeveEntreeSortie(chemin_, errno);
        }
        // Un fichier en lecture seule ne doit pas être remplacé en douce par le renommage.
        if (::access(chemin_.c_str(), F_OK) == 0 && ::access(chemin_.c_str(), W_OK) != 0) {
            LeveEntreeSortie(chemin_, errno);
        }
        if (::rename(temporaire_.c_str(), chemin_.c_str()) != 0) {
            LeveEntreeSortie(chemin_, errno);
        }
        remplace_ = true;
    }

  private:
    std::string chemin_;
    std::string temporaire_;
    int fd_ = -1;
    bool remplace_ = false;
};

}  // namespace

void EcritBmp(const std::string& chemin, int largeur, int hauteur,
              const std::function<const std::uint32_t*(int)>& ligne) {
    const std::uint32_t w = static_cast<std::uint32_t>(largeur);
    const std::uint32_t h = static_cast<std::uint32_t>(hauteur);
    const std::uint32_t octetsLigne = (w * 3 + 3) / 4 * 4;
    const std::uint32_t taillePixels = octetsLigne * h;
    constexpr std::uint32_t Entete = 14 + 40;
    constexpr std::uint32_t PixelsParMetre = 3780;  // 96 points par pouce

    std::vector<unsigned char> tete;
    tete.push_back('B');
    tete.push_back('M');
    Ajoute32(tete, Entete + taillePixels);
    Ajoute32(tete, 0);
    Ajoute32(tete, Entete);
    Ajoute32(tete, 40);
    Ajoute32(tete, w);
    Ajoute32(tete, h);  // positif : lignes de bas en haut
    Ajoute16(tete, 1);
    Ajoute16(tete, 24);
    Ajoute32(tete, 0);
    Ajoute32(tete, taillePixels);
    Ajoute32(tete, PixelsParMetre);
    Ajoute32(tete, PixelsParMetre);
    Ajoute32(tete, 0);
    Ajoute32(tete, 0);

    FichierTemporaire f(chemin);
    f.Ecrit(tete);
    // Par paquets de lignes : ni un appel système par ligne, ni l'image entière en double.
    constexpr std::size_t Paquet = 1 << 20;
    std::vector<unsigned char> tampon;
    tampon.reserve(Paquet + octetsLigne);
    for (int y = hauteur - 1; y >= 0; --y) {
        const std::uint32_t* px = ligne(y);
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t p = px[x];
            tampon.push_back(static_cast<unsigned char>(p & 0xFF));
            tampon.push_back(static_cast<unsigned char>((p >> 8) & 0xFF));
            tampon.push_back(static_cast<unsigned char>((p >> 16) & 0xFF));
        }
        for (std::uint32_t x = w * 3; x < octetsLigne; ++x) {
            tampon.push_back(0);
        }
        if (tampon.size() >= Paquet) {
            f.Ecrit(tampon);
            tampon.clear();
        }
    }
    f.Ecrit(tampon);
    f.Remplace();
}

}  // namespace zelpa
