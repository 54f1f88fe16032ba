#include "gui/tgraph_resultat.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "core/analysis/etat_analyse.hpp"
#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"
#include "core/image/bmp.hpp"
#include "core/image/figures.hpp"
#include "core/image/formats_image.hpp"
#include "core/image/survol.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"
#include "gui/export_image.hpp"
#include "gui/frontiere_erreurs.hpp"
#include "gui/menu_resultats.hpp"
#include "gui/messages.hpp"
#include "gui/peinture_image.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

// La boîte de peinture : de la taille de l'image affichée (1600 × 1200 avant le premier
// résultat) ; elle ne fait que copier la partie visible de l'image gardée.
class ZoneGraphe : public QWidget {
  public:
    static constexpr int Largeur = 1600;
    static constexpr int Hauteur = 1200;

    explicit ZoneGraphe(TGraphResultat& fenetre) : QWidget(nullptr), fenetre_(fenetre) {
        setObjectName(QStringLiteral("PaintBox2"));
        setFixedSize(Largeur, Hauteur);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Les bulles suivent le pointeur sans bouton enfoncé.
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent* evenement) override {
        fenetre_.AJour();
        QPainter p(this);
        fenetre_.vue_.Peint(p, fenetre_.image_, evenement->rect(), palette().window());
    }

    // Ctrl + molette : zoom autour du pointeur ; sans Ctrl, le défilement ordinaire.
    void wheelEvent(QWheelEvent* evenement) override {
        if (!(evenement->modifiers() & Qt::ControlModifier)) {
            evenement->ignore();
            return;
        }
        const int crans = evenement->angleDelta().y();
        if (crans != 0) {
            const double f = fenetre_.Zoom();
            fenetre_.FixeZoom(crans > 0 ? ZoomSuivant(f) : ZoomPrecedent(f),
                              evenement->position().toPoint());
        }
        evenement->accept();
    }

    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::ToolTip) {
            const auto* aide = static_cast<QHelpEvent*>(evenement);
            const QString texte = fenetre_.TexteBulle(aide->pos());
            if (texte.isEmpty()) {
                QToolTip::hideText();
                evenement->ignore();
            } else {
                QToolTip::showText(aide->globalPos(), texte, this);
            }
            return true;
        }
        return QWidget::event(evenement);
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
    ConstruitMenuZoom();
    // « Fi&gures » : la lettre F est celle de « &Fermer ».
    QMenu* figures = menuBar()->addMenu(tr("Fi&gures"));
    figures->setObjectName(QStringLiteral("Figures1"));
    figures->menuAction()->setObjectName(QStringLiteral("Figures1"));
    QAction* ford = figures->addAction(tr("Diagramme de &Ford..."));
    ford->setObjectName(QStringLiteral("FigureFord1"));
    connect(ford, &QAction::triggered, this, [this] { ExporteFigure(SujetImage::Ford); });
    QAction* seriographe = figures->addAction(tr("&Sériographe (EPPM)..."));
    seriographe->setObjectName(QStringLiteral("FigureSeriographe1"));
    connect(seriographe, &QAction::triggered, this,
            [this] { ExporteFigure(SujetImage::Seriographe); });
    QAction* carte = figures->addAction(tr("&Carte des correspondances..."));
    carte->setObjectName(QStringLiteral("FigureCarte1"));
    connect(carte, &QAction::triggered, this, [this] { ExporteFigure(SujetImage::Carte); });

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
        Dessine(true);
    }
}

void TGraphResultat::ValeurSansEffet() {
    if (versionDessinee_ + 1 == ctx_.grille.Version()) {
        versionDessinee_ = ctx_.grille.Version();
    }
}

bool TGraphResultat::MontreResultat(const EtatAnalyse& analyse) {
    methodeMontree_ = analyse.Derniere.Options.Methode;
    NouveauResultat();
    return true;
}

std::string TGraphResultat::LibelleFin() const {
    return DepuisQString(QCoreApplication::translate("zelpa::TZelpa98", "Sortie graphe : "));
}

void TGraphResultat::GrilleChangee(ChangementGrille changement) {
    switch (changement) {
        case ChangementGrille::Valeur:
            ValeurSansEffet();
            return;
        case ChangementGrille::Commande:
            if (ctx_.grille.Version() != versionDessinee_) {
                Redessine();
            }
            return;
        case ChangementGrille::Frappe:
            // Redessiner toute l'image ici retarderait l'écho de la touche dans la grille :
            // le dessin vient juste après, une fois pour les touches déjà reçues.
            if (!redessinPrevu_) {
                redessinPrevu_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        redessinPrevu_ = false;
                        if (ctx_.grille.Version() != versionDessinee_) {
                            Redessine();
                        }
                        // Hors de toute peinture : le panneau peut suivre tout de suite.
                        if (messageEnAttente_) {
                            AppliqueMessage();
                        }
                    },
                    Qt::QueuedConnection);
            }
            return;
    }
}

