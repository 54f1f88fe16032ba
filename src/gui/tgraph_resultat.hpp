#pragma once
// Fenêtre des résultats graphiques : image en niveaux de gris de la matrice initiale et
// de la matrice rangée, avec poids, limites de classes, légende ; enregistrement « .bmp ».
// L'image d'un résultat est dessinée une fois et gardée ; une peinture n'en copie que la
// partie visible.
#include <QImage>
#include <QMainWindow>
#include <string>

#include "core/results/dessin.hpp"

class QHideEvent;
class QScrollArea;
class QShowEvent;

namespace zelpa {

struct Contexte;
class ZoneGraphe;

class TGraphResultat : public QMainWindow {
    Q_OBJECT
  public:
    explicit TGraphResultat(Contexte& ctx, QWidget* parent = nullptr);

    // Fin d'une commande de rangement : fige la mise en page du nouveau résultat (mode et
    // comptes lus maintenant), le dessine sur un fond propre et montre la fenêtre
    // (agrandie si elle était cachée, sans la passer devant sinon) ; la première peinture
    // revient au coin haut gauche. Une requête de classe qui échoue est signalée par
    // ctx.dialogues.Erreur et laisse l'image telle qu'elle était arrivée.
    void NouveauResultat();

    // La grille a changé (noms, poids, dimensions) : redessine le résultat montré avec sa
    // mise en page et ses comptes. Sans effet tant qu'aucun résultat n'est montré ou que
    // la fenêtre est cachée. Erreurs signalées comme ci-dessus.
    void Redessine();

    // Menu « &Fermer », « &Imprimer », « &Enregistrer » (erreurs signalées par
    // ctx.dialogues.Erreur).
    void QuitteGraph();
    void Imprimer1Click();
    void SavePicture();

    // Texte de la consigne d'impression pour le nom de base donné.
    static std::string NoticeImpression(const std::string& baseFichier);

    // Pour les tests et les bancs d'essai.
    const QImage& ImageGraphe() const { return image_; }
    const Disposition& DispositionCourante() const { return disposition_; }
    QScrollArea* Defilement() const { return defilement_; }
    QWidget* Zone() const;

  protected:
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

  private:
    friend class ZoneGraphe;
    void InitGraph();
    void Dessine();
    // Après la première peinture qui suit la montrée.
    void FinPeinture();

    Contexte& ctx_;
    QScrollArea* defilement_ = nullptr;
    ZoneGraphe* zone_ = nullptr;
    Disposition disposition_;
    QImage image_;  // ImageGraphe
    bool resultatMontre_ = false;
    bool premierAffichage_ = false;
};

}  // namespace zelpa
