#pragma once
// Ce qu'une commande touche : tout l'état du programme, possédé par un EtatProgramme
// (engine/etat_programme.hpp) et passé par référence (aucune variable globale). Le
// contexte ne tient que des références : il se déclare au bas du noyau sans inclure les
// couches qui définissent ses pièces ; chaque fichier inclut celles dont il se sert.
#include <functional>
#include <string>

#include "core/dialogues.hpp"

namespace zelpa {

class EspaceTravail;
class Grille;
class Trace;
struct EtatPrincipal;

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
