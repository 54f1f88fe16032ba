// Les options d'analyse depuis la fenêtre : la boîte « Options de rangement », l'article
// ajouté après ceux du menu Rangement, les mesures dans la fenêtre texte, le profil des
// écarts.
#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/lot.hpp"
#include "core/analysis/methodes.hpp"
#include "core/traduction.hpp"
#include "gui/dialogue_options.hpp"
#include "gui/fenetre_comparaison.hpp"
#include "gui/fenetre_profil.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/peinture_image.hpp"
#include "matrice_aleatoire.hpp"
#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

// Fills 7 objects by 3 characters: 9 columns with the two fixed ones, 4 rows with the names. Names
// and weights are not touched here.
void RemplitMatrice(Grille& g) {
    g.FixeNbColonnes(9);
    g.FixeNbLignes(4);
    const char* valeurs[3][7] = {
        {"0", "1", "2", "8", "9", "3", "7"},
        {"0,5", "1", "0,7", "3", "3,2", "1", "2"},
        {"10", "11", "4", "1", "0", "6", "2"},
    };
    for (int j = 1; j <= 3; ++j) {
        for (int i = 1; i <= 7; ++i) {
            // The table is indexed from 0 and the data cells start at column 2, row 1. For i = 7
            // and j = 1, the value "7" goes to column 8, the last one.
            g.EcritCellule(i + 1, j, valeurs[j - 1][i - 1]);
        }
    }
}

}  // namespace

class TestOptionsAnalyse : public QObject {
    Q_OBJECT
  private slots:
    void BoiteRendLesOptionsRecues();
    void UnBoutonParMethode();
    void ComparaisonPuisApplication();
    void ArticleApresCeuxDuMenu();
    void MesuresEtProfilApresTout();
    void SoutienInterrompuParAnnuler();
    void SignificationDansLaBoiteEtLaFenetreTexte();
    void ProfilEnLots();
    void ProfilDansLesFormatsDeLImage();
    void ProfilSansLibellesQuiSeTouchent();
    void ContraintesDepuisLaBoite();
};

// Des coupures voisines toutes proposées, numéros à deux chiffres, hauteurs en dents de
// scie : aucun libellé ne touche une barre ni un autre libellé ; le numéro 1 reste ;
// « écart moyen » est à droite des barres, dans l'image.
void TestOptionsAnalyse::ProfilSansLibellesQuiSeTouchent() {
    const struct {
        const char* nom;
        int n;
        bool toutesProposees;
    } cas[] = {{"70 écarts tous proposés", 70, true},
               {"un écart sur trois", 90, false},
               {"trois écarts", 3, true}};
    for (const auto& c : cas) {
        ProfilEcarts profil;
        for (int k = 0; k < c.n; ++k) {
            profil.Ecarts.push_back(static_cast<Reel>((k * 37) % 11 + 1));
            const bool proposee = c.toutesProposees || k % 3 == 0;
            profil.Rangs.push_back(proposee ? (k * 29) % c.n + 1 : 0);
            profil.Soutien.push_back(proposee ? static_cast<Reel>(50 + k % 50) : -1);
        }
        profil.EcartMax = 11;
        profil.Moyenne = 6;
        const DispositionProfil d = DisposeProfil(profil);
        std::vector<QRect> libelles;
        bool premierGarde = false;
        for (const auto& l : d.Numeros) {
            libelles.push_back(l.rect);
            premierGarde = premierGarde || l.texte == QStringLiteral("1");
            for (const QRect& b : d.Barres) {
                QVERIFY2(!l.rect.intersects(b.adjusted(0, -1, 0, 0)), c.nom);
            }
        }
        QVERIFY2(premierGarde, c.nom);
        for (const auto& l : d.Soutiens) {
            libelles.push_back(l.rect);
            QVERIFY2(l.rect.top() > d.Base, c.nom);
        }
        for (std::size_t i = 0; i < libelles.size(); ++i) {
            for (std::size_t j = i + 1; j < libelles.size(); ++j) {
                QVERIFY2(!libelles[i].intersects(libelles[j]), c.nom);
            }
        }
        QVERIFY2(d.Moyenne.left() > d.FinBarres, c.nom);
        QVERIFY2(QRect(0, 0, d.Largeur, d.Hauteur).contains(d.Moyenne), c.nom);
        // Éclaircis, mais pas vidés : tous les numéros tiennent quand ils ont la place.
        if (c.n == 3) {
            QCOMPARE(d.Numeros.size(), std::size_t{3});
        } else {
            QVERIFY2(d.Numeros.size() >= 10, c.nom);
        }
    }
}

