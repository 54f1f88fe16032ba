#pragma once
// L'image gardée vue à un facteur de zoom. Réduite, elle est filtrée par moyenne des
// surfaces (une image de 10 000 × 8 000 pixels se lit encore en vue d'ensemble) et la
// réduction est calculée une fois par facteur ; agrandie, chaque pixel de l'image devient
// un pavé (plus proche voisin). Un pixel affiché (x, y) montre toujours le même pixel de
// l'image, quelle que soit la partie repeinte : une peinture partielle ne déchire rien.
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class QBrush;
class QPainter;

namespace zelpa {

// Facteurs extrêmes, et ceux que parcourent « Zoom avant » et « Zoom arrière ».
inline constexpr double ZoomMin = 1.0 / 64;
inline constexpr double ZoomMax = 8.0;

// Le niveau suivant (plus grand) ou précédent (plus petit) de la suite 1/16 … 8 ;
// un facteur hors de la suite (ajusté à la fenêtre) va au niveau voisin.
double ZoomSuivant(double facteur);
double ZoomPrecedent(double facteur);
// Le facteur qui fait tenir toute l'image dans `vue`, borné à ZoomMin..ZoomMax.
double ZoomAjuste(QSize image, QSize vue);

// Réduction de `source` (8 bits avec table ou 32 bits) à `taille`, chaque pixel la
// moyenne des pixels de l'image qu'il couvre, pondérés par la surface couverte. RGB32.
// `taille` doit être au plus celle de la source, dans les deux sens.
QImage ReduitParMoyenne(const QImage& source, QSize taille);

class VueImage {
  public:
    double Facteur() const { return facteur_; }
    // Borné à ZoomMin..ZoomMax ; la réduction gardée est oubliée si le facteur change.
    void FixeFacteur(double facteur);
    // L'image a été redessinée : la réduction gardée n'est plus juste.
    void ImageChangee() { reduite_ = QImage(); }

    // Taille de l'image affichée (arrondie, au moins 1 × 1 pour une image non vide).
    QSize Taille(const QImage& image) const;
    // Point de l'image sous un point affiché.
    QPointF VersImage(QPoint affiche) const;

    // Peint la partie `zone` (coordonnées affichées) ; hors de l'image, `fond`.
    void Peint(QPainter& p, const QImage& image, const QRect& zone, const QBrush& fond);

  private:
    double facteur_ = 1.0;
    QImage reduite_;
};

}  // namespace zelpa
