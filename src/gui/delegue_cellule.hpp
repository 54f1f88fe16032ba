#pragma once
// Peinture et édition d'une cellule de la grille. Après la peinture ordinaire d'une
// cellule, le rappel de peinture est appelé (comptes de la barre d'état). L'éditeur remet
// son texte au modèle à chaque changement fait par l'utilisateur et quand il quitte la
// cellule ; une perte de focus seule ne le ferme pas (il reste toujours affiché).
#include <QStyledItemDelegate>
#include <functional>

namespace zelpa {

class DelegueCellule : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit DelegueCellule(QObject* parent = nullptr);

    void FixeSurPeinture(std::function<void()> rappel) { surPeinture_ = std::move(rappel); }

    // Marge à gauche du texte d'une case, et la place du texte dans le rectangle qu'une
    // case reçoit à peindre (sa largeur de colonne plus un pixel, le trait de la vue ôté).
    static constexpr int MargeTexte = 1;
    static QRect ZoneTexte(const QRect& cellule);

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editeur, const QModelIndex& index) const override;
    void setModelData(QWidget* editeur, QAbstractItemModel* modele,
                      const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    std::function<void()> surPeinture_;
};

}  // namespace zelpa
