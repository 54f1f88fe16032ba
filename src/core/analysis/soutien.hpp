#pragma once
// Soutien des coupures proposées par rééchantillonnage. Pour les objets : B réplicats,
// chacun tire m caractères avec remise (m : le nombre de caractères), recalcule les
// distances entre objets sur ce tirage (un caractère tiré t fois compte t fois), range
// les objets par la même méthode et propose ses coupures par la même règle (écart plus
// long que l'écart moyen du chemin). Le soutien d'une coupure proposée entre les objets a
// et b voisins est la part des réplicats où a et b tombent dans deux classes différentes,
// en pour cent. Pour les caractères, on tire les objets. Le tirage vient d'un mt19937_64
// de la graine donnée : même graine, mêmes résultats, quel que soit le nombre de fils.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/analysis/options_analyse.hpp"
#include "core/analysis/suivi.hpp"
#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

// Le soutien du côté (objets : vrai) de N éléments, pour l'ordre et les coupures que
// l'espace de travail tient pour ce côté. Entrée k − 1 pour l'écart k.
std::vector<std::optional<Reel>> SoutienCoupures(const Contexte& ctx, bool objets, int N,
                                                 const OptionsAnalyse& options,
                                                 SuiviSoutien* suivi);

}  // namespace zelpa