void TGraphResultat::AJour() {
    if (resultatMontre_ && ctx_.grille.Version() != versionDessinee_) {
        Dessine(true);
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
    disposition_ = CalculeDisposition(ctx_);
    // Fenêtre montrée avant toute commande de rangement : rien à dessiner.
    resultatMontre_ = !disposition_.Mode.empty();
    // Chaque résultat s'ouvre à 100 %, coin haut gauche en vue ; le défilement est remis
    // ici, avant toute peinture : déplacé pendant une peinture, l'écran garderait les
    // pixels d'avant au mauvais endroit.
    vue_.FixeFacteur(1.0);
    if (resultatMontre_) {
        Dessine(false);
    } else {
        image_ = QImage();
        vue_.ImageChangee();
    }
    AjusteZone();
    defilement_->horizontalScrollBar()->setValue(0);
    defilement_->verticalScrollBar()->setValue(0);
    zone_->update();
}

void TGraphResultat::AjusteZone() {
    // Toute l'image peut être amenée en vue : l'étendue du défilement est sa taille.
    const QSize taille =
        image_.isNull() ? QSize(ZoneGraphe::Largeur, ZoneGraphe::Hauteur) : vue_.Taille(image_);
    if (zone_->size() != taille) {
        zone_->setFixedSize(taille);
    }
}

void TGraphResultat::Dessine(bool pendantFrappe) {
    // Noté d'abord : une erreur n'est signalée qu'une fois, pas à chaque peinture.
    versionDessinee_ = ctx_.grille.Version();
    Dessin dessin;
    std::string illisible;
    // Comme une peinture abandonnée : ce qui a été dessiné avant l'erreur reste.
    const std::optional<std::string> lecture = MessageDErreur([&] {
        if (pendantFrappe) {
            ConstruitDessinSansArret(ctx_, disposition_, dessin, illisible);
        } else {
            ConstruitDessin(ctx_, disposition_, dessin);
        }
    });
    std::optional<std::string> erreur = lecture;
    // Image refusée faute de mémoire : la fenêtre montre son fond, le reste du programme
    // continue.
    vue_.LacheImage();  // peinte sur place, sans copie
    const std::optional<std::string> refus =
        MessageDErreur([&] { PeintDessin(dessin, image_, textes_); });
    vue_.ImageChangee();
    if (!pendantFrappe) {
        // Un résultat neuf : ses petits niveaux se préparent en fond pour le zoom.
        vue_.PrepareNiveaux(image_, defilement_->viewport()->size());
    }
    if (!erreur) {
        erreur = refus;
    }
    zone_->update();
    SignalePoids(illisible);
    if (erreur) {
        // Jamais de boîte modale pendant une peinture ni au milieu d'une commande.
        QMetaObject::invokeMethod(
            this, [this, message = *erreur] { ctx_.dialogues.Erreur(message); },
            Qt::QueuedConnection);
    }
}

void TGraphResultat::SignalePoids(const std::string& message) {
    // Une frappe en cours n'ouvre pas de boîte : elle volerait les touches suivantes. Le
    // panneau est mis à jour après coup : Dessine peut venir d'une peinture, pendant
    // laquelle rien d'une autre fenêtre ne doit changer de texte ni de taille.
    messageVoulu_ = message;
    if (!messageEnAttente_) {
        messageEnAttente_ = true;
        QMetaObject::invokeMethod(
            this, [this] { AppliqueMessage(); }, Qt::QueuedConnection);
    }
}

void TGraphResultat::AppliqueMessage() {
    messageEnAttente_ = false;
    if (!messageVoulu_.empty()) {
        if (messageMontre_.empty()) {
            messageAvant_ = ctx_.etat.PanneauMessages;
        }
        messageMontre_ = messageVoulu_;
        MontreMessage(ctx_, messageVoulu_);
    } else if (!messageMontre_.empty()) {
        // Le poids se lit de nouveau : le panneau revient à ce qu'il montrait, sauf si une
        // commande y a écrit entre-temps.
        if (ctx_.etat.PanneauMessages == messageMontre_) {
            MontreMessage(ctx_, messageAvant_);
        }
        messageMontre_.clear();
    }
}

void TGraphResultat::ConstruitMenuZoom() {
    QMenu* zoom = menuBar()->addMenu(tr("&Zoom"));
    zoom->setObjectName(QStringLiteral("Zoom1"));
    zoom->menuAction()->setObjectName(QStringLiteral("Zoom1"));
    const auto article = [this, zoom](const char* nom, const QString& titre,
                                      const QList<QKeySequence>& touches,
                                      void (TGraphResultat::*action)()) {
        QAction* a = zoom->addAction(titre);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcuts(touches);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, action);
    };
    article("ZoomAvant1", tr("Zoom &avant"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            &TGraphResultat::ZoomAvant);
    article("ZoomArriere1", tr("Zoom a&rrière"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            &TGraphResultat::ZoomArriere);
    article("TailleReelle1", tr("&Taille réelle (100 %)"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
            &TGraphResultat::TailleReelle);
    article("AjusterFenetre1", tr("A&juster à la fenêtre"), {}, &TGraphResultat::AjusteALaFenetre);
}

void TGraphResultat::ZoomAvant() {
    FixeZoom(ZoomSuivant(vue_.Facteur()));
}

void TGraphResultat::ZoomArriere() {
    FixeZoom(ZoomPrecedent(vue_.Facteur()));
}

void TGraphResultat::TailleReelle() {
    FixeZoom(1.0);
}

void TGraphResultat::AjusteALaFenetre() {
    // La vue sans barres de défilement : toute l'image y tient, il n'en faut plus.
    const QSize vue = defilement_->maximumViewportSize();
    FixeZoom(ZoomAjuste(image_.size(), vue));
}

void TGraphResultat::FixeZoom(double facteur) {
    const QWidget* vue = defilement_->viewport();
    const QPoint centre(vue->width() / 2, vue->height() / 2);
    FixeZoom(facteur, zone_->mapFrom(vue, centre));
}

void TGraphResultat::FixeZoom(double facteur, QPoint ancre) {
    QScrollBar* h = defilement_->horizontalScrollBar();
    QScrollBar* v = defilement_->verticalScrollBar();
    // Le point de l'image sous l'ancre, et où l'ancre est dans la vue.
    const QPointF point = vue_.VersImage(ancre);
    const QPoint dansVue(ancre.x() - h->value(), ancre.y() - v->value());
    vue_.FixeFacteur(facteur);
    AjusteZone();
    const double f = vue_.Facteur();
    h->setValue(static_cast<int>(std::lround(point.x() * f)) - dansVue.x());
    v->setValue(static_cast<int>(std::lround(point.y() * f)) - dansVue.y());
    zone_->update();
}

QString TGraphResultat::TexteBulle(QPoint affiche) const {
    if (!resultatMontre_ || image_.isNull()) {
        return {};
    }
    const QPointF p = vue_.VersImage(affiche);
    const PointSurvole point =
        ElementSurvole(ctx_, disposition_, static_cast<int>(p.x()), static_cast<int>(p.y()));
    return VersQString(TexteSurvol(ctx_, disposition_, point));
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
    const std::string chemin = ctx_.etat.BaseFichier + ".bmp";
    if (ExecuteEtMontreErreur(ctx_.dialogues, [this, &chemin] {
            // L'image refusée à l'affichage est retentée : la mémoire a pu se libérer depuis.
            if (image_.isNull() && resultatMontre_) {
                vue_.LacheImage();
                PeintDessin(ConstruitDessin(ctx_, disposition_), image_, textes_);
                vue_.ImageChangee();
            }
            EnregistreImage(image_, FormatImage::Bmp, chemin, ctx_.etat.CheminDonnees);
        })) {
        MontreMessage(ctx_, DepuisQString(tr("Image enregistrée dans ")) +
                                Utf8VersCp1252(std::filesystem::absolute(chemin).string()));
    }
}

void TGraphResultat::Exporter1Click() {
    // L'image exportée est celle que la fenêtre montrerait maintenant.
    Exporte(".png",
            [this](FormatImage format, const std::string& chemin, const OptionsImage& options) {
                AJour();
                Dessin dessin;
                ConstruitDessin(ctx_, disposition_, dessin);
                EnregistreImage(dessin, image_, format, chemin, ctx_.etat.CheminDonnees, options);
            });
}

void TGraphResultat::ExporteFigure(SujetImage sujet) {
    const std::string suffixe = sujet == SujetImage::Ford          ? "-ford.png"
                                : sujet == SujetImage::Seriographe ? "-seriographe.png"
                                                                   : "-carte.png";
    // La figure du résultat montré, d'après les valeurs que la grille tient maintenant.
    Exporte(suffixe, [this, sujet](FormatImage format, const std::string& chemin,
                                   const OptionsImage& options) {
        const Dessin dessin = DessinDeFigure(ctx_, sujet, OrdreSurLaCarte(methodeMontree_));
        QImage pixels;
        if (!DecritFormat(format).vectoriel) {
            PeintDessin(dessin, pixels);
        }
        EnregistreImage(dessin, pixels, format, chemin, ctx_.etat.CheminDonnees, options);
    });
}

void TGraphResultat::Exporte(const std::string& suffixe, const EcritureExportee& ecrit) {
    if (!resultatMontre_) {
        ctx_.dialogues.Avertissement(
            DepuisQString(tr("Aucune image à exporter : lancer d'abord un rangement.")));
        return;
    }
    const auto chemin = ctx_.dialogues.ChoixExporterImage(ctx_.etat.BaseFichier + suffixe);
    if (!chemin) {
        return;
    }
    const auto format = FormatDuChemin(*chemin);
    if (!format) {
        ctx_.dialogues.Avertissement(
            Remplace(DepuisQString(tr("Le nom du fichier doit finir par %1 : rien n'a été écrit.")),
                     {EnumereFormats(true, ".", DepuisQString(tr(" ou ")))}));
        return;
    }
    const bool ecrite = ExecuteEtMontreErreur(ctx_.dialogues, [&] {
        OptionsImage options;
        options.page = PageNommee(ctx_.dialogues.PageExportation()).value_or(PageImage::Image);
        ecrit(*format, *chemin, options);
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
