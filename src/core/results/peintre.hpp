#pragma once
// Ce que le traitement par lots demande à la couche graphique : écrire l'image d'un
// résultat, dessinée comme la fenêtre graphique la dessine, en bitmap Windows ou dans un
// autre format. Le noyau ne connaît que cette interface ; main() en passe la forme Qt.
#include <string>
#include <vector>

#include "core/results/formats_image.hpp"

namespace zelpa {

struct Contexte;

class PeintreImage {
  public:
    virtual ~PeintreImage() = default;
    // Dessine le résultat courant (grille + espace de travail de ctx) et l'écrit en BMP
    // dans `chemin`, remplacé sans question. Lève ErreurEntreeSortie.
    virtual void EnregistreBmp(Contexte& ctx, const std::string& chemin) const = 0;

    // Dessine le résultat une fois et l'écrit dans chaque format de `formats`, dans
    // `base` + « . » + l'extension du format, chacun remplacé sans question par le
    // remplacement sûr. Lève ErreurEntreeSortie au premier échec (les fichiers déjà
    // écrits restent).
    virtual void EnregistreImages(Contexte& ctx, const std::string& base,
                                  const std::vector<FormatImage>& formats) const = 0;

    // Le profil des écarts des côtés rangés, en PNG dans `chemin` (remplacement sûr). Une
    // couche graphique qui ne sait pas le dessiner le dit par une erreur. Lève
    // ErreurEntreeSortie.
    virtual void EnregistreProfil(Contexte& ctx, const std::string& chemin) const;

    // Le même profil dans chaque format de `formats`, dans `base` + « . » + l'extension
    // (remplacement sûr). Lève ErreurEntreeSortie au premier échec.
    virtual void EnregistreProfils(Contexte& ctx, const std::string& base,
                                   const std::vector<FormatImage>& formats) const;
};

}  // namespace zelpa