void TestOptionsAnalyse::BoiteRendLesOptionsRecues() {
    OptionsAnalyse a;
    OptionsAnalyse b;
    b.Methode = MethodeRangement::DeuxOpt;
    b.Mesures = true;
    OptionsAnalyse c;
    c.Methode = MethodeRangement::Correspondances;
    c.Replicats = 250;
    c.Graine = 42;
    // Default options, then another method with the measures, then a third with replicates and a
    // seed: each goes into the box and must come out unchanged.
    for (const OptionsAnalyse& o : {a, b, c}) {
        // The second argument is the profile check box. Giving it the value of Mesures tries both
        // states without another loop.
        DialogueOptionsAnalyse boite(o, o.Mesures);
        const OptionsAnalyse r = boite.Options();
        QCOMPARE(r.Methode, o.Methode);
        QCOMPARE(r.Mesures, o.Mesures);
        QCOMPARE(r.Replicats, o.Replicats);
        QCOMPARE(boite.Profil(), o.Mesures);
        QCOMPARE(boite.Replicats()->isEnabled(), o.Replicats > 0);
        // The seed only counts when there are replicates, so it is not compared otherwise.
        if (o.Replicats > 0) {
            QCOMPARE(r.Graine, o.Graine);
        }
    }
    // Cocher le soutien sans toucher au nombre : 100 réplicats.
    DialogueOptionsAnalyse boite(a, false);
    boite.Soutien()->setChecked(true);
    QVERIFY(boite.Replicats()->isEnabled());
    QCOMPARE(boite.Options().Replicats, ReplicatsParDefaut);
    boite.Methode(MethodeRangement::Correspondances)->setChecked(true);
    QCOMPARE(boite.Options().Methode, MethodeRangement::Correspondances);
}

// Les boutons viennent de la table des méthodes : un par ligne, dans son ordre, chacun
// rendant sa méthode ; la boîte ouverte sur une méthode coche le sien seul.
void TestOptionsAnalyse::UnBoutonParMethode() {
    const auto table = Methodes();
    DialogueOptionsAnalyse vide(OptionsAnalyse{}, false);
    const auto boutons = vide.findChildren<QRadioButton*>();
    QCOMPARE(static_cast<std::size_t>(boutons.size()), table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        QCOMPARE(boutons[static_cast<qsizetype>(k)]->text(),
                 QString::fromUtf8(TraduitUtf8("Methodes", table[k].Libelle)));
        OptionsAnalyse o;
        o.Methode = MethodeRangement{table[k].Identifiant};
        DialogueOptionsAnalyse boite(o, false);
        QVERIFY(boite.Methode(o.Methode)->isChecked());
        int coches = 0;
        for (QRadioButton* b : boite.findChildren<QRadioButton*>()) {
            coches += b->isChecked() ? 1 : 0;
        }
        QCOMPARE(coches, 1);
        vide.Methode(o.Methode)->setChecked(true);
        QVERIFY(vide.Options().Methode == o.Methode);
    }
}

