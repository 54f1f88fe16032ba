#include "gui/tzelpa98.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "core/analysis/contraintes.hpp"
#include "core/contexte.hpp"
#include "core/editor/commandes_edition.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/progression.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/classeur.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/exchange/contraintes_csv.hpp"
#include "core/exchange/sorties_rangement.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/files/export_rtf.hpp"
#include "core/texte1252.hpp"
#include "gui/dialogue_options.hpp"
#include "gui/fenetre_comparaison.hpp"
#include "gui/fenetre_resultat.hpp"
#include "gui/frontiere_erreurs.hpp"
#include "gui/messages.hpp"
#include "gui/modele_grille.hpp"
#include "gui/polices.hpp"
#include "gui/presse_papiers_grille.hpp"
#include "gui/reglages.hpp"
#include "gui/suivi_qt.hpp"
#include "gui/texte_qt.hpp"
#include "gui/vue_grille.hpp"

namespace zelpa {

namespace {

QFont PoliceFenetre(int pixels) {
    return PoliceSansEmpattement(pixels);
}

// Texte, largeur et relief des panneaux de la barre d'état.
struct DefinitionPanneau {
    const char* texte;
    int largeur;
    bool enCreux;
};
// Les libellés fixes (0, 2, 4) sont traduits ; les autres sont des valeurs de l'état.
constexpr const char* ContexteTraduction = "zelpa::TZelpa98";
constexpr std::array<DefinitionPanneau, TZelpa98::NbPanneaux> Panneaux{{
    {QT_TRANSLATE_NOOP("zelpa::TZelpa98", "Fichier :"), 40, false},
    {"Data.zlp", 350, true},
    {QT_TRANSLATE_NOOP("zelpa::TZelpa98", "Obj"), 30, false},
    {"NbObjets", 50, true},
    {QT_TRANSLATE_NOOP("zelpa::TZelpa98", "Car"), 30, false},
    {"NbCaract", 51, true},
    {"Messages", 50, false},
}};

// Au milieu d'une étape, au plus une peinture immédiate par intervalle : l'œil ne suit
// pas plus vite.
constexpr qint64 IntervallePeintureMs = 50;

// Un texte de progression : libellé, pourcentage, « % ».
struct ProgressionLue {
    std::string_view libelle;
    bool fin;  // 100 %
};

// Le libellé et la fin d'un texte de progression ; rien pour un autre message.
std::optional<ProgressionLue> LitProgression(std::string_view texte) {
    constexpr std::string_view suffixe = " %";
    if (!texte.ends_with(suffixe)) {
        return std::nullopt;
    }
    const std::size_t finChiffres = texte.size() - suffixe.size();
    std::size_t debut = finChiffres;
    while (debut > 0 && texte[debut - 1] >= '0' && texte[debut - 1] <= '9') {
        --debut;
    }
    if (debut == finChiffres) {
        return std::nullopt;
    }
    return ProgressionLue{texte.substr(0, debut),
                          texte.substr(debut, finChiffres - debut) == "100"};
}

// Le panneau des messages : un message plus long que le panneau perd son milieu, pas sa
// fin (un chemin garde son nom de fichier) ; text() et la bulle gardent le texte entier.
class PanneauElide : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect cadre = contentsRect().adjusted(indent(), 0, 0, 0);
        const QString vu = TZelpa98::MessageElide(fontMetrics(), text(), cadre.width());
        style()->drawItemText(&p, cadre, static_cast<int>(alignment()), palette(), isEnabled(), vu,
                              foregroundRole());
    }
};

}  // namespace

