#include "gui/polices.hpp"

#include <QStringList>

namespace zelpa {

QFont PoliceSansEmpattement(int pixels) {
    QFont police;
    police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(pixels);
    return police;
}

}  // namespace zelpa
