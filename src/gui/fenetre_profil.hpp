#pragma once
// La fenêtre « Profil des écarts » : pour chaque côté rangé, les écarts entre voisins le
// long du chemin en barres, l'écart moyen en trait, et au-dessus des coupures proposées
// leur numéro de préférence et leur soutien.
#include <QImage>
#include <QWidget>
#include <string>

#include "core/analysis/profil_ecarts.hpp"

class QLabel;

namespace zelpa {

struct Contexte;

// L'image du profil d'un côté (titre compris), de largeur suffisante pour ses barres.
QImage ImageProfil(const ProfilEcarts& profil, const QString& titre);

// Les profils des côtés que le mode de la dernière commande a rangés, l'un sous l'autre.
QImage ImageProfils(const Contexte& ctx);

class FenetreProfil : public QWidget {
    Q_OBJECT
  public:
    explicit FenetreProfil(QWidget* parent = nullptr);

    // Redessine les profils des côtés que le mode de la dernière commande a rangés.
    void Actualise(const Contexte& ctx);
    const QImage& Image() const { return image_; }

    // « Enregistrer » : BASE-profil.png à côté du fichier de données ; rend le chemin, vide
    // après un échec (montré par les dialogues du contexte).
    std::string Enregistre();

  private:
    QLabel* vue_ = nullptr;
    QImage image_;
    const Contexte* ctx_ = nullptr;
};

}  // namespace zelpa
