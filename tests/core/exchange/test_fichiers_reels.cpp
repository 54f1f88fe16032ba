// Tableaux écrits par de vrais programmes (LibreOffice, R, Python) et ce que la grille en
// reçoit. Chaque cas est sauté quand son programme manque ; make test les installe.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cases_grille.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

using test::Cases;

using test::Present;

using test::EcritTout;
using test::Lignes;
using test::LitTout;
using test::MontageContexte;

// Importe `chemin` comme OuvrirDonnees le fait en lot ; rend la grille, ou la fait échouer.
Lignes Importe(MontageContexte& b, const std::string& chemin, bool enLignes = false) {
    EXPECT_TRUE(OuvrirDonnees(b.ctx, chemin, enLignes)) << chemin;
    return Cases(b.grille);
}

// Petite feuille de calcul (ODF à plat) : textes, nombres décimaux, une case vide, « NA »,
// un nom avec le séparateur et un guillemet.
const char* const Feuille = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Feuille1">
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>Poids</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>Noms</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>Tombe é;1</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>dit "B",2</text:p></table:table-cell>
</table:table-row>
<table:table-row>
 <table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>fibule</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="0.5"><text:p>0.5</text:p></table:table-cell>
 <table:table-cell/>
</table:table-row>
<table:table-row>
 <table:table-cell office:value-type="float" office:value="2.25"><text:p>2.25</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>perle</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>NA</text:p></table:table-cell>
 <table:table-cell office:value-type="float" office:value="3"><text:p>3</text:p></table:table-cell>
</table:table-row>
</table:table></office:spreadsheet></office:body></office:document>
)";

// Le séparateur (code du caractère) choisi dans les options du filtre CSV de LibreOffice.
void ConvertitParLibreOffice(const MontageContexte& b, int separateur, const std::string& sortie) {
    const std::string d = b.dossier.Chemin();
    EcritTout(b.dossier / "feuille.fods", Feuille);
    const std::string commande =
        "cd " + d + " && HOME=" + d + " soffice -env:UserInstallation=file://" + d +
        "/profil --headless --convert-to 'csv:Text - txt - csv (StarCalc):" +
        std::to_string(separateur) + ",34,76,1' --outdir " + d +
        "/lo feuille.fods > /dev/null 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    ASSERT_EQ(std::system(("mv " + d + "/lo/feuille.csv " + sortie).c_str()), 0);
}

const Lignes DeLaFeuille = {{"Poids", "Noms", "Tombe é;1", "dit \"B\",2"},
                            {"1", "fibule", "0,5", "?"},
                            {"2,25", "perle", "?", "3"}};

TEST(FichiersReels, LibreOfficePointVirguleEtVirgule) {
    if (!Present("soffice")) {
        GTEST_SKIP() << "LibreOffice absent";
    }
    for (const int separateur : {';', ','}) {
        SCOPED_TRACE(static_cast<char>(separateur));
        MontageContexte b;
        const std::string csv = b.dossier / "feuille.csv";
        ConvertitParLibreOffice(b, separateur, csv);
        const std::string brut = LitTout(csv);
        // Le nom qui contient le séparateur est bien entre guillemets dans le fichier.
        EXPECT_NE(brut.find(separateur == ';' ? "\"Tombe é;1\"" : "\"dit \"\"B\"\",2\""),
                  std::string::npos)
            << brut;
        EXPECT_EQ(Importe(b, csv), DeLaFeuille);
        EXPECT_TRUE(b.dialogues.Journal.empty());
    }
}

// Ce que LibreOffice relit de notre exportation : les mêmes cases.
TEST(FichiersReels, NotreExportationLueParLibreOffice) {
    if (!Present("soffice")) {
        GTEST_SKIP() << "LibreOffice absent";
    }
    MontageContexte b;
    b.PoseMatrice({{"1,5", "c;1", "0,25", "?"}, {"2", "dit \"x\"", "", "4"}});
    b.grille.EcritCellule(0, 0, "Poids");
    b.grille.EcritCellule(1, 0, "Noms");
    b.grille.EcritCellule(2, 0, "été");
    b.grille.EcritCellule(3, 0, "B");
    for (int i = 2; i <= 3; ++i) {
        b.grille.EcritCellule(i, 0, Utf8VersCp1252(b.grille.Cellule(i, 0)));
    }
    const std::string csv = b.dossier / "notre.csv";
    EcritTout(csv, EcritCsv(b.grille, ';', false));
    const std::string d = b.dossier.Chemin();
    // Relu en texte seul (pas de nombres reconnus), puis réécrit en CSV « , » par LibreOffice.
    const std::string commande =
        "cd " + d + " && HOME=" + d + " soffice -env:UserInstallation=file://" + d +
        "/profil --headless --infilter='CSV:59,34,76,1,1/2/2/2/3/2/4/2/5/2' --convert-to "
        "'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir " +
        d + "/lo notre.csv > /dev/null 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    MontageContexte relu;
    // Seule différence : LibreOffice n'écrit pas les guillemets d'une case vide, qui revient
    // inconnue.
    b.grille.EcritCellule(2, 2, "?");
    EXPECT_EQ(Importe(relu, d + "/lo/notre.csv"), Cases(b.grille));
}

