/*
 * Runs the whole ranking command on a five by five matrix and compares the results file, the
 * journal, the progress texts and the workspace with known values. ChaineRangement takes a letter:
 * O ranks the objects, C the characters, T both. The reference files describe a T run, and the two
 * halves of its results file serve as the expected output of the O and C runs. Sentinels placed in
 * the workspace before a run show what the run must leave alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

// Must agree with the instant given to MontageContexte in the constructor of Programme, since the
// expected journal lines are built from it.
const std::string Date = "22/12/2026 / 12:00:00";
const std::string Separateur =
    "===================================================================\r\n";

std::string Attendu(const std::string& nom) {
    return test::LitTout(std::string(ZELPA_FIXTURES) + "/engine/" + nom);
}

using Textes = std::vector<std::string>;

// Cinq objets, cinq caractères : des quarts après normalisation, un « ? », une cellule
// et un poids non numériques, un caractère sans variation.
struct Programme : test::MontageContexte {
    // Size in bytes of the journal before the command runs; NouveauJournal cuts there, which drops
    // the lines written when the file was created.
    std::size_t debutJournal = 0;

    Programme() : MontageContexte(test::InstantFixe(22, 12, 0, 0)) {
        debutJournal = Journal().size();
        etat.CheminDonnees = dossier / "essai.zlp";
        // Each row holds the weight, the name, then the values, and the grid keeps a header row
        // above, so the x of Forme is Cellule(4, 3) and the weight abc is Cellule(0, 3).
        PoseMatrice({
            {"1", "Taille", "0", "1", "2", "3", "4"},
            {"0,5", "Couleur", "4", "?", "0", "2", "1"},
            {"abc", "Forme", "1", "3", "x", "0", "4"},
            {"2", "Poids", "2", "2", "2", "2", "2"},
            {"1,00", "Âge"_cp, "0", "4", "4", "0", "2"},
        });
        const Textes objets = {"Alpha", "Bêta"_cp, "Gamma", "Delta", "Epsilon"};
        // Columns 0 and 1 hold weight and name, hence object o in column o + 1 while the vector
        // starts at 0.
        for (int o = 1; o <= 5; ++o) {
            grille.EcritCellule(o + 1, 0, objets[o - 1]);
        }
    }

    std::string NouveauJournal() const { return Journal().substr(debutJournal); }
    std::string Resultats() const { return test::LitTout(dossier / "essai.rst"); }

    // Libellés successifs de la progression, chacun une fois par passage.
    Textes Libelles() const {
        Textes r;
        for (const std::string& t : progression) {
            // Keeps the text up to and including the colon and its space: "Range objets : 0 %"
            // becomes "Range objets : ".
            const std::string libelle = t.substr(0, t.find(": ") + 2);
            // Compares with the last label kept and not with the whole list, so a label that comes
            // back after another one is listed again.
            if (r.empty() || r.back() != libelle) {
                r.push_back(libelle);
            }
        }
        return r;
    }
};

// Les deux sections du fichier de référence du mode T.
std::string SectionObjets() {
    const std::string tout = Attendu("chaine_T.rst");
    // The cut falls before the line of equal signs, which therefore opens the section of the
    // characters. The title after it is part of the search because a line of equal signs alone
    // could match elsewhere.
    return tout.substr(0, tout.find("================================\r\n Rangement"));
}
std::string SectionCaracteres() {
    const std::string tout = Attendu("chaine_T.rst");
    // Takes whatever SectionObjets leaves, so the two sections put end to end always give the
    // reference file back.
    return tout.substr(SectionObjets().size());
}

TEST(ChaineRangement, ToutDeBoutEnBout) {
    Programme p;
    ASSERT_TRUE(ChaineRangement(p.ctx, 'T'));

    EXPECT_EQ(p.Resultats(), Attendu("chaine_T.rst"));
    std::string journal = Attendu("chaine_T.journal");
    // The temporary folder changes from run to run, so the reference journal carries a mark of 9
    // characters that is replaced by the real path.
    journal.replace(journal.find("@FICHIER@"), 9, p.dossier / "essai.rst");
    EXPECT_EQ(p.NouveauJournal(), journal);

    EXPECT_EQ(p.espace->ModeRangement, "T");
    EXPECT_EQ(p.espace->FichierResultats, p.dossier / "essai.rst");
    EXPECT_EQ(p.dialogues.Textes("Avertissement"),
              (Textes{"Le caractère Poids n'a pas de variation numérique et n'influera pas "
                      "sur le classement"_cp}));
    // The cleaning is written back to the grid itself: the cell x becomes ? and the weight abc
    // becomes 0,00.
    EXPECT_EQ(p.grille.Cellule(4, 3), "?");
    EXPECT_EQ(p.grille.Cellule(0, 3), "0,00");
    // Inverse des coupures 2, 4, 3, 1 et 3, 4, 2, 1.
    EXPECT_EQ((std::vector<int>(p.espace->RangCoupuresObjets.begin() + 1,
                                p.espace->RangCoupuresObjets.begin() + 5)),
              (std::vector<int>{4, 1, 3, 2}));
    // Entries start at index 1, and five elements have four cuts. With the cuts 3, 4, 2, 1, cut 3
    // comes first and so has rank 1, cut 4 has rank 2, cut 2 rank 3 and cut 1 rank 4, which reads
    // 4, 3, 1, 2 in cut order.
    EXPECT_EQ((std::vector<int>(p.espace->RangCoupuresCaracteres.begin() + 1,
                                p.espace->RangCoupuresCaracteres.begin() + 5)),
              (std::vector<int>{4, 3, 1, 2}));

    EXPECT_EQ(p.progression.front(), "Range objets : 0 %");
    // "Range objets : " appears twice: its 0 % is shown before the normalisation, and the label
    // returns once the distances between objects are known.
    EXPECT_EQ(
        p.Libelles(),
        (Textes{"Range objets : ", "Normalisation : ", "Distance entre objets : ",
                "Range objets : ", "Distance entre caractères : "_cp, "Range caractères : "_cp}));
}

TEST(ChaineRangement, UnSeulCoteLaisseLAutreTelQuel) {
    struct Cas {
        char lettre;
        std::string ouverture;
        std::string premier;  // premier texte de progression
        std::string fichier;
    };
    const std::vector<Cas> cas = {
        {'O', " : début du rangement des objets"_cp, "Range objets : 0 %", SectionObjets()},
        {'C', " : début du rangement des caractères"_cp, "Range caractères : 0 %"_cp,
         SectionCaracteres()},
    };
    for (const Cas& c : cas) {
        Programme p;
        // Valeurs d'un rangement précédent, de l'autre côté.
        EspaceTravail& e = *p.espace;
        // The sentinels go to the side that is not ranked: a run with O must keep those of the
        // characters, a run with C those of the objects.
        const bool objets = c.lettre == 'O';
        (objets ? e.DistCaracteres(1, 2) : e.DistObjets(1, 2)) = 77.0L;
        (objets ? e.OrdreCaracteres : e.OrdreObjets)[1] = 9;
        (objets ? e.RangCoupuresCaracteres : e.RangCoupuresObjets)[1] = 8;
        (objets ? e.DistMoyenneCaracteres : e.DistMoyenneObjets) = 6.0L;

        ASSERT_TRUE(ChaineRangement(p.ctx, c.lettre)) << c.lettre;
        EXPECT_EQ(p.Resultats(), c.fichier) << c.lettre;
        EXPECT_EQ(e.ModeRangement, std::string(1, c.lettre));
        EXPECT_EQ(p.progression.front(), c.premier);
        const std::string groupe = Separateur + Date + c.ouverture + "\r\n" + Separateur;
        EXPECT_EQ(p.NouveauJournal().substr(0, groupe.size()), groupe) << c.lettre;

        EXPECT_EQ(objets ? e.DistCaracteres(1, 2) : e.DistObjets(1, 2), 77.0L) << c.lettre;
        EXPECT_EQ((objets ? e.OrdreCaracteres : e.OrdreObjets)[1], 9) << c.lettre;
        EXPECT_EQ((objets ? e.RangCoupuresCaracteres : e.RangCoupuresObjets)[1], 8) << c.lettre;
        EXPECT_EQ(objets ? e.DistMoyenneCaracteres : e.DistMoyenneObjets, 6.0L) << c.lettre;
    }
}

TEST(ChaineRangement, PlusDe500EstRefuseAvantToutChangement) {
    struct Cas {
        int colonnes;
        int lignes;
        std::string message;
    };
    // Two columns and one row are not data: 503 columns make 501 objects, 502 rows make 501
    // characters. Each case goes over the limit on one side alone, so both tests of the limit are
    // exercised.
    const std::vector<Cas> cas = {
        {503, 6,
         "Le rangement est limité à 500 objets et 500 caractères : la matrice en compte 501 "
         "et 5."_cp},
        {7, 502,
         "Le rangement est limité à 500 objets et 500 caractères : la matrice en compte 5 "
         "et 501."_cp},
    };
    for (const Cas& c : cas) {
        Programme p;
        p.grille.FixeNbColonnes(c.colonnes);
        p.grille.FixeNbLignes(c.lignes);
        // Differs from the letter T passed below, so a mode recorded before the size check would
        // show.
        p.espace->ModeRangement = "C";
        const auto version = p.grille.Version();
        EXPECT_FALSE(ChaineRangement(p.ctx, 'T'));
        EXPECT_EQ(p.dialogues.Textes("Avertissement"), Textes{c.message});
        EXPECT_EQ(p.espace->ModeRangement, "C");
        EXPECT_EQ(p.grille.Version(), version);
        // Still x and not ?, so the refusal comes before the cleaning of the grid.
        EXPECT_EQ(p.grille.Cellule(4, 3), "x");
        EXPECT_TRUE(p.progression.empty());
        EXPECT_EQ(p.NouveauJournal(), "");
        EXPECT_FALSE(std::filesystem::exists(p.dossier / "essai.rst"));
    }
}

TEST(ChaineRangement, ErreurArreteLaCommandeEtGardeLEtatAtteint) {
    struct Cas {
        const char* nom;
        char lettre;
        int colonne;             // cellule remplacée par un signe seul, ligne 2
        std::string journalFin;  // dernière ligne écrite
    };
    // A lone sign gets through the cleaning and fails when it is converted. In a cell it stops the
    // run at the normalisation; as a weight it stops it later, when the distances between objects
    // begin, as the last journal line shows.
    const std::vector<Cas> cas = {
        {"donnée", 'T', 3, "---------------------------\r\n"},
        {"poids, rangement des objets", 'O', 0,
         Date + " : début du calcul des distances entre objets\r\n"_cp},
    };
    for (const Cas& c : cas) {
        Programme p;
        p.grille.EcritCellule(c.colonne, 2, "-");
        // The order is computed after both points of failure, so this value must survive.
        p.espace->OrdreObjets[1] = 42;
        EXPECT_THROW_MESSAGE(ChaineRangement(p.ctx, c.lettre), ErreurConversion,
                             "'-' n'est pas une valeur numérique correcte"_cp)
            << c.nom;
        EXPECT_EQ(p.espace->ModeRangement, std::string(1, c.lettre)) << c.nom;
        EXPECT_EQ(p.grille.Cellule(4, 3), "?") << c.nom;  // grille déjà nettoyée
        EXPECT_EQ(p.espace->OrdreObjets[1], 42) << c.nom;
        EXPECT_FALSE(std::filesystem::exists(p.dossier / "essai.rst")) << c.nom;
        const std::string journal = p.NouveauJournal();
        EXPECT_EQ(journal.substr(journal.size() - c.journalFin.size()), c.journalFin) << c.nom;
    }
    // Un poids « - » ne gêne pas le rangement des caractères, qui ne le lit pas.
    Programme p;
    p.grille.EcritCellule(0, 2, "-");
    EXPECT_TRUE(ChaineRangement(p.ctx, 'C'));
    // The weight changed from 0,5 to a lone sign, yet the section equals the reference: weights
    // have no part in ranking the characters.
    EXPECT_EQ(p.Resultats(), SectionCaracteres());
}

TEST(ChaineRangement, UnSeulObjet) {
    Programme p;
    // Three columns leave one object: no pair, hence no distance, and no cut.
    p.grille.FixeNbColonnes(3);
    p.espace->RangCoupuresObjets[1] = 5;
    p.espace->DistObjets(1, 1) = 3.0L;
    ASSERT_TRUE(ChaineRangement(p.ctx, 'T'));
    // The diagonal is written even without a pair, so the 3 placed above is replaced by 0.
    EXPECT_EQ(p.espace->DistObjets(1, 1), 0.0L);
    EXPECT_EQ(p.espace->DistMaxObjets, 0.0L);
    EXPECT_EQ(p.espace->OrdreObjets[1], 1);
    EXPECT_EQ(p.espace->RangCoupuresObjets[1], 5);  // aucune coupure à inverser
    const std::string texte = p.Resultats();
    EXPECT_NE(texte.find("--------------------------------\r\n1\tAlpha\r\n"
                         "================================\r\n Rangement"),
              std::string::npos);
}

// Un rangement sur une matrice plus petite laisse les entrées au-delà de ses comptes.
TEST(ChaineRangement, EntreesHorsDesComptesGardees) {
    Programme p;
    ASSERT_TRUE(ChaineRangement(p.ctx, 'T'));
    const Reel d45 = p.espace->DistObjets(4, 5);
    const Reel c45 = p.espace->DistCaracteres(4, 5);
    // Copied into a string of its own, so that the later comparison does not read the workspace
    // against itself.
    const std::string n55(p.espace->Normalisee(5, 5));
    const auto ordre = p.espace->OrdreObjets;
    // Five columns and four rows leave three objects and three characters, so indices 4 and 5 fall
    // outside the second run.
    p.grille.FixeNbColonnes(5);
    p.grille.FixeNbLignes(4);
    ASSERT_TRUE(ChaineRangement(p.ctx, 'T'));
    EXPECT_EQ(p.espace->DistObjets(4, 5), d45);
    EXPECT_EQ(p.espace->DistCaracteres(4, 5), c45);
    EXPECT_EQ(p.espace->Normalisee(5, 5), n55);
    EXPECT_EQ(p.espace->OrdreObjets[4], ordre[4]);
    EXPECT_EQ(p.espace->OrdreObjets[5], ordre[5]);
}

// Objets puis caractères : le second rangement garde tout le côté des objets du premier.
TEST(ChaineRangement, ObjetsPuisCaracteres) {
    Programme p;
    ASSERT_TRUE(ChaineRangement(p.ctx, 'O'));
    // A reference to the live workspace: it follows the second run, which is why the values of the
    // first one are copied below.
    const EspaceTravail& e = *p.espace;
    std::vector<Reel> distances;
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 5; ++b) {
            distances.push_back(e.DistObjets(a, b));
        }
    }
    const Reel max = e.DistMaxObjets;
    const Reel longueur = e.LongueurCheminObjets;
    const Reel moyenne = e.DistMoyenneObjets;
    const auto ordre = e.OrdreObjets;
    const auto coupures = e.CoupuresObjets;
    const auto rang = e.RangCoupuresObjets;

    ASSERT_TRUE(ChaineRangement(p.ctx, 'C'));
    EXPECT_EQ(e.ModeRangement, "C");
    EXPECT_EQ(p.Resultats(), SectionCaracteres());
    // Walks the copies in the order they were stored, row by row, so both pairs of loops must keep
    // the same bounds and nesting.
    std::size_t k = 0;
    for (int a = 1; a <= 5; ++a) {
        for (int b = 1; b <= 5; ++b) {
            EXPECT_EQ(e.DistObjets(a, b), distances[k++]) << a << ", " << b;
        }
    }
    EXPECT_EQ(e.DistMaxObjets, max);
    EXPECT_EQ(e.LongueurCheminObjets, longueur);
    EXPECT_EQ(e.DistMoyenneObjets, moyenne);
    EXPECT_EQ(e.OrdreObjets, ordre);
    EXPECT_EQ(e.CoupuresObjets, coupures);
    EXPECT_EQ(e.RangCoupuresObjets, rang);
}

}  // namespace
}  // namespace zelpa
