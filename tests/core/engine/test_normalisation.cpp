#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/normalisation.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

const std::string Date = "22/12/2026 / 09:08:07";

// Une grille de n objets et m caractères ; lignes[i] = poids, nom, valeurs du caractère.
struct Montage : test::MontageContexte {
    int n = 0;
    int m = 0;

    explicit Montage(const std::vector<std::vector<std::string>>& lignes, int objets = -1)
        : MontageContexte(test::InstantFixe(22, 9, 8, 7)) {
        m = static_cast<int>(lignes.size());
        n = PoseMatrice(lignes, objets);
    }

    std::vector<std::string> Entrees(int i) const {
        std::vector<std::string> r;
        for (int j = 1; j <= n; ++j) {
            r.push_back(espace->Normalisee(i, j));
        }
        return r;
    }
};

using Textes = std::vector<std::string>;

const std::string Creation = Date + " : Création du fichier trace (ce fichier!)\r\n"_cp;
const std::string Ouverture = Date +
                              " : normalisation de la matrice\r\n"
                              "---------------------------\r\n"
                              "     Matrice normalisée    \r\n"_cp +
                              "---------------------------\r\n";
const std::string Cloture =
    "---------------------------\r\n" + Date +
    " : fin de normalisation de la matrice\r\n"
    "===================================================================\r\n";

TEST(Normalise, NettoyageEntreesAvertissementsEtJournal) {
    Montage b({
        {"1", "C1", "2", "2,0", "4", "?"},
        {"abc", "C2", "1", "?", "3", "abc"},
        {"", "C3", "?", "1.5", "", "?"},
        {"0,5", "C4", "5", "5", "?", "5,0"},
        {"-", "C5", ",", "-,", "+1", "0,5"},
    });
    Normalise(b.ctx, b.n, b.m);

    EXPECT_EQ(b.Entrees(1), (Textes{"0", "0", "1", "?"}));
    EXPECT_EQ(b.Entrees(2), (Textes{"0", "?", "1", "?"}));
    EXPECT_EQ(b.Entrees(3), (Textes{"?", "?", "?", "?"}));
    EXPECT_EQ(b.Entrees(4), (Textes{"1", "1", "?", "1"}));
    EXPECT_EQ(b.Entrees(5), (Textes{"0", "0", "1", "0,5"}));

    // Grille nettoyée : « ? » pour les données, « 0,00 » pour les poids ; un signe seul
    // reste, c'est un nombre pour la grille.
    EXPECT_EQ(b.grille.Cellule(5, 2), "?");
    EXPECT_EQ(b.grille.Cellule(3, 3), "?");
    EXPECT_EQ(b.grille.Cellule(4, 3), "?");
    EXPECT_EQ(b.grille.Cellule(0, 1), "1");
    EXPECT_EQ(b.grille.Cellule(0, 2), "0,00");
    EXPECT_EQ(b.grille.Cellule(0, 3), "0,00");
    EXPECT_EQ(b.grille.Cellule(0, 4), "0,5");
    EXPECT_EQ(b.grille.Cellule(0, 5), "-");
    EXPECT_EQ(b.grille.Cellule(3, 1), "2,0");

    EXPECT_EQ(
        b.dialogues.Textes("Avertissement"),
        (Textes{
            "Le caractère C3 n'a pas de valeur numérique et n'influera pas sur le classement"_cp,
            "Le caractère C4 n'a pas de variation numérique et n'influera pas sur le classement"_cp}));

    // Valeurs converties à côté des textes.
    EXPECT_FALSE(b.espace->Connue(1, 4));
    EXPECT_TRUE(b.espace->Connue(4, 1));
    EXPECT_EQ(b.espace->ValeurNormalisee(4, 1), 1.0L);
    EXPECT_EQ(b.espace->ValeurNormalisee(5, 4), 0.5L);
    EXPECT_TRUE(b.espace->Connue(5, 1));

    const std::string table =
        "\t 0.000\t 0.000\t 1.000\t     ?\r\n"
        "\t 0.000\t     ?\t 1.000\t     ?\r\n"
        "\t     ?\t     ?\t     ?\t     ?\r\n"
        "\t 1.000\t 1.000\t     ?\t 1.000\r\n"
        "\t 0.000\t 0.000\t 1.000\t 0.500\r\n";
    EXPECT_EQ(b.Journal(), Creation + Ouverture + table + Cloture);
}

TEST(Normalise, ValeurMinusculeEnFormeExposant) {
    Montage b({{"1", "C", "0", "0,00001", "1", "0,00012"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "1E-5", "1", "0,00012"}));
    EXPECT_EQ(b.espace->ValeurNormalisee(1, 2), TexteVersReel("1E-5"));
    EXPECT_EQ(b.Journal(), Creation + Ouverture + "\t 0.000\t  1E-5\t 1.000\t 0.000\r\n" + Cloture);
}

TEST(Normalise, ValeursQuinzeChiffres) {
    Montage b({{"1", "C", "0", "1", "3", "2"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "0,333333333333333", "1", "0,666666666666667"}));
    EXPECT_EQ(b.espace->ValeurNormalisee(1, 2), TexteVersReel("0,333333333333333"));
}