TZelpa98::TZelpa98(Contexte& ctx, EtatAnalyse& analyse, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), analyse_(analyse) {
    setObjectName(QStringLiteral("Zelpa98"));
    setWindowTitle(QStringLiteral("Zelpa98 - Version 3.03"));
    setFont(PoliceFenetre(11));
    move(242, 164);  // position du cadre
    resize(LargeurFenetre, HauteurFenetre);

    auto* centre = new QWidget(this);
    auto* colonne = new QVBoxLayout(centre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    label1_ = new QLabel(centre);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setText(
        tr("Au plus 20 lettres par case. Les caractères autorisés dans les cases descriptives (? "
           "initial) sont 0123456789,? où la virgule est le séparateur décimal ; un point "
           "d'interrogation dans une cellule indique une valeur inconnue. Les poids sont entre 0 "
           "et 1."));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setFixedHeight(57);
    label1_->setFont(PoliceFenetre(13));
    label1_->setAutoFillBackground(true);
    QPalette couleurs = label1_->palette();
    couleurs.setColor(QPalette::Window, QColor(0, 255, 255));
    couleurs.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(couleurs);
    colonne->addWidget(label1_);

    matrice_ = new VueGrille(ctx_.grille, centre);
    colonne->addWidget(matrice_, 1);
    setCentralWidget(centre);

    ConstruitMenu();
    ConstruitBarreEtat();

    matrice_->FixeSurPeinture([this] { UpDateStatusBar2(); });
    matrice_->Modele()->FixeSurRemise([this](int c, int l) { Modification(c, l); });
    pressePapiers_ = new PressePapiersGrille(
        matrice_, ctx_.grille,
        [this](int c, int l, const std::string& texte) { ColleBloc(c, l, texte); });
    ctx_.afficheProgression = [this](const std::string& texte) { MontreProgression(texte); };

    Commande([this] { Initialise(ctx_); });
    ConstruitConfort();
}

TZelpa98::~TZelpa98() {
    ctx_.afficheProgression = nullptr;
}

void TZelpa98::FixeFenetresResultats(std::vector<FenetreResultat*> fenetres) {
    resultats_ = std::move(fenetres);
    LitReglagesResultats();
}

void TZelpa98::ConstruitMenu() {
    QMenuBar* barre = menuBar();
    barre->setObjectName(QStringLiteral("MainMenu1"));
    const auto menu = [barre](const char* nom, const QString& titre) {
        QMenu* m = barre->addMenu(titre);
        m->setObjectName(QString::fromLatin1(nom));
        m->menuAction()->setObjectName(QString::fromLatin1(nom));
        return m;
    };
    const auto article = [this](QMenu* m, const char* nom, const QString& titre,
                                void (TZelpa98::*gestionnaire)()) {
        QAction* a = m->addAction(titre);
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, gestionnaire);
    };

    QMenu* fichier = menu("Fichier1", tr("&Fichier"));
    article(fichier, "Nouveau1", tr("&Nouveau"), &TZelpa98::Nouveau1Click);
    article(fichier, "Ouvrir1", tr("&Ouvrir"), &TZelpa98::Ouvrir1Click);
    article(fichier, "Enregistrer1", tr("&Enregistrer"), &TZelpa98::Enregistrer1Click);
    article(fichier, "Enregistrersous1", tr("Enregistrer &sous..."), &TZelpa98::SaveAsClick);
    article(fichier, "Quitter1", tr("&Quitter"), &TZelpa98::Quitter1Click);

    QMenu* donnees = menu("Donnes1", tr("&Données"));
    article(donnees, "Lignes1", tr("Nombre de &caractères"), &TZelpa98::NbLig);
    article(donnees, "Colonnes1", tr("Nombre d'o&bjets"), &TZelpa98::NbCol);
    article(donnees, "ExporterRTF1", tr("E&xporter RTF"), &TZelpa98::ExporterRTF1Click);
    article(donnees, "ImporterCSV1", tr("&Importer CSV..."), &TZelpa98::ImporterCsv1Click);
    article(donnees, "ExporterCSV1", tr("Exporter C&SV..."), &TZelpa98::ExporterCsv1Click);

    QMenu* affichage = menu("Affichage1", tr("&Affichage"));
    article(affichage, "Ajusterlargeurcolonne1", tr("A&juster largeur colo&nne"),
            &TZelpa98::Ajusterlargeurcolonne1Click);
    article(affichage, "Verrouillernomsdecaractres1", tr("Verrouiller/déverrouiller c&aractères"),
            &TZelpa98::Verrouillernomsdecaractres1Click);
    article(affichage, "Verrouillernomsdobjets1", tr("Verrouiller/déverrouiller objet&s"),
            &TZelpa98::Verrouillernomsdobjets1Click);
    article(affichage, "HistoriqueMessages1", tr("&Historique des messages..."),
            &TZelpa98::HistoriqueMessages1Click);

    // Un article de la barre elle-même, sans sous-menu.
    QAction* imprimer = barre->addAction(tr("Im&primer"));
    imprimer->setObjectName(QStringLiteral("Imprimer1"));
    connect(imprimer, &QAction::triggered, this, &TZelpa98::Imprimer1Click);

    QMenu* rangement = menu("Rangement1", tr("&Rangement"));
    article(rangement, "Objets1", tr("Obje&ts"), &TZelpa98::RangeObjets);
    article(rangement, "Caractres1", tr("Ca&ractères"), &TZelpa98::RangeCar);
    article(rangement, "Tout1", tr("To&ut"), &TZelpa98::RangeTout);
    article(rangement, "Options1", tr("&Options..."), &TZelpa98::OptionsClick);
    article(rangement, "Comparer1", tr("&Comparer les méthodes..."), &TZelpa98::ComparerClick);

    // Raccourcis habituels d'un programme de bureau, les mêmes dans toutes les langues.
    const auto raccourci = [this](const char* nom, QKeySequence touches) {
        if (auto* a = findChild<QAction*>(QString::fromLatin1(nom))) {
            a->setShortcut(touches);
        }
    };
    raccourci("Nouveau1", QKeySequence(Qt::CTRL | Qt::Key_N));
    raccourci("Ouvrir1", QKeySequence(Qt::CTRL | Qt::Key_O));
    raccourci("Enregistrer1", QKeySequence(Qt::CTRL | Qt::Key_S));
    raccourci("Enregistrersous1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    raccourci("Quitter1", QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TZelpa98::ConstruitBarreEtat() {
    QStatusBar* barre = statusBar();
    barre->setObjectName(QStringLiteral("StatusBar1"));
    barre->setFixedHeight(33);
    barre->setSizeGripEnabled(false);
    auto* rangee = new QWidget(barre);
    auto* disposition = new QHBoxLayout(rangee);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    for (std::size_t i = 0; i < Panneaux.size(); ++i) {
        const DefinitionPanneau& d = Panneaux[i];
        const QString texte = QCoreApplication::translate(ContexteTraduction, d.texte);
        auto* p =
            i + 1 < Panneaux.size() ? new QLabel(texte, rangee) : new PanneauElide(texte, rangee);
        // Le panneau 1 montre un chemin choisi par l'utilisateur : jamais lu comme du HTML.
        p->setTextFormat(Qt::PlainText);
        p->setObjectName(QStringLiteral("Panneau%1").arg(i));
        p->setFrameStyle(d.enCreux ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        // Un pixel : « Fichier : » tient juste dans ses 40 pixels.
        p->setIndent(1);
        p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (i + 1 < Panneaux.size()) {
            p->setFixedWidth(d.largeur);
            disposition->addWidget(p);
        } else {
            // Le dernier panneau s'étend jusqu'au bord droit, comme dans une barre d'état
            // à panneaux ordinaire : la progression y reste lisible.
            p->setMinimumWidth(d.largeur);
            disposition->addWidget(p, 1);
        }
        panneaux_[i] = p;
        montres_[i] = d.texte;
    }
    barre->addWidget(rangee, 1);
    rangee_ = rangee;
    rangee_->installEventFilter(this);
}

int TZelpa98::LargeurTextePanneau(int i) const {
    const QLabel* p = panneaux_[static_cast<std::size_t>(i)];
    // Deux pixels de plus : l'encre d'une dernière lettre peut déborder de son avance.
    return p->fontMetrics().horizontalAdvance(p->text()) + p->indent() + 2 * p->frameWidth() + 2;
}

void TZelpa98::AjustePanneauFichier() {
    // Le panneau 1 (350 pixels) cède au panneau des messages la place que son chemin
    // n'occupe pas, quand la fenêtre est trop étroite pour « Sortie graphe : 100 % ».
    if (rangee_ == nullptr) {
        return;
    }
    int autres = 0;
    for (int i = 0; i + 1 < NbPanneaux; ++i) {
        if (i != 1) {
            autres += Panneaux[static_cast<std::size_t>(i)].largeur;
        }
    }
    const int place = rangee_->width() - autres;  // pour les panneaux 1 et 6
    const int largeur1 = Panneaux[1].largeur;
    const int manque = LargeurTextePanneau(6) - (place - largeur1);
    const int voulue = manque > 0
                           ? std::max(std::min(LargeurTextePanneau(1), largeur1), largeur1 - manque)
                           : largeur1;
    if (panneaux_[1]->width() != voulue || panneaux_[1]->minimumWidth() != voulue) {
        panneaux_[1]->setFixedWidth(voulue);
        rangee_->layout()->activate();
    }
}

bool TZelpa98::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == rangee_ && evenement->type() == QEvent::Resize) {
        AjustePanneauFichier();
    }
    // Une fenêtre découverte est repeinte sans demande de mise à jour.
    if (evenement->type() == QEvent::Expose && objet == windowHandle()) {
        PoseProgressionEnAttente();
    }
    return QMainWindow::eventFilter(objet, evenement);
}

