#pragma once
// Les commandes du menu Fichier sur l'état du programme : Ouvrir, Enregistrer,
// Enregistrer sous, Quitter et la notice d'impression, ainsi que le nom de base courant
// des fichiers produits (l'exportation RTF est dans export_rtf.hpp). Les boîtes passent par
// ctx.dialogues ; les erreurs (ErreurEntreeSortie, ErreurConversion) remontent à l'appelant, l'état
// atteint reste.
#include <string>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"

namespace zelpa {

// Nom de base courant, auquel les fichiers produits ajoutent leur extension ; vide tant
// qu'aucun Ouvrir, Enregistrer, rangement ni export ne l'a calculé.
inline const std::string& NomFichier(const EtatPrincipal& etat) {
    return etat.BaseFichier;
}

void Ouvrir1Click(Contexte& ctx);
// Chargement d'un fichier nommé (ligne de commande) : comme Ouvrir, sans la boîte.
void OuvrirFichier(Contexte& ctx, const std::string& chemin);
// Une case dont le texte contient un saut de ligne (voir CaseAvecSautDeLigne) arrête
// l'enregistrement par une ErreurEntreeSortie qui la nomme, avant toute écriture.
void Enregistrer1Click(Contexte& ctx);
void SaveAsClick(Contexte& ctx);
// Vrai quand le programme peut finir (ctx.etat.FinDemandee est alors posé). Faux quand
// l'enregistrement demandé n'a rien écrit : la matrice reste à l'écran. Si le journal
// échoue une fois la sortie décidée (matrice enregistrée ou abandonnée), l'erreur remonte
// avec FinDemandee déjà posé : l'appelant montre l'erreur puis finit.
bool Quitter1Click(Contexte& ctx);

// Texte de la notice « Im&primer » de la fenêtre principale.
std::string NoticeImpression(const EtatPrincipal& etat);

}  // namespace zelpa
