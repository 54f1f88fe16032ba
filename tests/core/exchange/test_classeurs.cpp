// Les classeurs (.xlsx, .xls, .ods) lus comme un CSV, et la grille écrite en .xlsx.
// Les classeurs de tests/fixtures/classeurs sont ceux que LibreOffice fait de matrice.csv
// (fabrique.sh) ; ceux que le test fabrique lui-même montrent chacun une règle de lecture.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cases_grille.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/classeur.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"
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
using Entrees = std::vector<std::pair<std::string, std::string>>;

const std::string Fixtures = std::string(ZELPA_FIXTURES) + "/classeurs";

// Vrai quand `f` lève `Type` avec un message qui contient `extrait`.
template <typename Type, typename F>
::testing::AssertionResult Contient(F&& f, const std::string& extrait) {
    const auto message = test::MessageLeve<Type>(f);
    if (!message) {
        return ::testing::AssertionFailure() << "rien n'est levé";
    }
    if (message->find(Utf8VersCp1252(extrait)) == std::string::npos) {
        return ::testing::AssertionFailure() << *message;
    }
    return ::testing::AssertionSuccess();
}

Lignes Importe(const std::string& chemin, bool enLignes = false) {
    MontageContexte b;
    EXPECT_TRUE(OuvrirDonnees(b.ctx, chemin, enLignes)) << chemin;
    EXPECT_TRUE(b.dialogues.Journal.empty()) << chemin;
    return Cases(b.grille);
}

