#pragma once
// Un compte rendu dans le panneau « Messages » de la fenêtre principale, sans boîte :
// ce qu'une fenêtre de résultats a écrit, ou une case que l'image n'a pas pu lire.
#include <string>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"

namespace zelpa {

// Texte en Windows-1252 ; rien ne change s'il est déjà montré.
inline void MontreMessage(Contexte& ctx, const std::string& texte) {
    if (ctx.etat.PanneauMessages == texte) {
        return;
    }
    ctx.etat.PanneauMessages = texte;
    if (ctx.afficheProgression) {
        ctx.afficheProgression(texte);
    }
}

}  // namespace zelpa
