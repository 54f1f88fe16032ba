// La fenêtre des résultats graphiques, sans affichage : mise en page, image gardée,
// pixels relus à l'écran et dans le fichier BMP.
#include <QAction>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <clocale>
#include <memory>
#include <set>
#include <string>

#include "core/image/dessin.hpp"
#include "dossier_temporaire.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/peinture_image.hpp"
#include "gui/tgraph_resultat.hpp"
#include "montage_resultat.hpp"
#include "rangement_essai.hpp"

using namespace zelpa;

namespace {

QColor Qc(const Couleur& c) {
    return QColor(c.r, c.v, c.b);
}

QImage Rvb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// L'image attendue : le dessin du résultat courant peint à neuf.
QImage ImageAttendue(Contexte& ctx, const Disposition& d) {
    QImage image;
    PeintDessin(ConstruitDessin(ctx, d), image);
    return Rvb(image);
}

// Lecture d'un BMP 24 bits de bas en haut, comme EcritBmp l'écrit.
QImage LitBmp(const std::string& chemin) {
    const std::string o = test::LitTout(chemin);
    if (o.size() < 54 || o.compare(0, 2, "BM") != 0) {
        return {};
    }
    auto lit32 = [&o](std::size_t i) {
        return int(static_cast<unsigned char>(o[i]) | static_cast<unsigned char>(o[i + 1]) << 8 |
                   static_cast<unsigned char>(o[i + 2]) << 16 |
                   static_cast<unsigned char>(o[i + 3]) << 24);
    };
    const int w = lit32(18);
    const int h = lit32(22);
    const int debut = lit32(10);
    const int pas = (w * 3 + 3) / 4 * 4;
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const std::size_t ligne = std::size_t(debut) + std::size_t(h - 1 - y) * std::size_t(pas);
        for (int x = 0; x < w; ++x) {
            const std::size_t p = ligne + std::size_t(3 * x);
            image.setPixel(
                x, y,
                qRgb(static_cast<unsigned char>(o[p + 2]), static_cast<unsigned char>(o[p + 1]),
                     static_cast<unsigned char>(o[p])));
        }
    }
    return image;
}

}  // namespace

