#include "gui/programme.hpp"

#include "gui/tgraph_resultat.hpp"
#include "gui/tmemo_resultat.hpp"
#include "gui/tzelpa98.hpp"

namespace zelpa {

Programme::Programme(Dialogues& dialogues, FormatRegional format, Horloge horloge)
    : grille(10, 10), trace(std::move(format), std::move(horloge)), ctx{grille,    etat,   trace,
                                                                        dialogues, espace, {}} {
    Zelpa98 = std::make_unique<TZelpa98>(ctx);
    MemoResultat = std::make_unique<TMemoResultat>(ctx);
    GraphResultat = std::make_unique<TGraphResultat>(ctx);
    Zelpa98->FixeFenetresResultats(MemoResultat.get(), GraphResultat.get());
}

Programme::~Programme() = default;

}  // namespace zelpa
