#pragma once
// Fenêtre des résultats textuels : montre le fichier de résultats d'une commande de
// rangement, l'enregistre en « .txt » et donne la consigne d'impression.
#include <QMainWindow>
#include <string>

class QPlainTextEdit;
class QScrollArea;

namespace zelpa {

struct Contexte;

class TMemoResultat : public QMainWindow {
    Q_OBJECT
  public:
    explicit TMemoResultat(Contexte& ctx, QWidget* parent = nullptr);

    // Remplace tout le texte par celui du fichier (Windows-1252) puis montre la fenêtre.
    // Lève ErreurEntreeSortie si le fichier ne se lit pas : la fenêtre n'est pas montrée.
    void ChargeResultats(const std::string& fichier);

  private:
    Contexte& ctx_;
};

}  // namespace zelpa
