#pragma once
// Peinture Qt d'un Dessin : la même image pour la fenêtre graphique et pour le
// traitement par lots. Il faut une QGuiApplication (les textes demandent les polices) ;
// sans affichage, la plate-forme « offscreen » suffit.
#include <QFont>
#include <QImage>
#include <string>

#include "core/results/dessin.hpp"
#include "core/results/peintre.hpp"

namespace zelpa {

// « MS Sans Serif » 10 points à 96 points par pouce (13 pixels), sans lissage ni
// dépendance aux réglages de l'affichage, pour que deux plates-formes donnent les mêmes
// pixels.
QFont PoliceImage();

// Peint `dessin` sur un fond blanc dans `image`, remise à la taille du dessin (RGB32).
void PeintDessin(const Dessin& dessin, QImage& image);

// Écrit toute l'image en bitmap Windows 24 bits. Lève ErreurEntreeSortie.
void EnregistreImageBmp(const QImage& image, const std::string& chemin);

class PeintreQt : public PeintreImage {
  public:
    void EnregistreBmp(Contexte& ctx, const std::string& chemin) const override;
};

}  // namespace zelpa