// « Comparer les méthodes... » : une ligne par méthode de la table et par côté, les
// options de l'utilisateur inchangées ; le tri par colonne est numérique ; « Appliquer »
// range la matrice par la méthode de la ligne choisie, quel que soit le tri.
void TestOptionsAnalyse::ComparaisonPuisApplication() {
    MontageFenetre b;
    RemplitMatrice(b.Cellules());
    b.Fenetre().Options().Mesures = true;
    b.Declenche("Comparer1");
    FenetreComparaison* c = b.Fenetre().Comparaison();
    QVERIFY(c != nullptr);
    QVERIFY(c->isVisible());
    QVERIFY(!b.Fenetre().Options().Comparer);
    QVERIFY(b.Fenetre().Options().Methode == MethodeRangement::Chemin);
    QCOMPARE(c->Onglets()->count(), 2);
    QTableWidget* t = c->Tableau(true);
    QCOMPARE(static_cast<std::size_t>(t->rowCount()), Methodes().size());
    QCOMPARE(t->columnCount(), 6);  // sans référence : ni ρ ni τ
    t->sortItems(1, Qt::DescendingOrder);
    for (int r = 1; r < t->rowCount(); ++r) {
        QVERIFY(t->item(r - 1, 1)->text().toDouble() >= t->item(r, 1)->text().toDouble());
    }
    int ligne = -1;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->item(r, 0)->text() == QStringLiteral("2opt")) {
            ligne = r;
        }
    }
    QVERIFY(ligne >= 0);
    c->Onglets()->setCurrentWidget(t);
    t->selectRow(ligne);
    const QString longueur = t->item(ligne, 1)->text();
    c->Appliquer()->click();
    const ResultatsAnalyse& r = b.Fenetre().DerniereAnalyse();
    QVERIFY(r.Options.Methode == MethodeRangement::DeuxOpt);
    QVERIFY(!r.Options.Comparer);
    QVERIFY(b.Fenetre().Options().Methode == MethodeRangement::Chemin);
    QCOMPARE(QString::number(static_cast<double>(r.Objets.Mesures.back().second.Longueur), 'f', 3),
             longueur);
    QVERIFY(b.programme->MemoResultat->SortieTexte()->toPlainText().contains(
        QStringLiteral("\n2-opt    ")));
}

void TestOptionsAnalyse::ArticleApresCeuxDuMenu() {
    MontageFenetre b;
    auto* menu = b.Fenetre().findChild<QMenu*>(QStringLiteral("Rangement1"));
    QVERIFY(menu != nullptr);
    QStringList noms;
    for (QAction* a : menu->actions()) {
        noms << a->objectName();
    }
    QCOMPARE(noms, (QStringList{"Objets1", "Caractres1", "Tout1", "Options1", "Comparer1"}));
    QCOMPARE(menu->actions()[3]->text(), QStringLiteral("&Options..."));
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("&Comparer les méthodes..."));
}

void TestOptionsAnalyse::MesuresEtProfilApresTout() {
    MontageFenetre b;
    RemplitMatrice(b.Cellules());
    b.Fenetre().Options().Methode = MethodeRangement::DeuxOpt;
    b.Fenetre().Options().Mesures = true;
    b.Fenetre().Options().Replicats = 20;
    b.Fenetre().ProfilDemande() = true;
    b.Declenche("Tout1");
    QVERIFY(b.programme->MemoResultat->isVisible());
    const QString texte = b.programme->MemoResultat->SortieTexte()->toPlainText();
    QVERIFY(texte.contains(QStringLiteral("Mesures de qualité")));
    QVERIFY(texte.contains(QStringLiteral("Soutien des coupures")));
    QVERIFY(texte.contains(QStringLiteral("\n2-opt    ")));
    QVERIFY(b.Journal().find(" : méthode de rangement : 2-opt"_cp) != std::string::npos);
    FenetreProfil* profil = b.programme->Profil.get();
    QVERIFY(profil != nullptr);
    QVERIFY(profil->isVisible());
    QVERIFY(!profil->Image().isNull());
    QCOMPARE(b.Fenetre().DerniereAnalyse().Objets.Mesures.size(), std::size_t{3});
    // Enregistré à côté du fichier de données, relu comme PNG de la même taille.
    const std::string chemin = profil->Enregistre();
    QCOMPARE(QString::fromStdString(chemin),
             QString::fromStdString(b.Etat().BaseFichier + "-profil.png"));
    const QImage relue(QString::fromStdString(chemin), "PNG");
    QCOMPARE(relue.size(), profil->Image().size());
    // Les options restent jusqu'au prochain changement : une seconde commande les reprend.
    b.Declenche("Objets1");
    QCOMPARE(b.Fenetre().DerniereAnalyse().Objets.Mesures.size(), std::size_t{3});
    QVERIFY(!b.Fenetre().DerniereAnalyse().Caracteres.Range);
}

