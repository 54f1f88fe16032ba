#pragma once
// Nombres des textes de la grille et du moteur : virgule décimale, conversions correctement
// arrondies dans les deux sens, indépendantes de la locale du processus.
#include <string>
#include <string_view>

#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"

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

// TexteVersReel d'un texte de la grille ; quand le message refusé n'en cite qu'un extrait
// (texte long), `lieu()` y ajoute de quelle case il s'agit.
template <typename Lieu>
Reel TexteVersReelNomme(std::string_view texte, Lieu&& lieu) {
    try {
        return TexteVersReel(texte);
    } catch (const ErreurConversion& e) {
        if (texte.size() <= LongueurExtrait) {
            throw;
        }
        throw ErreurConversion(std::string(e.what()) + lieu());
    }
}

// Chemin direct des textes courants de la grille, sans blanc ni exposant : [signe]
// chiffres [, chiffres], au moins un chiffre, au plus 19 chiffres significatifs et 27
// décimales. Vrai et la valeur de TexteVersReel bit pour bit pour un tel texte (qui passe
// donc EstNombre) ; faux pour tout autre, sans rien lever.
bool LectureDirecte(std::string_view texte, Reel& valeur);

// Réel vers texte : 15 chiffres significatifs, sans zéros de queue, virgule décimale ;
// forme à exposant (« 1,5E-5 », « 1E15 ») sous 0,0001 ou à partir de 1E15, décidée
// après l'arrondi. Le zéro négatif s'écrit "0".
std::string ReelVersTexte(Reel valeur);

// Trois décimales, point décimal, comme printf("%.3Lf") (arrondi au pair de la valeur
// binaire exacte : 0,0625 donne "0.062") ; le zéro négatif s'écrit "0.000".
std::string FormatFixe3(Reel valeur);

// FormatFixe3 écrit dans s sans allocation, pour |valeur| < 2^53 (assez pour les tables) :
// rend la longueur, ou 0 quand la valeur demande le chemin général de FormatFixe3.
inline constexpr std::size_t TailleFixe3Court = 24;
std::size_t EcritFixe3Court(Reel valeur, char* s);

// FormatFixe3 du réel relu ci-dessous, quand son texte est un nombre de la grille.
struct CaseFixe3 {
    char texte[TailleFixe3Court];
    std::size_t longueur = 0;  // 0 : le texte n'est pas un nombre de la grille (exposant)
};

// En une conversion, ce que MatriceNormalisee et la table du journal demandent d'un réel :
// ReelVersTexte(valeur) posé dans `texte` (sa place réutilisée), TexteVersReel(texte) en
// retour bit pour bit, et dans `fixe3` FormatFixe3 de ce relu si EstNombre(texte).
// Lève comme TexteVersReel (NaN, infini).
Reel ReelVersTexteRelu(Reel valeur, std::string& texte, CaseFixe3& fixe3);

// Taille de tampon suffisante pour tout texte de ReelVersTexte, marge des copies comprise.
inline constexpr std::size_t TailleTexteReel = 48;

// La même conversion, le texte écrit dans `texte` (TailleTexteReel octets, sans zéro
// final) et sa longueur dans `longueur`. La valeur est lue à son adresse : rangée d'avance
// (un tableau de la ligne), elle se relit sans attendre.
Reel EcritReelRelu(const Reel& valeur, char* texte, std::size_t& longueur, CaseFixe3& fixe3);

// Texte cadré à droite sur `largeur` octets par des blancs ; un texte plus long reste entier.
std::string CadreDroite(std::string_view texte, std::size_t largeur);

}  // namespace zelpa
