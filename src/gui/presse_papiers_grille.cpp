#include "gui/presse_papiers_grille.hpp"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <climits>

#include "core/editor/grille.hpp"
#include "core/exchange/bloc_grille.hpp"
#include "gui/texte_qt.hpp"
#include "gui/vue_grille.hpp"

namespace zelpa {

PressePapiersGrille::PressePapiersGrille(VueGrille* vue, const Grille& grille,
                                         std::function<void(int, int, const std::string&)> colle)
    : QObject(vue), vue_(vue), grille_(grille), colle_(std::move(colle)) {
    // L'éditeur de case, toujours ouvert, a le clavier : il faut voir ses touches avant lui.
    qApp->installEventFilter(this);
}

bool PressePapiersGrille::Copie() {
    const QModelIndexList choisies = vue_->selectionModel()->selectedIndexes();
    if (choisies.size() < 2) {
        return false;
    }
    int c0 = INT_MAX, l0 = INT_MAX, c1 = -1, l1 = -1;
    for (const QModelIndex& i : choisies) {
        c0 = std::min(c0, i.column());
        c1 = std::max(c1, i.column());
        l0 = std::min(l0, i.row());
        l1 = std::max(l1, i.row());
    }
    const std::string bloc = CopieBloc(grille_, c0, l0, c1, l1);
    QApplication::clipboard()->setText(VersQString(bloc));
    return true;
}

bool PressePapiersGrille::Colle() {
    const QString texte = QApplication::clipboard()->text();
    const std::string cp1252 = DepuisQString(texte);
    const QModelIndex courant = vue_->currentIndex();
    if (!EstBloc(cp1252) || !courant.isValid()) {
        return false;
    }
    colle_(courant.column(), courant.row(), cp1252);
    return true;
}

bool PressePapiersGrille::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::KeyPress && evenement->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto* w = qobject_cast<QWidget*>(objet);
    if (w == nullptr || (w != vue_ && !vue_->isAncestorOf(w))) {
        return false;
    }
    auto* touche = static_cast<QKeyEvent*>(evenement);
    const bool copie = touche->matches(QKeySequence::Copy);
    const bool colle = touche->matches(QKeySequence::Paste);
    if (!copie && !colle) {
        return false;
    }
    if (evenement->type() == QEvent::ShortcutOverride) {
        return false;  // la touche arrive ensuite en KeyPress, vue ici d'abord
    }
    if (colle && !CaseEntiere(objet)) {
        return false;
    }
    return copie ? Copie() : Colle();
}

bool PressePapiersGrille::CaseEntiere(QObject* w) {
    const auto* editeur = qobject_cast<QLineEdit*>(w);
    return editeur == nullptr || editeur->text().isEmpty() ||
           (editeur->hasSelectedText() && editeur->selectedText() == editeur->text());
}

}  // namespace zelpa