TEST(Normalise, SansObjetOuSansCaractere) {
    {
        Montage b({{"1", "A"}, {"x", "B"}}, 0);
        Normalise(b.ctx, b.n, b.m);
        EXPECT_EQ(
            b.dialogues.Textes("Avertissement"),
            (Textes{
                "Le caractère A n'a pas de valeur numérique et n'influera pas sur le classement"_cp,
                "Le caractère B n'a pas de valeur numérique et n'influera pas sur le classement"_cp}));
        EXPECT_EQ(b.grille.Cellule(0, 2), "0,00");
        EXPECT_EQ(b.Journal(), Creation + Ouverture + "\r\n\r\n" + Cloture);
        EXPECT_TRUE(b.progression.empty());
    }
    {
        Montage b({}, 3);
        Normalise(b.ctx, b.n, b.m);
        EXPECT_TRUE(b.dialogues.Journal.empty());
        EXPECT_EQ(b.Journal(), Creation + Ouverture + Cloture);
        EXPECT_TRUE(b.progression.empty());
        EXPECT_EQ(b.etat.PanneauMessages, "Messages");
    }
}

TEST(Normalise, SigneSeulArreteApresLeNettoyage) {
    Montage b({
        {"1", "C1", "1", "3", "2"},
        {"1", "C2", "1", "-", "3"},
        {"zz", "C3", "abc", "1", "2"},
    });
    b.espace->Normalisee(2, 1) = "ancien";
    try {
        Normalise(b.ctx, b.n, b.m);
        ADD_FAILURE() << "aucune erreur";
    } catch (const ErreurConversion& e) {
        EXPECT_EQ(e.what(), "'-' n'est pas une valeur numérique correcte"_cp);
    }
    EXPECT_EQ(b.grille.Cellule(2, 3), "?");  // caractère suivant déjà nettoyé
    EXPECT_EQ(b.grille.Cellule(0, 3), "0,00");
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "1", "0,5"}));
    EXPECT_EQ(b.espace->Normalisee(2, 1), "ancien");
    EXPECT_EQ(b.Journal(), Creation + Ouverture);
}

// Une case immense n'est citée qu'en extrait ; le message nomme alors la case.
TEST(Normalise, CaseImmenseCiteeEnExtrait) {
    const std::string immense = "1" + std::string(1'000'000, '0');
    const std::string nomImmense(1'000'000, 'n');
    Montage b({
        {"1", nomImmense, "1", "1", "1"},
        {"1", "C2", "1", immense, "2"},
    });
    try {
        Normalise(b.ctx, b.n, b.m);
        ADD_FAILURE() << "aucune erreur";
    } catch (const ErreurConversion& e) {
        EXPECT_EQ(e.what(), "'1" + std::string(39, '0') +
                                "...' n'est pas une valeur numérique correcte (valeur hors "
                                "limites) (valeur de l'objet 2 pour le caractère 2)"_cp);
    }
    EXPECT_EQ(b.dialogues.Textes("Avertissement"),
              Textes{"Le caractère "_cp + std::string(40, 'n') +
                     "... (n° 1) n'a pas de variation numérique et n'influera pas sur le "
                     "classement"_cp});
}

TEST(Normalise, SigneSeulJamaisConvertiQuandIlEstSeul) {
    Montage b({{"1", "C", "?", "+", "?"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"?", "1", "?"}));
    EXPECT_EQ(
        b.dialogues.Textes("Avertissement"),
        (Textes{
            "Le caractère C n'a pas de variation numérique et n'influera pas sur le classement"_cp}));
}

TEST(Normalise, EcartAuDelaDesReelsEtendus) {
    const std::string grand = "9" + std::string(4931, '0');
    Montage b({{"1", "C", "-" + grand, grand, "0"}});
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.Entrees(1), (Textes{"0", "1", "0,5"}));
}

TEST(Normalise, ProgressionCroissanteEtRare) {
    std::vector<std::string> ligne{"1", "C"};
    for (int j = 0; j < 500; ++j) {
        ligne.push_back(std::to_string(j % 17));
    }
    Montage b({ligne, ligne, ligne});
    Normalise(b.ctx, b.n, b.m);
    ASSERT_EQ(b.progression.size(), 101u);  // 0 % à 100 %, chacun une fois
    for (std::size_t k = 0; k < b.progression.size(); ++k) {
        EXPECT_EQ(b.progression[k], "Normalisation : " + std::to_string(k) + " %");
    }
    EXPECT_EQ(b.etat.PanneauMessages, "Normalisation : 100 %");
    EXPECT_EQ(b.espace->LibelleProgression, "Normalisation : ");
    EXPECT_EQ(b.espace->FractionProgression, 1.0L);

    Montage petit({{"1", "C", "1", "2"}, {"1", "D", "1", "2"}});
    Normalise(petit.ctx, petit.n, petit.m);
    EXPECT_EQ(petit.progression, (Textes{"Normalisation : 25 %", "Normalisation : 50 %",
                                         "Normalisation : 75 %", "Normalisation : 100 %"}));
}

TEST(Normalise, EntreesHorsDesComptesGardees) {
    Montage b({{"1", "C", "1", "2"}});
    b.espace->Normalisee(1, 3) = "0,25";
    b.espace->Normalisee(2, 1) = "0,75";
    Normalise(b.ctx, b.n, b.m);
    EXPECT_EQ(b.espace->Normalisee(1, 3), "0,25");
    EXPECT_EQ(b.espace->Normalisee(2, 1), "0,75");
}

}  // namespace
}  // namespace zelpa
