#pragma once
// Copier et coller des blocs de la grille par le presse-papiers, comme les tableurs :
// Ctrl+C d'un rectangle de plus d'une case le copie en texte à tabulations ; Ctrl+V d'un
// texte qui contient une tabulation ou un saut de ligne le colle en bloc depuis la case
// courante, quand la case est prise entière (son texte tout sélectionné, ou vide). Le
// reste (une case, un texte simple, un curseur placé dans le texte) est laissé à
// l'éditeur de la case, comme une frappe.
#include <QObject>
#include <functional>
#include <string>

namespace zelpa {

class Grille;
class VueGrille;

class PressePapiersGrille : public QObject {
    Q_OBJECT
  public:
    // `colle(colonne, ligne, texte Windows-1252)` fait le collage (à travers la frontière
    // des commandes de la fenêtre). Les touches sont vues partout sous la vue, éditeur
    // compris.
    PressePapiersGrille(VueGrille* vue, const Grille& grille,
                        std::function<void(int, int, const std::string&)> colle);

    // Les deux gestes, appelables sans clavier ; vrai quand le geste a été pris en bloc.
    bool Copie();
    bool Colle();

    // Vrai quand l'éditeur `w` (ou la vue) prend la case entière : un bloc s'y colle.
    static bool CaseEntiere(QObject* w);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    VueGrille* vue_;
    const Grille& grille_;
    std::function<void(int, int, const std::string&)> colle_;
};

}  // namespace zelpa
