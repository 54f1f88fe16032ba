#pragma once
// Nombres des textes de la grille et du moteur : virgule décimale, conversions correctement
// arrondies dans les deux sens, indépendantes de la locale du processus.
#include <string>
#include <string_view>

#include "core/engine/espace_travail.hpp"

namespace zelpa {

// Vrai quand le texte s'écrit comme un nombre de la grille : chiffres, un signe en tête,
// au plus une virgule. Aucun chiffre n'est exigé : "", "+", "-", "," et "-," passent.
bool EstNombre(std::string_view texte);

// Texte vers réel : blancs avant et après ignorés, signe facultatif, chiffres, virgule et
// chiffres facultatifs, exposant facultatif (E ou e, signe facultatif, chiffres). Une
// virgule seule (signée ou non) vaut 0. Valeur la plus proche du nombre écrit.
// Lève ErreurConversion, message nommant le texte, pour un texte vide, un signe seul, un
// reste non reconnu ou une valeur au-delà des réels étendus.
Reel TexteVersReel(std::string_view texte);

// Réel vers texte : 15 chiffres significatifs, sans zéros de queue, virgule décimale ;
// forme à exposant (« 1,5E-5 », « 1E15 ») sous 0,0001 ou à partir de 1E15, décidée
// après l'arrondi. Le zéro négatif s'écrit "0".
std::string ReelVersTexte(Reel valeur);

// Trois décimales, point décimal, comme printf("%.3Lf") (arrondi au pair de la valeur
// binaire exacte : 0,0625 donne "0.062") ; le zéro négatif s'écrit "0.000".
std::string FormatFixe3(Reel valeur);

// Texte cadré à droite sur `largeur` octets par des blancs ; un texte plus long reste entier.
std::string CadreDroite(std::string_view texte, std::size_t largeur);

}  // namespace zelpa
