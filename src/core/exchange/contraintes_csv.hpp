#pragma once
// Le fichier des contraintes d'ordre : un tableau CSV ou TSV de deux colonnes « avant » et
// « après » (noms d'objets), une paire par ligne ; une première ligne « avant;après »
// (ou « before;after ») est un en-tête.
#include <string>
#include <vector>

#include "core/analysis/contraintes.hpp"

namespace zelpa {

// Lit le fichier `chemin`. Lève ErreurEntreeSortie s'il ne se lit pas, Erreur (message
// nommant la ligne) pour une ligne qui n'a pas deux noms, et pour des paires qui forment
// un cycle (message nommant les objets d'un cycle), et pour un fichier sans paire. Rend les
// paires dans l'ordre du fichier.
std::vector<PaireNoms> LitContraintes(const std::string& chemin);

}  // namespace zelpa