// Un long soutien montre sa boîte de progression ; « Annuler » l'arrête : aucun fichier de
// résultats, aucune boîte d'erreur, une ligne au journal, la fenêtre reprend la main.
void TestOptionsAnalyse::SoutienInterrompuParAnnuler() {
    MontageFenetre b;
    RemplitMatriceAleatoire(b.Cellules(), 40, 20, 4);
    b.Fenetre().Options().Replicats = ReplicatsMax;
    bool vue = false;
    QTimer::singleShot(400, [&vue] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<QProgressDialog*>(w);
                p != nullptr && p->objectName() == QStringLiteral("ProgressionSoutien")) {
                vue = true;
                p->cancel();
            }
        }
    });
    b.Declenche("Tout1");
    QVERIFY(vue);
    QVERIFY(!std::filesystem::exists(b.dossier / "Data.rst"));
    QVERIFY(b.dialogues.Journal.empty());
    QVERIFY(b.Journal().find(" : soutien des coupures interrompu"_cp) != std::string::npos);
    QVERIFY(!b.programme->MemoResultat->isVisible());
    // La barre d'état ne laisse pas croire à un rangement terminé.
    QCOMPARE_TEXTE(b.Panneau(6), "Rangement interrompu");
    // La commande suivante, sans soutien, va à son terme.
    b.Fenetre().Options().Replicats = 0;
    b.Declenche("Tout1");
    QVERIFY(std::filesystem::exists(b.dossier / "Data.rst"));
}

// La signification : réglée dans la boîte (999 par défaut), montrée dans la fenêtre texte,
// sa boîte de progression nommée pour elle et interrompue par « Annuler ».
void TestOptionsAnalyse::SignificationDansLaBoiteEtLaFenetreTexte() {
    OptionsAnalyse o;
    o.Randomisations = 250;
    o.GraineSignification = 9;
    {
        DialogueOptionsAnalyse boite(o, false);
        QVERIFY(boite.Signification()->isChecked());
        QCOMPARE(boite.Options().Randomisations, 250);
        QCOMPARE(boite.Options().GraineSignification, std::uint64_t{9});
        boite.Signification()->setChecked(false);
        QVERIFY(!boite.Randomisations()->isEnabled());
        QCOMPARE(boite.Options().Randomisations, 0);
    }
    DialogueOptionsAnalyse neuve(OptionsAnalyse{}, false);
    QVERIFY(!neuve.Signification()->isChecked());
    neuve.Signification()->setChecked(true);
    QCOMPARE(neuve.Options().Randomisations, RandomisationsParDefaut);

    MontageFenetre b;
    RemplitMatrice(b.Cellules());
    b.Fenetre().Options().Randomisations = 30;
    b.Declenche("Tout1");
    const QString texte = b.programme->MemoResultat->SortieTexte()->toPlainText();
    QVERIFY(texte.contains(QStringLiteral("Signification de l'ordre")));
    QVERIFY(texte.contains(QStringLiteral("30 randomisations, graine 1")));
    QVERIFY(b.Fenetre().DerniereAnalyse().Signification.has_value());

    RemplitMatriceAleatoire(b.Cellules(), 40, 20, 4);
    b.Fenetre().Options().Randomisations = ReplicatsMax;
    QString libelle;
    QTimer::singleShot(400, [&libelle] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<QProgressDialog*>(w);
                p != nullptr && p->objectName() == QStringLiteral("ProgressionSoutien")) {
                libelle = p->labelText();
                p->cancel();
            }
        }
    });
    std::filesystem::remove(b.dossier / "Data.rst");
    b.Declenche("Objets1");
    QCOMPARE(libelle, QStringLiteral("Signification de l'ordre : randomisations…"));
    QVERIFY(!std::filesystem::exists(b.dossier / "Data.rst"));
    QVERIFY(b.Journal().find(" : signification de l'ordre interrompue") != std::string::npos);
}

