#pragma once
// Contraintes d'ordre (la stratigraphie) : des paires d'objets nommés (avant, après), le
// second devant venir après le premier. L'ordre trouvé est d'abord lu dans le sens qui
// respecte le plus de paires ; s'il en manque, il devient la suite la plus proche qui les
// respecte toutes (à chaque pas, parmi les objets dont tous les « avant » sont placés, le
// premier de l'ordre trouvé), puis 2-opt l'améliore sans jamais renverser deux objets
// d'une même paire. Un ordre qui les respecte déjà ne change pas.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/editor/grille.hpp"
#include "core/engine/seriation_chemins.hpp"

namespace zelpa {

// Noms en Windows-1252, comme dans la grille.
using PaireNoms = std::pair<std::string, std::string>;

// Les objets d'un cycle des paires, dans l'ordre du cycle (a, b, ..., chacun avant le
// suivant, le dernier avant le premier) ; vide sans cycle.
std::vector<std::string> CycleDesPaires(const std::vector<PaireNoms>& paires);

// Les paires en numéros d'objets (1..N) de la grille. Lève Erreur nommant le premier nom
// absent des objets, ou porté par deux objets.
std::vector<std::pair<int, int>> PairesDeLaGrille(const Grille& grille,
                                                  const std::vector<PaireNoms>& paires);

struct BilanContraintes {
    int Paires = 0;
    int RespecteesAvant = 0;  // par l'ordre trouvé, lu dans le meilleur sens
    bool Inverse = false;     // l'ordre trouvé a été lu à rebours
};

// Pose les paires sur ordre[1..N] (voir plus haut) ; `d` sert à 2-opt, fait seulement si
// `deuxOpt` (une méthode qui ne cherche pas le plus court chemin, comme l'anti-Robinson,
// garde la suite la plus proche de son ordre). Les paires sont sans cycle.
BilanContraintes ContraintOrdre(VueDistances d, int N, std::int32_t* ordre,
                                const std::vector<std::pair<int, int>>& paires,
                                bool deuxOpt = true);

// Les méthodes qui suivent les contraintes : « 2opt » et « ar ».
bool SuitLesContraintes(std::string_view identifiant);

// Les paires que suit l'ordre de la méthode `identifiant`, en numéros comme
// PairesDeLaGrille ; aucune pour une méthode qui ne les suit pas (permise avec la
// comparaison, qui les compte). Les réplicats du soutien et les randomisations de la
// signification se rangent comme l'ordre observé : sous ces paires-là.
std::vector<std::pair<int, int>> PairesSuiviesPar(std::string_view identifiant,
                                                  const Grille& grille,
                                                  const std::vector<PaireNoms>& paires);

// Vrai quand chaque paire a son premier objet avant le second dans ordre[1..N].
bool PairesRespectees(int N, const std::int32_t* ordre,
                      const std::vector<std::pair<int, int>>& paires);

// Le nombre de paires respectées par ordre[1..N] lu dans le sens qui en respecte le plus,
// comme ContraintOrdre le lit.
int PairesRespecteesAuMieux(int N, const std::int32_t* ordre,
                            const std::vector<std::pair<int, int>>& paires);

}  // namespace zelpa
