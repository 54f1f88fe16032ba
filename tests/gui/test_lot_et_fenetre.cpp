// Le même fichier de données rangé par le menu « &Rangement » de la fenêtre et par le
// traitement par lots : mêmes fichiers de résultats, même image, même RTF, octet pour octet.
#include <QAction>
#include <QtTest>
#include <filesystem>
#include <sstream>

#include "app/lot.hpp"
#include "core/analysis/methodes.hpp"
#include "core/analysis/options_analyse.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/files/fichier_donnees.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/peinture_image.hpp"
#include "gui/tmemo_resultat.hpp"
#include "montage_fenetre.hpp"
#include "rangement_essai.hpp"

using namespace zelpa;

class TestLotEtFenetre : public QObject {
    Q_OBJECT

  private slots:
    void memesFichiers_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("lettre");
        QTest::newRow("objets") << "Objets1"
                                << "O";
        QTest::newRow("caractères") << "Caractres1"
                                    << "C";
        QTest::newRow("tout") << "Tout1"
                              << "T";
    }

    void memesFichiers() {
        QFETCH(QString, action);
        QFETCH(QString, lettre);
        test::MontageFenetre montage([](test::DossierTemporaire& dossier) {
            Grille g;
            test::MatriceVraisemblable(g, 20, 12);
            // Une cellule à nettoyer et un nom à échapper en RTF : le lot doit faire pareil.
            g.EcritCellule(3, 2, " 4,5 ");
            g.EcritCellule(1, 3, "Anse {b}");
            test::EcritTout(dossier / "Poteries.zlp", EcritDonnees(g));
            std::filesystem::create_directory(dossier / "lot");
            std::filesystem::copy_file(dossier / "Poteries.zlp", dossier / "lot/Poteries.zlp");
        });
        const std::string donnees = test::LitTout(montage.dossier / "Poteries.zlp");

        // La fenêtre : Ouvrir, le rangement du menu, l'export RTF, l'image enregistrée.
        montage.dialogues.Ouvertures.push_back(montage.dossier / "Poteries.zlp");
        montage.Declenche("Ouvrir1");
        QCOMPARE(montage.Cellules().NbObjets(), 20);
        montage.Declenche(action.toLatin1().constData());
        QVERIFY(montage.programme->GraphResultat->isVisible());
        montage.Declenche("ExporterRTF1");
        montage.programme->GraphResultat->findChild<QAction*>(QStringLiteral("Enregistrer1"))
            ->trigger();
        QVERIFY2(montage.dialogues.Textes("Erreur").empty(), "aucune erreur attendue");

        // Le lot, sur la copie du même fichier.
        std::ostringstream sortie;
        std::ostringstream erreurs;
        const PeintreQt peintre;
        QCOMPARE(Lot({"--rangement", lettre.toStdString(), "--image", "--rtf",
                      montage.dossier / "lot/Poteries.zlp"},
                     sortie, erreurs, &peintre),
                 0);

        for (const char* extension : {".rst", ".bmp", ".rtf"}) {
            const std::string fenetre = test::LitTout(montage.dossier / "Poteries" + extension);
            const std::string lot = test::LitTout(montage.dossier / "lot/Poteries" + extension);
            QVERIFY2(!fenetre.empty(), extension);
            QVERIFY2(fenetre == lot, extension);
        }
        // Ni l'un ni l'autre ne réécrit le fichier de données.
        QVERIFY(test::LitTout(montage.dossier / "Poteries.zlp") == donnees);
        QVERIFY(test::LitTout(montage.dossier / "lot/Poteries.zlp") == donnees);
    }

    // Les figures du menu « Figures » de la fenêtre graphique et --figures du lot : le même
    // dessin, en SVG (les appels de dessin) comme en PNG ; la carte trace l'ordre quand il
    // vient des correspondances, dans l'une comme dans l'autre.
    void figuresDeLaFenetreCommeLeLot_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("article");
        QTest::newRow("carte, correspondances") << "carte"
                                                << "ac"
                                                << "FigureCarte1";
        QTest::newRow("carte, meilleur chemin") << "carte"
                                                << "chemin"
                                                << "FigureCarte1";
        QTest::newRow("ford, 2-opt") << "ford"
                                     << "2opt"
                                     << "FigureFord1";
        QTest::newRow("sériographe, correspondances") << "seriographe"
                                                      << "ac"
                                                      << "FigureSeriographe1";
    }

    void figuresDeLaFenetreCommeLeLot() {
        QFETCH(QString, figure);
        QFETCH(QString, methode);
        QFETCH(QString, article);
        test::MontageFenetre montage([](test::DossierTemporaire& dossier) {
            std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/munsingen.zlp",
                                       dossier / "Tombes.zlp");
            std::filesystem::create_directory(dossier / "lot");
            std::filesystem::copy_file(dossier / "Tombes.zlp", dossier / "lot/Tombes.zlp");
        });
        montage.Fenetre().Options().Methode = *MethodeDeNom(methode.toStdString());
        montage.dialogues.Ouvertures.push_back(montage.dossier / "Tombes.zlp");
        montage.Declenche("Ouvrir1");
        montage.Declenche("Tout1");
        auto* action = montage.programme->GraphResultat->findChild<QAction*>(article);
        QVERIFY(action != nullptr);
        const std::string base = montage.dossier / ("fenetre-" + figure.toStdString());
        for (const char* extension : {".svg", ".png"}) {
            montage.dialogues.Exportations.push_back(base + extension);
            action->trigger();
        }
        QVERIFY2(montage.dialogues.Textes("Erreur").empty(), "aucune erreur attendue");

        std::ostringstream sortie;
        std::ostringstream erreurs;
        const PeintreQt peintre;
        QCOMPARE(Lot({"--rangement", "T", "--methode=" + methode.toStdString(),
                      "--figures=" + figure.toStdString(), "--image=svg,png",
                      montage.dossier / "lot/Tombes.zlp"},
                     sortie, erreurs, &peintre),
                 0);
        for (const char* extension : {".svg", ".png"}) {
            const std::string fenetre = test::LitTout(base + extension);
            const std::string lot =
                test::LitTout(montage.dossier / ("lot/Tombes-" + figure.toStdString() + extension));
            QVERIFY2(!fenetre.empty(), extension);
            QVERIFY2(fenetre == lot, extension);
        }
        // Le trait de l'ordre (bleu clair) sur la carte des correspondances seulement.
        const bool trait = test::LitTout(base + ".svg").find("#7878ff") != std::string::npos;
        QCOMPARE(trait, figure == "carte" && methode == "ac");
    }

    // « Enregistrer les résultats (JSON, CSV)... » de la fenêtre texte et --resultats du lot
    // passent par la même fonction : mêmes octets, options d'analyse comprises.
    void resultatsDeLaFenetreTexteCommeLeLot_data() {
        QTest::addColumn<QString>("lettre");
        QTest::addColumn<bool>("mesures");
        QTest::addColumn<int>("replicats");
        QTest::newRow("objets, sans option") << "O" << false << 0;
        QTest::newRow("tout, mesures et soutien") << "T" << true << 5;
    }

    void resultatsDeLaFenetreTexteCommeLeLot() {
        QFETCH(QString, lettre);
        QFETCH(bool, mesures);
        QFETCH(int, replicats);
        test::MontageFenetre montage([](test::DossierTemporaire& dossier) {
            Grille g;
            test::MatriceVraisemblable(g, 15, 9);
            test::EcritTout(dossier / "Tessons.zlp", EcritDonnees(g));
            std::filesystem::create_directory(dossier / "lot");
            std::filesystem::copy_file(dossier / "Tessons.zlp", dossier / "lot/Tessons.zlp");
            std::filesystem::create_directory(dossier / "ailleurs");
        });
        montage.Fenetre().Options().Mesures = mesures;
        montage.Fenetre().Options().Replicats = replicats;
        montage.dialogues.Ouvertures.push_back(montage.dossier / "Tessons.zlp");
        montage.Declenche("Ouvrir1");
        const std::string action = lettre == "O" ? "Objets1" : "Tout1";
        montage.Declenche(action.c_str());
        TMemoResultat& memo = *montage.programme->MemoResultat;
        QVERIFY(memo.isVisible());

        // Annulée, la boîte n'écrit rien ; acceptée, les deux fichiers au nom choisi.
        QAction* article = memo.findChild<QAction*>(QStringLiteral("EnregistrerResultats1"));
        QVERIFY(article != nullptr);
        montage.dialogues.Resultats.push_back(std::nullopt);
        article->trigger();
        QVERIFY(!std::filesystem::exists(montage.dossier / "Tessons.json"));
        const std::string choisi = montage.dossier / "ailleurs/choix.json";
        montage.dialogues.Resultats.push_back(choisi);
        article->trigger();
        QVERIFY2(montage.dialogues.Textes("Erreur").empty(), "aucune erreur attendue");
        QCOMPARE(montage.dialogues.Textes("Resultats").back(),
                 std::string(montage.dossier / "Tessons.json"));
        QVERIFY(montage.Panneau(6).find("choix-range.csv") != std::string::npos);

        std::vector<std::string> arguments{"--rangement", lettre.toStdString(),
                                           "--resultats=json,csv"};
        if (mesures) {
            arguments.emplace_back("--mesures");
        }
        if (replicats > 0) {
            arguments.push_back("--soutien=" + std::to_string(replicats));
        }
        arguments.push_back(montage.dossier / "lot/Tessons.zlp");
        std::ostringstream sortie;
        std::ostringstream erreurs;
        QCOMPARE(Lot(arguments, sortie, erreurs, nullptr), 0);
        const std::pair<const char*, const char*> paires[] = {
            {"ailleurs/choix.json", "lot/Tessons.json"},
            {"ailleurs/choix-range.csv", "lot/Tessons-range.csv"}};
        for (const auto& [fenetre, lot] : paires) {
            const std::string a = test::LitTout(montage.dossier / fenetre);
            QVERIFY2(!a.empty(), fenetre);
            QVERIFY2(a == test::LitTout(montage.dossier / lot), fenetre);
        }
        QCOMPARE(test::LitTout(montage.dossier / "ailleurs/choix.json").find("\"soutien\"") !=
                     std::string::npos,
                 replicats > 0);
        // Un nom en .xlsx : le JSON et la matrice rangée en classeur, qui se relit comme le CSV.
        montage.dialogues.Resultats.push_back(montage.dossier / "ailleurs/classeur.xlsx");
        article->trigger();
        QVERIFY2(montage.dialogues.Textes("Erreur").empty(), "aucune erreur attendue");
        QVERIFY(montage.Panneau(6).find("classeur-range.xlsx") != std::string::npos);
        QVERIFY(!std::filesystem::exists(montage.dossier / "ailleurs/classeur-range.csv"));
        QVERIFY(test::LitTout(montage.dossier / "ailleurs/classeur.json") ==
                test::LitTout(montage.dossier / "lot/Tessons.json"));
        QVERIFY(LitTableauDe(montage.dossier / "ailleurs/classeur-range.xlsx").lignes ==
                LitTableauDe(montage.dossier / "lot/Tessons-range.csv").lignes);
    }
};

QTEST_MAIN(TestLotEtFenetre)
#include "test_lot_et_fenetre.moc"
