#pragma once
// Normalisation de la matrice : nettoie la grille (« ? », « 0,00 »), avertit des
// caractères sans valeur numérique ou sans variation, remplit MatriceNormalisee (texte et
// valeur convertie une fois) et en écrit la table dans le journal.
// Lève ErreurConversion (texte admis par EstNombre mais non convertible) et
// ErreurEntreeSortie (journal).
#include "core/contexte.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

void Normalise(Contexte& ctx, const int& NbObjets, const int& NbCaracteres);

}  // namespace zelpa
