/*
 * Runs the file commands (new, open, save, save as, quit, RTF export) against a temporary folder
 * and scripted dialog boxes, then compares the bytes on disk, the state in etat, the grid and the
 * journal with what is expected. A test first queues its answers in dialogues, then calls a
 * command with ctx, which ties together the state, grid and dialogs that the test reads back.
 * Answers must be queued before the call, and ToutConsomme() then shows that none was left over.
 * The closing table replays single events from chosen starting states and checks the four state
 * values after them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/editor/commandes_edition.hpp"
#include "core/engine/chaine.hpp"
#include "core/erreurs.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/files/export_rtf.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_commandes.hpp"

namespace zelpa {
namespace {

using Lignes = std::vector<std::string>;
const std::string Fixtures = ZELPA_FIXTURES;
// Must stay below Fixtures: namespace-scope objects of one source file are initialised in the
// order they are written, and this one reads Fixtures while it is being built.
const std::string Exemple = test::LitTout(Fixtures + "/files/exemple.zlp");

// Fichiers du dossier, hors journal (aucun temporaire ne doit traîner).
std::vector<std::string> Fichiers(const std::string& dossier) {
    // The test:: prefix is needed to reach the two-argument helper, because the bare name finds
    // this one-argument function instead.
    return test::Fichiers(dossier, "Zelpa98.log");
}

// GoogleTest builds a new object for each test, so every TEST_F starts from the start-up matrix of
// 8 objects and 9 characters, with no command run yet. Inheriting from the montage lets test
// bodies use ctx, etat, grille, dialogues and dossier directly.
class Commandes : public ::testing::Test, public test::MontageCommandes {};

TEST_F(Commandes, OuvrirFichierDeLaLigneDeCommande) {
    test::EcritTout(dossier / "ex.zlp", Exemple);
    // The name is given bare, yet the state and the journal must hold the full path. The base is
    // that path without its extension.
    OuvrirFichier(ctx, "ex.zlp");
    EXPECT_EQ(etat.CheminDonnees, dossier / "ex.zlp");
    EXPECT_EQ(etat.BaseFichier, dossier / "ex");
    EXPECT_TRUE(etat.MatriceEnregistree);
    // Opening leaves this flag as it stood: it is false here from start-up, and the "Ouvrir lu"
    // row of the table below shows that a true value stays true.
    EXPECT_FALSE(etat.EcrasementAccepte);
    EXPECT_EQ(Messages(), Lignes{" : Ouverture du fichier " + dossier / "ex.zlp"});
    EXPECT_EQ(grille.NbObjets(), 2);
    // Columns 0 and 1 hold the weights and the character names, so object n sits in column n + 1.
    // Column 3, row 2 is therefore object 2 for character 2, the last cell of this 2-object file.
    EXPECT_EQ(grille.Cellule(3, 2), "?");
    EXPECT_TRUE(dialogues.Journal.empty());
}

TEST_F(Commandes, OuvrirPuisEnregistrerDemandeLEcrasement) {
    test::EcritTout(dossier / "ex.zlp", Exemple);
    dialogues.Ouvertures = {dossier / "ex.zlp"};
    Ouvrir1Click(ctx);
    EXPECT_EQ(dialogues.Textes("Ouvrir"), Lignes{"Choisir un fichier... "});
    EXPECT_EQ(dialogues.DossiersProposes, Lignes{""});  // nom nu : dossier courant

    // Non modifiée : la question vient quand même, et rien n'est écrit.
    dialogues.Reponses = {true};
    // The matrix has just been read, so it counts as saved. The yes is recorded in
    // EcrasementAccepte and in the journal, but no "enregistrement" line follows, as the full
    // journal check below confirms.
    Enregistrer1Click(ctx);
    EXPECT_EQ(dialogues.Textes("Question"),
              Lignes{"Voulez vous écraser "_cp + (dossier / "ex.zlp") + "?"});
    EXPECT_TRUE(etat.EcrasementAccepte);

    // Modifiée : écrite sans nouvelle question, l'accord tient pour la suite.
    grille.EcritCellule(2, 1, "7,5");
    // Writing to the grid directly does not clear the flag. Without this line the second save
    // would find a matrix already saved and would write nothing.
    etat.MatriceEnregistree = false;
    Enregistrer1Click(ctx);
    // Still a single question after two saves, since the earlier yes is kept in EcrasementAccepte.
    EXPECT_EQ(dialogues.Textes("Question").size(), 1u);
    EXPECT_TRUE(etat.MatriceEnregistree);
    std::string attendu = Exemple;
    attendu.replace(attendu.find("\r\n1\r\n2\r\n3"), 5, "\r\n7,5\r\n");
    EXPECT_EQ(test::LitTout(dossier / "ex.zlp"), attendu);
    EXPECT_EQ(Messages(), (Lignes{
                              " : Ouverture du fichier " + dossier / "ex.zlp",
                              " : décision d'écraser le fichier "_cp + dossier / "ex.zlp",
                              " : enregistrement du fichier " + dossier / "ex.zlp",
                          }));
    EXPECT_EQ(Fichiers(dossier.Chemin()), Lignes{"ex.zlp"});
    EXPECT_TRUE(dialogues.ToutConsomme());
}

TEST_F(Commandes, OuvrirPuisEnregistrerRendLesMemesOctets) {
    // Chemin accentué (UTF-8 sur disque, Windows-1252 dans le journal et les boîtes) ;
    // textes couvrant tous les octets 0x20 à 0xFF.
    std::string tous;
    // The counter is an int because an 8-bit unsigned one would wrap from 0xFF to 0 and the loop
    // would never end. It produces 224 bytes, from 0x20 to 0xFF.
    for (int o = 0x20; o <= 0xFF; ++o) {
        tous += static_cast<char>(o);
    }
    // The header announces 3 objects, then 2 characters. The file must then hold 3 object names, 2
    // character names, 2 weights and 3 x 2 values, which makes 13 texts, the exact length of the
    // list below. Adding or removing a text without changing these counts would break the round
    // trip.
    std::string contenu = "3\r\n2\r\n";
    // The 224 bytes are cut into 60, 60 and 104, and also appear whole in one cell. Empty texts
    // and a "?" are mixed in to show that they come back unchanged.
    const Lignes textes = {tous.substr(0, 60),
                           tous.substr(60, 60),
                           tous.substr(120),
                           "",
                           "c\xE9",
                           "1,00",
                           "0,5",
                           "\x81\x8D\x8F\x90\x9D",
                           "?",
                           tous,
                           "",
                           "z",
                           "\\{}"};
    for (const auto& t : textes) {
        contenu += t + "\r\n";
    }
    const std::string chemin = dossier / "Données é.zlp";
    test::EcritTout(chemin, contenu);
    dialogues.Ouvertures = {chemin};
    Ouvrir1Click(ctx);
    EXPECT_EQ(dialogues.Textes("Avertissement"), Lignes{});  // fichier complet
    // Forces a real write: with a matrix still marked as saved, answering yes would only record
    // the agreement and the byte comparison would prove nothing.
    etat.MatriceEnregistree = false;
    dialogues.Reponses = {true};
    Enregistrer1Click(ctx);
    EXPECT_EQ(test::LitTout(chemin), contenu);
    // The literal is split after \xE9 because a hexadecimal escape takes every hex digit that
    // follows it, and the "e" of "es" would be read as part of the number.
    EXPECT_EQ(dialogues.Textes("Question"), Lignes{"Voulez vous écraser "_cp + dossier.Chemin() +
                                                   "/Donn\xE9"
                                                   "es \xE9.zlp?"});
    // Index 2 is the third line: the opening comes first, then the decision to overwrite, then the
    // write.
    EXPECT_EQ(Messages()[2], " : enregistrement du fichier " + dossier.Chemin() +
                                 "/Donn\xE9"
                                 "es \xE9.zlp");
}

TEST_F(Commandes, EnregistrerPuisOuvrirRestitueChaqueCellule) {
    grille.EcritCellule(5, 3, "12,5");
    grille.EcritCellule(0, 9, "");
    grille.EcritCellule(1, 4, "nom à accents"_cp);
    // The corner cell is not stored in the file. This text is replaced by "Poids" on reading,
    // which is why the comparison loop below treats cell 0, 0 apart.
    grille.EcritCellule(0, 0, "autre chose");
    dialogues.Enregistrements = {dossier / "m.zlp"};
    SaveAsClick(ctx);
    EXPECT_EQ(etat.CheminDonnees, dossier / "m.zlp");
    EXPECT_EQ(etat.BaseFichier, dossier / "m");
    EXPECT_TRUE(etat.MatriceEnregistree);
    // m.zlp did not exist, so no question was asked and no agreement to overwrite was recorded.
    EXPECT_FALSE(etat.EcrasementAccepte);

    const Grille avant = grille;
    // Shrinks the grid to 3 x 3 so that both the size and the texts checked next can only come
    // from the file.
    grille = Grille(3, 3);
    dialogues.Ouvertures = {dossier / "m.zlp"};
    Ouvrir1Click(ctx);
    // 8 objects plus the weight and name columns give 10 columns, and 9 characters plus the
    // heading row give 10 rows. ASSERT stops here on a wrong size, before the loop reads cells by
    // index.
    ASSERT_EQ(grille.NbColonnes(), 10);
    ASSERT_EQ(grille.NbLignes(), 10);
    for (int c = 0; c < 10; ++c) {
        for (int l = 0; l < 10; ++l) {
            const std::string attendu = c == 0 && l == 0 ? "Poids" : avant.Cellule(c, l);
            EXPECT_EQ(grille.Cellule(c, l), attendu) << c << ", " << l;
        }
    }
    // The save box gets an empty folder because the path is still the bare Data.zlp. The open box
    // that follows gets the folder of m.zlp, which has become the current path.
    EXPECT_EQ(dialogues.DossiersProposes, (Lignes{"", dossier.Chemin()}));
}

TEST_F(Commandes, NonPuisEnregistrerSousAbandonneNEcritRien) {
    test::EcritTout(dossier / "ex.zlp", Exemple);
    OuvrirFichier(ctx, dossier / "ex.zlp");
    grille.EcritCellule(2, 1, "9");
    etat.MatriceEnregistree = false;
    dialogues.Reponses = {false};
    // An empty optional plays the part of a box closed with Cancel. Answering no to the overwrite
    // question leads straight to this save-as box.
    dialogues.Enregistrements = {std::nullopt};
    Enregistrer1Click(ctx);
    EXPECT_EQ(test::LitTout(dossier / "ex.zlp"), Exemple);
    EXPECT_EQ(Fichiers(dossier.Chemin()), Lignes{"ex.zlp"});
    EXPECT_EQ(Messages(), (Lignes{" : Ouverture du fichier " + dossier / "ex.zlp",
                                  " : abandon d'enregistrer sous... "}));
    // Giving up must leave the matrix marked as modified, otherwise a later quit would not offer
    // to save the change.
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_FALSE(etat.EcrasementAccepte);
    EXPECT_EQ(etat.CheminDonnees, dossier / "ex.zlp");
    EXPECT_EQ(dialogues.DossiersProposes.back(), dossier.Chemin());
}

TEST_F(Commandes, NonRepeteRouvreLaBoiteJusquAuFichierNeuf) {
    test::EcritTout(dossier / "ex.zlp", Exemple);
    test::EcritTout(dossier / "autre.zlp", "autre");
    OuvrirFichier(ctx, dossier / "ex.zlp");
    etat.MatriceEnregistree = false;
    dialogues.Reponses = {false, false};
    // The first choice already exists and raises a second question, whose no brings the box back.
    // The second choice is a new file, so it is written without a question: two answers are enough
    // for three destinations.
    dialogues.Enregistrements = {dossier / "autre.zlp", dossier / "neuf.zlp"};
    Enregistrer1Click(ctx);
    EXPECT_EQ(dialogues.Textes("Question"),
              (Lignes{"Voulez vous écraser "_cp + dossier / "ex.zlp" + "?",
                      "Voulez vous écraser "_cp + dossier / "autre.zlp" + "?"}));
    // Each choice is logged before the overwrite question is asked, so autre.zlp appears even
    // though it was refused. The refusals themselves leave no line.
    EXPECT_EQ(Messages(), (Lignes{
                              " : Ouverture du fichier " + dossier / "ex.zlp",
                              " : choix d'enregistrer sous... " + dossier / "autre.zlp",
                              " : choix d'enregistrer sous... " + dossier / "neuf.zlp",
                              " : enregistrement du fichier " + dossier / "neuf.zlp",
                          }));
    // The grid was not touched after opening, so the new file holds the same bytes as the example.
    EXPECT_EQ(test::LitTout(dossier / "neuf.zlp"), Exemple);
    EXPECT_EQ(test::LitTout(dossier / "autre.zlp"), "autre");
    EXPECT_EQ(etat.CheminDonnees, dossier / "neuf.zlp");
    EXPECT_EQ(etat.BaseFichier, dossier / "neuf");
    EXPECT_TRUE(etat.MatriceEnregistree);
}

TEST_F(Commandes, AnnulerOuvrirApresNouveauDonneLaBaseData) {
    etat.CheminDonnees = dossier / "ex.zlp";
    // Puts the path back to the default Data.zlp, and the cancelled opening below derives the base
    // from that path, not from ex.zlp.
    Nouveau1Click(ctx);
    const auto lignesAvant = Messages();
    const std::string avant = Photo();
    dialogues.Ouvertures = {std::nullopt};
    Ouvrir1Click(ctx);
    // Cancelling still recomputes the base from the current path. The base is the only thing that
    // moves: grid, journal and saved flag stay as they were after the new matrix.
    EXPECT_EQ(etat.BaseFichier, "Data");
    EXPECT_EQ(etat.CheminDonnees, "Data.zlp");
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_EQ(Photo(), avant);
    EXPECT_EQ(Messages(), lignesAvant);
}

// An empty matrix keeps its 2 fixed columns and its heading row, so 2 columns by 1 row means 0
// objects and 0 characters. The file is then just the two counts.
TEST_F(Commandes, MatriceVideEcriteEtRelue) {
    grille.FixeNbColonnes(2);
    grille.FixeNbLignes(1);
    dialogues.Enregistrements = {dossier / "vide.zlp"};
    SaveAsClick(ctx);
    EXPECT_EQ(test::LitTout(dossier / "vide.zlp"), "0\r\n0\r\n");
    // Widens the grid so that the return to 2 columns has to come from reading the 0 in the file.
    grille.FixeNbColonnes(5);
    OuvrirFichier(ctx, dossier / "vide.zlp");
    EXPECT_EQ(grille.NbColonnes(), 2);
    EXPECT_EQ(grille.NbLignes(), 1);
}

TEST_F(Commandes, QuitterApresDemarrageDemande) {
    // The start-up matrix counts as not saved, so quitting asks even when nothing was typed. A no
    // lets the program end and leaves no data file behind.
    dialogues.Reponses = {false};
    EXPECT_TRUE(Quitter1Click(ctx));
    EXPECT_TRUE(etat.FinDemandee);
    EXPECT_EQ(dialogues.Textes("Question"),
              Lignes{"La matrice a été modifiée ! La sauvegarder ?"_cp});
    EXPECT_EQ(Messages(), (Lignes{" : décision de sortie sans enregistrer les changements"_cp,
                                  " : fermeture de Zelpa."}));
    EXPECT_EQ(Fichiers(dossier.Chemin()), Lignes{});
}

TEST_F(Commandes, QuitterEnEnregistrantDansLeFichierParDefaut) {
    // One answer is enough: Data.zlp does not exist yet in the folder, so the save raises no
    // overwrite question.
    dialogues.Reponses = {true};
    EXPECT_TRUE(Quitter1Click(ctx));
    EXPECT_TRUE(etat.FinDemandee);
    EXPECT_EQ(test::LitTout(dossier / "Data.zlp"), EcritDonnees(grille));
    // The save is logged before the decision that led to it, because that decision line is added
    // once the save has returned.
    EXPECT_EQ(Messages(),
              (Lignes{" : enregistrement du fichier Data.zlp",
                      " : décision d'enregistrer avant de quitter"_cp, " : fermeture de Zelpa."}));
    EXPECT_EQ(etat.BaseFichier, "Data");
}

TEST_F(Commandes, QuitterSansRienEcrireResteDansLeProgramme) {
    test::EcritTout(dossier / "Data.zlp", "garder");
    dialogues.Reponses = {true, false};  // sauvegarder ? oui ; écraser ? non
    dialogues.Enregistrements = {std::nullopt};
    // Agreeing to save and then cancelling must not end the program, as the matrix would be lost.
    // The return value and FinDemandee say so together.
    EXPECT_FALSE(Quitter1Click(ctx));
    EXPECT_FALSE(etat.FinDemandee);
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_EQ(test::LitTout(dossier / "Data.zlp"), "garder");
    // The decision to save is logged even though the save was abandoned, but the closing line is
    // missing because the program goes on.
    EXPECT_EQ(Messages(), (Lignes{" : abandon d'enregistrer sous... ",
                                  " : décision d'enregistrer avant de quitter"_cp}));
    EXPECT_TRUE(dialogues.ToutConsomme());

    // Déjà enregistrée : ni question ni enregistrement.
    etat.MatriceEnregistree = true;
    // No answer is queued for this second attempt: a matrix marked as saved lets the program end
    // at once.
    EXPECT_TRUE(Quitter1Click(ctx));
    EXPECT_TRUE(etat.FinDemandee);
    EXPECT_EQ(Messages().back(), " : fermeture de Zelpa.");
}

TEST_F(Commandes, QuitterQuandLEcritureEchoue) {
    // The parent folder does not exist, so the write must fail. The exception leaves Quitter1Click
    // before the decision and closing lines are logged, hence the empty journal below.
    etat.CheminDonnees = dossier / "absent/Data.zlp";
    dialogues.Reponses = {true};
    EXPECT_THROW(Quitter1Click(ctx), ErreurEntreeSortie);
    EXPECT_FALSE(etat.FinDemandee);
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_EQ(Messages(), Lignes{});
}

// Un LF dans une case enregistrée (collé depuis un tableur) décalerait toutes les lignes
// suivantes : rien n'est écrit et le message nomme la case. Un CR seul fait l'aller-retour,
// et une case hors des dimensions n'est pas enregistrée, donc ne gêne pas.
TEST_F(Commandes, SautDeLigneDansUneCaseRienNEstEcrit) {
    struct Cas {
        int colonne;
        int ligne;
        std::string texte;
        std::string refus;  // vide : l'enregistrement a lieu
    };
    // Coordinates are column then row, and the message counts objects from column 2: column 4 is
    // object 3 and column 9 is object 8. Row 0 holds object names, column 1 character names and
    // column 0 weights. The grid is 10 x 10, so index 12 lies outside what is saved.
    const Cas cas[] = {
        {4, 0, "nom\n", "le nom de l'objet 3"},
        {1, 9, "a\r\nb", "le nom du caractère 9"_cp},
        {0, 2, "\n1", "le poids du caractère 2"_cp},
        {9, 9, "1,5\n", "la valeur de l'objet 8 pour le caractère 9"_cp},
        {3, 1, "\r1,5\r", ""},
        {12, 3, "hors\n", ""},
        {3, 12, "hors\n", ""},
    };
    int numero = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const Grille avant = grille;
        grille.EcritCellule(c.colonne, c.ligne, c.texte);
        // A new number for each case, s1.zlp, s2.zlp and so on, means that the file never exists
        // beforehand and no overwrite question disturbs the scripted answers.
        const std::string chemin = dossier / ("s" + std::to_string(++numero) + ".zlp");
        dialogues.Enregistrements = {chemin};
        // A recognisable value that a successful save replaces, so finding it intact afterwards
        // proves that a refused save did not recompute the base.
        etat.BaseFichier = "base";
        const auto lignesAvant = Messages().size();
        if (c.refus.empty()) {
            SaveAsClick(ctx);
            EXPECT_TRUE(etat.MatriceEnregistree);
            const std::string ecrit = test::LitTout(chemin);
            EXPECT_EQ(ecrit, EcritDonnees(grille));
            // Reading the file back and formatting the grid again must give the same text, which
            // shows that a lone CR inside a cell is not taken for the end of a line.
            OuvrirFichier(ctx, chemin);
            EXPECT_EQ(EcritDonnees(grille), ecrit);
        } else {
            EXPECT_THROW_MESSAGE(
                SaveAsClick(ctx), ErreurEntreeSortie,
                "Le fichier "_cp + chemin + " n'est pas enregistré : "_cp + c.refus +
                    " contient un saut de ligne, que le fichier de données ne peut pas "
                    "garder. Corriger cette case puis enregistrer à nouveau."_cp);
            EXPECT_FALSE(std::filesystem::exists(chemin));
            // The refused cases come first in the table, so the flag still has its start-up value
            // of false here. A successful save placed before them would have set it to true.
            EXPECT_FALSE(etat.MatriceEnregistree);
            EXPECT_EQ(etat.BaseFichier, "base");
            EXPECT_EQ(Messages().size(), lignesAvant + 1);  // le choix seul
            // Quitter en enregistrant ne perd pas la matrice : on reste dans le programme.
            dialogues.Reponses = {true};
            EXPECT_THROW(Quitter1Click(ctx), ErreurEntreeSortie);
            EXPECT_FALSE(etat.FinDemandee);
            EXPECT_FALSE(std::filesystem::exists(chemin));
            // Removes the line break just planted, otherwise the next case would be refused
            // because of this cell and the message would name the wrong one.
            grille = avant;
        }
        EXPECT_TRUE(dialogues.ToutConsomme());
    }
}

// Fichiers refusés : message clair, rien ne bouge hors de la ligne du journal.
TEST_F(Commandes, FichiersInvalidesLaissentToutEnPlace) {
    struct Cas {
        const char* nom;
        std::function<std::string()> prepare;  // rend le chemin à ouvrir, vide : cas sauté
        std::string erreur;                    // « ES », « conversion » ou « avertissement »
        std::string extrait;                   // extrait attendu du message
    };
    const std::string dix(10 * 1024 * 1024, 'a');
    // The preparations are only stored here and run one by one in the loop, just before the
    // opening. That is why several cases can reuse f.zlp, each rewriting it for itself.
    const Cas cas[] = {
        {"absent", [&] { return dossier / "absent.zlp"; }, "ES", "fichier introuvable"},
        {"dossier",
         [&] {
             std::filesystem::create_directory(dossier / "d.zlp");
             return dossier / "d.zlp";
         },
         "ES", "c'est un dossier"},
        {"sans droit de lecture",
         [&] {
             if (test::EstRoot()) {
                 // Written as std::string() because both returns of the lambda must have the same
                 // type, which a plain literal would not give. The empty path tells the loop to
                 // skip the case.
                 return std::string();  // root lit tout
             }
             test::EcritTout(dossier / "r.zlp", Exemple);
             std::filesystem::permissions(dossier / "r.zlp", std::filesystem::perms::none);
             return dossier / "r.zlp";
         },
         "ES", "accès refusé"_cp},
        {"tube nommé",
         [&] {
             ::mkfifo((dossier / "tube.zlp").c_str(), 0644);
             // A plain blocking open of a named pipe for reading waits for a writer, and there is
             // none here. The refusal must therefore come without such an open, or the test would
             // hang.
             return dossier / "tube.zlp";
         },
         "ES", "ce n'est pas un fichier ordinaire"},
        {"périphérique sans fin", [] { return std::string("/dev/zero"); }, "ES",
         "ce n'est pas un fichier ordinaire"},
        {"lecture en échec", [] { return std::string("/proc/self/mem"); }, "ES",
         "erreur matérielle d'entrée-sortie"_cp},
        {"nombre abc",
         [&] {
             test::EcritTout(dossier / "f.zlp", "abc\r\n2\r\n");
             return dossier / "f.zlp";
         },
         "conversion", "« abc » n'est pas un nombre entier valide"_cp},
        {"nombre vide",
         [&] {
             test::EcritTout(dossier / "f.zlp", "2\r\n\r\nA\r\n");
             return dossier / "f.zlp";
         },
         "conversion", "ligne 2 : «  »"_cp},
        {"nombre -1",
         [&] {
             // -1 is a valid integer, so it passes the conversion and is stopped by the range
             // check. That ends in a warning box and a normal return, not in an exception.
             test::EcritTout(dossier / "f.zlp", "-1\r\n2\r\n");
             return dossier / "f.zlp";
         },
         "avertissement", "annonce -1 objets"},
        {"nombre 501",
         [&] {
             // One above the upper limit of 500 given in the message, to pin down the edge of the
             // range.
             test::EcritTout(dossier / "f.zlp", "2\r\n501\r\n");
             return dossier / "f.zlp";
         },
         "avertissement", "est compris entre 0 et 500"},
        {"binaire",
         [&] {
             std::string b;
             for (int k = 0; k < 5000; ++k) {
                 // A fixed formula gives the same bytes at each run. As 7919 is odd, 256 steps in
                 // a row go through all 256 byte values: k = 0 gives 13, k = 1 gives 252. The
                 // largest product is under 40 million and fits in an int.
                 b += static_cast<char>((k * 7919 + 13) % 256);
             }
             test::EcritTout(dossier / "f.zlp", b);
             return dossier / "f.zlp";
         },
         "conversion", "n'est pas un nombre entier valide"},
        {"fichier vide",
         [&] {
             test::EcritTout(dossier / "f.zlp", "");
             return dossier / "f.zlp";
         },
         "conversion", "ligne 1 : «  »"_cp},
        {"une ligne de 10 Mo",
         [&] {
             // The whole 10 MiB is one line with no end mark. The message must quote only its
             // beginning, which the 300-byte limit checked in the loop also enforces.
             test::EcritTout(dossier / "f.zlp", dix);
             return dossier / "f.zlp";
         },
         "conversion", "ligne 1 : « aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa... »"_cp},
    };
    etat.BaseFichier = "base";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = c.prepare();
        if (chemin.empty()) {
            continue;
        }
        const std::string avant = Photo();
        const auto lignesAvant = Messages().size();
        // Forgets the boxes of the earlier cases, so that the warning counted below belongs to
        // this opening alone.
        dialogues.Journal.clear();
        std::string message;
        // Stays "rien" if the file is accepted without a single warning, so the comparison with
        // the expected kind fails with a readable value.
        std::string genre = "rien";
        try {
            OuvrirFichier(ctx, chemin);
            const auto avertissements = dialogues.Textes("Avertissement");
            if (avertissements.size() == 1) {
                genre = "avertissement";
                message = avertissements[0];
            }
        } catch (const ErreurEntreeSortie& e) {
            genre = "ES";
            message = e.what();
        } catch (const ErreurConversion& e) {
            genre = "conversion";
            message = e.what();
        }
        EXPECT_EQ(genre, c.erreur);
        EXPECT_NE(message.find(c.extrait), std::string::npos) << message;
        EXPECT_NE(message.find(chemin), std::string::npos) << message;
        EXPECT_LT(message.size(), 300u);
        // The photograph covers sizes, texts and column widths, so a file refused halfway through
        // reading must not have altered the grid.
        EXPECT_EQ(Photo(), avant);
        EXPECT_EQ(etat.CheminDonnees, "Data.zlp");
        EXPECT_EQ(etat.BaseFichier, "base");
        EXPECT_FALSE(etat.MatriceEnregistree);
        const auto lignes = Messages();
        // The opening is logged before the file is judged, so each refusal adds exactly one line.
        // ASSERT also protects the call to back() below, which needs a non-empty list.
        ASSERT_EQ(lignes.size(), lignesAvant + 1);
        EXPECT_EQ(lignes.back(), " : Ouverture du fichier " + chemin);
    }
}

TEST_F(Commandes, FichierIncompletChargepuisSignale) {
    // 2 objects and 2 characters call for 2 + 2 names, 2 weights and 4 values, 10 texts in all.
    // Only A, B and c1 are there, which leaves the 7 missing lines announced in the warning.
    test::EcritTout(dossier / "court.zlp", "2\r\n2\r\nA\r\nB\r\nc1\r\n");
    OuvrirFichier(ctx, dossier / "court.zlp");
    EXPECT_EQ(dialogues.Textes("Avertissement"),
              Lignes{"Le fichier " + dossier / "court.zlp" +
                     " est incomplet : il y manque 7 lignes ; les cases correspondantes sont "
                     "vides."});
    EXPECT_EQ(grille.NbObjets(), 2);
    EXPECT_EQ(grille.Cellule(1, 2), "");
    // Unlike a refused file, an incomplete one is really loaded: it becomes the current file and
    // counts as saved, despite the warning.
    EXPECT_TRUE(etat.MatriceEnregistree);
    EXPECT_EQ(etat.CheminDonnees, dossier / "court.zlp");
    EXPECT_EQ(etat.BaseFichier, dossier / "court");
}

// L'échec d'un enregistrement laisse l'ancien fichier octet pour octet, sans ligne
// « enregistrement » ni base recalculée ni temporaire oublié.
void AttendEchecSansDegat(test::MontageCommandes& b, const std::string& dossierCible,
                          const std::string& cible) {
    const std::string avant = test::LitTout(cible);
    b.etat.CheminDonnees = cible;
    // Skips the overwrite question, so that the failure comes from the write itself and no
    // scripted answer is needed.
    b.etat.EcrasementAccepte = true;
    b.etat.MatriceEnregistree = false;
    b.etat.BaseFichier = "base";
    // Listing the folder before and after the attempt reveals a temporary file left behind by the
    // failed write.
    const auto fichiersAvant = Fichiers(dossierCible);
    EXPECT_THROW(Enregistrer1Click(b.ctx), ErreurEntreeSortie);
    EXPECT_EQ(test::LitTout(cible), avant);
    EXPECT_EQ(Fichiers(dossierCible), fichiersAvant);
    EXPECT_FALSE(b.etat.MatriceEnregistree);
    EXPECT_EQ(b.etat.BaseFichier, "base");
    // Expects an entirely empty journal, so this helper must be called before the test runs a
    // command that logs a line.
    EXPECT_EQ(b.Messages(), Lignes{});
}

TEST_F(Commandes, EnregistrerSurUnFichierEnLectureSeule) {
    test::EcritTout(dossier / "ro.zlp", Exemple);
    // The content must be written before the lock is set. The lock is a local object, so it is
    // released at the end of the body, before the fixture and its folder are destroyed.
    test::NonInscriptible verrou(dossier / "ro.zlp");
    if (!verrou.Possible()) {
        GTEST_SKIP() << "impossible de protéger un fichier en écriture ici";
    }
    AttendEchecSansDegat(*this, dossier.Chemin(), dossier / "ro.zlp");
}

TEST_F(Commandes, EnregistrerDansUnDossierEnLectureSeule) {
    std::filesystem::create_directory(dossier / "ro");
    test::EcritTout(dossier / "ro/m.zlp", Exemple);
    // Only the folder is locked: m.zlp keeps its own rights, and the save must still fail with the
    // old bytes in place. Removing write access does not prevent reading, so the helper can still
    // list the folder and compare the file.
    test::NonInscriptible verrou(dossier / "ro");
    if (!verrou.Possible()) {
        GTEST_SKIP() << "impossible de protéger un dossier en écriture ici";
    }
    AttendEchecSansDegat(*this, dossier / "ro", dossier / "ro/m.zlp");
}

TEST_F(Commandes, EnregistrerParUnLienGardeLeLien) {
    std::filesystem::create_directory(dossier / "partage");
    test::EcritTout(dossier / "partage/vrai.zlp", Exemple);
    // Mode 0640 is set by hand so that the check after the save can tell kept permissions from
    // default ones.
    std::filesystem::permissions(dossier / "partage/vrai.zlp",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read);
    std::filesystem::create_symlink(dossier / "partage/vrai.zlp", dossier / "lien.zlp");
    OuvrirFichier(ctx, dossier / "lien.zlp");
    grille.EcritCellule(2, 1, "8");
    etat.MatriceEnregistree = false;
    dialogues.Reponses = {true};
    Enregistrer1Click(ctx);
    // Writing a new file over the path would replace the link by an ordinary file and leave the
    // shared file out of date. The link must survive and its target must receive the new content.
    EXPECT_TRUE(std::filesystem::is_symlink(dossier / "lien.zlp"));
    EXPECT_EQ(test::LitTout(dossier / "partage/vrai.zlp"), EcritDonnees(grille));
    EXPECT_EQ(std::filesystem::status(dossier / "partage/vrai.zlp").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // The journal names the path the user opened, the link, and not the file it leads to.
    EXPECT_EQ(Messages().back(), " : enregistrement du fichier " + dossier / "lien.zlp");
    EXPECT_EQ(Fichiers(dossier / "partage"), Lignes{"vrai.zlp"});
}

TEST_F(Commandes, EnregistrerDansUnDossierAbsent) {
    etat.CheminDonnees = dossier / "absent/m.zlp";
    etat.BaseFichier = "base";
    const auto message = test::MessageLeve<ErreurEntreeSortie>([&] { Enregistrer1Click(ctx); });
    // ASSERT is needed here because the next line dereferences the optional, which is empty if no
    // exception was thrown.
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find(dossier / "absent/m.zlp"), std::string::npos);
    EXPECT_EQ(etat.BaseFichier, "base");
    EXPECT_EQ(Messages(), Lignes{});
}

TEST(NoticeImpression, SelonLaBase) {
    const std::string debut =
        "L'impression directe n'est pas incluse dans cette version. Pour imprimer les données, "
        "cliquer sur \"Données|Exporter RTF\" puis ouvrer le fichier "_cp;
    const std::string fin =
        " dans MS Wordpad, dans MS Word ou dans votre logiciel de traitement de texte préféré "
        "pour l'imprimer."_cp;
    EtatPrincipal etat;
    EXPECT_EQ(NoticeImpression(etat),
              debut + "????.rtf (???? correspond à votre fichier de données)"_cp + fin);
    etat.BaseFichier = "Data";
    EXPECT_EQ(NoticeImpression(etat), debut + "Data.rtf" + fin);
    // The base is kept in UTF-8, as paths are on disk, while the notice is in Windows-1252: the
    // two bytes of the accented letter become the single byte \xE9.
    etat.BaseFichier = "/home/é/essai";
    EXPECT_EQ(NoticeImpression(etat), debut + "/home/\xE9/essai.rtf" + fin);
}

}  // namespace
}  // namespace zelpa

namespace zelpa {
namespace {

// Le tableau de tenue : panneau 1, MatriceEnregistree, EcrasementAccepte et BaseFichier
// après chaque événement, depuis un état de départ où chaque valeur se distingue.
TEST(TableauDEtat, ChaqueEvenement) {
    struct Etat {
        std::string chemin;
        bool enregistree;
        bool ecrasement;
        std::string base;
    };
    struct Cas {
        const char* evenement;
        Etat depart;  // « @ » : le dossier du test
        std::function<void(test::MontageCommandes&)> action;
        Etat attendu;
    };
    // Builds the action for the opening rows. The choice is captured by value because the returned
    // lambda runs later, in the loop, when this parameter no longer exists.
    const auto ouvrir = [](std::optional<std::string> choix) {
        return [choix](test::MontageCommandes& b) {
            // The folder is added only at run time, since each case has its own. With no choice,
            // the empty optional is passed on and stands for Cancel.
            b.dialogues.Ouvertures = {choix ? std::optional(b.dossier / *choix) : choix};
            Ouvrir1Click(b.ctx);
        };
    };
    // Rows with the same event differ in their starting state, to show which values are kept and
    // which are set. The base "ancienne" matches no path, so it survives only if the command does
    // not recompute it. The file a.b.zlp gives the base a, cut before the first of its two dots.
    const Cas cas[] = {
        {"Nouveau",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) { Nouveau1Click(b.ctx); },
         {"Data.zlp", true, false, "ancienne"}},
        {"Nouveau",
         {"@/ex.zlp", false, true, ""},
         [](auto& b) { Nouveau1Click(b.ctx); },
         {"Data.zlp", false, false, ""}},
        {"cellule modifiée",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) { Modification(b.ctx); },
         {"@/ex.zlp", false, true, "ancienne"}},
        // Dimensions et verrous ne touchent pas au fichier : une matrice enregistrée le reste.
        {"nombre d'objets",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) {
             b.dialogues.Saisies = {"4"};
             NbCol(b.ctx);
         },
         {"@/ex.zlp", true, true, "ancienne"}},
        {"nombre de caractères",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) {
             b.dialogues.Saisies = {"3"};
             NbLig(b.ctx);
         },
         {"@/ex.zlp", true, true, "ancienne"}},
        {"verrou des caractères",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) { Verrouillernomsdecaractres1Click(b.ctx); },
         {"@/ex.zlp", true, true, "ancienne"}},
        {"verrou des objets",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) { Verrouillernomsdobjets1Click(b.ctx); },
         {"@/ex.zlp", true, true, "ancienne"}},
        {"Ouvrir annulé",
         {"@/ex.zlp", true, true, "ancienne"},
         ouvrir(std::nullopt),
         {"@/ex.zlp", true, true, "@/ex"}},
        {"Ouvrir annulé",
         {"Data.zlp", false, false, ""},
         ouvrir(std::nullopt),
         {"Data.zlp", false, false, "Data"}},
        {"Ouvrir lu",
         {"Data.zlp", false, true, "ancienne"},
         ouvrir("a.b.zlp"),
         {"@/a.b.zlp", true, true, "@/a"}},
        {"Enregistrer écrit, accord donné",
         {"@/ex.zlp", false, false, "ancienne"},
         [](auto& b) {
             // ex.zlp exists and no agreement was given, so one yes is needed. It is remembered,
             // and the write then sets the saved flag and the base.
             b.dialogues.Reponses = {true};
             Enregistrer1Click(b.ctx);
         },
         {"@/ex.zlp", true, true, "@/ex"}},
        {"Enregistrer écrit, fichier neuf",
         {"@/neuf.zlp", false, false, "ancienne"},
         [](auto& b) { Enregistrer1Click(b.ctx); },
         {"@/neuf.zlp", true, false, "@/neuf"}},
        {"Enregistrer sans rien écrire",
         {"@/ex.zlp", true, false, "ancienne"},
         [](auto& b) {
             // The matrix is already saved, so the yes writes nothing, yet the agreement is
             // recorded and the base is recomputed.
             b.dialogues.Reponses = {true};
             Enregistrer1Click(b.ctx);
         },
         {"@/ex.zlp", true, true, "@/ex"}},
        {"Enregistrer sous annulé",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) {
             // Cancelling still withdraws the earlier agreement to overwrite, while the path, the
             // saved flag and the base are kept.
             b.dialogues.Enregistrements = {std::nullopt};
             SaveAsClick(b.ctx);
         },
         {"@/ex.zlp", true, false, "ancienne"}},
        {"Enregistrer sous choisi",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) {
             b.dialogues.Enregistrements = {b.dossier / "s.zlp"};
             SaveAsClick(b.ctx);
         },
         {"@/s.zlp", true, false, "@/s"}},
        {"Enregistrer sous un fichier existant, Oui",
         {"@/neuf.zlp", true, true, "ancienne"},
         [](auto& b) {
             // Save as drops the old agreement first, so the existing file raises a question in
             // spite of the true at the start. The yes sets the flag again.
             b.dialogues.Enregistrements = {b.dossier / "ex.zlp"};
             b.dialogues.Reponses = {true};
             SaveAsClick(b.ctx);
         },
         {"@/ex.zlp", true, true, "@/ex"}},
        {"exportation RTF",
         {"@/ex.zlp", false, true, "ancienne"},
         [](auto& b) { ExporterRTF1Click(b.ctx); },
         {"@/ex.zlp", false, true, "@/ex"}},
        {"exportation RTF impossible à écrire",
         {"@/absent/ex.zlp", true, false, "ancienne"},
         [](auto& b) { EXPECT_THROW(ExporterRTF1Click(b.ctx), ErreurEntreeSortie); },
         {"@/absent/ex.zlp", true, false, "@/absent/ex"}},
        // La normalisation réécrit une case sans que la matrice passe pour modifiée.
        {"commande de rangement",
         {"@/ex.zlp", true, true, "ancienne"},
         [](auto& b) {
             // The text goes straight into the grid without passing through Modification, so the
             // saved flag stays true. The command then turns this non-numeric value into "?" by
             // itself.
             b.grille.EcritCellule(2, 1, "abc");
             EXPECT_TRUE(ChaineRangement(b.ctx, 'T'));
             EXPECT_EQ(b.grille.Cellule(2, 1), "?");
         },
         {"@/ex.zlp", true, true, "@/ex"}},
        {"commande de rangement",
         {"Data.zlp", false, false, ""},
         [](auto& b) { EXPECT_TRUE(ChaineRangement(b.ctx, 'O')); },
         {"Data.zlp", false, false, "Data"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.evenement);
        // A new montage for each case, so that neither files nor answers leak from one row to the
        // next. ex.zlp and a.b.zlp are created for each, whereas neuf.zlp, s.zlp and the folder
        // "absent" do not exist at the start.
        test::MontageCommandes b;
        test::EcritTout(b.dossier / "ex.zlp", Exemple);
        test::EcritTout(b.dossier / "a.b.zlp", Exemple);
        // Replaces a leading @ by the folder of this case: "@/ex.zlp" becomes that folder followed
        // by /ex.zlp, while "Data.zlp" and "ancienne" pass through unchanged.
        const auto place = [&b](std::string t) {
            if (t.rfind("@", 0) == 0) {
                t.replace(0, 1, b.dossier.Chemin());
            }
            return t;
        };
        b.etat.CheminDonnees = place(c.depart.chemin);
        b.etat.MatriceEnregistree = c.depart.enregistree;
        b.etat.EcrasementAccepte = c.depart.ecrasement;
        b.etat.BaseFichier = place(c.depart.base);
        c.action(b);
        EXPECT_EQ(b.etat.CheminDonnees, place(c.attendu.chemin));
        EXPECT_EQ(b.etat.MatriceEnregistree, c.attendu.enregistree);
        EXPECT_EQ(b.etat.EcrasementAccepte, c.attendu.ecrasement);
        EXPECT_EQ(b.etat.BaseFichier, place(c.attendu.base));
        // An unused answer would mean that an expected box never opened, which the four state
        // values alone might not show.
        EXPECT_TRUE(b.dialogues.ToutConsomme());
    }
}

// Fixes the values the other tests rely on at the start: a matrix not yet saved, the default file
// name, no agreement to overwrite, and a base left empty until a command computes it.
TEST(TableauDEtat, AuDemarrage) {
    const EtatPrincipal etat;
    EXPECT_EQ(etat.CheminDonnees, "Data.zlp");
    EXPECT_FALSE(etat.MatriceEnregistree);
    EXPECT_FALSE(etat.EcrasementAccepte);
    EXPECT_EQ(etat.BaseFichier, "");
}

}  // namespace
}  // namespace zelpa
