#include "gui/tgraph_resultat.hpp"

#include <QEvent>
#include <QHideEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"
#include "core/results/bmp.hpp"
#include "core/results/formats_image.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"
#include "gui/export_image.hpp"
#include "gui/frontiere_erreurs.hpp"
#include "gui/menu_resultats.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

// La boîte de peinture : 1600 × 1200 pixels, étendue fixe du défilement ; elle ne fait
// que copier la partie visible de l'image gardée.
class ZoneGraphe : public QWidget {
  public:
    static constexpr int Largeur = 1600;
    static constexpr int Hauteur = 1200;

    explicit ZoneGraphe(TGraphResultat& fenetre) : QWidget(nullptr), fenetre_(fenetre) {
        setObjectName(QStringLiteral("PaintBox2"));
        setFixedSize(Largeur, Hauteur);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* evenement) override {
        fenetre_.AJour();
        QPainter p(this);
        const QRect zone = evenement->rect();
        const QImage& image = fenetre_.image_;
        const QRect couverte = zone & image.rect();
        if (!couverte.isEmpty()) {
            p.drawImage(couverte.topLeft(), PartieRvb(image, couverte));
        }
        // Hors de l'image : le fond de la fenêtre.
        const QRegion reste = QRegion(zone).subtracted(QRegion(couverte));
        for (const QRect& r : reste) {
            p.fillRect(r, palette().window());
        }
        p.end();
        fenetre_.FinPeinture();
    }

  private:
    TGraphResultat& fenetre_;
};

TGraphResultat::TGraphResultat(Contexte& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("GraphResultat"));
    setWindowTitle(tr("Résultats graphiques"));
    move(42, 43);  // position du cadre
    resize(LargeurFenetre, HauteurFenetre);

    ConstruitMenuResultats(*this, QStringLiteral("MenuGraph"), &TGraphResultat::QuitteGraph,
                           &TGraphResultat::Imprimer1Click, &TGraphResultat::SavePicture);
    QAction* exporter = menuBar()->addAction(tr("E&xporter..."));
    exporter->setObjectName(QStringLiteral("Exporter1"));
    connect(exporter, &QAction::triggered, this, &TGraphResultat::Exporter1Click);

    defilement_ = new QScrollArea(this);
    defilement_->setObjectName(QStringLiteral("ScrollBox1"));
    defilement_->setWidgetResizable(false);
    defilement_->horizontalScrollBar()->setTracking(true);
    defilement_->verticalScrollBar()->setTracking(true);
    zone_ = new ZoneGraphe(*this);
    defilement_->setWidget(zone_);
    setCentralWidget(defilement_);
    defilement_->horizontalScrollBar()->setValue(125);
    setVisible(false);
}

QWidget* TGraphResultat::Zone() const {
    return zone_;
}

void TGraphResultat::NouveauResultat() {
    if (isVisible()) {
        InitGraph();
    } else {
        showMaximized();  // la montrée fait InitGraph
    }
}

void TGraphResultat::Redessine() {
    if (resultatMontre_ && isVisible()) {
        Dessine();
    }
}

void TGraphResultat::ValeurSansEffet() {
    if (versionDessinee_ + 1 == ctx_.grille.Version()) {
        versionDessinee_ = ctx_.grille.Version();
    }
}

void TGraphResultat::AJour() {
    if (resultatMontre_ && ctx_.grille.Version() != versionDessinee_) {
        Dessine();
    }
}

bool TGraphResultat::event(QEvent* evenement) {
    const bool traite = QMainWindow::event(evenement);
    // Montrée agrandie, la fenêtre ne prend sa taille normale que rendue par l'utilisateur.
    tailleCadre_.Suit(*this, *evenement);
    return traite;
}

void TGraphResultat::showEvent(QShowEvent* evenement) {
    QMainWindow::showEvent(evenement);
    if (!evenement->spontaneous()) {
        if (!(windowState() & Qt::WindowMaximized)) {
            setWindowState(windowState() | Qt::WindowMaximized);
        }
        InitGraph();
    }
}

void TGraphResultat::hideEvent(QHideEvent* evenement) {
    QMainWindow::hideEvent(evenement);
    // Fermée (non réduite) : plus rien à redessiner jusqu'au prochain résultat. L'image
    // reste allouée, le prochain résultat de même taille la réutilise.
    if (!evenement->spontaneous()) {
        resultatMontre_ = false;
    }
}

