#include "gui/tgraph_resultat.hpp"

#include "core/contexte.hpp"

namespace zelpa {

TGraphResultat::TGraphResultat(Contexte& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Résultats graphiques"));
    setVisible(false);
}

}  // namespace zelpa
