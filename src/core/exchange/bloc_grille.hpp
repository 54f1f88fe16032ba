#pragma once
// Copier et coller un bloc de cases, au format des presse-papiers des tableurs : cases
// séparées par des tabulations, lignes par des sauts de ligne (LF ou CR LF). Textes en
// Windows-1252.
#include <string>
#include <string_view>
#include <vector>

#include "core/contexte.hpp"

namespace zelpa {

// Le rectangle des colonnes c0..c1 et lignes l0..l1 (bornes comprises) : une ligne de
// texte par ligne de la grille, chacune finie par LF.
std::string CopieBloc(const Grille& grille, int c0, int l0, int c1, int l1);

// Les cases d'un texte collé, ligne par ligne. Une case entre guillemets, comme les tableurs
// l'écrivent ("a""b", ou tenant une tabulation, un saut de ligne), est lue sans ses
// guillemets ; un texte sans guillemet, ou aux guillemets mal formés, est découpé aux
// tabulations et aux sauts de ligne seulement. Un saut de ligne final ne fait pas de ligne.
std::vector<std::vector<std::string>> CasesDuBloc(std::string_view texte);

// Vrai quand le texte se colle en bloc (il contient une tabulation ou un saut de ligne) ;
// sinon il va dans la case comme une frappe.
bool EstBloc(std::string_view texte);

struct BilanCollage {
    int ecrites = 0;       // cases écrites
    int horsGrille = 0;    // cases du bloc au-delà des bords de la grille
    int verrouillees = 0;  // cases sur des noms verrouillés, laissées telles quelles
};

// Colle le bloc à partir de la case (colonne, ligne), coupé aux dimensions de la grille ;
// les lignes et colonnes fixes (verrouillées) ne sont pas écrites. Poids et valeurs sont
// lus comme les cases d'un tableau importé (« 0.25 » devient « 0,25 », vide et « NA »
// deviennent « ? ») ; noms et en-têtes restent tels quels. Quand une case au moins
// change : matrice non enregistrée et une ligne « : modification de la grille » au journal.
// Ce qui n'a pas été collé est dit par un avertissement. Une case qui tient un saut de
// ligne est refusée (ErreurConversion) avant qu'aucune case ne change.
BilanCollage ColleBloc(Contexte& ctx, int colonne, int ligne, std::string_view texte);

}  // namespace zelpa