// --profil : le PNG du profil à côté du fichier, le même que la fenêtre enregistre.
void TestOptionsAnalyse::ProfilEnLots() {
    MontageFenetre b;
    const std::string copie = b.dossier / "townships.zlp";
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/townships.zlp", copie);
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const PeintreQt peintre;
    QCOMPARE(
        Lot({"--rangement", "T", "--soutien=30", "--profil", copie}, sortie, erreurs, &peintre), 0);
    const std::string chemin = b.dossier / "townships-profil.png";
    QVERIFY2(sortie.str().find(chemin) != std::string::npos, sortie.str().c_str());
    const QImage lot(QString::fromStdString(chemin), "PNG");
    QVERIFY(!lot.isNull());

    b.dialogues.Ouvertures.push_back(copie);
    b.Declenche("Ouvrir1");
    b.Fenetre().Options().Replicats = 30;
    b.Fenetre().ProfilDemande() = true;
    b.Declenche("Tout1");
    QVERIFY(b.programme->Profil.get() != nullptr);
    QCOMPARE(b.programme->Profil.get()->Image().convertToFormat(QImage::Format_RGB32),
             lot.convertToFormat(QImage::Format_RGB32));
}

namespace {

std::string Octets(const std::string& chemin) {
    // Binary mode and the stream buffer iterators keep each byte, white space included. A file
    // that cannot be opened gives an empty string, which is why the caller first checks that its
    // reference is not empty.
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Un outil externe qui rastérise en PNG ; faux si son code de sortie n'est pas 0.
bool Rasterise(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    // A tool that does not start, or runs for more than 60 seconds, fails at the first test. The
    // exit code means something only after a normal exit, hence the order.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// --profil avec --image=FORMATS : le profil aussi dans chaque format, chaque fichier accepté
// par son vrai lecteur à la taille du profil ; le PNG reste celui de --profil seul.
void TestOptionsAnalyse::ProfilDansLesFormatsDeLImage() {
    MontageFenetre b;
    const std::string copie = b.dossier / "townships.zlp";
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/townships.zlp", copie);
    const std::string base = b.dossier / "townships-profil";
    const PeintreQt peintre;
    std::ostringstream sortie;
    std::ostringstream erreurs;
    // The run with --profil alone gives the reference: the PNG bytes and the size that the later
    // runs are held to.
    QCOMPARE(Lot({"--rangement", "T", "--profil", copie}, sortie, erreurs, &peintre), 0);
    const std::string pngSeul = Octets(base + ".png");
    QVERIFY(!pngSeul.empty());
    for (const char* ext : {"bmp", "svg", "pdf"}) {
        QVERIFY2(!std::filesystem::exists(base + "." + ext), ext);
    }
    const QSize taille = QImage(QString::fromStdString(base + ".png")).size();
    QVERIFY(!taille.isEmpty());

    // --image seul (le BMP seul) : le profil reste en PNG seulement.
    QCOMPARE(Lot({"--rangement", "T", "--image", "--profil", copie}, sortie, erreurs, &peintre), 0);
    QVERIFY(!std::filesystem::exists(base + ".bmp"));
    QCOMPARE(Octets(base + ".png"), pngSeul);

    std::ostringstream sortieFormats;
    QCOMPARE(Lot({"--rangement", "T", "--image=bmp,png,svg,pdf", "--profil", copie}, sortieFormats,
                 erreurs, &peintre),
             0);
    // The PNG has been written again by this run, and asking for other formats must not change a
    // single byte of it.
    QCOMPARE(Octets(base + ".png"), pngSeul);
    const QString q = QString::fromStdString(base);
    struct Cas {
        const char* ext;
        const char* outil;      // nullptr : lu par Qt
        QStringList arguments;  // l'outil écrit q + "-lu.png"
    };
    // PNG and BMP are read directly. The other two are first turned into a PNG: pdftoppm adds
    // ".png" to the name it is given, so it gets "-lu" alone, and -singlefile keeps it from adding
    // a page number. At 96 dpi the page must come out at the profile's size in pixels.
    const Cas cas[] = {
        {"png", nullptr, {}},
        {"bmp", nullptr, {}},
        {"svg", "rsvg-convert", {q + ".svg", QStringLiteral("-o"), q + "-lu.png"}},
        {"pdf",
         "pdftoppm",
         {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
          QStringLiteral("-png"), q + ".pdf", q + "-lu"}},
    };
    for (const Cas& c : cas) {
        const std::string fichier = base + "." + c.ext;
        QVERIFY2(sortieFormats.str().find(fichier) != std::string::npos, c.ext);
        QString lu = QString::fromStdString(fichier);
        if (c.outil != nullptr) {
            // A tool that is not installed skips the reading of its format with a message; the
            // test does not fail for it.
            if (QStandardPaths::findExecutable(QString::fromLatin1(c.outil)).isEmpty()) {
                qInfo("%s absent : %s non relu", c.outil, c.ext);
                continue;
            }
            // Both tools write to the same name. Removing the previous result keeps the PDF from
            // being judged on the image made from the SVG.
            std::filesystem::remove(base + "-lu.png");
            QVERIFY2(Rasterise(QString::fromLatin1(c.outil), c.arguments), c.ext);
            lu = q + "-lu.png";
        }
        // A reader is used instead of loading straight into a QImage because it can say why a file
        // was rejected.
        QImageReader lecteur(lu);
        const QImage image = lecteur.read();
        QVERIFY2(!image.isNull(), qPrintable(lecteur.errorString()));
        QVERIFY2(image.size() == taille, c.ext);
    }
}

// Les contraintes d'ordre depuis la boîte : le fichier est relu à chaque rangement des objets
// par 2opt ou ar et à chaque comparaison des méthodes ; un cycle ou un nom absent donne le
// message du lot, dans la boîte comme au rangement, et rien n'est rangé.
void TestOptionsAnalyse::ContraintesDepuisLaBoite() {
    MontageFenetre b;
    const std::string donnees = b.dossier / "m.zlp";
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/munsingen.zlp", donnees);
    b.dialogues.Ouvertures.push_back(donnees);
    b.Declenche("Ouvrir1");
    QCOMPARE(b.Cellules().NbObjets(), 59);
    const std::string fichier = b.dossier / "c.csv";
    // Ce que le lot dit du même fichier, rangé dans un autre dossier (son journal est à lui).
    DossierTemporaire ailleurs;
    std::filesystem::copy_file(donnees, ailleurs / "lot.zlp");
    const auto messageDuLot = [&] {
        const auto ici = std::filesystem::current_path();
        std::filesystem::current_path(ailleurs.Chemin());
        std::ostringstream sortie;
        std::ostringstream erreurs;
        Lot({"--rangement", "O", "--methode=2opt", "--contraintes=" + fichier,
             ailleurs / "lot.zlp"},
            sortie, erreurs, nullptr);
        std::filesystem::current_path(ici);
        return QString::fromStdString(erreurs.str());
    };
    // La boîte : le chemin rendu tel quel ; OK refuse un cycle avec le message du lot et
    // reste ouverte.
    test::EcritTout(fichier, "1;2\r\n2;3\r\n3;1\r\n");
    {
        OptionsAnalyse o;
        o.FichierContraintes = fichier;
        DialogueOptionsAnalyse boite(o, false);
        QCOMPARE(boite.Options().FichierContraintes, fichier);
        QString vu;
        QTimer::singleShot(0, [&vu] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                vu = m->text();
                m->accept();
            }
        });
        boite.open();
        boite.accept();
        QVERIFY(boite.isVisible());
        QCOMPARE(boite.result(), int(QDialog::Rejected));
        QVERIFY(vu.contains(QStringLiteral("les contraintes forment un cycle : 1 avant 2")));
        QVERIFY2(messageDuLot().contains(vu), qPrintable(messageDuLot() + " / " + vu));
        boite.reject();
    }
    // L'avis sous le champ : des contraintes nommées que la méthode cochée ne suivra pas.
    {
        const struct {
            MethodeRangement methode;
            const char* fichier;
            bool avis;
        } avis[] = {
            {MethodeRangement::Chemin, "c.csv", true},
            {MethodeRangement{"olo:ward"}, "c.csv", true},
            {MethodeRangement::DeuxOpt, "c.csv", false},
            {MethodeRangement{"ar"}, "c.csv", false},
            {MethodeRangement::Chemin, "", false},
            {MethodeRangement::Chemin, "   ", false},
        };
        for (const auto& c : avis) {
            OptionsAnalyse o;
            o.Methode = c.methode;
            o.FichierContraintes = c.fichier;
            DialogueOptionsAnalyse boite(o, false);
            boite.show();
            QCOMPARE(boite.AvisContraintes()->isVisible(), c.avis);
        }
        // Et il suit la boîte : méthode changée, champ vidé puis rempli.
        OptionsAnalyse o;
        o.FichierContraintes = fichier;
        DialogueOptionsAnalyse boite(o, false);
        boite.show();
        QVERIFY(boite.AvisContraintes()->isVisible());
        boite.Methode(MethodeRangement::DeuxOpt)->setChecked(true);
        QVERIFY(!boite.AvisContraintes()->isVisible());
        boite.Methode(MethodeRangement::Chemin)->setChecked(true);
        QVERIFY(boite.AvisContraintes()->isVisible());
        boite.Contraintes()->clear();
        QVERIFY(!boite.AvisContraintes()->isVisible());
        boite.Contraintes()->setText(QString::fromStdString(fichier));
        QVERIFY(boite.AvisContraintes()->isVisible());
    }

    // Le rangement : chaque cas réécrit le fichier, la fenêtre le relit.
    const struct {
        const char* contenu;
        MethodeRangement methode;
        const char* commande;
        const char* refus;  // le message de la boîte d'erreur, vide si rangé
        int paires;         // les paires suivies par le rangement
    } cas[] = {
        {"avant;après\r\n10;5\r\n20;3\r\n", MethodeRangement::DeuxOpt, "Objets1", "", 2},
        {"10;5\r\n20;3\r\n", MethodeRangement{"ar"}, "Tout1", "", 2},
        {"1;2\r\n2;3\r\n3;1\r\n", MethodeRangement::DeuxOpt, "Tout1",
         "les contraintes forment un cycle : 1 avant 2 avant 3 avant 1", 0},
        {"1;Tombe X\r\n", MethodeRangement::DeuxOpt, "Objets1",
         "contraintes : l'objet « Tombe X » n'est pas dans les données", 0},
        {"avant;après\r\n", MethodeRangement::DeuxOpt, "Objets1", "aucune paire de contraintes", 0},
        // Une méthode qui ne les suit pas, ou les caractères seuls : le fichier n'est pas lu.
        {"1;2\r\n2;1\r\n", MethodeRangement::Chemin, "Tout1", "", 0},
        {"1;2\r\n2;1\r\n", MethodeRangement::DeuxOpt, "Caractres1", "", 0},
        // La comparaison les compte pour chaque méthode, la méthode choisie ne les suivant pas.
        {"10;5\r\n20;3\r\n", MethodeRangement::Chemin, "Comparer1", "", 2},
        {"1;2\r\n2;1\r\n", MethodeRangement::Chemin, "Comparer1", "forment un cycle", 0},
    };
    for (const auto& c : cas) {
        test::EcritTout(fichier, Utf8VersCp1252(c.contenu));
        std::filesystem::remove(b.dossier / "m.rst");
        b.Fenetre().Options().Methode = c.methode;
        b.Fenetre().Options().FichierContraintes = fichier;
        const std::string journal = b.Journal();
        b.dialogues.Journal.clear();
        b.Declenche(c.commande);
        const std::vector<std::string> erreurs = b.dialogues.Textes("Erreur");
        if (std::string_view(c.refus).empty()) {
            QCOMPARE(erreurs, std::vector<std::string>{});
            QVERIFY(std::filesystem::exists(b.dossier / "m.rst"));
            const ResultatsAnalyse& r = b.Fenetre().DerniereAnalyse();
            if (std::string_view(c.commande) == "Comparer1") {
                QVERIFY(!r.Objets.Comparaison.empty());
                const auto& compte = r.Objets.Comparaison.front().Contraintes;
                QCOMPARE(compte ? compte->second : 0, c.paires);
            } else {
                QCOMPARE(r.Contraintes ? r.Contraintes->Paires : 0, c.paires);
            }
            continue;
        }
        QCOMPARE(erreurs.size(), std::size_t{1});
        const QString message = QString::fromStdString(Cp1252VersUtf8(erreurs[0]));
        QVERIFY2(message.contains(QString::fromUtf8(c.refus)), qPrintable(message));
        QVERIFY2(messageDuLot().contains(message), qPrintable(messageDuLot() + " / " + message));
        QVERIFY(!std::filesystem::exists(b.dossier / "m.rst"));
        QCOMPARE_TEXTE(b.Journal(), journal);
    }
}

QTEST_MAIN(TestOptionsAnalyse)
#include "test_options_analyse.moc"