void TGraphResultat::InitGraph() {
    premierAffichage_ = true;
    disposition_ = CalculeDisposition(ctx_);
    // Fenêtre montrée avant toute commande de rangement : rien à dessiner.
    resultatMontre_ = !disposition_.Mode.empty();
    if (resultatMontre_) {
        Dessine();
    } else {
        image_ = QImage();
        zone_->update();
    }
}

void TGraphResultat::Dessine() {
    // Noté d'abord : une erreur n'est signalée qu'une fois, pas à chaque peinture.
    versionDessinee_ = ctx_.grille.Version();
    Dessin dessin;
    // Comme une peinture abandonnée : ce qui a été dessiné avant l'erreur reste.
    std::optional<std::string> erreur =
        MessageDErreur([&] { ConstruitDessin(ctx_, disposition_, dessin); });
    // Image refusée faute de mémoire : la fenêtre montre son fond, le reste du programme
    // continue.
    const std::optional<std::string> refus = MessageDErreur([&] { PeintDessin(dessin, image_); });
    if (!erreur) {
        erreur = refus;
    }
    zone_->update();
    if (erreur) {
        // Jamais de boîte modale pendant une peinture ni au milieu d'une commande.
        QMetaObject::invokeMethod(
            this, [this, message = *erreur] { ctx_.dialogues.Erreur(message); },
            Qt::QueuedConnection);
    }
}

void TGraphResultat::FinPeinture() {
    if (premierAffichage_) {
        premierAffichage_ = false;
        defilement_->horizontalScrollBar()->setValue(0);
        defilement_->verticalScrollBar()->setValue(0);
    }
}

void TGraphResultat::QuitteGraph() {
    close();
}

std::string TGraphResultat::NoticeImpression(const std::string& baseFichier) {
    return Remplace(
        DepuisQString(tr("L'impression directe n'est pas incluse dans cette version. Pour "
                         "imprimer, cliquer sur \"Enregistrer\" puis ouvrer le fichier %1.bmp "
                         "dans MS Paint ou dans votre logiciel de dessin préféré pour "
                         "l'imprimer.")),
        {Utf8VersCp1252(baseFichier)});
}

void TGraphResultat::Imprimer1Click() {
    ctx_.dialogues.Avertissement(NoticeImpression(ctx_.etat.BaseFichier));
}

void TGraphResultat::SavePicture() {
    ExecuteEtMontreErreur(ctx_.dialogues, [this] {
        // L'image refusée à l'affichage est retentée : la mémoire a pu se libérer depuis.
        if (image_.isNull() && resultatMontre_) {
            PeintDessin(ConstruitDessin(ctx_, disposition_), image_);
        }
        EnregistreImageBmp(image_, ctx_.etat.BaseFichier + ".bmp", ctx_.etat.CheminDonnees);
    });
}

void TGraphResultat::Exporter1Click() {
    if (!resultatMontre_) {
        ctx_.dialogues.Avertissement(
            DepuisQString(tr("Aucune image à exporter : lancer d'abord un rangement.")));
        return;
    }
    const auto chemin = ctx_.dialogues.ChoixExporterImage(ctx_.etat.BaseFichier + ".png");
    if (!chemin) {
        return;
    }
    const auto format = FormatDuChemin(*chemin);
    if (!format) {
        ctx_.dialogues.Avertissement(DepuisQString(
            tr("Le nom du fichier doit finir par .png, .svg ou .pdf : rien n'a été écrit.")));
        return;
    }
    // L'image exportée est celle que la fenêtre montrerait maintenant.
    const bool ecrite = ExecuteEtMontreErreur(ctx_.dialogues, [&] {
        AJour();
        Dessin dessin;
        ConstruitDessin(ctx_, disposition_, dessin);
        EnregistreImage(dessin, image_, *format, *chemin, ctx_.etat.CheminDonnees);
    });
    if (!ecrite) {
        return;
    }
    ctx_.etat.PanneauMessages = DepuisQString(tr("Image exportée : ")) + Utf8VersCp1252(*chemin);
    if (ctx_.afficheProgression) {
        ctx_.afficheProgression(ctx_.etat.PanneauMessages);
    }
}

}  // namespace zelpa
