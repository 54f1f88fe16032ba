#pragma once
// Fenêtre des résultats graphiques : image en niveaux de gris de la matrice initiale et
// de la matrice rangée, avec poids, limites de classes, légende ; enregistrement « .bmp ».
#include <QMainWindow>

namespace zelpa {

struct Contexte;

class TGraphResultat : public QMainWindow {
    Q_OBJECT
  public:
    explicit TGraphResultat(Contexte& ctx, QWidget* parent = nullptr);

  private:
    Contexte& ctx_;
};

}  // namespace zelpa
