#pragma once
// La boîte d'importation d'un tableau CSV/TSV : le choix de la disposition (objets en
// colonnes comme dans la grille, ou en lignes) et l'aperçu des premières lignes telles
// qu'elles arriveront dans la grille, refait à chaque changement de disposition.
#include <QDialog>

#include "core/dialogues.hpp"

class QRadioButton;
class QTableWidget;
class QLabel;

namespace zelpa {

class BoiteImportation : public QDialog {
    Q_OBJECT
  public:
    // `fichier` : le nom montré (Windows-1252) ; `apercu` est appelé à chaque changement.
    BoiteImportation(QWidget* parent, const std::string& fichier,
                     Dialogues::ApercuImportation apercu);

    bool ObjetsEnLignes() const;
    void ChoisitObjetsEnLignes(bool enLignes);
    QTableWidget* Apercu() const { return table_; }
    QLabel* Resume() const { return resume_; }

  private:
    void Actualise();

    Dialogues::ApercuImportation apercu_;
    QRadioButton* enColonnes_;
    QRadioButton* enLignes_;
    QTableWidget* table_;
    QLabel* resume_;
};

}  // namespace zelpa
