#pragma once
// Commandes de l'éditeur de matrice : démarrage et Fichier|Nouveau, dimensions, largeurs,
// verrouillages, et les deux événements de la grille (peinture d'une cellule, texte remis
// par l'éditeur). Les boîtes passent par ctx.dialogues ; les erreurs du journal
// (ErreurEntreeSortie) et de conversion (ErreurConversion) remontent à l'appelant, l'état
// atteint reste.
#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"

namespace zelpa {

// Création de la fenêtre, et première étape de Fichier|Nouveau : déverrouille, recrée
// le journal, remplit la matrice des valeurs par défaut à ses dimensions courantes.
// Si le journal ne peut être créé, seul le déverrouillage est fait.
void Initialise(Contexte& ctx);

// Fichier|Nouveau : Initialise, puis 5 objets et 5 caractères, panneaux remis, groupe
// encadré dans le journal.
void Nouveau1Click(Contexte& ctx);

// Nombre d'objets (colonnes − 2) et de caractères (lignes − 1) demandés à l'utilisateur,
// plafonnés à 500. Lève ErreurConversion (réponse vide ou au-delà d'un entier 32 bits
// signé) sans rien changer ni écrire.
void NbCol(Contexte& ctx);
void NbLig(Contexte& ctx);

// Largeur de chaque colonne := (plus long texte, en-tête compris, au moins 1) × taille
// de la police.
void Ajusterlargeurcolonne1Click(Grille& grille);

// Bascules de verrouillage : l'indicateur, puis les lignes ou colonnes fixes, puis le
// journal. L'indicateur seul décide, quelles que soient les dimensions.
void Verrouillernomsdecaractres1Click(Contexte& ctx);
void Verrouillernomsdobjets1Click(Contexte& ctx);

// Peinture d'une cellule : panneaux 3 et 5 := N et M. Appelé pour chaque cellule
// peinte, donc sans allocation quand rien ne change.
void UpDateStatusBar2(const Grille& grille, EtatPrincipal& etat);

// Texte remis par l'éditeur de cellule : matrice modifiée, puis ligne de journal.
void Modification(Contexte& ctx);

}  // namespace zelpa
