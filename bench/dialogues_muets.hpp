#pragma once
// Dialogues des bancs d'essai : aucune boîte, les questions reçoivent Non, rien n'est choisi.
#include <optional>
#include <string>

#include "core/dialogues.hpp"

namespace zelpa::banc {

class DialoguesMuets : public Dialogues {
  public:
    void Avertissement(const std::string&) override {}
    bool Question(const std::string&) override { return false; }
    std::optional<std::string> Saisie(const std::string&, const std::string&,
                                      const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChoixOuvrir(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChoixEnregistrer(const std::string&) override {
        return std::nullopt;
    }
    void Erreur(const std::string&) override {}
};

}  // namespace zelpa::banc
