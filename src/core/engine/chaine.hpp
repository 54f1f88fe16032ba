#pragma once
// La chaîne d'une commande de rangement jusqu'au fichier de résultats : mode, progression
// à 0, comptes lus dans la grille, groupe d'ouverture du journal, Normalise, distances,
// Rangement et coupures inverses du ou des côtés, EcritResultats. Les fenêtres font la
// suite (texte, graphe, groupe de clôture). Une grille de plus de 500 objets ou
// caractères est refusée par un avertissement avant tout changement (retour faux).
// Lève les erreurs des étapes ; l'état atteint reste.
#include "core/contexte.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

// lettre : 'O', 'C' ou 'T'. Vrai quand le fichier de résultats est écrit.
bool ChaineRangement(Contexte& ctx, char lettre);

}  // namespace zelpa