bool TZelpa98::Commande(const std::function<void()>& action) {
    const bool abouti = ExecuteEtMontreErreur(ctx_.dialogues, action);
    Actualise();
    SuitFichierCourant();
    return abouti;
}

void TZelpa98::Actualise() {
    matrice_->Actualise();
    RafraichitPanneaux();
    SuitLaGrille();
}

void TZelpa98::SuitLaGrille() {
    // L'image montrée lit noms et comptes dans la grille : redessinée quand elle change.
    for (FenetreResultat* f : resultats_) {
        f->GrilleChangee(ChangementGrille::Commande);
    }
}

void TZelpa98::RafraichitPanneaux() {
    PoseProgressionEnAttente();
    FixePanneau(1, ctx_.etat.CheminDonnees, true);
    FixePanneau(3, ctx_.etat.PanneauObjets);
    FixePanneau(5, ctx_.etat.PanneauCaracteres);
    FixePanneau(6, ctx_.etat.PanneauMessages);
}

void TZelpa98::FixePanneau(int i, const std::string& texte, bool chemin) {
    std::string& montre = montres_[static_cast<std::size_t>(i)];
    if (montre == texte) {
        return;
    }
    montre = texte;
    QLabel* panneau = panneaux_[static_cast<std::size_t>(i)];
    panneau->setText(chemin ? CheminVersQString(texte) : VersQString(texte));
    if (i == 6) {
        panneau->setToolTip(panneau->text());
        NoteMessage(texte);
    }
    if (i == 1 || i == 6) {
        AjustePanneauFichier();
    }
}

