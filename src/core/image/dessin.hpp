#pragma once
// L'image d'un résultat comme liste de primitives (pavés, traits, textes) en
// coordonnées de pixels depuis le coin haut gauche : la fenêtre graphique et le
// traitement par lots la peignent de la même façon. Textes en Windows-1252.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/image/classes.hpp"

namespace zelpa {

struct Contexte;

inline constexpr Couleur Blanc{255, 255, 255};
inline constexpr Couleur Noir{0, 0, 0};
inline constexpr Couleur CyanClair{190, 255, 255};
inline constexpr Couleur Bleu{0, 0, 255};

// Pavé plein, rempli et bordé de la même couleur : x1 ≤ x < x2, y1 ≤ y < y2.
struct Bloc {
    int x1, y1, x2, y2;
    Couleur couleur;
    friend bool operator==(const Bloc&, const Bloc&) = default;
};

// Trait d'un pixel, horizontal ou vertical, de (x1, y1) à (x2, y2), dernier point exclu.
struct Trait {
    int x1, y1, x2, y2;
    Couleur couleur;
    friend bool operator==(const Trait&, const Trait&) = default;
};

// Texte placé par son coin haut gauche ; opaque : une boîte de la couleur de fond derrière.
struct Texte {
    int x, y;
    std::string texte;
    Couleur encre;
    Couleur fond;
    bool opaque = true;
    friend bool operator==(const Texte&, const Texte&) = default;
};

using Primitive = std::variant<Bloc, Trait, Texte>;

// Les primitives debut..fin (exclue) d'une matrice : ses cases, toutes dans `zone`, et ce
// qui est peint parmi elles (poids, limites de classes et leurs numéros), qui ne chevauche
// aucune case.
struct PartieMatrice {
    std::size_t debut = 0;
    std::size_t fin = 0;
    Bloc zone{0, 0, 0, 0, Blanc};
};

struct Dessin {
    Dessin() = default;
    Dessin(int largeur, int hauteur, std::vector<Primitive> primitives = {},
           std::vector<PartieMatrice> matrices = {})
        : Largeur(largeur),
          Hauteur(hauteur),
          Primitives(std::move(primitives)),
          Matrices(std::move(matrices)) {}

    int Largeur = 0;
    int Hauteur = 0;
    std::vector<Primitive> Primitives;    // dans l'ordre où les peindre
    std::vector<PartieMatrice> Matrices;  // les formats vectoriels en posent les cases en pixels
};

// Mise en page d'un résultat, figée quand il est montré. Les comptes sont ceux du
// dernier résultat (bornés à 0..500) : l'image n'en sort jamais, même si la grille a
// changé de taille depuis.
struct Disposition {
    std::string Mode;  // ModeGraphe
    int NbObjets = 0;
    int NbCaracteres = 0;
    int LongNomObjet = 1;
    int LongNomCaractere = 1;
    int MargeNoms = 0;      // L
    int HauteurNoms = 0;    // T
    int OrigineRangee = 0;  // R
    int BasMatrices = 0;    // B
    int LargeurImage = 0;   // W
    int HauteurImage = 0;   // H
    int LegendeX = 40;
    int LegendeY = 0;
    // Les libellés à droite de la légende (limites, soutien, titre du programme) : à R ;
    // traduits, après la légende quand R tomberait dessus.
    int LibellesX = 0;
};

inline constexpr int LongueurNomMax = 15;

// Mise en page d'après le mode, les comptes et les noms de la grille au moment de l'appel.
Disposition CalculeDisposition(const Contexte& ctx);

// Tout le dessin, dans l'ordre de peinture. Lève les erreurs des requêtes de classe
// (ErreurConversion pour un texte non numérique).
Dessin ConstruitDessin(Contexte& ctx, const Disposition& d);

// La même, dans `dessin` (vidé d'abord) : après une erreur, il garde ce qui précède.
void ConstruitDessin(Contexte& ctx, const Disposition& d, Dessin& dessin);

// Pendant la frappe dans la grille : un poids qui ne se lit pas comme un nombre (« - »,
// case vidée) est peint dans la classe d'erreur et le dessin va jusqu'au bout ; le message
// du premier poids illisible est rendu dans `message` (vide si tout s'est lu). Les autres
// erreurs lèvent comme ci-dessus.
void ConstruitDessinSansArret(Contexte& ctx, const Disposition& d, Dessin& dessin,
                              std::string& message);

}  // namespace zelpa
