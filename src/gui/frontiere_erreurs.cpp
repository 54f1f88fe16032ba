#include "gui/frontiere_erreurs.hpp"

#include <exception>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

std::optional<std::string> MessageDErreur(const std::function<void()>& action) {
    try {
        action();
    } catch (const Erreur& e) {
        return std::string(e.what());
    } catch (const std::exception& e) {
        return "Erreur interne : "_cp + e.what();
    }
    return std::nullopt;
}

bool ExecuteEtMontreErreur(Dialogues& dialogues, const std::function<void()>& action) {
    const std::optional<std::string> message = MessageDErreur(action);
    if (message) {
        dialogues.Erreur(*message);
    }
    return !message;
}

}  // namespace zelpa
