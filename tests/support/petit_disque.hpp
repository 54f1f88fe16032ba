#pragma once
// Petit tmpfs de 16 Kio monté sur un dossier le temps d'un test, pour un disque plein
// (root seulement : Monte() dit si le montage a eu lieu). Le dossier est créé s'il manque.
#include <sys/mount.h>

#include <filesystem>
#include <string>
#include <utility>

#include "dossier_temporaire.hpp"

namespace zelpa::test {

class PetitDisque {
  public:
    // `options` s'ajoutent à celles du montage (« uid=65534,gid=65534 » pour nobody).
    explicit PetitDisque(std::string chemin, const std::string& options = "")
        : chemin_(std::move(chemin)) {
        std::filesystem::create_directories(chemin_);
        const std::string tout = "size=16k,mode=0755" + (options.empty() ? "" : "," + options);
        monte_ = EstRoot() && ::mount("tmpfs", chemin_.c_str(), "tmpfs", 0, tout.c_str()) == 0;
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;
    ~PetitDisque() {
        if (monte_) {
            ::umount2(chemin_.c_str(), MNT_DETACH);
        }
    }
    bool Monte() const { return monte_; }

  private:
    std::string chemin_;
    bool monte_ = false;
};

}  // namespace zelpa::test