void TZelpa98::MontreProgression(const std::string& texte) {
    // La commande ne rend pas la main à la boucle d'événements : peindre tout de suite.
    // Mais une chaîne sur 500 × 500 passe environ 500 pourcentages en 150 ms, et chaque
    // peinture arrête le fil principal, qui calcule aussi sa part. Sont donc peints tout
    // de suite : tout message qui n'est pas une progression, le premier texte de chaque
    // étape, ses 100 %, et au milieu de l'étape un texte par intervalle.
    const std::optional<ProgressionLue> progression = LitProgression(texte);
    if (progression && !progression->fin && etapeEstPeinte_ &&
        progression->libelle == etapePeinte_ && peintureProgression_.isValid() &&
        peintureProgression_.elapsed() < IntervallePeintureMs) {
        // Un texte sauté n'est même pas posé : le poser fait mesurer sa largeur pour le
        // panneau du fichier, aussi cher que la peinture. Il le sera avant toute peinture
        // de la fenêtre (demande de mise à jour, fenêtre découverte) et à la fin de la
        // commande : ce qui est peint est toujours le dernier texte, à sa largeur.
        progressionEnAttente_ = texte;
        if (!progressionAttend_) {
            progressionAttend_ = true;
            panneaux_[6]->update();  // si la boucle d'événements tourne, elle le montre
        }
        return;
    }
    progressionAttend_ = false;
    FixePanneau(6, texte);
    panneaux_[6]->repaint();
    peintureProgression_.start();
    etapeEstPeinte_ = progression.has_value();
    etapePeinte_ = progression ? progression->libelle : std::string_view{};
}

