#pragma once
// Le dessin préparé pour un format vectoriel : moins de pavés, dans un ordre qui change
// le moins souvent de couleur, pour exactement les mêmes pixels.
#include <vector>

#include "core/results/dessin.hpp"

namespace zelpa {

// Rend les primitives de `dessin` où :
// - un pavé qui suit un pavé de même couleur, sur les mêmes lignes et bord contre bord,
//   l'allonge (les cases d'une ligne de même classe deviennent un seul rectangle) ;
// - dans une suite de pavés sans autre primitive entre eux et dont aucun ne chevauche un
//   autre, les pavés sont regroupés par couleur (ordre de première apparition), puisque
//   l'ordre de peinture n'y change rien ; une suite où deux pavés se chevauchent garde
//   son ordre.
// Les pavés vides (sans surface) sont omis. Peindre le résultat dans l'ordre donne les
// mêmes pixels que peindre `dessin`.
std::vector<Primitive> FusionneBlocs(const Dessin& dessin);

}  // namespace zelpa
