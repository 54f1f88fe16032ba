/*
 * Fills a window's menu bar with three actions placed directly on it, each triggering a member
 * function supplied by the caller.
 */
#pragma once
// Le menu des deux fenêtres de résultats : « &Fermer », « &Imprimer », « &Enregistrer »,
// dans cet ordre, nommés Fermer1, Imprimer1 et Enregistrer1 ; Ctrl+S enregistre.
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QString>

namespace zelpa {

template <typename Fenetre>
void ConstruitMenuResultats(Fenetre& fenetre, const QString& nomMenu, void (Fenetre::*fermer)(),
                            void (Fenetre::*imprimer)(), void (Fenetre::*enregistrer)()) {
    QMenuBar* menu = fenetre.menuBar();
    menu->setObjectName(nomMenu);
    // Returns the action so that the last call can chain its shortcut. The window is the receiver,
    // so Qt drops the connection when it is destroyed.
    const auto article = [&](const char* nom, const QString& texte, void (Fenetre::*action)()) {
        QAction* a = menu->addAction(texte);
        // The object name stays the same in each language, unlike the translated text, so lookups
        // should use the name.
        a->setObjectName(QString::fromLatin1(nom));
        QObject::connect(a, &QAction::triggered, &fenetre, action);
        return a;
    };
    article("Fermer1", QCoreApplication::translate("zelpa::Resultats", "&Fermer"), fermer);
    article("Imprimer1", QCoreApplication::translate("zelpa::Resultats", "&Imprimer"), imprimer);
    article("Enregistrer1", QCoreApplication::translate("zelpa::Resultats", "&Enregistrer"),
            enregistrer)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

}  // namespace zelpa
