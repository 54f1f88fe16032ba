#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/erreurs.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/files/export_rtf.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "lecture_rtf.hpp"
#include "montage_commandes.hpp"

namespace zelpa {
namespace {

using Lignes = std::vector<std::string>;
const std::string Fixtures = ZELPA_FIXTURES;

class ExportRTF : public ::testing::Test, public test::MontageCommandes {
  protected:
    // Trois dernières lignes du journal : l'entrée encadrée de l'exportation.
    Lignes FinDuJournal() const {
        const auto m = Messages();
        return m.size() < 3 ? m : Lignes(m.end() - 3, m.end());
    }
    const Lignes Encadre{std::string(SeparateurTrace),
                         " : Exportation des données en fichier RTF"_cp,
                         std::string(SeparateurTrace)};
};

// Chaque fichier de données de tests/fixtures/rtf, ouvert puis exporté, donne
// exactement le document attendu posé à côté.
TEST_F(ExportRTF, FichiersAttendusOctetPourOctet) {
    const char* noms[] = {
        "n0",         // aucun objet : la table a sa définition de rangée et aucune rangée
        "n2",         // un seul bloc de deux objets, une case « === »
        "n3_m0",      // aucun caractère, un bloc plein et sa rangée de séparation
        "n7_nom15",   // deux blocs pleins puis un objet seul ; nom de 15 caractères
        "accolades",  // « \ », « { » et « } » dans les noms, poids et valeurs
    };
    for (const std::string nom : noms) {
        SCOPED_TRACE(nom);
        std::filesystem::copy_file(Fixtures + "/rtf/" + nom + ".zlp", dossier / (nom + ".zlp"));
        OuvrirFichier(ctx, nom + ".zlp");
        ASSERT_EQ(dialogues.Journal.size(), 0u);
        ExporterRTF1Click(ctx);
        EXPECT_EQ(etat.BaseFichier, dossier / nom);
        const std::string ecrit = test::LitTout(dossier / (nom + ".rtf"));
        EXPECT_EQ(ecrit, test::LitTout(Fixtures + "/rtf/" + nom + ".rtf"));
        EXPECT_EQ(FinDuJournal(), Encadre);
        const auto lecture = test::LitRTF(ecrit);
        EXPECT_TRUE(lecture.Equilibre);
        EXPECT_EQ(lecture.GroupesOuverts, 3);
        EXPECT_FALSE(lecture.SymboleInconnu);
        for (const auto& mot : lecture.Mots) {
            EXPECT_TRUE(test::MotsDeLExport().contains(mot)) << mot;
        }
    }
}

TEST_F(ExportRTF, AvantToutFichierEcritDataRtfDansLeDossierCourant) {
    EXPECT_NE(NoticeImpression(etat).find(" le fichier ????.rtf (???? correspond"),
              std::string::npos);
    grille.FixeNbColonnes(3);
    grille.FixeNbLignes(2);
    ExporterRTF1Click(ctx);
    EXPECT_EQ(etat.BaseFichier, "Data");
    const std::string ecrit = test::LitTout(dossier / "Data.rtf");
    EXPECT_NE(ecrit.find("\r\nDonn\xE9"
                         "es du fichier : Data.zlp\\par\r\n"),
              std::string::npos);
    EXPECT_NE(ecrit.find("\r\n\\cellx1440\\cellx3960\\cellx6480\\cellx9000\r\n"),
              std::string::npos);
    EXPECT_NE(NoticeImpression(etat).find(" le fichier Data.rtf dans MS Wordpad"),
              std::string::npos);
    EXPECT_EQ(Messages(), Encadre);
    EXPECT_TRUE(dialogues.Journal.empty());
    EXPECT_FALSE(etat.MatriceEnregistree);  // l'exportation ne touche pas au drapeau
}

TEST_F(ExportRTF, RemplaceSansDemanderEtNeToucheRienDAutre) {
    test::EcritTout(dossier / "Data.rtf", "ancien");
    const std::string avant = EcritDonnees(grille);
    ExporterRTF1Click(ctx);
    EXPECT_EQ(test::LitTout(dossier / "Data.rtf").substr(0, 5), "{\\rtf");
    EXPECT_EQ(EcritDonnees(grille), avant);
    EXPECT_TRUE(dialogues.Journal.empty());
}

TEST_F(ExportRTF, EchecDEcritureSansLigneDeJournalNiDegat) {
    std::filesystem::create_directory(dossier / "ro");
    test::EcritTout(dossier / "ro/m.rtf", "export précédent");
    etat.CheminDonnees = dossier / "ro/m.zlp";
    {
        test::NonInscriptible verrou(dossier / "ro");
        if (!verrou.Possible()) {
            GTEST_SKIP() << "impossible de protéger un dossier en écriture ici";
        }
        EXPECT_THROW_MESSAGE(ExporterRTF1Click(ctx), ErreurEntreeSortie,
                             "Erreur d'entrée-sortie sur le fichier "_cp + dossier / "ro/m.rtf" +
                                 " : accès refusé"_cp);
    }
    EXPECT_EQ(test::LitTout(dossier / "ro/m.rtf"), "export précédent");
    EXPECT_EQ(Messages(), Lignes{});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier / "ro"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(DocumentRTF, LargeursSurLeTexteTelQuIlSeLit) {
    // « {x} » compte 3 caractères même écrit « \{x\} » : 9 + 2 − 3 blancs derrière.
    Grille g(3, 2);
    g.EcritCellule(1, 1, "{x}");
    g.EcritCellule(2, 0, "abc");
    g.EcritCellule(2, 1, "\\\\");
    const std::string doc = DocumentRTF(g, "f.zlp");
    EXPECT_NE(doc.find("\r\n\\{x\\}        \\cell \\cell \\row\r\n"), std::string::npos) << doc;
    // Colonne de largeur 3 (« abc ») : « \\ » écrit « \\\\ » puis 3 + 2 − 2 blancs.
    EXPECT_NE(doc.find("\r\n\\{x\\}        \\cell \\\\\\\\   \\cell ===\\cell ===\\cell \\row\r\n"),
              std::string::npos)
        << doc;
}

// Bords des cases d'après le plus long nom de caractère (au moins 9, « Caractère »), y
// compris un nom de 18 millions d'octets, dont les bords dépassent un int.
TEST(DocumentRTF, BordsDesCasesSelonLePlusLongNom) {
    struct Cas {
        std::size_t longueur;
        std::string poids;   // ligne des bords du tableau des poids
        std::string objets;  // ligne des bords de la matrice descriptive
    };
    const Cas cas[] = {
        {0, "\\cellx1440\\cellx3960", "\\cellx1440\\cellx3960\\cellx6480\\cellx9000"},
        {9, "\\cellx1440\\cellx3960", "\\cellx1440\\cellx3960\\cellx6480\\cellx9000"},
        {10, "\\cellx1560\\cellx4080", "\\cellx1560\\cellx4080\\cellx6600\\cellx9120"},
        {18'000'000, "\\cellx2160000360\\cellx2160002880",
         "\\cellx2160000360\\cellx2160002880\\cellx2160005400\\cellx2160007920"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longueur);
        Grille g(3, 3);
        g.EcritCellule(1, 1, "court");
        g.EcritCellule(1, 2, std::string(c.longueur, 'n'));
        const std::string doc = DocumentRTF(g, "f.zlp");
        EXPECT_NE(doc.find("\r\n\\trowd\r\n" + c.poids + "\r\n\\pard\r\n"), std::string::npos);
        EXPECT_NE(doc.find("\r\n\\trowd\r\n" + c.objets + "\r\n\\pard\r\n"), std::string::npos);
    }
}

// Un traitement de texte montre les deux tableaux et garde les accolades comme texte.
TEST(DocumentRTF, LuParUnTraitementDeTexte) {
    const char* soffice = nullptr;
    for (const char* candidat : {"/usr/bin/soffice", "/usr/bin/libreoffice"}) {
        if (std::filesystem::exists(candidat)) {
            soffice = candidat;
        }
    }
    if (soffice == nullptr) {
        GTEST_SKIP() << "LibreOffice absent";
    }
    test::DossierTemporaire d;
    std::filesystem::copy_file(Fixtures + "/rtf/n7_nom15.rtf", d / "a.rtf");
    std::filesystem::copy_file(Fixtures + "/rtf/accolades.rtf", d / "b.rtf");
    const std::string commande = std::string(soffice) + " -env:UserInstallation=file://" +
                                 d.Chemin() + "/profil --headless --convert-to txt:Text --outdir " +
                                 d.Chemin() + " " + (d / "a.rtf") + " " + (d / "b.rtf") +
                                 " > /dev/null 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    const std::string a = test::LitTout(d / "a.txt");
    const std::string b = test::LitTout(d / "b.txt");
    for (const char* attendu :
         {"Données du fichier : n7_nom15.zlp", "Tableau des pondérations", "Matrice descriptive",
          "nom de 15 carac", "0,25", "Objet deux", "123,45", "un nom d'objet très long", "==="}) {
        EXPECT_NE(a.find(attendu), std::string::npos) << attendu << "\n" << a;
    }
    for (const char* attendu : {"{\\b gras}", "a\\par b", "{\\field{\\*\\fldinst HYPERLINK x}}",
                                "\\{", "1}", "}}}", "{{", "\\\\", "é{"}) {
        EXPECT_NE(b.find(attendu), std::string::npos) << attendu << "\n" << b;
    }
}

}  // namespace
}  // namespace zelpa
