#pragma once
// La limite du programme : 500 objets et 500 caractères, la taille de l'espace de travail.
// Les commandes de dimension plafonnent à cette valeur, la lecture d'un fichier refuse
// au-delà, et le moteur ne touche jamais une case hors de l'espace.

namespace zelpa {

inline constexpr int MaxElements = 500;

// Vrai quand n objets et m caractères tiennent dans l'espace de travail.
constexpr bool DansLesLimites(int n, int m) {
    return n <= MaxElements && m <= MaxElements;
}

// Garde des étapes du moteur : lève Erreur « La matrice dépasse 500 objets ou 500
// caractères » (Windows-1252) quand n ou m dépasse la limite ; ne fait rien sinon.
void VerifieLimites(int n, int m);

}  // namespace zelpa