TEST(FichiersReels, TsvDeRWriteTable) {
    if (!Present("Rscript")) {
        GTEST_SKIP() << "R absent";
    }
    MontageContexte b;
    const std::string tsv = b.dossier / "r.tsv";
    // Objets en lignes, caractères en colonnes, NA, décimales à point, noms entre guillemets ;
    // les guillemets d'un nom doublés (qmethod = 'double') comme le veut la RFC 4180.
    const std::string script =
        "d <- data.frame(c1 = c(0.5, NA, 2), `c 2` = c(1, 0, 1.25), check.names = FALSE,\n"
        "                row.names = c('tombe 1', 'tombe \"2\"', 'tombe\\t3'))\n"
        "write.table(d, '" +
        tsv +
        "', sep = '\\t', col.names = NA, fileEncoding = 'UTF-8',\n"
        "            qmethod = 'double')\n"
        "write.table(d, '" +
        tsv + ".defaut', sep = '\\t', col.names = NA)\n";
    EcritTout(b.dossier / "ecrit.R", script);
    ASSERT_EQ(std::system(("Rscript " + (b.dossier / "ecrit.R") + " > /dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(Importe(b, tsv, true),
              (Lignes{{"Poids", "Noms", "tombe 1", "tombe \"2\"", "tombe\t3"},
                      {"1,00", "c1", "0,5", "?", "2"},
                      {"1,00", "c 2", "1", "0", "1,25"}}));
    // Par défaut R écrit \" dans un champ : refusé avec la ligne, la grille reste.
    const std::string defaut = b.dossier / "defaut.tsv";
    std::rename((tsv + ".defaut").c_str(), defaut.c_str());
    const auto refus =
        test::MessageLeve<ErreurConversion>([&] { OuvrirDonnees(b.ctx, defaut, true); });
    ASSERT_TRUE(refus.has_value()) << "accepté";
    EXPECT_NE(refus->find(", ligne 3 : guillemets mal plac"), std::string::npos) << *refus;
    EXPECT_EQ(b.grille.Cellule(2, 0), "tombe 1");
}

TEST(FichiersReels, CsvDePython) {
    if (!Present("python3")) {
        GTEST_SKIP() << "python3 absent";
    }
    MontageContexte b;
    const std::string csv = b.dossier / "p.csv";
    EcritTout(b.dossier / "ecrit.py",
              "import csv, sys\n"
              "with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:\n"
              "    w = csv.writer(f)\n"
              "    w.writerow(['Poids', 'Noms', 'a,1', 'b\"2'])\n"
              "    w.writerow([1.5, 'c1', 0.125, ''])\n"
              "    w.writerow([1, 'cœur', 'NA', 1e-05])\n");
    ASSERT_EQ(std::system(("python3 " + (b.dossier / "ecrit.py") + " " + csv).c_str()), 0);
    EXPECT_EQ(Importe(b, csv), (Lignes{{"Poids", "Noms", "a,1", "b\"2"},
                                       {"1,5", "c1", "0,125", "?"},
                                       {"1", "cœur", "?", "0,00001"}}));
}

// Tableaux gardés, écrits par Python (csv.writer) et par R (write.csv2 avec ses noms de
// lignes, write.table avec et sans eux, objets en lignes) : exposants en décimales exactes,
// disposition reconnue, sans avertissement. Là où le programme est installé, il réécrit les mêmes
// octets.
TEST(FichiersReels, TableauxGardesDePythonEtDeR) {
    const std::string gardes = std::string(ZELPA_FIXTURES) + "/exportes/";
    const Lignes ecritsParR = {{"Poids", "Noms", "t1", "t2", "t3"},
                               {"1", "c1", "0,00001", "0,000015", "0,5"},
                               {"0,25", "c2", "12000000000", "0,00000025", "3"},
                               {"0,001", "c3", "7", "0,0001", "0,000000000125"}};
    struct Cas {
        const char* fichier;
        const char* programme;
        Lignes attendu;
        bool enLignes = false;
    };
    const Cas cas[] = {
        {"python_exposants.csv",
         "python3",
         {{"Poids", "Noms", "t1", "t2", "t3"},
          {"1", "c1", "0,00001", "0,000015", "0,5"},
          {"0,25", "c2", "12000000000000000", "0,00000025", "3"},
          {"0,001", "c3", "7", "0,0001", "0,000000000125"}}},
        {"python_anglais.csv",
         "python3",
         {{"Poids", "Noms", "A", "B"}, {"0,5", "c1", "1", "0,00002"}, {"1", "c2", "0", "3,5"}}},
        {"r_write_csv2.csv", "Rscript", ecritsParR},
        {"r_write_table.tsv", "Rscript", ecritsParR},
        {"r_write_table_noms.tsv", "Rscript", ecritsParR},
        {"r_objets_en_lignes.tsv",
         "Rscript",
         {{"Poids", "Noms", "A", "B"},
          {"1,00", "c1", "0,00001", "0,5"},
          {"1,00", "c2", "2", "0,000015"}},
         true},
    };
    MontageContexte refaits;
    const std::string dossier = refaits.dossier.Chemin();
    const bool python = Present("python3") &&
                        std::system(("python3 " + gardes + "ecrit.py " + dossier).c_str()) == 0;
    const bool r =
        Present("Rscript") &&
        std::system(("Rscript " + gardes + "ecrit.R " + dossier + " > /dev/null 2>&1").c_str()) ==
            0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        MontageContexte b;
        EXPECT_EQ(Importe(b, gardes + c.fichier, c.enLignes), c.attendu);
        EXPECT_TRUE(b.dialogues.Journal.empty());
        if (std::string(c.programme) == "python3" ? python : r) {
            EXPECT_EQ(LitTout(dossier + "/" + c.fichier), LitTout(gardes + c.fichier));
        }
    }
}

// LibreOffice, formules évaluées à l'import, ne calcule aucun des noms que nous écrivons :
// ils lui arrivent en textes ; un « =1+1 » écrit sans apostrophe, lui, est calculé.
TEST(FichiersReels, FormulesNonCalculeesParLibreOffice) {
    if (!Present("soffice")) {
        GTEST_SKIP() << "LibreOffice absent";
    }
    MontageContexte b;
    b.PoseMatrice({{"1", "c", "1", "2", "3"}});
    const std::vector<std::string> noms = {"Poids", "Noms", "=1+1", "@SUM(1)", "-2+3"};
    for (std::size_t i = 0; i < noms.size(); ++i) {
        b.grille.EcritCellule(static_cast<int>(i), 0, noms[i]);
    }
    const std::string d = b.dossier.Chemin();
    EcritTout(b.dossier / "notre.csv", EcritCsv(b.grille, ';', false));
    EcritTout(b.dossier / "brut.csv", "Poids;Noms;=1+1\r\n1;c;1\r\n");
    for (const char* f : {"notre.csv", "brut.csv"}) {
        const std::string commande =
            "cd " + d + " && HOME=" + d + " soffice -env:UserInstallation=file://" + d +
            "/profil --headless --infilter='CSV:59,34,76,1,,,,,,,,,true' --convert-to "
            "'csv:Text - txt - csv (StarCalc):59,34,76,1' --outdir " +
            d + "/lo " + f + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(commande.c_str()), 0);
    }
    const std::string relu = LitTout(d + "/lo/notre.csv");
    EXPECT_EQ(relu.substr(0, relu.find('\n')),
              "\"Poids\";\"Noms\";\"'=1+1\";\"'@SUM(1)\";\"'-2+3\"")
        << relu;
    const std::string brut = LitTout(d + "/lo/brut.csv");
    EXPECT_EQ(brut.substr(0, brut.find('\n')), "\"Poids\";\"Noms\";2") << brut;
}

// Un tableur qui écrit « CSV UTF-8 » : BOM, « ; », CR LF, guillemets au besoin seulement.
TEST(FichiersReels, Utf8AvecBomCommeLesTableurs) {
    MontageContexte b;
    const std::string csv = b.dossier / "bom.csv";
    EcritTout(csv,
              "\xEF\xBB\xBFPoids;Noms;Objet n°1;\"x;y\"\r\n1;Caractère €;0,5;\r\n;vide;;1\r\n");
    EXPECT_EQ(Importe(b, csv), (Lignes{{"Poids", "Noms", "Objet n°1", "x;y"},
                                       {"1", "Caractère €", "0,5", "?"},
                                       {"?", "vide", "?", "1"}}));
}

}  // namespace
}  // namespace zelpa