void TZelpa98::PoseProgressionEnAttente() {
    if (progressionAttend_) {
        progressionAttend_ = false;
        FixePanneau(6, progressionEnAttente_);
    }
}

void TZelpa98::Nouveau1Click() {
    Commande([this] { zelpa::Nouveau1Click(ctx_); });
    NouvelleHistoire();
    CacheResultats();
}

void TZelpa98::Ouvrir1Click() {
    const std::uint64_t avant = ctx_.grille.Version();
    Commande([this] { zelpa::Ouvrir1Click(ctx_); });
    // Ouvrir annulé laisse la matrice, et donc les résultats, tels quels.
    if (ctx_.grille.Version() != avant) {
        NouvelleHistoire();
        CacheResultats();
    }
}

void TZelpa98::CacheResultats() {
    // Les résultats montrés sont ceux d'une autre matrice : l'image mêlerait ses cases aux
    // noms et poids de la nouvelle. La commande de rangement suivante les remontre.
    for (FenetreResultat* f : resultats_) {
        f->CacheResultat();
    }
    // La comparaison des méthodes aussi : « Appliquer » rangerait la nouvelle matrice avec
    // un tableau calculé sur l'ancienne.
    if (comparaison_ != nullptr) {
        comparaison_->hide();
    }
}

void TZelpa98::PasseDevant(const std::vector<FenetreResultat*>& montrees) {
    // Une fenêtre déjà ouverte resterait sous la fenêtre principale, où l'utilisateur vient
    // de travailler : chaque résultat neuf passe devant, comme une fiche qu'on vient d'ouvrir.
    FenetreResultat* active = nullptr;
    for (FenetreResultat* f : montrees) {
        f->Fenetre().raise();
        if (f->PrendLeFocus()) {
            active = f;
        }
    }
    if (active != nullptr) {
        active->Fenetre().activateWindow();
    }
}

void TZelpa98::Enregistrer1Click() {
    Commande([this] { AvecNomSiImporte([](Contexte& c) { zelpa::Enregistrer1Click(c); }); });
    NouvelEnregistrement();
}

void TZelpa98::SaveAsClick() {
    Commande([this] { AvecNomSiImporte([](Contexte& c) { zelpa::SaveAsClick(c); }); });
    NouvelEnregistrement();
}

void TZelpa98::Quitter1Click() {
    // FinDemandee est posé aussi quand seule la dernière ligne du journal a échoué.
    Commande([this] { zelpa::Quitter1Click(ctx_); });
    if (ctx_.etat.FinDemandee) {
        close();
    }
}

void TZelpa98::NbLig() {
    CommandeAnnulable([this] { zelpa::NbLig(ctx_); });
}

void TZelpa98::NbCol() {
    CommandeAnnulable([this] { zelpa::NbCol(ctx_); });
}