class TestTGraphResultat : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DossierTemporaire> dossier_;
    std::unique_ptr<test::MontageResultat> montage_;
    std::unique_ptr<TGraphResultat> graphe_;

    void Montre() {
        graphe_->NouveauResultat();
        QVERIFY(QTest::qWaitForWindowExposed(graphe_.get()));
        QCoreApplication::processEvents();
    }

    QRgb Pixel(int x, int y) const { return graphe_->ImageGraphe().pixel(x, y); }

  private slots:
    void init() {
        dossier_ = std::make_unique<test::DossierTemporaire>();
        dossier_->Entre();
        montage_ = test::PetitResultat("T");
        montage_->etat.BaseFichier = *dossier_ / "Essai";
        graphe_ = std::make_unique<TGraphResultat>(montage_->ctx);
    }

    void cleanup() {
        graphe_.reset();
        montage_.reset();
        dossier_.reset();
    }

    void creeeCacheeAvecSaMiseEnPage() {
        QCOMPARE(graphe_->objectName(), QStringLiteral("GraphResultat"));
        QCOMPARE(graphe_->windowTitle(), QStringLiteral("Résultats graphiques"));
        QVERIFY(!graphe_->isVisible());
        QCOMPARE(graphe_->pos(), QPoint(42, 43));
        QCOMPARE(graphe_->size(), QSize(686, 452));
        QScrollArea* defilement = graphe_->Defilement();
        QCOMPARE(defilement->objectName(), QStringLiteral("ScrollBox1"));
        QCOMPARE(defilement->widget(), graphe_->Zone());
        QCOMPARE(graphe_->Zone()->objectName(), QStringLiteral("PaintBox2"));
        QCOMPARE(graphe_->Zone()->size(), QSize(1600, 1200));
        QVERIFY(!defilement->widgetResizable());
        QVERIFY(defilement->horizontalScrollBar()->hasTracking());
        QVERIFY(defilement->verticalScrollBar()->hasTracking());
        const QList<QAction*> menu = graphe_->menuBar()->actions();
        QCOMPARE(graphe_->menuBar()->objectName(), QStringLiteral("MenuGraph"));
        // Les trois premiers articles, puis l'exportation, le menu du zoom et celui des
        // figures, en dernier.
        QCOMPARE(menu.size(), 6);
        QCOMPARE(menu[4]->objectName(), QStringLiteral("Zoom1"));
        QCOMPARE(menu[5]->objectName(), QStringLiteral("Figures1"));
        QCOMPARE(menu[0]->text(), QStringLiteral("&Fermer"));
        QCOMPARE(menu[0]->objectName(), QStringLiteral("Fermer1"));
        QCOMPARE(menu[1]->text(), QStringLiteral("&Imprimer"));
        QCOMPARE(menu[1]->objectName(), QStringLiteral("Imprimer1"));
        QCOMPARE(menu[2]->text(), QStringLiteral("&Enregistrer"));
        QCOMPARE(menu[2]->objectName(), QStringLiteral("Enregistrer1"));
        QCOMPARE(menu[3]->text(), QStringLiteral("E&xporter..."));
        QCOMPARE(menu[3]->objectName(), QStringLiteral("Exporter1"));
        // Une lettre Alt par menu : Alt+F ouvrait « Fermer » au lieu des figures.
        std::set<QChar> lettres;
        for (const QAction* a : menu) {
            const qsizetype et = a->text().indexOf(QLatin1Char('&'));
            QVERIFY2(et >= 0 && lettres.insert(a->text().at(et + 1).toLower()).second,
                     qPrintable(a->text()));
        }
        QVERIFY(graphe_->ImageGraphe().isNull());
    }

    void montreeAgrandieEtDessineeUneFois() {
        Montre();
        QVERIFY(graphe_->isVisible());
        QVERIFY(graphe_->windowState() & Qt::WindowMaximized);
        const Disposition& d = graphe_->DispositionCourante();
        QCOMPARE(d.OrigineRangee, 120);
        QCOMPARE(graphe_->ImageGraphe().size(), QSize(440, 332));
        QCOMPARE(Rvb(graphe_->ImageGraphe()), ImageAttendue(montage_->ctx, d));
        // La première peinture ramène la vue au coin haut gauche.
        QCOMPARE(graphe_->Defilement()->horizontalScrollBar()->value(), 0);
        QCOMPARE(graphe_->Defilement()->verticalScrollBar()->value(), 0);
        // Rendue à sa taille normale : celle du départ, cadre compris.
        graphe_->setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(graphe_->frameGeometry(), QRect(42, 43, 686, 452));
    }

    void pixelsDeLImageEtDeLEcran() {
        Montre();
        // Cases de la matrice initiale (10 × 15), à leurs bords exacts.
        QCOMPARE(QColor(Pixel(30, 70)), Qc(CouleursClasses[4]));
        QCOMPARE(QColor(Pixel(39, 84)), Qc(CouleursClasses[4]));
        QCOMPARE(QColor(Pixel(40, 70)), Qc(CouleursClasses[2]));
        QCOMPARE(QColor(Pixel(30, 85)),
                 QColor(Qt::white));  // la ligne d'un pixel entre deux rangées
        QCOMPARE(QColor(Pixel(30, 86)), Qc(CouleursClasses[5]));
        // Matrice rangée : colonnes séparées d'un pixel, la limite bleue dans l'espace.
        QCOMPARE(QColor(Pixel(139, 86)), Qc(CouleursClasses[0]));
        QCOMPARE(QColor(Pixel(140, 86)), QColor(0, 0, 255));
        QCOMPARE(QColor(Pixel(140, 69)), QColor(0, 0, 255));
        QCOMPARE(QColor(Pixel(140, 117)), QColor(0, 0, 255));
        QCOMPARE(QColor(Pixel(151, 86)), QColor(Qt::white));  // pas de limite après 2
        // Limite de caractères : 20 pixels de long à y = 85, derrière son numéro.
        QCOMPARE(QColor(Pixel(162, 85)), QColor(0, 0, 255));
        QCOMPARE(QColor(Pixel(181, 85)), QColor(0, 0, 255));
        QCOMPARE(QColor(Pixel(161, 85)), QColor(Qt::white));
        QCOMPARE(QColor(Pixel(182, 78)), QColor(0, 0, 255));  // fond bleu du numéro
        // Poids, titres sur cyan clair, échantillons de la légende sans vide.
        QCOMPARE(QColor(Pixel(110, 72)), Qc(CouleursClasses[4]));
        QCOMPARE(QColor(Pixel(110, 88)), Qc(CouleursClasses[0]));
        QCOMPARE(QColor(Pixel(110, 56)), QColor(190, 255, 255));
        QCOMPARE(QColor(Pixel(32, 20)), QColor(190, 255, 255));
        for (int k = 0; k < NbClasses; ++k) {
            QCOMPARE(QColor(Pixel(45, 172 + 15 * (k + 1))), Qc(CouleursClasses[std::size_t(k)]));
            QCOMPARE(QColor(Pixel(49, 172 + 15 * (k + 2) - 1)),
                     Qc(CouleursClasses[std::size_t(k)]));
        }
        QCOMPARE(QColor(Pixel(120, 212)), QColor(0, 0, 255));  // « n » sur bleu
        QCOMPARE(QColor(Pixel(120, 272)), QColor(190, 255, 255));
        // Des lettres noires dans la boîte du titre.
        int noirs = 0;
        for (int y = 272; y < 290; ++y) {
            for (int x = 120; x < 300; ++x) {
                noirs += QColor(Pixel(x, y)) == QColor(Qt::black) ? 1 : 0;
            }
        }
        QVERIFY(noirs > 50);

        // L'écran montre l'image à partir du coin haut gauche de la boîte de peinture.
        const QImage ecran = graphe_->Zone()
                                 ->grab(QRect(0, 0, 440, 332))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ecran, Rvb(graphe_->ImageGraphe()));
        // La boîte de peinture a la taille de l'image : rien à peindre au-delà.
        QCOMPARE(graphe_->Zone()->size(), graphe_->ImageGraphe().size());
    }

    void enregistreLeBmpCommeLeTraitementParLots() {
        Montre();
        graphe_->menuBar()->actions()[2]->trigger();
        const std::string fenetre = *dossier_ / "Essai.bmp";
        QCOMPARE(LitBmp(fenetre), Rvb(graphe_->ImageGraphe()));
        // Le peintre du traitement par lots écrit le même fichier, octet pour octet.
        PeintreQt().Enregistre(montage_->ctx, SujetImage::Resultat, {FormatImage::Bmp},
                               *dossier_ / "lot");
        QVERIFY(test::LitTout(*dossier_ / "lot.bmp") == test::LitTout(fenetre));
        // Deux fois : remplacé sans question.
        graphe_->SavePicture();
        QVERIFY(test::LitTout(*dossier_ / "lot.bmp") == test::LitTout(fenetre));
        QVERIFY(montage_->dialogues.Journal.empty());
    }

    void grandeImageMontreeEnPartieEnregistreeEntiere() {
        // 160 objets : l'image dépasse les 1600 × 1200 pixels de l'étendue de départ.
        test::MontageResultat grand(std::vector<std::string>(160, "o"), {{"1", "c"}},
                                    {std::vector<std::string>(160, "0,5")}, "O");
        grand.etat.BaseFichier = *dossier_ / "Grand";
        TGraphResultat fenetre(grand.ctx);
        fenetre.NouveauResultat();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QCOMPARE(fenetre.ImageGraphe().width(), 20 + 1600 + 50 + 1760 + 59);
        // Toute l'image peut être amenée en vue, jusqu'à son bord droit.
        QCOMPARE(fenetre.Zone()->size(), fenetre.ImageGraphe().size());
        QScrollBar* h = fenetre.Defilement()->horizontalScrollBar();
        QCOMPARE(h->maximum() + fenetre.Defilement()->viewport()->width(),
                 fenetre.ImageGraphe().width());
        fenetre.SavePicture();
        QCOMPARE(LitBmp(*dossier_ / "Grand.bmp"), Rvb(fenetre.ImageGraphe()));
    }

    void secondResultatFenetreOuverteSurFondPropre() {
        // Un premier résultat large, puis un plus étroit : aucune trace du premier.
        test::MatriceVraisemblable(montage_->grille, 30, 6);
        test::RangementEssai(montage_->ctx, "T");
        Montre();
        QCOMPARE(graphe_->DispositionCourante().NbObjets, 30);
        graphe_->Defilement()->verticalScrollBar()->setValue(100);
        test::MatriceVraisemblable(montage_->grille, 4, 3);
        test::RangementEssai(montage_->ctx, "O");
        graphe_->NouveauResultat();
        QCoreApplication::processEvents();
        const Disposition& d = graphe_->DispositionCourante();
        QCOMPARE(d.Mode, std::string("O"));
        QCOMPARE(d.NbObjets, 4);
        QCOMPARE(Rvb(graphe_->ImageGraphe()), ImageAttendue(montage_->ctx, d));
        QCOMPARE(graphe_->Defilement()->verticalScrollBar()->value(), 0);
    }

    void grilleChangeeRedessineeALaPeintureSuivante() {
        Montre();
        const Disposition d = graphe_->DispositionCourante();
        // Un nom et un poids modifiés, la grille agrandie : les comptes du résultat restent.
        montage_->grille.EcritCellule(2, 0, "Q");
        montage_->grille.EcritCellule(0, 1, "0,3");
        montage_->grille.FixeNbColonnes(12);
        graphe_->Zone()->repaint();
        QCOMPARE(graphe_->DispositionCourante().NbObjets, 3);
        QCOMPARE(Rvb(graphe_->ImageGraphe()), ImageAttendue(montage_->ctx, d));
        QCOMPARE(QColor(Pixel(110, 88)), Qc(CouleursClasses[3]));
    }

    void requeteImpossibleSignaleeUneFoisApresLaCommande() {
        montage_->grille.EcritCellule(0, 1, "lourd");
        graphe_->NouveauResultat();                             // ne lève pas
        QVERIFY(montage_->dialogues.Textes("Erreur").empty());  // pas au milieu de la commande
        QTRY_COMPARE(montage_->dialogues.Textes("Erreur").size(), std::size_t{1});
        QVERIFY(montage_->dialogues.Textes("Erreur")[0].find("lourd") != std::string::npos);
        // Ce qui précède l'erreur est dessiné ; une nouvelle peinture ne la redit pas.
        QCOMPARE(QColor(Pixel(130, 70)), Qc(CouleursClasses[0]));
        graphe_->Zone()->repaint();
        QTest::qWait(20);
        QCOMPARE(montage_->dialogues.Textes("Erreur").size(), std::size_t{1});
    }

    void fermerNoticeEtEchecDEnregistrement() {
        Montre();
        graphe_->menuBar()->actions()[1]->trigger();
        montage_->etat.BaseFichier.clear();
        graphe_->Imprimer1Click();
        // Le chemin (octets du système, UTF-8) est écrit en Windows-1252 dans le message.
        montage_->etat.BaseFichier = "/home/\xC3\xA9tudes/Essai";
        graphe_->Imprimer1Click();
        montage_->etat.BaseFichier.clear();
        const std::string debut =
            "L'impression directe n'est pas incluse dans cette version. Pour imprimer, "
            "cliquer sur \"Enregistrer\" puis ouvrer le fichier ";
        const std::string fin =
            ".bmp dans MS Paint ou dans votre logiciel de dessin préféré pour l'imprimer."_cp;
        const auto avertissements = montage_->dialogues.Textes("Avertissement");
        QCOMPARE(avertissements.size(), std::size_t{3});
        QCOMPARE(avertissements[0], debut + *dossier_ / "Essai" + fin);
        QCOMPARE(avertissements[1], debut + fin);
        QCOMPARE(avertissements[2], debut + "/home/\xE9tudes/Essai" + fin);

        // Nom de base vide : « .bmp » dans le dossier courant.
        graphe_->SavePicture();
        QCOMPARE(LitBmp(*dossier_ / ".bmp"), Rvb(graphe_->ImageGraphe()));
        montage_->etat.BaseFichier = *dossier_ / "absent/Essai";
        graphe_->SavePicture();
        QCOMPARE(montage_->dialogues.Textes("Erreur").size(), std::size_t{1});

        graphe_->menuBar()->actions()[0]->trigger();
        QVERIFY(!graphe_->isVisible());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestTGraphResultat t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_tgraph_resultat.moc"
