#pragma once
// Ce qu'une commande touche : tout l'état du programme, possédé par l'application et
// passé par référence (aucune variable globale).
#include <functional>
#include <string>

#include "core/dialogues.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

struct Contexte {
    Grille& grille;
    EtatPrincipal& etat;
    Trace& trace;
    Dialogues& dialogues;
    EspaceTravail& espace;
    // Montre un texte dans le panneau 6 (appelé seulement quand le texte change).
    // Par défaut : rien d'autre que EtatPrincipal::PanneauMessages.
    std::function<void(const std::string&)> afficheProgression;
};

}  // namespace zelpa
