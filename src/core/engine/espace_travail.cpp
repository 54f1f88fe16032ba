#include "core/engine/espace_travail.hpp"

namespace zelpa {

EspaceTravail::EspaceTravail()
    : normalisee_(static_cast<std::size_t>(Cote) * Cote),
      valeurs_(static_cast<std::size_t>(Cote) * Cote, 0.0L),
      connues_(static_cast<std::size_t>(Cote) * Cote, 0),
      matDistObjets_(static_cast<std::size_t>(Cote) * Cote, 0.0L),
      matDistCaracteres_(static_cast<std::size_t>(Cote) * Cote, 0.0L) {}

}  // namespace zelpa
