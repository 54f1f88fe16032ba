#pragma once
// Fenêtre des résultats graphiques : image en niveaux de gris de la matrice initiale et
// de la matrice rangée, avec poids, limites de classes, légende ; enregistrement « .bmp ».
// L'image d'un résultat est dessinée une fois et gardée ; une peinture n'en copie que la
// partie visible.
#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <string>

#include "core/image/dessin.hpp"
#include "core/image/figures.hpp"
#include "core/image/peintre.hpp"
#include "gui/fenetre_resultat.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/taille_cadre.hpp"
#include "gui/vue_image.hpp"

class QHideEvent;
class QScrollArea;
class QShowEvent;

namespace zelpa {

struct Contexte;
class ZoneGraphe;

class TGraphResultat : public QMainWindow, public FenetreResultat {
    Q_OBJECT
  public:
    // Taille de la fenêtre rendue à sa taille normale, cadre compris.
    static constexpr int LargeurFenetre = 686;
    static constexpr int HauteurFenetre = 452;

    explicit TGraphResultat(Contexte& ctx, QWidget* parent = nullptr);

    // À appeler par une commande de rangement une fois les résultats écrits : montre
    // l'image du résultat qui vient d'être calculé. Fenêtre cachée : elle est montrée
    // agrandie, ce qui fige la mise en page (mode et comptes lus maintenant) et dessine
    // l'image ; fenêtre déjà visible : mise en page refaite et image redessinée sur un
    // fond propre, sans passer la fenêtre devant. Dans les deux cas la première peinture
    // revient au coin haut gauche. Ne lève rien : une requête de classe qui échoue est
    // signalée après coup par ctx.dialogues.Erreur (la commande va jusqu'au bout) et
    // l'image garde ce qui a été dessiné avant l'erreur.
    void NouveauResultat();

    // La grille a changé (noms, poids, dimensions) : redessine tout de suite le résultat
    // montré avec sa mise en page et ses comptes. Facultatif : une peinture qui trouve la
    // grille changée depuis le dernier dessin le refait d'elle-même. Sans effet fenêtre
    // cachée ou sans résultat. Erreurs signalées comme ci-dessus.
    void Redessine();

    // La grille vient de changer d'une valeur de la matrice, que l'image ne lit pas : si
    // rien d'autre n'a changé depuis le dernier dessin, la peinture suivante ne le refait pas.
    void ValeurSansEffet();

    // La famille des fenêtres de résultats : NouveauResultat, hide, puis Redessine ou
    // ValeurSansEffet.
    bool MontreResultat(const EtatAnalyse& analyse) override;
    std::string LibelleFin() const override;
    void CacheResultat() override { hide(); }
    void GrilleChangee(ChangementGrille changement) override;
    QWidget& Fenetre() override { return *this; }
    QString CleReglages() const override { return QStringLiteral("graphe"); }

    // Menu « &Fermer », « &Imprimer », « &Enregistrer » (erreurs signalées par
    // ctx.dialogues.Erreur ; le fichier écrit est nommé dans le panneau des messages).
    void QuitteGraph();
    void Imprimer1Click();
    void SavePicture();

    // Menu « E&xporter... » : l'image en PNG, SVG ou PDF selon le type choisi dans la boîte
    // (BASE.png proposé à côté du fichier de données) ; le panneau des messages de la
    // fenêtre principale dit ce qui a été écrit. Erreurs par ctx.dialogues.Erreur.
    void Exporter1Click();

    // Menu « Fi&gures » (après les autres) : le diagramme de Ford, le sériographe ou la
    // carte des correspondances du résultat montré, dans le format choisi dans la boîte
    // d'exportation (BASE-ford.png, BASE-seriographe.png, BASE-carte.png proposés).
    void ExporteFigure(SujetImage sujet);

    // Menu « &Zoom » : facteur suivant ou précédent, 100 %, toute l'image dans la fenêtre.
    // Le point au centre de la vue (ou `ancre`, point de la zone affichée) reste en place.
    void ZoomAvant();
    void ZoomArriere();
    void TailleReelle();
    void AjusteALaFenetre();
    void FixeZoom(double facteur);
    void FixeZoom(double facteur, QPoint ancre);
    double Zoom() const { return vue_.Facteur(); }

    // Texte de la bulle au point `affiche` de la zone (vide : pas de bulle).
    QString TexteBulle(QPoint affiche) const;

    // Texte de la consigne d'impression pour le nom de base donné (chemin du système,
    // en UTF-8 ; le message est en Windows-1252).
    static std::string NoticeImpression(const std::string& baseFichier);

    // Pour les tests et les bancs d'essai.
    const QImage& ImageGraphe() const { return image_; }
    const Disposition& DispositionCourante() const { return disposition_; }
    QScrollArea* Defilement() const { return defilement_; }
    QWidget* Zone() const;
    void AttendNiveaux() { vue_.AttendNiveaux(); }

  protected:
    bool event(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

  private:
    // Le choix du fichier, son format, la page et le message d'une exportation ; `ecrit`
    // écrit le fichier choisi (sous la frontière des erreurs).
    using EcritureExportee =
        std::function<void(FormatImage, const std::string&, const OptionsImage&)>;
    void Exporte(const std::string& suffixe, const EcritureExportee& ecrit);

    friend class ZoneGraphe;
    void InitGraph();
    // Avant chaque peinture : redessine si la grille a changé depuis le dernier dessin.
    void AJour();
    // Zone à la taille de l'image affichée ; jamais depuis une peinture.
    void AjusteZone();
    // Pendant la frappe, un poids illisible ne lève pas : il est signalé par SignalePoids.
    void Dessine(bool pendantFrappe);
    void SignalePoids(const std::string& message);
    void AppliqueMessage();
    void ConstruitMenuZoom();

    Contexte& ctx_;
    QScrollArea* defilement_ = nullptr;
    ZoneGraphe* zone_ = nullptr;
    Disposition disposition_;
    QImage image_;         // ImageGraphe
    TextesRendus textes_;  // d'un dessin au suivant
    bool resultatMontre_ = false;
    // La méthode du résultat montré : la carte des figures trace l'ordre s'il en vient.
    MethodeRangement methodeMontree_ = MethodeRangement::Chemin;
    VueImage vue_;
    std::string messageMontre_;  // poids illisible signalé dans le panneau des messages
    std::string messageAvant_;   // ce que le panneau montrait avant
    std::string messageVoulu_;   // le dernier dessin : vide si tout s'est lu
    bool messageEnAttente_ = false;
    std::uint64_t versionDessinee_ = 0;  // version de la grille au dernier dessin
    bool redessinPrevu_ = false;         // après la frappe en cours
    TailleCadreCompris tailleCadre_{LargeurFenetre, HauteurFenetre};
};

}  // namespace zelpa
