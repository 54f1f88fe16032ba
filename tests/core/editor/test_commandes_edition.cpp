/*
 * Drives the grid editing commands through a complete program context and checks the cells, the
 * state flags, the dialogs and the log file after each one. Grid sizes include the headers: two
 * columns (weights and names) before the objects and one row above the characters. Shrinking the
 * grid only hides cells, so many cases write or read outside the visible area to see what
 * survives. Log comparisons cover the whole file, which makes both the number and the order of the
 * messages part of what is tested.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/commandes_edition.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

// Expected log lines start with this stamp, so the comparisons need a context whose clock is
// pinned to this instant.
const std::string Date = "21/12/2026 / 14:05:09";
const std::string Sep = std::string(SeparateurTrace) + "\r\n";

std::string Ligne(const std::string& message) {
    return Date + message + "\r\n";
}
// Commands such as Nouveau and the locks put a separator before and after their message; size
// changes and modifications log a bare Ligne.
std::string Encadree(const std::string& message) {
    return Sep + Ligne(message) + Sep;
}
const std::string Creation = Ligne(" : Création du fichier trace (ce fichier!)"_cp);

// L'état complet d'un programme, le journal dans un dossier neuf devenu courant.
class Editeur : public ::testing::Test, protected test::MontageContexte {
  protected:
    // No log exists at the start: the first Initialise creates it, which is why the expected texts
    // begin with Creation.
    Editeur() : MontageContexte(test::JournalInitial::Absent) {}

    // Textes des cellules (colonne, ligne) d'un rectangle, ligne par ligne.
    std::vector<std::string> Lignes(int colonnes, int lignes) const {
        std::vector<std::string> r;
        for (int l = 0; l < lignes; ++l) {
            std::string t;
            for (int c = 0; c < colonnes; ++c) {
                // Cellule is also asked for cells beyond the current dimensions, so a caller can
                // pass a rectangle larger than the visible grid.
                t += (c ? "|" : "") + grille.Cellule(c, l);
            }
            r.push_back(t);
        }
        return r;
    }
};

TEST_F(Editeur, InitialiseRemplitLesValeursParDefautEtVideLeJournal) {
    test::EcritTout(dossier / "Zelpa98.log", "ancien contenu\r\n");
    etat.ObjetsVerrouilles = etat.CaracteresVerrouilles = etat.EcrasementAccepte = true;
    etat.MatriceEnregistree = true;
    grille.FixeLignesFixes(1);
    grille.FixeColonnesFixes(2);
    grille.FixeLargeurColonne(3, 99);
    // The grid becomes two objects by two characters. Cell (4, 1) lies just outside it, and its
    // text must survive because defaults are written to visible cells only.
    grille.FixeNbColonnes(4);
    grille.FixeNbLignes(3);
    grille.EcritCellule(4, 1, "hors vue");

    Initialise(ctx);

    EXPECT_FALSE(etat.ObjetsVerrouilles);
    EXPECT_FALSE(etat.CaracteresVerrouilles);
    EXPECT_FALSE(etat.EcrasementAccepte);
    EXPECT_TRUE(etat.MatriceEnregistree);  // ni Initialise ni Nouveau n'y touchent
    EXPECT_EQ(grille.LignesFixes(), 0);
    EXPECT_EQ(grille.ColonnesFixes(), 0);
    EXPECT_EQ(grille.LargeurColonne(3), 99);
    // The rectangle is one column and one row larger than the grid, to show that nothing was
    // written past the edge.
    EXPECT_EQ(Lignes(5, 4),
              (std::vector<std::string>{"Poids|Noms|Objet_1|Objet_2|", "1,00|Trait_1|?|?|hors vue",
                                        "1,00|Trait_2|?|?|", "||||"}));
    // The creation line alone proves that the old content was dropped and that Initialise logs
    // nothing else. The panel below still holds its starting text, since Initialise does not
    // refresh the counts.
    EXPECT_EQ(Journal(), Creation);
    EXPECT_EQ(etat.PanneauObjets, "NbObjets");
}

TEST_F(Editeur, InitialiseSurLaGrilleDeDemarrageDonneHuitObjetsEtNeufCaracteres) {
    Initialise(ctx);
    EXPECT_EQ(grille.Cellule(9, 0), "Objet_8");
    EXPECT_EQ(grille.Cellule(1, 9), "Trait_9");
    EXPECT_EQ(grille.Cellule(0, 9), "1,00");
    EXPECT_EQ(grille.Cellule(9, 9), "?");
    EXPECT_EQ(grille.Cellule(10, 0), "");
    EXPECT_EQ(grille.Cellule(0, 10), "");
}

// The failure falls in the middle of Initialise and so pins its order: locks and fixed rows or
// columns are reset before the log is created, EcrasementAccepte and the default texts only after.
// Moving the log creation would break one half of these checks.
TEST_F(Editeur, JournalImpossibleACreerLaisseLaGrilleDeConception) {
    // Un dossier courant effacé : getcwd échoue, même pour root.
    test::DossierTemporaire disparu;
    disparu.Entre();
    std::filesystem::remove(disparu.Chemin());
    etat.ObjetsVerrouilles = etat.CaracteresVerrouilles = etat.EcrasementAccepte = true;
    grille.FixeLignesFixes(1);
    grille.FixeColonnesFixes(2);

    EXPECT_THROW(Initialise(ctx), ErreurEntreeSortie);

    EXPECT_FALSE(etat.ObjetsVerrouilles);
    EXPECT_FALSE(etat.CaracteresVerrouilles);
    EXPECT_EQ(grille.LignesFixes(), 0);
    EXPECT_EQ(grille.ColonnesFixes(), 0);
    EXPECT_TRUE(etat.EcrasementAccepte);
    EXPECT_EQ(grille.Cellule(0, 0), "");
    EXPECT_EQ(grille.Cellule(2, 0), "");

    // Fichier|Nouveau qui échoue de même : seules les bascules sont faites.
    etat.PanneauMessages = "Normalisation : 50 %";
    // A Nouveau that completes would leave 7 columns and the text Messages in the panel; both are
    // untouched here.
    EXPECT_THROW(Nouveau1Click(ctx), ErreurEntreeSortie);
    EXPECT_EQ(grille.NbColonnes(), 10);
    EXPECT_EQ(etat.PanneauMessages, "Normalisation : 50 %");
}

TEST_F(Editeur, NouveauApresUneMatriceReduiteGardeLesTextesHorsVue) {
    Initialise(ctx);
    grille.EcritCellule(5, 2, "3,5");
    grille.EcritCellule(4, 0, "Renommé"_cp);
    // From here columns 4 and up and rows 4 and up are hidden. The renamed header and the 3,5 lie
    // there and survive Nouveau, whereas the weight 0,5 written at (0, 1) is visible and goes back
    // to 1,00.
    grille.FixeNbColonnes(4);  // 2 objets
    grille.FixeNbLignes(4);    // 3 caractères
    grille.EcritCellule(0, 1, "0,5");
    trace.EcritTrace(" : avant");
    etat.CheminDonnees = "/tmp/x.zlp";
    etat.BaseFichier = "/tmp/x";
    etat.PanneauObjets = "2";
    etat.PanneauMessages = "Sortie graphe : 100 %";

    Nouveau1Click(ctx);

    // Five objects and five characters, plus the headers: 5 + 2 columns and 5 + 1 rows.
    EXPECT_EQ(grille.NbColonnes(), 7);
    EXPECT_EQ(grille.NbLignes(), 6);
    EXPECT_EQ(Lignes(7, 6),
              (std::vector<std::string>{
                  "Poids|Noms|Objet_1|Objet_2|Renommé"_cp + "|Objet_4|Objet_5",
                  "1,00|Trait_1|?|?|?|?|?", "1,00|Trait_2|?|?|?|3,5|?", "1,00|Trait_3|?|?|?|?|?",
                  "1,00|Trait_4|?|?|?|?|?", "1,00|Trait_5|?|?|?|?|?"}));
    EXPECT_EQ(etat.CheminDonnees, "Data.zlp");
    // Only the data path is reset; the base name keeps its earlier value.
    EXPECT_EQ(etat.BaseFichier, "/tmp/x");
    EXPECT_EQ(etat.PanneauObjets, "5");
    EXPECT_EQ(etat.PanneauCaracteres, "5");
    EXPECT_EQ(etat.PanneauMessages, "Messages");
    // The message logged before the command is gone: Nouveau starts the log afresh, then writes
    // its own entry.
    EXPECT_EQ(Journal(),
              Creation + Encadree(" : ré-initialisation de la matrice par Fichier|Nouveau"_cp));
}

TEST_F(Editeur, NouveauSurUnePetiteMatriceMontreCeQueLeStockGarde) {
    Initialise(ctx);
    grille.EcritCellule(6, 5, "ancien");
    grille.FixeNbColonnes(4);
    grille.FixeNbLignes(4);
    // Writing outside the visible area is allowed and replaces the stored text, so the later value
    // is the one that reappears once Nouveau enlarges the grid to 7 × 6.
    grille.EcritCellule(6, 5, "hors vue");
    Nouveau1Click(ctx);
    // Les valeurs par défaut sont écrites aux dimensions d'avant (2 × 3).
    EXPECT_EQ(grille.Cellule(6, 5), "hors vue");
    EXPECT_EQ(grille.Cellule(3, 3), "?");
}

// One answer to the size dialog and its expected effects, shared by the object and character
// tests. An empty optional stands for a cancelled dialog.
struct CasDimension {
    std::optional<std::string> reponse;
    // For the character test this field holds the expected number of rows.
    int colonnes;  // attendu, départ 10
    std::vector<std::string> avertissements;
    // The log repeats the answer as typed, not the size applied: 600 is logged although 500
    // objects are kept, and 12a is logged although nothing changes.
    std::string journal;  // texte après « porté à »
};

TEST_F(Editeur, NombreDObjets) {
    const std::string limite =
        "Dans cette version du logiciel, le nombre d'objets est limité à 500"_cp;
    const std::string entier = "Vous devez donner un nombre ENTIER";
    // Only digits are accepted: a sign, a space or a comma brings the warning and leaves the 10
    // columns. Leading zeros do not matter, so 007 gives 7 + 2 = 9 columns. Above 500 the count is
    // capped, giving 502 columns; 2147483647 is the largest 32-bit integer and still converts
    // before the cap applies.
    const CasDimension cas[] = {
        {"600", 502, {limite}, "600"},
        {"500", 502, {}, "500"},
        {"501", 502, {limite}, "501"},
        {"12a", 10, {entier}, "12a"},
        {std::nullopt, 10, {}, "8"},
        {"0", 2, {}, "0"},
        {"007", 9, {}, "007"},
        {"-1", 10, {entier}, "-1"},
        {" 5", 10, {entier}, " 5"},
        {"+5", 10, {entier}, "+5"},
        {"3,0", 10, {entier}, "3,0"},
        {"2147483647", 502, {limite}, "2147483647"},
        {"0000000000003", 5, {}, "0000000000003"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponse.value_or("(annulé)"));
        // Initialise restarts the log for each case but does not restore the dimensions, so they
        // are set again by hand.
        Initialise(ctx);
        grille.FixeNbColonnes(10);
        grille.FixeNbLignes(10);
        grille.FixeLargeurColonne(2, 77);
        // This Journal records the dialogs shown and is distinct from the log file read by
        // Journal(). Clearing it limits the checks to the current case.
        dialogues.Journal.clear();
        dialogues.Saisies.push_back(c.reponse);
        NbCol(ctx);
        EXPECT_EQ(grille.NbColonnes(), c.colonnes);
        EXPECT_EQ(grille.NbLignes(), 10);
        EXPECT_EQ(grille.LargeurColonne(2), 77);
        EXPECT_EQ(
            dialogues.Textes("Saisie"),
            std::vector<std::string>{"Nombre d'objets|Donner le nouveau nombre d'objets :|8"});
        EXPECT_EQ(dialogues.Textes("Avertissement"), c.avertissements);
        EXPECT_EQ(Journal(), Creation + Ligne(" : le nombre d'objets est porté à "_cp + c.journal));
        EXPECT_FALSE(etat.MatriceEnregistree);
        EXPECT_EQ(etat.PanneauObjets, "NbObjets");
    }
}

TEST_F(Editeur, NombreDeCaracteres) {
    const std::string limite =
        "Dans cette version du logiciel, le nomre de caractères est limité à 500"_cp;
    const std::string entier = "Vous devez donner un nombre ENTIER";
    // The grid has 4 rows, yet the dialog proposes 9: the proposal does not follow the current
    // size. Cancelling applies that 9 and gives 9 + 1 = 10 rows, whereas the refused 12a leaves
    // the 4 rows alone.
    const CasDimension cas[] = {
        {"600", 501, {limite}, "600"}, {"500", 501, {}, "500"},     {"501", 501, {limite}, "501"},
        {"12a", 4, {entier}, "12a"},   {std::nullopt, 10, {}, "9"}, {"0", 1, {}, "0"},
        {"007", 8, {}, "007"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponse.value_or("(annulé)"));
        Initialise(ctx);
        grille.FixeNbLignes(4);
        dialogues.Journal.clear();
        dialogues.Saisies.push_back(c.reponse);
        NbLig(ctx);
        EXPECT_EQ(grille.NbLignes(), c.colonnes);
        EXPECT_EQ(grille.NbColonnes(), 10);
        EXPECT_EQ(dialogues.Textes("Saisie"),
                  std::vector<std::string>{
                      "Nombre de caractères|Donner le nouveau nombre de caractères :|9"_cp});
        EXPECT_EQ(dialogues.Textes("Avertissement"), c.avertissements);
        EXPECT_EQ(Journal(),
                  Creation + Ligne(" : le nombre de caractères est porté à "_cp + c.journal));
    }
}

TEST_F(Editeur, ReponseNonConvertibleArreteSansJournalNiChangement) {
    // None of these contains a character other than a digit, so they do not get the warning given
    // to 12a; they fail at the conversion instead. 2147483648 is one more than a 32-bit integer
    // can hold. The exception leaves before the resize and before the log entry.
    for (const std::string reponse : {"", "2147483648", "99999999999999999999"}) {
        SCOPED_TRACE(reponse);
        for (auto commande : {&NbCol, &NbLig}) {
            Initialise(ctx);
            dialogues.Journal.clear();
            dialogues.Saisies.push_back(reponse);
            EXPECT_THROW_MESSAGE(commande(ctx), ErreurConversion,
                                 "« "_cp + reponse + " » n'est pas une valeur entière valide"_cp);
            EXPECT_EQ(grille.NbColonnes(), 10);
            EXPECT_EQ(grille.NbLignes(), 10);
            EXPECT_TRUE(dialogues.Textes("Avertissement").empty());
            EXPECT_EQ(Journal(), Creation);
        }
    }
}

TEST_F(Editeur, ReduirePuisAgrandirRetrouveLesTextes) {
    Initialise(ctx);
    grille.EcritCellule(9, 0, "Dernier");
    grille.EcritCellule(9, 9, "0,7");
    // The answers are taken in call order: 3 and 8 objects, 2 and 9 characters, then 10 objects.
    // In grid sizes that is 5 then 10 columns, 3 then 10 rows, and finally 12 columns.
    dialogues.Saisies = {"3", "8", "2", "9", "10"};
    NbCol(ctx);
    EXPECT_EQ(grille.NbColonnes(), 5);
    NbCol(ctx);
    EXPECT_EQ(grille.Cellule(9, 0), "Dernier");
    EXPECT_EQ(grille.Cellule(6, 3), "?");
    NbLig(ctx);
    NbLig(ctx);
    EXPECT_EQ(grille.Cellule(9, 9), "0,7");
    NbCol(ctx);  // deux colonnes jamais écrites : vides, pas de valeurs par défaut
    EXPECT_EQ(grille.NbColonnes(), 12);
    EXPECT_EQ(grille.Cellule(10, 0), "");
    EXPECT_EQ(grille.Cellule(11, 5), "");
}

TEST_F(Editeur, AjusterLargeurMesureToutesLesLignesVisibles) {
    Initialise(ctx);  // 10 × 10
    grille.EcritCellule(3, 4, "123456");
    // Visible rows are 0 to 9, so this long text in row 10 must not widen column 4.
    grille.EcritCellule(4, 10, "hors des dimensions, non mesuré");
    grille.FixeNbColonnes(12);  // colonnes 10 et 11 vides
    trace.EcritTrace(" : x");
    // The log and the saved flag are captured to show that adjusting widths does not count as a
    // modification.
    const std::string avant = Journal();
    etat.MatriceEnregistree = true;
    Ajusterlargeurcolonne1Click(grille);
    // Here a text measures 8 per character and the longest in the column wins. In column 3 the
    // header Objet_1 (7 characters, 56) beats 123456 (6 characters, 48), which takes over once the
    // header is emptied. A column of empty cells still gets 8.
    EXPECT_EQ(grille.LargeurColonne(0), 5 * 8);  // « Poids »
    EXPECT_EQ(grille.LargeurColonne(1), 7 * 8);  // « Trait_1 »
    EXPECT_EQ(grille.LargeurColonne(2), 7 * 8);  // « Objet_1 »
    EXPECT_EQ(grille.LargeurColonne(3), 7 * 8);
    EXPECT_EQ(grille.LargeurColonne(4), 7 * 8);
    EXPECT_EQ(grille.LargeurColonne(10), 8);
    EXPECT_EQ(grille.LargeurColonne(11), 8);
    grille.EcritCellule(3, 0, "");
    Ajusterlargeurcolonne1Click(grille);
    EXPECT_EQ(grille.LargeurColonne(3), 48);
    EXPECT_EQ(Journal(), avant);
    EXPECT_TRUE(etat.MatriceEnregistree);
}

// Each command is a toggle: the first click fixes and logs, the second releases and logs. The
// clicks are interleaved to show that the two locks are independent, since releasing the columns
// leaves the header row fixed.
TEST_F(Editeur, VerrouillagesDeuxFoisChacun) {
    Initialise(ctx);
    Verrouillernomsdecaractres1Click(ctx);
    EXPECT_TRUE(etat.CaracteresVerrouilles);
    EXPECT_EQ(grille.ColonnesFixes(), 2);
    Verrouillernomsdobjets1Click(ctx);
    EXPECT_TRUE(etat.ObjetsVerrouilles);
    EXPECT_EQ(grille.LignesFixes(), 1);
    Verrouillernomsdecaractres1Click(ctx);
    EXPECT_FALSE(etat.CaracteresVerrouilles);
    EXPECT_EQ(grille.ColonnesFixes(), 0);
    EXPECT_EQ(grille.LignesFixes(), 1);
    Verrouillernomsdobjets1Click(ctx);
    EXPECT_FALSE(etat.ObjetsVerrouilles);
    EXPECT_EQ(grille.LignesFixes(), 0);
    EXPECT_EQ(Journal(), Creation + Encadree(" : verrouillage des noms de caractères"_cp) +
                             Encadree(" : verrouillage des noms d'objets") +
                             Encadree(" : déverrouillage des noms de caractères"_cp) +
                             Encadree(" : déverrouillage des noms d'objets"_cp));
}

TEST_F(Editeur, VerrouillageSansObjetNiCaractereGardeLIndicateur) {
    Initialise(ctx);
    // With no object and no character, only the headers remain, so the fixed columns and rows
    // equal the whole grid. This limit case must still be accepted.
    grille.FixeNbColonnes(2);
    grille.FixeNbLignes(1);
    Verrouillernomsdecaractres1Click(ctx);
    Verrouillernomsdobjets1Click(ctx);
    EXPECT_EQ(grille.ColonnesFixes(), 2);
    EXPECT_EQ(grille.LignesFixes(), 1);
}

// These commands change the state first and log last, so a failed log entry does not undo the
// change. Each exception is therefore followed by a check that the flag or the size has already
// moved, such as 3 + 2 = 5 columns after NbCol.
TEST_F(Editeur, JournalDisparuArreteApresLesChangementsDEtat) {
    Initialise(ctx);
    std::filesystem::remove(dossier / "Zelpa98.log");
    etat.MatriceEnregistree = true;

    EXPECT_THROW(Modification(ctx), ErreurEntreeSortie);
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_THROW(Verrouillernomsdobjets1Click(ctx), ErreurEntreeSortie);
    EXPECT_TRUE(etat.ObjetsVerrouilles);
    EXPECT_EQ(grille.LignesFixes(), 1);
    EXPECT_THROW(Verrouillernomsdecaractres1Click(ctx), ErreurEntreeSortie);
    EXPECT_TRUE(etat.CaracteresVerrouilles);
    EXPECT_EQ(grille.ColonnesFixes(), 2);
    dialogues.Saisies = {"3"};
    EXPECT_THROW(NbCol(ctx), ErreurEntreeSortie);
    EXPECT_EQ(grille.NbColonnes(), 5);
    // Appending an entry does not recreate a missing log; the failed commands leave no file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dossier / "Zelpa98.log"));

    Nouveau1Click(ctx);  // recrée le journal
    Modification(ctx);
    EXPECT_EQ(Journal(), Creation +
                             Encadree(" : ré-initialisation de la matrice par Fichier|Nouveau"_cp) +
                             Ligne(" : modification de la grille"));
}

TEST_F(Editeur, ModificationMarqueEtJournalise) {
    Initialise(ctx);
    etat.MatriceEnregistree = true;
    Modification(ctx);
    // The second call finds the flag already cleared and still adds its line: entries are not
    // merged.
    Modification(ctx);
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_EQ(Journal(), Creation + Ligne(" : modification de la grille") +
                             Ligne(" : modification de la grille"));
}

TEST_F(Editeur, PeintureDUneCelluleMontreLesComptes) {
    // Without Initialise the grid has its starting size of 10 × 10, hence 10 - 2 objects and 10 -
    // 1 characters. The counts come from the dimensions alone, down to 1 - 1 = 0 for a grid
    // reduced to its header row.
    UpDateStatusBar2(grille, etat);
    EXPECT_EQ(etat.PanneauObjets, "8");
    EXPECT_EQ(etat.PanneauCaracteres, "9");
    grille.FixeNbColonnes(502);
    grille.FixeNbLignes(1);
    UpDateStatusBar2(grille, etat);
    EXPECT_EQ(etat.PanneauObjets, "500");
    EXPECT_EQ(etat.PanneauCaracteres, "0");
}

}  // namespace
}  // namespace zelpa