void TZelpa98::ExporterRTF1Click() {
    Commande([this] { zelpa::ExporterRTF1Click(ctx_); });
}

void TZelpa98::Ajusterlargeurcolonne1Click() {
    Commande([this] { zelpa::Ajusterlargeurcolonne1Click(ctx_.grille); });
}

void TZelpa98::Verrouillernomsdecaractres1Click() {
    CommandeAnnulable([this] { zelpa::Verrouillernomsdecaractres1Click(ctx_); });
}

void TZelpa98::Verrouillernomsdobjets1Click() {
    CommandeAnnulable([this] { zelpa::Verrouillernomsdobjets1Click(ctx_); });
}

void TZelpa98::Imprimer1Click() {
    Commande([this] { ctx_.dialogues.Avertissement(NoticeImpression(ctx_.etat)); });
}

void TZelpa98::RangeObjets() {
    Rangement('O');
}

void TZelpa98::RangeCar() {
    Rangement('C');
}

void TZelpa98::RangeTout() {
    Rangement('T');
}

void TZelpa98::OptionsClick() {
    DialogueOptionsAnalyse boite(analyse_.Options, analyse_.ProfilDemande, this);
    if (boite.exec() == QDialog::Accepted) {
        analyse_.Options = boite.Options();
        analyse_.ProfilDemande = boite.Profil();
        EcritOptions(analyse_.Options, analyse_.ProfilDemande);
    }
}

void TZelpa98::ComparerClick() {
    // Les deux côtés, toutes les méthodes ; les options choisies restent celles de l'utilisateur.
    const OptionsAnalyse choisies = analyse_.Options;
    analyse_.Options.Comparer = true;
    Rangement('T');
    analyse_.Options = choisies;
    if (!analyse_.Derniere.Options.Comparer) {
        return;  // refusé ou interrompu : rien à montrer
    }
    if (comparaison_ == nullptr) {
        comparaison_ = new FenetreComparaison(
            [this](MethodeRangement methode) {
                const OptionsAnalyse garde = analyse_.Options;
                analyse_.Options.Methode = methode;
                analyse_.Options.Comparer = false;
                Rangement('T');
                analyse_.Options = garde;
            },
            this);
    }
    comparaison_->Montre(analyse_.Derniere);
}

void TZelpa98::Rangement(char lettre) {
    // Un rangement tient la fenêtre jusqu'à quelques secondes sur de grandes données (le
    // recuit, la comparaison des méthodes), le panneau des messages disant l'étape : la
    // fenêtre est repeinte d'abord, sinon le menu tout juste refermé resterait peint dessus.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Commande([this, lettre] {
        std::unique_ptr<SuiviQt> suivi;
        OptionsAnalyse options = analyse_.Options;
        // Le fichier des contraintes est relu à chaque rangement des objets par une méthode
        // qui les suit, et à chaque comparaison des méthodes (qui les compte pour toutes) :
        // refusé, rien n'est rangé. Ranger les caractères ne les lit pas.
        if (!options.FichierContraintes.empty() && lettre != 'C' &&
            (SuitLesContraintes(options.Methode.Identifiant) || options.Comparer)) {
            options.Contraintes = LitContraintes(options.FichierContraintes);
        }
        if (options.Replicats > 0 || options.Randomisations > 0) {
            suivi = std::make_unique<SuiviQt>(this);
        }
        try {
            // Les fenêtres ne demandent que le fichier de résultats ; le reste s'écrit par
            // les menus des fenêtres de résultats.
            if (!RangeEtEcrit(ctx_, lettre, options, SortiesDemandees{}, nullptr, analyse_.Derniere,
                              suivi.get())) {
                return;
            }
        } catch (const AnalyseInterrompue&) {
            // Interrompu par l'utilisateur : rien n'est écrit, rien à signaler de plus.
            // La barre d'état ne doit pas laisser croire au rangement terminé.
            ctx_.etat.PanneauMessages = DepuisQString(tr("Rangement interrompu"));
            ctx_.trace.EcritTrace(options.Replicats > 0
                                      ? " : soutien des coupures interrompu"_cp
                                      : " : signification de l'ordre interrompue"_cp);
            return;
        }
        suivi.reset();
        // Chaque fenêtre montre le résultat ou se cache ; la progression passe par les
        // libellés de fin dans l'ordre de la liste (« Sortie texte », puis « Sortie graphe »).
        std::vector<FenetreResultat*> montrees;
        for (FenetreResultat* f : resultats_) {
            if (f->MontreResultat(analyse_)) {
                montrees.push_back(f);
            }
            if (const std::string libelle = f->LibelleFin(); !libelle.empty()) {
                AfficheFin(libelle);
            }
        }
        PasseDevant(montrees);
        ctx_.trace.EcritTraceEncadree(" : affichage des résultats textuels et graphiques"_cp);
    });
}

