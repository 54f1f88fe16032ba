#include "gui/vue_grille.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gui/delegue_cellule.hpp"
#include "gui/modele_grille.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

constexpr int HauteurCase = Grille::HauteurLigne + VueGrille::Trait;

int LargeurCase(const Grille& grille, int colonne) {
    return grille.LargeurColonne(colonne) + VueGrille::Trait;
}

QColor CouleurTraits(const QWidget& w) {
    return QColor::fromRgba(
        static_cast<QRgb>(w.style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, &w)));
}

// Une cellule fixe : fond de la couleur fixe, texte, traits à droite et en bas.
void PeintCelluleFixe(QPainter& p, const QRect& r, const QString& texte, const QWidget& w) {
    p.fillRect(r, w.palette().brush(QPalette::Active, QPalette::Button));
    const QRect interieur =
        r.adjusted(DelegueCellule::MargeTexte, 0, -VueGrille::Trait, -VueGrille::Trait);
    p.setPen(w.palette().color(QPalette::Active, QPalette::ButtonText));
    p.drawText(interieur, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte);
    const QColor trait = CouleurTraits(w);
    p.fillRect(QRect(r.right() - VueGrille::Trait + 1, r.top(), VueGrille::Trait, r.height()),
               trait);
    p.fillRect(QRect(r.left(), r.bottom() - VueGrille::Trait + 1, r.width(), VueGrille::Trait),
               trait);
}

// Les en-têtes de la vue portent les cellules fixes : l'en-tête horizontal les lignes
// fixes (une case par colonne), l'en-tête vertical les colonnes fixes (côte à côte).
class EnTeteFixe : public QHeaderView {
  public:
    EnTeteFixe(Qt::Orientation orientation, const Grille& grille, QWidget* parent)
        : QHeaderView(orientation, parent), grille_(grille) {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsMovable(false);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
    }

    std::function<void()> surPeinture;

  protected:
    // Les cases seules : au-delà de la dernière, le fond de la grille (pas de section vide
    // dessinée par le style).
    void paintEvent(QPaintEvent* evenement) override {
        QPainter p(viewport());
        p.fillRect(evenement->rect(), palette().brush(QPalette::Active, QPalette::Base));
        const bool horizontal = orientation() == Qt::Horizontal;
        const QRect zone = evenement->rect();
        int premiere = logicalIndexAt(horizontal ? zone.left() : zone.top());
        int derniere = logicalIndexAt(horizontal ? zone.right() : zone.bottom());
        if (premiere < 0) {
            premiere = 0;
        }
        if (derniere < 0) {
            derniere = count() - 1;
        }
        for (int i = premiere; i <= derniere; ++i) {
            if (isSectionHidden(i)) {
                continue;
            }
            const int debut = sectionViewportPosition(i);
            const int taille = sectionSize(i);
            const QRect r = horizontal ? QRect(debut, 0, taille, viewport()->height())
                                       : QRect(0, debut, viewport()->width(), taille);
            paintSection(&p, r, i);
        }
    }

    void paintSection(QPainter* p, const QRect& r, int section) const override {
        p->save();
        p->setFont(font());
        if (orientation() == Qt::Horizontal) {
            for (int l = 0; l < grille_.LignesFixes(); ++l) {
                PeintCelluleFixe(*p,
                                 QRect(r.left(), r.top() + l * HauteurCase, r.width(), HauteurCase),
                                 VersQString(grille_.Cellule(section, l)), *this);
            }
        } else {
            int x = r.left();
            for (int c = 0; c < grille_.ColonnesFixes(); ++c) {
                const int w = LargeurCase(grille_, c);
                PeintCelluleFixe(*p, QRect(x, r.top(), w, r.height()),
                                 VersQString(grille_.Cellule(c, section)), *this);
                x += w;
            }
        }
        p->restore();
        if (surPeinture) {
            surPeinture();
        }
    }

  private:
    const Grille& grille_;
};

}  // namespace

VueGrille::VueGrille(Grille& grille, QWidget* parent)
    : QTableView(parent),
      grille_(grille),
      modele_(new ModeleGrille(grille, this)),
      delegue_(new DelegueCellule(this)) {
    setObjectName(QStringLiteral("Matrice"));
    setHorizontalHeader(new EnTeteFixe(Qt::Horizontal, grille, this));
    setVerticalHeader(new EnTeteFixe(Qt::Vertical, grille, this));
    setModel(modele_);
    setItemDelegate(delegue_);
    horizontalHeader()->setDefaultSectionSize(Grille::LargeurParDefaut + Trait);
    verticalHeader()->setDefaultSectionSize(HauteurCase);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // Un texte trop long est coupé au bord de la case, sans points de suspension.
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Le coin en haut à gauche, entre les deux en-têtes : les cellules à la fois dans
    // une ligne et une colonne fixes.
    for (auto* bouton : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        coin_ = bouton;
        coin_->installEventFilter(this);
    }
    Actualise();
}

