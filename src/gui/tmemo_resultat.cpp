#include "gui/tmemo_resultat.hpp"

#include "core/contexte.hpp"

namespace zelpa {

TMemoResultat::TMemoResultat(Contexte& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Résultats textuels"));
    setVisible(false);
}

void TMemoResultat::ChargeResultats(const std::string& fichier) {
    (void)fichier;
    show();
}

}  // namespace zelpa
