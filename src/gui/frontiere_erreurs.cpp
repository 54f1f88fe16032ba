/*
 * Runs an action and turns a standard exception into text, which MessageDErreur returns and
 * ExecuteEtMontreErreur passes to the error dialogue, giving back false.
 */
#include "gui/frontiere_erreurs.hpp"

#include <QCoreApplication>
#include <exception>
#include <new>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

std::optional<std::string> MessageDErreur(const std::function<void()>& action) {
    try {
        action();
    } catch (const Erreur& e) {
        return std::string(e.what());
    } catch (const std::bad_alloc&) {
        // Un texte court, sans rien allouer de grand : la boîte doit pouvoir s'afficher.
        return "Erreur interne : mémoire insuffisante pour terminer la commande"_cp;
    } catch (const std::exception& e) {
        // This handler must stay after the bad_alloc one, which it would otherwise cover.
        // Something thrown that is not a std::exception goes through to the caller.
        return DepuisQString(QCoreApplication::translate("zelpa::Fenetres", "Erreur interne : ")) +
               e.what();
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
