#pragma once
// L'image d'un résultat en PNG, SVG et PDF, à partir du même Dessin que la fenêtre et le
// BMP. PNG : les pixels de l'image peinte (8 bits avec table quand elle en a une). SVG et
// PDF : des rectangles (cases de même classe fusionnées), des traits et du vrai texte
// dans la police de l'image, le document à la taille de l'image en pixels (96 points par
// pouce). Il faut une QGuiApplication.
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

#include "core/results/dessin.hpp"
#include "core/results/formats_image.hpp"

namespace zelpa {

// La famille que Qt emploie réellement pour PoliceImage(), à la même taille en pixels :
// un lecteur SVG ou PDF doit trouver la police par son vrai nom. Sans ligatures.
QFont PoliceVectorielle();

// Le dessin préparé pour SVG et PDF (FusionneBlocs, l'emprise d'un texte étant sa boîte et
// l'encre de ses lettres dans les deux polices, élargies de 2 pixels) : mêmes pixels.
std::vector<Primitive> PrimitivesVectorielles(const Dessin& dessin);

// Le contenu complet du fichier, en mémoire. Lèvent ErreurEntreeSortie si Qt n'écrit rien.
std::string ImagePng(const QImage& image);
std::string DessinSvg(const Dessin& dessin);
std::string DessinPdf(const Dessin& dessin);

// Écrit `format` dans `chemin` par le remplacement sûr (un échec laisse l'ancien fichier ;
// `donneesProtegees`, le fichier de données chargé, n'est jamais remplacé). `image` : le
// dessin déjà peint, lu pour BMP et PNG seulement. Lève ErreurEntreeSortie.
void EnregistreImage(const Dessin& dessin, const QImage& image, FormatImage format,
                     const std::string& chemin, const std::string& donneesProtegees = {});

// Une image sans Dessin (le profil des écarts) : SVG et PDF la posent entière, à sa taille
// en pixels, le document ayant cette taille. Lèvent ErreurEntreeSortie.
std::string PixelsSvg(const QImage& image);
std::string PixelsPdf(const QImage& image);
void EnregistrePixels(const QImage& image, FormatImage format, const std::string& chemin,
                      const std::string& donneesProtegees = {});

}  // namespace zelpa
