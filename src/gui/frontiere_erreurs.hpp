#pragma once
// La frontière des erreurs : chaque événement qui entre dans le noyau (menu, grille,
// peinture) passe par ici, seul endroit des fenêtres qui attrape. Le message d'une Erreur
// du noyau se montre tel quel ; une autre exception, précédée de « Erreur interne : ».
// L'état atteint avant l'erreur reste.
#include <functional>
#include <optional>
#include <string>

#include "core/dialogues.hpp"

namespace zelpa {

// Exécute `action` ; rend le message à montrer (Windows-1252) si elle a levé, rien sinon.
std::optional<std::string> MessageDErreur(const std::function<void()>& action);

// Exécute `action` et montre l'erreur éventuelle dans la boîte d'erreur standard. Vrai si
// l'action a abouti.
bool ExecuteEtMontreErreur(Dialogues& dialogues, const std::function<void()>& action);

}  // namespace zelpa
