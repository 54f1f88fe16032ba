#pragma once
// Dossier temporaire neuf pour un test, effacé à la fin ; peut devenir le dossier courant
// le temps du test (le journal s'écrit dans le dossier courant).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zelpa::test {

class DossierTemporaire {
  public:
    DossierTemporaire() {
        std::string modele =
            (std::filesystem::temp_directory_path() / "zelpa-test-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) {
            throw std::runtime_error("mkdtemp");
        }
        chemin_ = modele;
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    ~DossierTemporaire() {
        if (!ancien_.empty()) {
            std::error_code e;
            std::filesystem::current_path(ancien_, e);
        }
        std::error_code e;
        // Rend les droits avant d'effacer (tests de dossiers en lecture seule).
        for (auto it = std::filesystem::recursive_directory_iterator(chemin_, e);
             it != std::filesystem::recursive_directory_iterator(); it.increment(e)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, e);
        }
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, e);
        std::filesystem::remove_all(chemin_, e);
    }

    const std::string& Chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

    // Devient le dossier courant jusqu'à la destruction.
    void Entre() {
        ancien_ = std::filesystem::current_path().string();
        std::filesystem::current_path(chemin_);
    }

  private:
    std::string chemin_;
    std::string ancien_;
};

inline std::string LitTout(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EcritTout(const std::string& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary);
    f << contenu;
}

inline bool EstRoot() {
    return ::geteuid() == 0;
}

}  // namespace zelpa::test
