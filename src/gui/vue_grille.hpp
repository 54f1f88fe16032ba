#pragma once
// La vue de la grille de données `Matrice`. L'éditeur de cellule y est toujours affiché
// sur la cellule courante (rouvert dès qu'il se ferme), Tab passe d'une cellule à
// l'autre, la sélection est un rectangle, la souris ne redimensionne ni ne déplace rien.
// Les lignes et colonnes fixes (verrouillage) sortent de la zone défilante et sont
// peintes, dans la couleur des cellules fixes, par les en-têtes de la vue et son coin :
// elles restent ainsi en vue au défilement et ne peuvent être ni choisies ni modifiées.
#include <QAbstractItemDelegate>
#include <QTableView>
#include <functional>

#include "core/editor/grille.hpp"

class QAbstractButton;

namespace zelpa {

class DelegueCellule;
class ModeleGrille;

class VueGrille : public QTableView {
    Q_OBJECT
  public:
    // Épaisseur en pixels des traits entre cellules ; une colonne de largeur L occupe
    // L + Trait pixels dans la vue, une ligne Grille::HauteurLigne + Trait.
    static constexpr int Trait = 2;

    explicit VueGrille(Grille& grille, QWidget* parent = nullptr);

    ModeleGrille* Modele() const { return modele_; }
    DelegueCellule* Delegue() const { return delegue_; }

    // Après une commande : modèle remis au stock s'il a changé, largeurs, cellules fixes,
    // cellule courante gardée si elle reste modifiable, éditeur rouvert.
    void Actualise();

    // Appelé après la peinture de chaque cellule, fixe ou non.
    void FixeSurPeinture(std::function<void()> rappel);

    // Largeur des en-têtes des cellules fixes (0 sans verrouillage).
    int LargeurColonnesFixes() const;
    int HauteurLignesFixes() const;

  protected:
    // Bouton de la souris enfoncé : pas d'éditeur, qui empêcherait de tirer un rectangle
    // de sélection ; il s'ouvre au relâchement sur la cellule courante.
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger declencheur,
              QEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint indice) override;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void OuvreEditeur();
    QModelIndex PremiereCelluleModifiable() const;
    void PeintCoin();

    Grille& grille_;
    ModeleGrille* modele_;
    DelegueCellule* delegue_;
    QAbstractButton* coin_ = nullptr;
    bool boutonEnfonce_ = false;
    std::function<void()> surPeinture_;
};

}  // namespace zelpa