void VueGrille::FixeSurPeinture(std::function<void()> rappel) {
    surPeinture_ = rappel;
    delegue_->FixeSurPeinture(rappel);
    static_cast<EnTeteFixe*>(horizontalHeader())->surPeinture = rappel;
    static_cast<EnTeteFixe*>(verticalHeader())->surPeinture = std::move(rappel);
}

int VueGrille::LargeurColonnesFixes() const {
    int w = 0;
    for (int c = 0; c < grille_.ColonnesFixes(); ++c) {
        w += LargeurCase(grille_, c);
    }
    return w;
}

int VueGrille::HauteurLignesFixes() const {
    return grille_.LignesFixes() * HauteurCase;
}

void VueGrille::Actualise() {
    const QModelIndex avant = currentIndex();
    const int ligne = avant.row();
    const int colonne = avant.column();
    const bool remis = modele_->Synchronise();

    const int colonnes = grille_.NbColonnes();
    const int lignes = grille_.NbLignes();
    for (int c = 0; c < colonnes; ++c) {
        const int w = LargeurCase(grille_, c);
        if (horizontalHeader()->sectionSize(c) != w || isColumnHidden(c)) {
            setColumnWidth(c, w);
        }
    }
    const int colonnesFixes = grille_.ColonnesFixes();
    const int lignesFixes = grille_.LignesFixes();
    for (int c = 0; c < std::min(colonnes, std::max(colonnesFixes, 2)); ++c) {
        setColumnHidden(c, c < colonnesFixes);
    }
    for (int l = 0; l < std::min(lignes, std::max(lignesFixes, 1)); ++l) {
        setRowHidden(l, l < lignesFixes);
    }
    verticalHeader()->setFixedWidth(LargeurColonnesFixes());
    verticalHeader()->setVisible(colonnesFixes > 0);
    horizontalHeader()->setFixedHeight(HauteurLignesFixes());
    horizontalHeader()->setVisible(lignesFixes > 0);

    QModelIndex cible = modele_->index(ligne, colonne);
    if (!cible.isValid() || !(cible.flags() & Qt::ItemIsEditable)) {
        cible = PremiereCelluleModifiable();
    }
    if (remis || cible != currentIndex()) {
        // Après une remise à zéro la cellule d'avant n'est plus courante : la choisir à
        // nouveau ne remet aucun texte (pas de modification).
        selectionModel()->setCurrentIndex(cible, QItemSelectionModel::ClearAndSelect);
    }
    OuvreEditeur();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (coin_ != nullptr) {
        coin_->update();
    }
}

QModelIndex VueGrille::PremiereCelluleModifiable() const {
    for (int l = 0; l < modele_->rowCount(); ++l) {
        for (int c = 0; c < modele_->columnCount(); ++c) {
            const QModelIndex i = modele_->index(l, c);
            if (i.flags() & Qt::ItemIsEditable) {
                return i;
            }
        }
    }
    return {};
}

void VueGrille::OuvreEditeur() {
    if (!isVisible()) {
        return;
    }
    const QModelIndex courant = currentIndex();
    if (courant.isValid() && (courant.flags() & Qt::ItemIsEditable)) {
        // Sans effet si un éditeur est déjà ouvert.
        edit(courant, QAbstractItemView::AllEditTriggers, nullptr);
    }
}

bool VueGrille::edit(const QModelIndex& index, QAbstractItemView::EditTrigger declencheur,
                     QEvent* evenement) {
    if (boutonEnfonce_) {
        return false;
    }
    return QTableView::edit(index, declencheur, evenement);
}

void VueGrille::mousePressEvent(QMouseEvent* evenement) {
    boutonEnfonce_ = evenement->button() == Qt::LeftButton;
    QTableView::mousePressEvent(evenement);
}

void VueGrille::mouseReleaseEvent(QMouseEvent* evenement) {
    QTableView::mouseReleaseEvent(evenement);
    boutonEnfonce_ = false;
    OuvreEditeur();
}

void VueGrille::closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint indice) {
    QTableView::closeEditor(editeur, indice);
    // Toujours affiché : Entrée, Échap ou Tab sur la dernière cellule le rouvrent aussitôt.
    OuvreEditeur();
}

void VueGrille::showEvent(QShowEvent* evenement) {
    QTableView::showEvent(evenement);
    OuvreEditeur();
}

bool VueGrille::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == coin_ && evenement->type() == QEvent::Paint) {
        PeintCoin();
        return true;
    }
    return QTableView::eventFilter(objet, evenement);
}

void VueGrille::PeintCoin() {
    QPainter p(coin_);
    p.setFont(font());
    int x = 0;
    for (int c = 0; c < grille_.ColonnesFixes(); ++c) {
        const int w = LargeurCase(grille_, c);
        for (int l = 0; l < grille_.LignesFixes(); ++l) {
            PeintCelluleFixe(p, QRect(x, l * HauteurCase, w, HauteurCase),
                             VersQString(grille_.Cellule(c, l)), *this);
        }
        x += w;
    }
    if (surPeinture_) {
        surPeinture_();
    }
}

}  // namespace zelpa
