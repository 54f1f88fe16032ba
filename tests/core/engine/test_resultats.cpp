/*
 * Checks the results file that EcritResultats writes from a finished ranking, and what remains
 * when it cannot write. The fixture fills the grid and the workspace by hand with a known order,
 * distances and cut ranks. The tests then adjust the data path, the mode or a few distances, call
 * EcritResultats and compare the file with stored references or with lines written out here. The
 * trace is compared from the length it had after set-up, so a failed write can be shown to add no
 * line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/resultats.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

const std::string Date = "22/12/2026 / 11:30:05";
const std::string Separateur =
    "===================================================================\r\n";

std::string Attendu(const std::string& nom) {
    return test::LitTout(std::string(ZELPA_FIXTURES) + "/engine/" + nom);
}

// Le programme avec la grille et l'espace de travail d'un rangement déjà fait : les cinq
// objets de l'exemple (Loup, Ours, Tigre, Chat, Lion sur le meilleur chemin) et neuf
// caractères rangés à l'envers.
struct Programme : test::MontageContexte {
    std::size_t debutJournal = 0;

    Programme() : MontageContexte(test::InstantFixe(22, 11, 30, 5)) {
        debutJournal = Journal().size();
        etat.CheminDonnees = dossier / "essai.zlp";

        const std::vector<std::string> poids = {"1",    "0,5", "1,00", "0",   "2",
                                                "0,25", "1",   "1",    "0,75"};
        const std::vector<std::string> noms = {"Taille", "Couleur", "Forme", "Poids", "Âge"_cp,
                                               "Dents",  "Œil"_cp,  "Queue", "Ailes"};
        const std::vector<std::string> objets = {"Lion", "Tigre", "Chat", "Loup", "Ours"};
        grille.FixeNbColonnes(7);
        grille.FixeNbLignes(10);
        for (int r = 1; r <= 9; ++r) {
            grille.EcritCellule(0, r, poids[r - 1]);
            grille.EcritCellule(1, r, noms[r - 1]);
        }
        for (int o = 1; o <= 5; ++o) {
            grille.EcritCellule(o + 1, 0, objets[o - 1]);
        }

        // Row and column 0 are padding, so that objects keep their numbers from 1. The matrix is
        // symmetric.
        const int d[6][6] = {{0},
                             {0, 0, 4, 1, 9, 5},
                             {0, 4, 0, 3, 5, 1},
                             {0, 1, 3, 0, 8, 4},
                             {0, 9, 5, 8, 0, 4},
                             {0, 5, 1, 4, 4, 0}};
        for (int a = 1; a <= 5; ++a) {
            for (int b = 1; b <= 5; ++b) {
                espace->DistObjets(a, b) = d[a][b];
            }
        }
        // The path 4, 5, 2, 3, 1 crosses gaps of 4, 1, 3 and 1, whose mean is 9/4, the 2.25 set
        // below. Ranked from the widest down, cut 1 comes first and cut 3 second; of the two equal
        // gaps, cut 4 is placed before cut 2.
        const int ordre[] = {0, 4, 5, 2, 3, 1};
        const int rang[] = {0, 1, 4, 2, 3};  // inverse des coupures 1, 3, 4, 2
        for (int p = 1; p <= 5; ++p) {
            espace->OrdreObjets[p] = ordre[p];
        }
        for (int p = 1; p <= 4; ++p) {
            espace->RangCoupuresObjets[p] = rang[p];
        }
        espace->DistMoyenneObjets = 2.25L;

        // Caractères : chemin 9, 8, …, 1 ; écart 0,5 partout sauf 3 entre 5 et 4.
        for (int a = 1; a <= 9; ++a) {
            for (int b = 1; b <= 9; ++b) {
                espace->DistCaracteres(a, b) =
                    (a + b == 9 && (a == 4 || a == 5)) ? 3.0L : 0.5L * std::abs(a - b);
            }
        }
        // Cut 5 lies between characters 5 and 4, the widest gap, and so has rank 1. The eight gaps
        // add up to 7 x 0.5 + 3 = 6.5, a mean of 0.8125, which is exact in binary and therefore a
        // true tie at three decimals.
        const int rangC[] = {0, 8, 7, 6, 5, 1, 4, 3, 2};
        for (int p = 1; p <= 9; ++p) {
            espace->OrdreCaracteres[p] = 10 - p;
        }
        for (int p = 1; p <= 8; ++p) {
            espace->RangCoupuresCaracteres[p] = rangC[p];
        }
        espace->DistMoyenneCaracteres = 0.8125L;  // s'écrit 0.812 : arrondi au pair
    }

    std::string NouveauJournal() const { return Journal().substr(debutJournal); }
    std::string LigneEcriture(const std::string& fichier) const {
        return Date + " : écriture du fichier de résultats : "_cp + fichier + "\r\n" + Separateur;
    }
};

TEST(EcritResultats, FichiersDeReferenceParMode) {
    struct Cas {
        std::string mode;
        std::string attendu;
    };
    for (const Cas& c : std::vector<Cas>{{"O", "cinq_objets_O.rst"},
                                         {"C", "neuf_caracteres_C.rst"},
                                         {"T", "cinq_objets_T.rst"}}) {
        Programme p;
        EcritResultats(p.ctx, c.mode);
        const std::string fichier = p.dossier / "essai.rst";
        EXPECT_EQ(p.etat.BaseFichier, p.dossier / "essai") << c.mode;
        EXPECT_EQ(p.espace->FichierResultats, fichier) << c.mode;
        EXPECT_EQ(test::LitTout(fichier), Attendu(c.attendu)) << c.mode;
        EXPECT_EQ(p.NouveauJournal(), p.LigneEcriture(fichier)) << c.mode;
    }
}

// An unknown mode raises no error: the file name is still worked out and traced, though no file
// appears.
TEST(EcritResultats, ModeInconnuNEcritQueLeJournal) {
    Programme p;
    EcritResultats(p.ctx, "X");
    EXPECT_FALSE(std::filesystem::exists(p.dossier / "essai.rst"));
    EXPECT_EQ(p.espace->FichierResultats, p.dossier / "essai.rst");
    EXPECT_EQ(p.NouveauJournal(), p.LigneEcriture(p.dossier / "essai.rst"));
}

TEST(EcritResultats, NomDuFichier) {
    struct Cas {
        std::string donnees;  // relatif au dossier du test, sauf le nom nu
        std::string resultats;
    };
    // The name is cut at its first dot, so a.b.zlp gives a.rst and not a.b.rst. Dots in the folder
    // part, as in sous.d, do not count, and a name without a dot just gains .rst.
    for (const Cas& c : std::vector<Cas>{{"a.b.zlp", "a.rst"},
                                         {"sans_point", "sans_point.rst"},
                                         {"sous.d/x.zlp", "sous.d/x.rst"}}) {
        Programme p;
        std::filesystem::create_directory(p.dossier / "sous.d");
        p.etat.CheminDonnees = p.dossier / c.donnees;
        EcritResultats(p.ctx, "O");
        EXPECT_EQ(p.espace->FichierResultats, p.dossier / c.resultats) << c.donnees;
        EXPECT_EQ(test::LitTout(p.dossier / c.resultats), Attendu("cinq_objets_O.rst"));
    }
    // Jamais enregistrée : « Data.zlp » sans dossier, résultats dans le dossier courant.
    Programme p;
    // The bare name is looked up again under p.dossier, so the test relies on that folder being
    // the current one.
    p.etat.CheminDonnees = "Data.zlp";
    EcritResultats(p.ctx, "C");
    EXPECT_EQ(p.espace->FichierResultats, "Data.rst");
    EXPECT_EQ(test::LitTout(p.dossier / "Data.rst"), Attendu("neuf_caracteres_C.rst"));
    EXPECT_EQ(p.NouveauJournal(), p.LigneEcriture("Data.rst"));
}

TEST(EcritResultats, LignesDEcartParticulieres) {
    struct Cas {
        const char* nom;
        int n;     // objets
        Reel d12;  // distance entre les deux premiers du chemin
        Reel moyenne;
        int rang;              // rang de la coupure 1
        std::string attendue;  // ligne d'écart (ou dernière ligne pour un seul objet)
    };
    // A separation is proposed when the gap is strictly above the mean: 2.5 against 2.5 is
    // refused, 3 against 1 accepted. Distances and means fill ten characters and the rank two.
    // Longer ones, such as 12345678.250 or 123, widen the line rather than being cut.
    const std::vector<Cas> cas = {
        {"un seul objet", 1, 0, 0, 1, "1\tLion"},
        {"écart égal à la moyenne", 2, 2.5L, 2.5L, 1,
         "\t\tSéparation de classes non proposée       \t\t(     2.500/     2.500)"_cp},
        {"rang à trois chiffres", 2, 3, 1, 123,
         "\t\tSéparation de classes proposée en n° : 123\t\t(     3.000/     1.000)"_cp},
        {"distance négative", 2, -1.5L, -0.5L, 1,
         "\t\tSéparation de classes non proposée       \t\t(    -1.500/    -0.500)"_cp},
        {"nombre plus large que le champ", 2, 12345678.25L, 1, 7,
         "\t\tSéparation de classes proposée en n° :  7\t\t(12345678.250/     1.000)"_cp},
    };
    for (const Cas& c : cas) {
        Programme p;
        // Two columns precede the objects, so this leaves n of the five. The path becomes 1, 2,
        // and a single distance decides the gap line.
        p.grille.FixeNbColonnes(c.n + 2);
        p.espace->OrdreObjets[1] = 1;
        p.espace->OrdreObjets[2] = 2;
        p.espace->DistObjets(1, 2) = c.d12;
        p.espace->DistMoyenneObjets = c.moyenne;
        p.espace->RangCoupuresObjets[1] = c.rang;
        EcritResultats(p.ctx, "O");
        const std::string texte = test::LitTout(p.dossier / "essai.rst");
        const std::string fin = "--------------------------------\r\n1\tLion\r\n";
        // A lone object has no gap after it, so the file must end right after its line.
        if (c.n == 1) {
            EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin) << c.nom;
        } else {
            // The 11 counts the break after the gap line (2) and the last line, made of 2, a tab,
            // Tigre and its break (9), so the comparison starts at the dashes.
            EXPECT_EQ(texte.substr(texte.size() - fin.size() - c.attendue.size() - 11),
                      fin + c.attendue + "\r\n2\tTigre\r\n")
                << c.nom;
        }
    }
}

// Les poids et les noms sont recopiés tels que la grille les tient, octets compris.
TEST(EcritResultats, TextesDeLaGrilleTelsQuels) {
    Programme p;
    p.grille.EcritCellule(0, 2, "0,00");
    // Bytes outside ASCII and the trailing tab must come through unchanged. The space after \xff
    // also ends the hex escape, which would otherwise take in any hex digits that followed.
    p.grille.EcritCellule(1, 2, "\x80\xff nom \t");
    EcritResultats(p.ctx, "O");
    const std::string texte = test::LitTout(p.dossier / "essai.rst");
    EXPECT_NE(texte.find("\r\n0,00\tpour\t\x80\xff nom \t\r\n"), std::string::npos);
}

TEST(EcritResultats, EchecSansDegatNiLigneDeJournal) {
    struct Cas {
        const char* nom;
        void (*prepare)(Programme&);
        int code;  // raison attendue
    };
    const std::vector<Cas> cas = {
        {"dossier en lecture seule",
         [](Programme& p) {
             // The old file is not made read-only here, so the refusal comes from the folder.
             // Writing therefore has to need a new entry there, not just the opening of the old
             // file.
             std::filesystem::create_directory(p.dossier / "ro");
             test::EcritTout(p.dossier / "ro/essai.rst", "ancien");
             p.etat.CheminDonnees = p.dossier / "ro/essai.zlp";
             ::chmod((p.dossier / "ro").c_str(), 0555);
         },
         EACCES},
        {"fichier de résultats en lecture seule",
         [](Programme& p) {
             // The reverse case: the folder accepts new entries, so a plain rename over the file
             // would succeed. The expected EACCES means the target's own permissions count as
             // well.
             std::filesystem::create_directory(p.dossier / "ro");
             test::EcritTout(p.dossier / "ro/essai.rst", "ancien");
             p.etat.CheminDonnees = p.dossier / "ro/essai.zlp";
             ::chmod((p.dossier / "ro/essai.rst").c_str(), 0444);
         },
         EACCES},
        {"élément du chemin qui n'est pas un dossier",
         [](Programme& p) {
             test::EcritTout(p.dossier / "fichier", "x");
             p.etat.CheminDonnees = p.dossier / "fichier/essai.zlp";
         },
         ENOTDIR},
        {"dossier disparu",
         [](Programme& p) { p.etat.CheminDonnees = p.dossier / "absent/essai.zlp"; }, ENOENT},
    };
    for (const Cas& c : cas) {
        const bool lectureSeule = c.code == EACCES;
        if (test::EstRoot() && lectureSeule) {
            continue;  // root écrit partout
        }
        Programme p;
        c.prepare(p);
        const std::string fichier =
            p.etat.CheminDonnees.substr(0, p.etat.CheminDonnees.size() - 4) + ".rst";
        EXPECT_THROW_MESSAGE(EcritResultats(p.ctx, "T"), ErreurEntreeSortie,
                             MessageEntreeSortie(fichier, c.code))
            << c.nom;
        // The name is set before the write is tried, whereas the trace line comes after success,
        // hence the path here and the empty trace below.
        EXPECT_EQ(p.espace->FichierResultats, fichier) << c.nom;
        EXPECT_EQ(p.NouveauJournal(), "") << c.nom;
        if (lectureSeule) {
            EXPECT_EQ(test::LitTout(fichier), "ancien") << c.nom;
            // Listing the folder shows that the failed attempt left no temporary file beside the
            // old one.
            std::vector<std::string> restes;
            for (const auto& f : std::filesystem::directory_iterator(p.dossier / "ro")) {
                restes.push_back(f.path().filename().string());
            }
            EXPECT_EQ(restes, std::vector<std::string>{"essai.rst"}) << c.nom;
        }
    }
}

TEST(EcritResultats, ResultatCheminQuiEstUnDossier) {
    Programme p;
    std::filesystem::create_directory(p.dossier / "essai.rst");
    // The error type is checked without its reason code. The folder must survive rather than be
    // replaced by the file.
    EXPECT_THROW(EcritResultats(p.ctx, "O"), ErreurEntreeSortie);
    EXPECT_TRUE(std::filesystem::is_directory(p.dossier / "essai.rst"));
    EXPECT_EQ(p.NouveauJournal(), "");
}

}  // namespace
}  // namespace zelpa
