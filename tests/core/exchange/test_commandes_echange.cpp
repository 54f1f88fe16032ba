/*
 * Runs the table import, table export and file conversion commands on real files in the fixture's
 * folder. Answers to dialogs are queued in b.dialogues before a click, and the commands consume
 * them, so a test must queue what the command will ask for. Import and export work on the shared
 * b.grille and b.etat; the tests then check these, the journal and the bytes on disk. Convertit
 * takes only paths, a layout flag and a dialog object, so its results are judged from the files it
 * leaves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/erreurs.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

using test::DateFixe;
using test::EcritTout;
using test::LitTout;
using test::MontageContexte;

// Mixes a decimal point with NA so that both conversions show up after import: 0.5 becomes "0,5"
// and NA becomes "?".
const std::string Tableau = "Poids;Noms;A;B\r\n1;c1;0.5;NA\r\n2;c2;1;0\r\n";

TEST(ImporterCsv, CommeOuvrirPuisEnregistrerDemandeUnZlp) {
    MontageContexte b;
    const std::string csv = b.dossier / "m.csv";
    EcritTout(csv, Tableau);
    b.dialogues.Tableaux.push_back(csv);
    // false answers the layout question with objects in columns, the arrangement of the grid
    // itself.
    b.dialogues.Importations.push_back(false);
    ImporterCsv1Click(b.ctx);
    EXPECT_EQ(b.grille.NbObjets(), 2);
    EXPECT_EQ(b.grille.Cellule(2, 1), "0,5");
    EXPECT_EQ(b.grille.Cellule(3, 1), "?");
    EXPECT_EQ(b.etat.CheminDonnees, csv);
    EXPECT_EQ(b.etat.BaseFichier, b.dossier / "m");
    EXPECT_TRUE(b.etat.MatriceEnregistree);
    EXPECT_EQ(b.LignesJournal(),
              std::vector<std::string>{DateFixe + " : Ouverture du fichier " + csv});
    // L'aperçu montre les deux dispositions telles qu'elles arriveraient.
    ASSERT_EQ(b.dialogues.Apercus.size(), 2u);
    EXPECT_EQ(b.dialogues.Apercus[0].cases[1], (std::vector<std::string>{"1", "c1", "0,5", "?"}));
    EXPECT_EQ(b.dialogues.Apercus[0].resume, "2 objets et 2 caractères."_cp);
    EXPECT_EQ(b.dialogues.Apercus[1].cases[0][2], "1");  // le premier « objet » serait « c1 »
    // The text is compared in Windows-1252, where è is one byte, so the expected prefix is exactly
    // 24 bytes long. Three characters are counted because Noms, A and B all become characters when
    // rows are objects.
    EXPECT_EQ(b.dialogues.Apercus[1].resume.substr(0, 24), "2 objets et 3 caractères"_cp);
    EXPECT_EQ(b.dialogues.Propositions, std::vector<bool>{false});

    // Enregistrer ne réécrit jamais le tableau : le nom d'un .zlp est demandé.
    b.grille.EcritCellule(2, 2, "3");
    b.etat.MatriceEnregistree = false;
    // nullopt plays a cancelled save dialog: the matrix must stay marked as unsaved and the CSV
    // untouched.
    b.dialogues.Enregistrements.push_back(std::nullopt);
    Enregistrer1Click(b.ctx);
    EXPECT_EQ(LitTout(csv), Tableau);
    EXPECT_FALSE(b.etat.MatriceEnregistree);
    const std::string zlp = b.dossier / "m.zlp";
    b.dialogues.Enregistrements.push_back(zlp);
    Enregistrer1Click(b.ctx);
    EXPECT_EQ(LitTout(csv), Tableau);
    // The .zlp lists the number of objects, the number of characters, object names, character
    // names and weights, then the values object by object: A gives 0,5 and the edited 3, B gives ?
    // and 0.
    EXPECT_EQ(LitTout(zlp), "2\r\n2\r\nA\r\nB\r\nc1\r\nc2\r\n1\r\n2\r\n0,5\r\n3\r\n?\r\n0\r\n");
    EXPECT_EQ(b.etat.CheminDonnees, zlp);
    // Ensuite, Enregistrer suit la règle d'un .zlp ouvert : écraser se demande.
    b.etat.MatriceEnregistree = false;
    b.dialogues.Reponses.push_back(true);
    Enregistrer1Click(b.ctx);
    // The count covers the whole test, so it also proves that the first save to the new .zlp asked
    // nothing.
    EXPECT_EQ(b.dialogues.Textes("Question").size(), 1u);
    EXPECT_TRUE(b.dialogues.ToutConsomme());
}

TEST(ImporterCsv, AnnulerOuRefuserNeToucheRien) {
    MontageContexte b;
    b.PoseMatrice({{"1", "c", "5"}});
    const std::string avant = b.grille.Cellule(2, 1);
    const std::string csv = b.dossier / "m.csv";
    EcritTout(csv, Tableau);
    b.dialogues.Tableaux.push_back(csv);
    b.dialogues.Importations.push_back(std::nullopt);
    ImporterCsv1Click(b.ctx);
    // Un saut de ligne entre guillemets : l'erreur nomme le fichier, rien ne change.
    EcritTout(b.dossier / "mauvais.csv", "Poids;Noms;A\n1;\"a\nb\";1\n");
    b.dialogues.Tableaux.push_back(b.dossier / "mauvais.csv");
    // No layout answer is queued, since the file is rejected while it is being read, before any
    // layout could matter.
    EXPECT_THROW(ImporterCsv1Click(b.ctx), ErreurConversion);
    EXPECT_EQ(b.grille.Cellule(2, 1), avant);
    EXPECT_EQ(b.etat.CheminDonnees, "Data.zlp");
    EXPECT_TRUE(b.LignesJournal().empty());
    EXPECT_TRUE(b.dialogues.ToutConsomme());
}

TEST(ExporterCsv, ParLExtensionEtSansSautDeLigne) {
    MontageContexte b;
    b.PoseMatrice({{"1", "c1", "0,5", "?"}, {"2", "c2", "", "x"}});
    b.grille.EcritCellule(2, 0, "A");
    b.grille.EcritCellule(3, 0, "B");
    const std::string tsv = b.dossier / "sortie.tsv";
    b.dialogues.Tableaux.push_back(tsv);
    ExporterCsv1Click(b.ctx);
    // The .tsv extension alone selects the tab; no dialog answer names a separator.
    EXPECT_EQ(LitTout(tsv), EcritCsv(b.grille, '\t', false));
    EXPECT_EQ(b.LignesJournal().back(),
              DateFixe + " : exportation de la grille dans le fichier " + tsv);
    // Une case avec un LF (collée) : rien n'est écrit, l'ancien fichier reste.
    const std::string ancien = LitTout(tsv);
    b.grille.EcritCellule(3, 2, "a\nb");
    b.dialogues.Tableaux.push_back(tsv);
    const auto refus = test::MessageLeve<ErreurEntreeSortie>([&] { ExporterCsv1Click(b.ctx); });
    ASSERT_TRUE(refus.has_value());
    // The searched text stops before the è, so the check does not depend on how the message
    // encodes it.
    EXPECT_NE(refus->find("la valeur de l'objet 2 pour le caract"), std::string::npos);
    EXPECT_EQ(LitTout(tsv), ancien);
}

TEST(Convertir, EntreLesTroisFormats) {
    MontageContexte b;
    const std::string zlp = std::string(ZELPA_FIXTURES) + "/reels/zoo.zlp";
    test::DialoguesScriptes d;
    ASSERT_TRUE(Convertit(zlp, b.dossier / "zoo.csv", false, d));
    ASSERT_TRUE(Convertit(b.dossier / "zoo.csv", b.dossier / "zoo.tsv", false, d));
    ASSERT_TRUE(Convertit(b.dossier / "zoo.tsv", b.dossier / "zoo.zlp", false, d));
    // Byte equality after .zlp, .csv, .tsv and back shows that no step loses names, weights or
    // values.
    EXPECT_EQ(LitTout(b.dossier / "zoo.zlp"), LitTout(zlp));
    ASSERT_TRUE(Convertit(zlp, b.dossier / "lignes.tsv", true, d));
    // Thirteen bytes: three of BOM, "Noms", a tab, "hair" and a tab. With objects in rows the
    // header carries the character names.
    EXPECT_EQ(LitTout(b.dossier / "lignes.tsv").substr(0, 13), "\xEF\xBB\xBFNoms\thair\t");
    ASSERT_TRUE(Convertit(b.dossier / "lignes.tsv", b.dossier / "lignes.zlp", true, d));
    EXPECT_EQ(LitTout(b.dossier / "lignes.zlp"), LitTout(zlp));
    ASSERT_TRUE(Convertit(b.dossier / "zoo.zlp", b.dossier / "deux.csv", false, d));
    EXPECT_EQ(LitTout(b.dossier / "deux.csv"), LitTout(b.dossier / "zoo.csv"));
    EXPECT_TRUE(d.Journal.empty());
    // Une entrée refusée n'écrit rien.
    EcritTout(b.dossier / "trop.zlp", "501\r\n1\r\n");
    // Too many objects, 501 against a limit of 500, gives false and one warning instead of an
    // exception.
    EXPECT_FALSE(Convertit(b.dossier / "trop.zlp", b.dossier / "trop.csv", false, d));
    EXPECT_FALSE(std::filesystem::exists(b.dossier / "trop.csv"));
    EXPECT_EQ(d.Textes("Avertissement").size(), 1u);
}

}  // namespace
}  // namespace zelpa