// Une archive zip faite à la main (minizip), pour un classeur qui montre une règle.
void EcritArchive(const std::string& chemin, const Entrees& entrees) {
    zipFile z = zipOpen64(chemin.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    for (const auto& [nom, contenu] : entrees) {
        ASSERT_EQ(zipOpenNewFileInZip(z, nom.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(z, contenu.data(), static_cast<unsigned>(contenu.size())),
                  ZIP_OK);
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

const std::string EspacesXlsx =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

std::string FeuilleXlsx(const std::string& lignes) {
    return "<worksheet " + EspacesXlsx + "><sheetData>" + lignes + "</sheetData></worksheet>";
}

// Deux feuilles : « Notes » (un texte sur deux lignes, refusé) et « Données », dont la
// relation part de la racine ; textes partagés en morceaux et avec une lecture phonétique,
// texte en ligne, résultat de formule, booléen, « #N/A », case sans référence, ligne sautée.
const std::string NotesXlsx =
    R"(<row r="1"><c r="A1" t="inlineStr"><is><t>ligne 1&#10;ligne 2</t></is></c></row>)";

Entrees ClasseurXlsx(const std::string& donnees, const std::string& notes = NotesXlsx) {
    return {
        {"xl/workbook.xml",
         "<workbook " + EspacesXlsx +
             R"(><sheets><sheet name="Notes" sheetId="1" r:id="rId1"/>)"
             R"(<sheet name="Données" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
         R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
         R"(</Relationships>)"},
        {"xl/sharedStrings.xml",
         "<sst " + EspacesXlsx +
             R"(><si><t>Poids</t></si><si><r><t>No</t></r><r><t>ms</t></r></si>)"
             R"(<si><t>a</t><rPh sb="0" eb="1"><t>ア</t></rPh></si></sst>)"},
        {"xl/worksheets/sheet1.xml", FeuilleXlsx(notes)},
        {"xl/worksheets/sheet2.xml", FeuilleXlsx(donnees)},
    };
}

const std::string DonneesXlsx =
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
    R"(<c r="C1" t="s"><v>2</v></c><c r="D1" t="inlineStr"><is><t>b €</t></is></c></row>)"
    R"(<row r="3"><c r="A3"><v>1</v></c><c r="B3" t="str"><f>"car "&amp;1</f><v>car 1</v></c>)"
    R"(<c r="C3"><v>6.25E-2</v></c><c r="D3" t="e"><v>#N/A</v></c></row>)"
    R"(<row r="4"><c r="A4"><v>2.5</v></c><c r="B4" t="inlineStr"><is><t>car 2</t></is></c>)"
    R"(<c r="C4" t="b"><v>1</v></c><c><v>7</v></c></row>)";

const Lignes GrilleXlsx = {
    {"Poids", "Noms", "a", "b €"}, {"1", "car 1", "0,0625", "?"}, {"2,5", "car 2", "1", "7"}};

// Deux feuilles : la première avec des répétitions de cases et de lignes, une note, des
// espaces comptés et une case fusionnée ; la seconde tient un texte de deux paragraphes.
const std::string ContenuOds = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet>
<table:table table:name="F1"><table:table-column table:number-columns-repeated="1024"/>
<table:table-row>
 <table:table-cell office:value-type="string"><text:p>Poids</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>Noms</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>o<text:s text:c="2"/>1</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><office:annotation><text:p>note</text:p></office:annotation><text:p>o<text:span>2</text:span></text:p></table:table-cell>
 <table:table-cell table:number-columns-repeated="1020"/>
</table:table-row>
<table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
<table:table-row table:number-rows-repeated="2">
 <table:table-cell office:value-type="float" office:value="1"><text:p>1,00</text:p></table:table-cell>
 <table:table-cell office:value-type="string"><text:p>c</text:p></table:table-cell>
 <table:table-cell office:value-type="percentage" office:value="0.5" table:number-columns-repeated="2"><text:p>50 %</text:p></table:table-cell>
 <table:table-cell table:number-columns-repeated="1020"/>
</table:table-row>
<table:table-row><table:table-cell table:number-columns-spanned="2" office:value-type="boolean" office:boolean-value="true"><text:p>VRAI</text:p></table:table-cell><table:covered-table-cell/><table:table-cell office:value-type="date" office:date-value="2027-01-03T10:00:00"><text:p>03/01/27</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table>
<table:table table:name="F2"><table:table-row><table:table-cell office:value-type="string"><text:p>un</text:p><text:p>deux</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>
)";

const Lignes GrilleOds = {{"Poids", "Noms", "o  1", "o2"},
                          {"1", "c", "0,5", "0,5"},
                          {"1", "c", "0,5", "0,5"},
                          {"1", "", "2027-01-03", "?"}};  // nom absent : vide, comme en CSV

TEST(Classeurs, LibreOfficeDepuisUnCsvDonneLaMemeGrille) {
    const std::string csv = Fixtures + "/matrice.csv";
    const Lignes attendu = Importe(csv);
    ASSERT_EQ(attendu.size(), 4u);
    EXPECT_EQ(attendu[1], (std::vector<std::string>{"1", "fibule", "0,625", "?", "3", "1,5"}));
    std::vector<std::string> dossiers = {Fixtures};
    // Là où LibreOffice tourne, les classeurs sont refaits : la lecture suit ses versions.
    MontageContexte b;
    if (Present("soffice")) {
        const std::string d = b.dossier.Chemin();
        std::filesystem::copy_file(csv, b.dossier / "matrice.csv");
        std::filesystem::copy_file(Fixtures + "/fabrique.sh", b.dossier / "fabrique.sh");
        ASSERT_EQ(std::system(("HOME=" + d + " sh " + d + "/fabrique.sh > /dev/null 2>&1").c_str()),
                  0);
        dossiers.push_back(d);
    }
    for (const std::string& dossier : dossiers) {
        for (const char* extension : {".xlsx", ".xls", ".ods"}) {
            const std::string classeur = dossier + "/matrice" + extension;
            SCOPED_TRACE(classeur);
            EXPECT_EQ(Importe(classeur), attendu);
            EXPECT_EQ(Importe(classeur, true), Importe(csv, true));
            const Classeur lu(classeur);
            EXPECT_EQ(lu.Feuilles().size(), 1u);
        }
    }
}

TEST(Classeurs, ReglesDeLecture) {
    MontageContexte b;
    const std::string xlsx = b.dossier / "fait.xlsx";
    const std::string ods = b.dossier / "fait.ods";
    EcritArchive(xlsx, ClasseurXlsx(DonneesXlsx));
    EcritArchive(ods, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                       {"content.xml", ContenuOds}});
    struct Cas {
        std::string chemin;
        std::vector<std::string> feuilles;
        std::size_t lue;
        Lignes grille;
        std::string refusPremiere;  // ce que dit la lecture de l'autre feuille
    };
    const std::vector<Cas> cas = {
        {xlsx,
         {"Notes", "Données"},
         1,
         GrilleXlsx,
         "feuille « Notes », case A1 : le texte contient un saut de ligne"},
        {ods,
         {"F1", "F2"},
         0,
         GrilleOds,
         "feuille « F2 », case A1 : le texte contient un saut de ligne"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        const Classeur classeur(c.chemin);
        std::vector<std::string> feuilles;
        for (const std::string& f : classeur.Feuilles()) {
            feuilles.push_back(Cp1252VersUtf8(f));
        }
        EXPECT_EQ(feuilles, c.feuilles);
        MontageContexte m;
        const MatriceCsv matrice(classeur.Feuille(c.lue), false, "f");
        ASSERT_TRUE(matrice.Refus().empty()) << matrice.Refus();
        EXPECT_TRUE(matrice.Avertissements().empty());
        matrice.Remplit(m.grille);
        EXPECT_EQ(Cases(m.grille), c.grille);
        const auto refus =
            test::MessageLeve<ErreurConversion>([&] { classeur.Feuille(1 - c.lue); });
        ASSERT_TRUE(refus.has_value());
        EXPECT_NE(Cp1252VersUtf8(*refus).find(c.refusPremiere), std::string::npos) << *refus;
        EXPECT_EQ(refus->rfind("Fichier " + Utf8VersCp1252(c.chemin), 0), 0u) << *refus;
    }
    // Ouvrir prend la première feuille : le refus, la grille reste.
    b.PoseMatrice({{"1", "c", "5"}});
    EXPECT_TRUE(
        Contient<ErreurConversion>([&] { OuvrirDonnees(b.ctx, xlsx, false); }, "saut de ligne"));
    EXPECT_EQ(b.grille.Cellule(2, 1), "5");
}

// La boîte d'importation d'un classeur : toutes les feuilles dans la liste, l'aperçu de
// chacune (le refus d'une feuille fautive dans son résumé), la feuille choisie importée.
TEST(Classeurs, ImportationChoisitLaFeuille) {
    MontageContexte b;
    const std::string xlsx = b.dossier / "deux.xlsx";
    EcritArchive(xlsx, ClasseurXlsx(DonneesXlsx));
    b.dialogues.Tableaux.push_back(xlsx);
    b.dialogues.ImportationsClasseur.push_back(Dialogues::ChoixClasseur{false, 1});
    ImporterCsv1Click(b.ctx);
    EXPECT_EQ(Cases(b.grille), GrilleXlsx);
    EXPECT_EQ(b.etat.CheminDonnees, xlsx);
    EXPECT_TRUE(b.etat.DonneesImportees);
    ASSERT_EQ(b.dialogues.FeuillesMontrees.size(), 1u);
    EXPECT_EQ(b.dialogues.FeuillesMontrees[0], (std::vector<std::string>{"Notes", "Données"_cp}));
    ASSERT_EQ(b.dialogues.Apercus.size(), 4u);
    EXPECT_TRUE(b.dialogues.Apercus[0].cases.empty());
    EXPECT_NE(b.dialogues.Apercus[0].resume.find("saut de ligne"), std::string::npos);
    EXPECT_EQ(b.dialogues.Apercus[2].resume, "2 objets et 2 caractères."_cp);
    EXPECT_EQ(b.dialogues.Apercus[3].cases[0][2], "1");  // objets en lignes : « 1 » serait un nom
    EXPECT_TRUE(b.dialogues.ToutConsomme());

    // Choisir la feuille fautive : son message, la grille reste celle d'avant.
    b.dialogues.ImportationsClasseur.push_back(Dialogues::ChoixClasseur{false, 0});
    EXPECT_TRUE(Contient<ErreurConversion>([&] { ImporteTableau(b.ctx, xlsx); }, "case A1"));
    EXPECT_EQ(Cases(b.grille), GrilleXlsx);
    // Annuler ne touche à rien.
    b.dialogues.ImportationsClasseur.push_back(std::nullopt);
    EXPECT_FALSE(ImporteTableau(b.ctx, xlsx));
    EXPECT_EQ(Cases(b.grille), GrilleXlsx);
}

TEST(Classeurs, FichiersRefuses) {
    MontageContexte b;
    EcritTout(b.dossier / "texte.xlsx", "Poids;Noms\n");
    EcritTout(b.dossier / "texte.xls", "Poids;Noms\n");
    EcritTout(b.dossier / "texte.ods", "");
    EcritArchive(b.dossier / "vide.xlsx", {{"autre.xml", "<a/>"}});
    EcritArchive(b.dossier / "mal.xlsx", ClasseurXlsx("<row><c><v>1</v></row>"));
    // Une case en colonne ALM (1001e) : la largeur compte même quand rien n'est gardé.
    EcritArchive(
        b.dossier / "large.xlsx",
        ClasseurXlsx(DonneesXlsx,
                     R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="ALM1"><v>1</v></c></row>)"
                     R"(<row r="2"><c r="A2"><v>1</v></c></row>)"));
    struct Cas {
        std::string fichier;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {"texte.xlsx", "classeur illisible (ce n'est pas une archive zip)"},
        {"texte.xls", "classeur illisible (ce n'est pas un classeur Excel 97-2003)"},
        {"texte.ods", "classeur illisible (ce n'est pas une archive zip)"},
        {"vide.xlsx", "classeur illisible (xl/workbook.xml manque)"},
        {"mal.xlsx", "classeur illisible (xl/worksheets/sheet2.xml : mismatched tag)"},
    };
    b.PoseMatrice({{"1", "c", "5"}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        // Pour mal.xlsx la seconde feuille est lue par l'importation ; les autres tombent avant.
        b.dialogues.ImportationsClasseur.push_back(Dialogues::ChoixClasseur{false, 1});
        const auto refus = test::MessageLeve<ErreurConversion>(
            [&] { ImporteTableau(b.ctx, b.dossier / c.fichier); });
        ASSERT_TRUE(refus.has_value());
        EXPECT_NE(refus->find(c.message), std::string::npos) << *refus;
        EXPECT_EQ(b.grille.Cellule(2, 1), "5");
        b.dialogues.ImportationsClasseur.clear();
    }
    // Un .xls sur lequel libfreexl lit hors de ses tampons : lu à part, il est refusé et le
    // programme continue. Sous AddressSanitizer le fils meurt (« la lecture ... a échoué ») ;
    // sans lui la lecture fautive passe inaperçue et libfreexl refuse le fichier elle-même.
    EXPECT_TRUE(Contient<ErreurConversion>(
        [&] { OuvrirDonnees(b.ctx, Fixtures + "/hors_tampon.xls", false); },
        "hors_tampon.xls : classeur illisible ("));
    EXPECT_EQ(b.grille.Cellule(2, 1), "5");
    EXPECT_THROW(OuvrirDonnees(b.ctx, b.dossier / "absent.ods", false), ErreurEntreeSortie);
    // Trop large : le refus de la grille, comme pour un CSV de 1001 colonnes.
    EXPECT_FALSE(OuvrirDonnees(b.ctx, b.dossier / "large.xlsx", false));
    ASSERT_EQ(b.dialogues.Textes("Avertissement").size(), 1u);
    EXPECT_NE(b.dialogues.Textes("Avertissement")[0].find("compte 999 objets"), std::string::npos)
        << b.dialogues.Textes("Avertissement")[0];
    EXPECT_EQ(b.grille.Cellule(2, 1), "5");
}

// La grille en .xlsx : relue, elle redonne ses cases ; LibreOffice y voit des nombres pour
// les poids et les valeurs, des textes pour les noms (même écrits en chiffres).
TEST(Classeurs, ExportationXlsx) {
    MontageContexte b;
    b.PoseMatrice({{"1,00", "c;1", "0,625", "?", "-3"}, {"2", "12", "", "x", "1,5e3"}});
    for (const auto& [i, nom] : {std::pair{0, "Poids"}, std::pair{1, "Noms"}, std::pair{2, "été"},
                                 std::pair{3, "42"}, std::pair{4, "o3"}}) {
        b.grille.EcritCellule(i, 0, Utf8VersCp1252(nom));
    }
    const std::string xlsx = b.dossier / "g.xlsx";
    EcritTout(xlsx, TexteExportation(b.grille, xlsx, false));
    Lignes attendu = Cases(b.grille);
    // Seules différences : le nombre ne garde pas ses zéros (affichés par le format de la
    // case), la case vide revient inconnue.
    attendu[1][0] = "1";
    attendu[2][2] = "?";
    attendu[2][4] = "1500";
    EXPECT_EQ(Importe(xlsx), attendu);
    // Objets en lignes aussi.
    const std::string lignes = b.dossier / "l.xlsx";
    EcritTout(lignes, TexteExportation(b.grille, lignes, true));
    EXPECT_EQ(Importe(lignes, true), attendu);
    // Un saut de ligne dans une case : rien n'est écrit, comme pour un CSV.
    b.grille.EcritCellule(1, 1, "a\nb");
    EXPECT_TRUE(Contient<ErreurEntreeSortie>([&] { TexteExportation(b.grille, xlsx, false); },
                                             "saut de ligne"));
    if (!Present("soffice")) {
        GTEST_SKIP() << "LibreOffice absent";
    }
    const std::string d = b.dossier.Chemin();
    ASSERT_EQ(std::system(("cd " + d + " && HOME=" + d + " soffice -env:UserInstallation=file://" +
                           d + "/profil --headless --convert-to fods --outdir " + d +
                           "/lo g.xlsx > /dev/null 2>&1")
                              .c_str()),
              0);
    const std::string fods = LitTout(d + "/lo/g.fods");
    for (const char* nombre : {R"(office:value-type="float" office:value="0.625")",
                               R"(office:value-type="float" office:value="-3")",
                               R"(office:value-type="float" office:value="1500")",
                               R"(office:value-type="float" office:value="2")"}) {
        EXPECT_NE(fods.find(nombre), std::string::npos) << nombre;
    }
    // Les noms restent des textes, « 12 » et « 42 » compris ; « ? » et « x » aussi.
    for (const char* texte : {"<text:p>12</text:p>", "<text:p>42</text:p>", "<text:p>?</text:p>",
                              "<text:p>c;1</text:p>", "<text:p>été</text:p>"}) {
        const auto p = fods.find(texte);
        ASSERT_NE(p, std::string::npos) << texte;
        const auto cellule = fods.rfind("<table:table-cell", p);
        EXPECT_NE(fods.substr(cellule, p - cellule).find(R"(office:value-type="string")"),
                  std::string::npos)
            << texte;
    }
}

// Sous l'interface anglaise, le CSV exporté prend le point décimal et la virgule comme
// séparateur ; la relecture les prend toujours.
TEST(Classeurs, ExportationCsvAnglaise) {
    MontageContexte b;
    b.PoseMatrice({{"1,00", "c,1", "0,625", "?"}, {"2", "d", "-1,25", "1,5 cm"}});
    for (const auto& [i, nom] :
         {std::pair{0, "Poids"}, std::pair{1, "Noms"}, std::pair{2, "o1"}, std::pair{3, "o2"}}) {
        b.grille.EcritCellule(i, 0, nom);
    }
    const std::string francais = TexteExportation(b.grille, b.dossier / "f.csv", false);
    FixeTraducteur([](const char*, const char* source) {
        return std::string(source).rfind("exportation : virgule", 0) == 0 ? std::string("en")
                                                                          : std::string();
    });
    const std::string csv = TexteExportation(b.grille, b.dossier / "e.csv", false);
    const std::string tsv = TexteExportation(b.grille, b.dossier / "e.tsv", false);
    FixeTraducteur(nullptr);
    EXPECT_EQ(csv,
              "\xEF\xBB\xBFPoids,Noms,o1,o2\r\n"
              "1.00,\"c,1\",0.625,?\r\n"
              "2,d,-1.25,\"1,5 cm\"\r\n");
    EXPECT_EQ(tsv,
              "\xEF\xBB\xBFPoids\tNoms\to1\to2\r\n"
              "1.00\tc,1\t0.625\t?\r\n"
              "2\td\t-1.25\t1,5 cm\r\n");
    // Un exposant garde sa forme, seule la virgule change ; un texte ne change pas.
    EcrivainCsv point(',', true);
    for (const char* t : {"1,5e-3", "-2,5E+4", "1,5 cm", "1,2,3", ",5"}) {
        point.Nombre(t, false);
    }
    EXPECT_EQ(point.Texte(),
              "\xEF\xBB\xBF"
              "1.5e-3,-2.5E+4,\"1,5 cm\",\"1,2,3\",.5");
    EXPECT_EQ(francais.substr(0, 25), "\xEF\xBB\xBFPoids;Noms;o1;o2\r\n1,00");
    for (const auto& [nom, texte] : {std::pair{"e.csv", csv}, std::pair{"e.tsv", tsv}}) {
        EcritTout(b.dossier / nom, texte);
        EXPECT_EQ(Importe(b.dossier / nom), Cases(b.grille)) << nom;
    }
}

}  // namespace
}  // namespace zelpa
