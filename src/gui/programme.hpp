#pragma once
// Le programme fenêtré : tout l'état (une instance de chaque) et les trois fenêtres,
// créées dans l'ordre du démarrage : la fenêtre principale (qui lance Initialise), puis
// les fenêtres de résultats textuels et graphiques, cachées. Les fenêtres sont détruites
// avant l'état qu'elles lisent.
#include <memory>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

class TGraphResultat;
class TMemoResultat;
class TZelpa98;

class Programme {
  public:
    // `dialogues` vit plus longtemps que le programme.
    Programme(Dialogues& dialogues, FormatRegional format, Horloge horloge);
    ~Programme();
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    Grille grille;
    EtatPrincipal etat;
    Trace trace;
    EspaceTravail espace;
    Contexte ctx;

    std::unique_ptr<TZelpa98> Zelpa98;
    std::unique_ptr<TMemoResultat> MemoResultat;
    std::unique_ptr<TGraphResultat> GraphResultat;
};

}  // namespace zelpa
