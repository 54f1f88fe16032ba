#pragma once
// Ce que le traitement par lots demande à la couche graphique : écrire en bitmap Windows
// l'image d'un résultat, dessinée comme la fenêtre graphique la dessine. Le noyau ne
// connaît que cette interface ; main() en passe la forme Qt.
#include <string>

namespace zelpa {

struct Contexte;

class PeintreImage {
  public:
    virtual ~PeintreImage() = default;
    // Dessine le résultat courant (grille + espace de travail de ctx) et l'écrit en BMP
    // dans `chemin`, remplacé sans question. Lève ErreurEntreeSortie.
    virtual void EnregistreBmp(Contexte& ctx, const std::string& chemin) const = 0;
};

}  // namespace zelpa
