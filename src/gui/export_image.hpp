#pragma once
// L'écriture d'une image dans chaque format de la table des formats, à partir du même
// Dessin que la fenêtre. BMP et PNG : les pixels de l'image peinte (8 bits avec table quand
// elle en a une). SVG et PDF : des rectangles (cases de même classe fusionnées), des traits
// et du vrai texte dans la police de l'image ; une matrice de plus de SeuilBlocImage cases
// y est posée en images sans perte, sauf si tout doit rester vectoriel : dans le SVG, une
// bande d'une ligne de pixels par rangée de cases, à un pixel pour un en largeur ; dans le
// PDF, un pixel par case agrandi sans lissage quand les cases forment une grille (à un
// pixel pour un sinon). Le document a la taille
// de l'image en pixels (96 points par pouce), ou celle d'une page où l'image est ajustée.
// Il faut une QGuiApplication.
#include <QFont>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "core/image/dessin.hpp"
#include "core/image/formats_image.hpp"

namespace zelpa {

// Au-delà de ce nombre de cases, SVG et PDF posent une matrice en pixels : 500 × 500 en
// rectangles font 23 Mo qu'un lecteur met des secondes à ouvrir.
inline constexpr std::size_t SeuilBlocImage = 100000;

// La place de l'image sur sa page, en millimètres : la page dans l'orientation où l'image
// est la plus grande, des marges de 10 mm au moins, l'image centrée. Pour PageImage::Image,
// la page est l'image (échelle 25,4 / 96 mm par pixel, sans marge).
struct MiseEnPage {
    double largeurMm = 0;
    double hauteurMm = 0;
    double echelle = 0;  // millimètres par pixel de l'image
    double xMm = 0;      // coin haut gauche de l'image sur la page
    double yMm = 0;
};
MiseEnPage PlaceSurPage(int largeur, int hauteur, PageImage page);

// La famille que Qt emploie réellement pour PoliceImage(), à la même taille en pixels :
// un lecteur SVG ou PDF doit trouver la police par son vrai nom. Sans ligatures.
QFont PoliceVectorielle();

// Le dessin préparé pour SVG et PDF (FusionneBlocs, l'emprise d'un texte étant sa boîte et
// l'encre de ses lettres dans les deux polices, élargies de 2 pixels) : mêmes pixels.
std::vector<Primitive> PrimitivesVectorielles(const Dessin& dessin);

// Le contenu complet du fichier, en mémoire. Lèvent ErreurEntreeSortie si Qt n'écrit rien.
// PNG : `qualite` de Qt (0 : compression la plus serrée, 100 : la plus rapide). Par défaut,
// compression rapide : l'image de 500 × 500 (93 millions de pixels) s'écrit en 0,4 s au lieu
// de 1,1 s, pour 4,8 Mo au lieu de 3,7.
std::string ImagePng(const QImage& image, int qualite = 60);
std::string DessinSvg(const Dessin& dessin, const OptionsImage& options = {});
std::string DessinPdf(const Dessin& dessin, const OptionsImage& options = {});

// Écrit `format` dans `chemin` par le remplacement sûr (un échec laisse l'ancien fichier ;
// `donneesProtegees`, le fichier de données chargé, n'est jamais remplacé). `image` : le
// dessin déjà peint, lu pour les formats de pixels seulement. Lève ErreurEntreeSortie.
void EnregistreImage(const Dessin& dessin, const QImage& image, FormatImage format,
                     const std::string& chemin, const std::string& donneesProtegees = {},
                     const OptionsImage& options = {});

// Une image sans Dessin (le profil des écarts, le bitmap de la fenêtre) : BMP 24 bits et
// PNG telle quelle, SVG et PDF la posent entière, à sa taille en pixels. Même remplacement
// sûr. Lève ErreurEntreeSortie.
void EnregistreImage(const QImage& image, FormatImage format, const std::string& chemin,
                     const std::string& donneesProtegees = {}, const OptionsImage& options = {});

}  // namespace zelpa