QString TZelpa98::MessageElide(const QFontMetrics& m, const QString& texte, int largeur) {
    if (m.horizontalAdvance(texte) <= largeur) {
        return texte;
    }
    const qsizetype barre = texte.lastIndexOf(QLatin1Char('/'));
    if (barre > 0) {
        const QString fin = texte.mid(barre);
        const int reste = largeur - m.horizontalAdvance(fin);
        if (reste > 2 * m.horizontalAdvance(QChar(0x2026))) {
            return m.elidedText(texte.left(barre), Qt::ElideRight, reste) + fin;
        }
    }
    return m.elidedText(texte, Qt::ElideMiddle, largeur);
}

void TZelpa98::NoteMessage(const std::string& texte) {
    const std::optional<ProgressionLue> progression = LitProgression(texte);
    if ((progression && !progression->fin) || texte == Panneaux[6].texte) {
        return;
    }
    // La date et l'heure comme au journal, sans le message.
    std::string quand = ctx_.trace.LigneDatee("");
    historique_.push_back({std::move(quand), texte});
    if (historique_.size() > TailleHistorique) {
        historique_.pop_front();
    }
    if (boiteHistorique_ != nullptr && boiteHistorique_->isVisible()) {
        RemplitHistorique();
    }
}

void TZelpa98::HistoriqueMessages1Click() {
    // Une fenêtre à côté, non modale : on peut la garder ouverte pendant le travail.
    if (boiteHistorique_ == nullptr) {
        boiteHistorique_ = new QDialog(this);
        boiteHistorique_->setObjectName(QStringLiteral("HistoriqueMessages"));
        boiteHistorique_->setWindowTitle(tr("Historique des messages"));
        auto* disposition = new QVBoxLayout(boiteHistorique_);
        texteHistorique_ = new QPlainTextEdit(boiteHistorique_);
        texteHistorique_->setReadOnly(true);
        texteHistorique_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        disposition->addWidget(texteHistorique_);
        boiteHistorique_->resize(640, 360);
    }
    RemplitHistorique();
    boiteHistorique_->show();
    boiteHistorique_->raise();
    boiteHistorique_->activateWindow();
}

void TZelpa98::RemplitHistorique() {
    // Le plus récent en bas, en vue.
    std::string lignes;
    for (const MessageDate& m : historique_) {
        lignes += m.quand + "  " + m.texte + "\n";
    }
    texteHistorique_->setPlainText(VersQString(lignes));
    texteHistorique_->verticalScrollBar()->setValue(
        texteHistorique_->verticalScrollBar()->maximum());
}

