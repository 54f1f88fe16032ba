#pragma once
// Fichier de résultats BaseFichier + « .rst » d'une commande de rangement ; recalcule
// BaseFichier et FichierResultats. Lève ErreurEntreeSortie.
#include <string>

#include "core/contexte.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

void EcritResultats(Contexte& ctx, const std::string& mode);

}  // namespace zelpa
