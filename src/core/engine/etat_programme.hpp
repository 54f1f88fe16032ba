#pragma once
// L'état du programme, une instance de chaque pièce : la grille, l'état de la fenêtre
// principale, le journal et l'espace de travail, avec le Contexte qui les passe aux
// commandes. Le programme à fenêtres, le traitement par lots, les montages d'essai et les
// bancs d'essai en tiennent chacun un ; personne d'autre ne câble de Contexte.
// Il vit dans engine/, la première couche qui connaît toutes ses pièces.
#include <functional>
#include <memory>
#include <string>

#include "core/contexte.hpp"
#include "core/dialogues.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

class EtatProgramme {
  public:
    // `dialogues` vit plus longtemps que l'état et n'est pas appelé pendant la construction
    // (une classe dérivée peut donc passer le sien). `afficheProgression` : voir Contexte.
    // Le journal n'est pas créé : c'est la première commande (Initialise) qui le crée.
    EtatProgramme(Dialogues& dialogues, FormatRegional format, Horloge horloge,
                  std::function<void(const std::string&)> afficheProgression = {});
    EtatProgramme(const EtatProgramme&) = delete;
    EtatProgramme& operator=(const EtatProgramme&) = delete;

    // Grille et état de la fenêtre principale neufs ; le journal et l'espace de travail
    // restent (le traitement par lots passe ainsi d'un fichier au suivant).
    void GrilleNeuve();

    Grille grille;
    EtatPrincipal etat;
    Trace trace;
    // Sur le tas : grand, et son adresse ne change jamais (le contexte la tient).
    const std::unique_ptr<EspaceTravail> espace;
    Contexte ctx;
};

}  // namespace zelpa