void TZelpa98::EnregistreResultats() {
    Commande([this] {
        const auto choisi = ctx_.dialogues.ChoixResultats(ctx_.etat.BaseFichier + ".json");
        if (!choisi) {
            return;
        }
        SortiesDemandees sorties;
        sorties.Json = true;
        // Un nom en .xlsx : la matrice rangée en classeur plutôt qu'en CSV.
        sorties.Xlsx = EstCheminXlsx(*choisi);
        sorties.Csv = !sorties.Xlsx;
        // Le nom choisi sans son extension : la base des deux fichiers.
        sorties.Base = *choisi;
        if (sorties.Base.size() > 5 && (sorties.Base.ends_with(".json") || sorties.Xlsx)) {
            sorties.Base.resize(sorties.Base.size() - 5);  // « .json » ou « .xlsx »
        }
        const std::vector<std::string> ecrits =
            EcritSortiesRangement(ctx_, analyse_.Derniere, sorties, nullptr);
        std::string liste;
        for (const std::string& chemin : ecrits) {
            liste += (liste.empty() ? "" : ", ") + Utf8VersCp1252(chemin);
        }
        MontreMessage(ctx_, DepuisQString(tr("Résultats enregistrés dans ")) + liste);
    });
}

void TZelpa98::AfficheFin(const std::string& libelle) {
    ctx_.espace.LibelleProgression = libelle;
    ctx_.espace.FractionProgression = 1;
    AfficheProgression(ctx_);
}

void TZelpa98::UpDateStatusBar2() {
    // Appelé pour chaque cellule peinte : sans allocation tant que les comptes ne changent pas.
    zelpa::UpDateStatusBar2(ctx_.grille, ctx_.etat);
    FixePanneau(3, ctx_.etat.PanneauObjets);
    FixePanneau(5, ctx_.etat.PanneauCaracteres);
}

void TZelpa98::Modification(int colonne, int ligne) {
    // Entrée d'événement de la grille : l'éditeur est ouvert, la vue n'est pas remise à
    // zéro ; seule une erreur du journal est montrée.
    ExecuteEtMontreErreur(ctx_.dialogues, [this] { zelpa::Modification(ctx_); });
    RafraichitPanneaux();
    // Une valeur : l'image montre l'espace de travail du dernier rangement, pas la grille ;
    // elle reste juste, inutile de la redessiner à chaque touche. Un nom ou un poids : elle
    // suit, après l'écho de la touche.
    const ChangementGrille changement =
        ligne == 0 || colonne <= 1 ? ChangementGrille::Frappe : ChangementGrille::Valeur;
    for (FenetreResultat* f : resultats_) {
        f->GrilleChangee(changement);
    }
}

void TZelpa98::OuvreAuDemarrage(const std::string& chemin) {
    // Un tableau .csv ou .tsv, ou un classeur (première feuille), s'ouvre comme par
    // « Importer CSV... », objets en colonnes.
    if (EstCheminEntree(chemin)) {
        Commande([this, &chemin] { OuvrirDonnees(ctx_, chemin, false); });
    } else {
        Commande([this, &chemin] { OuvrirFichier(ctx_, chemin); });
    }
    NouvelleHistoire();
}

bool TZelpa98::event(QEvent* evenement) {
    if (evenement->type() == QEvent::UpdateRequest) {
        // Toute peinture de la fenêtre passe par ici (repaint compris) : le panneau des
        // messages montre d'abord le dernier texte.
        PoseProgressionEnAttente();
    } else if (evenement->type() == QEvent::Show && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);  // sans doublon s'il y est déjà
    }
    const bool traite = QMainWindow::event(evenement);
    tailleCadre_.Suit(*this, *evenement);
    return traite;
}

void TZelpa98::closeEvent(QCloseEvent* evenement) {
    // Fermer la fenêtre autrement que par Fichier|Quitter passe aussi par Quitter : une
    // matrice modifiée n'est jamais perdue sans la question.
    if (!ctx_.etat.FinDemandee) {
        Commande([this] { zelpa::Quitter1Click(ctx_); });
        if (!ctx_.etat.FinDemandee) {
            evenement->ignore();
            return;
        }
    }
    evenement->accept();
    EcritReglagesFenetres();
    for (FenetreResultat* f : resultats_) {
        f->Fenetre().hide();
    }
    QCoreApplication::quit();
}

}  // namespace zelpa
