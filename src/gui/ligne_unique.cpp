#include "gui/ligne_unique.hpp"

#include <QLineEdit>
#include <algorithm>

namespace zelpa {

namespace {
// Propriété du champ : son texte après le dernier changement, pour savoir ce qui vient
// d'entrer.
constexpr const char* TexteConnu = "texteConnu";
}  // namespace

QString PremiereLigneCollee(const QString& avant, const QString& texte, int curseur) {
    const qsizetype commun = std::min(avant.size(), texte.size());
    qsizetype debut = 0;
    while (debut < commun && avant[debut] == texte[debut]) {
        ++debut;
    }
    for (qsizetype k = debut; k < curseur && k < texte.size(); ++k) {
        if (texte[k] == QLatin1Char('\n') || texte[k] == QLatin1Char('\r')) {
            return texte.left(k) + texte.mid(curseur);
        }
    }
    return texte;
}

void LimiteAUneLigne(QLineEdit* champ) {
    champ->setProperty(TexteConnu, champ->text());
    // Lu dans le champ et non dans le signal : après une coupe, le champ émet encore
    // l'ancien texte.
    QObject::connect(champ, &QLineEdit::textChanged, champ,
                     [champ] { champ->setProperty(TexteConnu, champ->text()); });
    QObject::connect(champ, &QLineEdit::textEdited, champ, [champ](const QString& texte) {
        const int curseur = champ->cursorPosition();
        const QString garde =
            PremiereLigneCollee(champ->property(TexteConnu).toString(), texte, curseur);
        if (garde.size() != texte.size()) {
            // Le curseur reste à la fin de ce qui est entré.
            champ->setText(garde);
            champ->setCursorPosition(curseur - static_cast<int>(texte.size() - garde.size()));
        }
    });
}

}  // namespace zelpa
