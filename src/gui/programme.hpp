#pragma once
// Le programme fenêtré : l'état du programme et les trois fenêtres, créées dans l'ordre du
// démarrage : la fenêtre principale (qui lance Initialise), puis les fenêtres de résultats
// textuels et graphiques, cachées. Les fenêtres sont détruites avant l'état qu'elles
// lisent (membres d'une classe dérivée).
#include <memory>

#include "core/engine/etat_programme.hpp"

namespace zelpa {

class TGraphResultat;
class TMemoResultat;
class TZelpa98;

class Programme : public EtatProgramme {
  public:
    // `dialogues` vit plus longtemps que le programme.
    Programme(Dialogues& dialogues, FormatRegional format, Horloge horloge);
    ~Programme();

    std::unique_ptr<TZelpa98> Zelpa98;
    std::unique_ptr<TMemoResultat> MemoResultat;
    std::unique_ptr<TGraphResultat> GraphResultat;
};

}  // namespace zelpa
