#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cases_grille.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "core/texte1252.hpp"
#include "exception_attendue.hpp"

namespace zelpa {
namespace {

using test::Cases;

using test::Lignes;

struct Lu {
    Grille grille;
    std::vector<std::string> avertissements;
    std::string refus;
    char separateur = 0;
};

Lu Importe(const std::string& contenu, char separateur = 0, bool enLignes = false) {
    Lu r;
    const TableauCsv tableau = LitTableau(contenu, separateur, "f.csv");
    r.separateur = tableau.separateur;
    const MatriceCsv matrice(tableau, enLignes, "f.csv");
    r.refus = matrice.Refus();
    r.avertissements = matrice.Avertissements();
    if (r.refus.empty()) {
        matrice.Remplit(r.grille);
    }
    return r;
}

struct Cas {
    const char* nom;
    std::string contenu;
    char separateur;  // 0 : deviné
    bool enLignes;
    char separateurAttendu;
    Lignes attendu;
    int avertissements;
};

// Ce que la grille reçoit pour des tableaux tels que les tableurs, R et Python les écrivent.
TEST(LectureCsv, CeQueLaGrilleRecoit) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<Cas> cas = {
        {"point-virgule, BOM, virgule décimale",
         bom + "Poids;Noms;A;B\r\n1;c1;0,5;1\r\n2;c2;;?\r\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "A", "B"}, {"1", "c1", "0,5", "1"}, {"2", "c2", "?", "?"}},
         0},
        {"virgule, point décimal, NA",
         "Poids,Noms,A,B\n1.5,c1,0.25,NA\n1,c2,-1.5e-3,3\n",
         0,
         false,
         ',',
         {{"Poids", "Noms", "A", "B"}, {"1,5", "c1", "0,25", "?"}, {"1", "c2", "-0,0015", "3"}},
         0},
        {"tabulations devinées, sans poids (R write.table)",
         "\"\"\t\"A\"\t\"B\"\n\"c1\"\t1\tNA\n\"c2\"\t0.5\t2\n",
         0,
         false,
         '\t',
         {{"Poids", "Noms", "A", "B"}, {"1,00", "c1", "1", "?"}, {"1,00", "c2", "0,5", "2"}},
         0},
        {"TSV par l'extension malgré des « ; »",
         "Poids\tNoms\ta;b\n1\tc;1\t2\n",
         '\t',
         false,
         '\t',
         {{"Poids", "Noms", "a;b"}, {"1", "c;1", "2"}},
         0},
        {"guillemets : séparateur, guillemet doublé, blancs gardés, case vide",
         "Poids;Noms;\"x;y\";\" z \"\n1;\"dit \"\"oui\"\"\";\"\";\"3,5\"\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "x;y", " z "}, {"1", "dit \"oui\"", "", "3,5"}},
         0},
        {"noms jamais convertis",
         "Poids;Noms;1.5;NA\n0.5;2.5;1.5;x.y\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "1.5", "NA"}, {"0,5", "2.5", "1,5", "x.y"}},
         0},
        {"lignes inégales complétées",
         "Poids;Noms;A;B;C\n1;c1;1\n1;c2;1;2;3;4\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "A", "B", "C", ""},
          {"1", "c1", "1", "?", "?", "?"},
          {"1", "c2", "1", "2", "3", "4"}},
         1},
        {"objets en lignes avec la ligne des poids",
         "Noms;c1;c2\nPoids;1;0.5\nA;1;2\nB;NA;\n",
         0,
         true,
         ';',
         {{"Poids", "Noms", "A", "B"}, {"1", "c1", "1", "?"}, {"0,5", "c2", "2", "?"}},
         0},
        {"objets en lignes sans poids (pandas)",
         ",c1,c2\nA,1.0,2.0\nB,3.0,\n",
         0,
         true,
         ',',
         {{"Poids", "Noms", "A", "B"}, {"1,00", "c1", "1,0", "3,0"}, {"1,00", "c2", "2,0", "?"}},
         0},
        {"Windows-1252 reconnu",
         "Poids;Noms;\xE9t\xE9\n1;\x80;1\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "été"}, {"1", "€", "1"}},
         0},
        {"hors de Windows-1252 : « ? » et un avertissement",
         "Poids;Noms;\xCE\xB1\xCE\xB2;\xE2\x82\xAC\n1;\xF0\x9F\x98\x80;1;2\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "??", "€"}, {"1", "?", "1", "2"}},
         1},
        {"lignes vides ignorées, dernière ligne sans fin",
         "Poids;Noms;A\r\n\r\n1;c1;2",
         0,
         false,
         ';',
         {{"Poids", "Noms", "A"}, {"1", "c1", "2"}},
         0},
        {"fichier vide", "", 0, false, ';', {{"Poids", "Noms"}}, 0},
        {"exposants (Python, R) en décimales exactes",
         "Poids,Noms,A,B,C,D\n1e0,c1,1e-05,1.5e-05,1.2E+10,-2.5e-3\n"
         "0.5,c2,1E5,+3e+2,0e-7,1.e1\n",
         0,
         false,
         ',',
         {{"Poids", "Noms", "A", "B", "C", "D"},
          {"1", "c1", "0,00001", "0,000015", "12000000000", "-0,0025"},
          {"0,5", "c2", "100000", "300", "0", "10"}},
         0},
        {"write.csv2 de R : noms de lignes, virgule décimale, exposant",
         "\"\";\"Poids\";\"Noms\";\"A\"\n\"1\";1;\"c1\";1,5e-05\n\"2\";0,5;\"c2\";2\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "A"}, {"1", "c1", "0,000015"}, {"0,5", "c2", "2"}},
         0},
        {"en-têtes anglais",
         "Weight,Name,A,B\n0.5,c1,1,2\n",
         0,
         false,
         ',',
         {{"Poids", "Noms", "A", "B"}, {"0,5", "c1", "1", "2"}},
         0},
        {"en-têtes en capitales",
         "POIDS;noms;A\n0,5;c1;1\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "A"}, {"0,5", "c1", "1"}},
         0},
        {"noms sans poids, en anglais",
         "names,A\nc1,1\n",
         0,
         false,
         ',',
         {{"Poids", "Noms", "A"}, {"1,00", "c1", "1"}},
         0},
        {"première case inconnue sur des nombres : lue sans poids, avec un avertissement",
         "Peso;Nombre;A\n0,5;c1;1\n1;c2;2\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "Nombre", "A"}, {"1,00", "0,5", "c1", "1"}, {"1,00", "1", "c2", "2"}},
         1},
        {"objets en lignes, en-têtes anglais",
         "Name;c1;c2\nweights;1;0.5\nA;1;2\n",
         0,
         true,
         ';',
         {{"Poids", "Noms", "A"}, {"1", "c1", "1"}, {"0,5", "c2", "2"}},
         0},
        {"write.table de R par défaut : en-tête sans case au-dessus des noms de lignes",
         "\"Poids\"\t\"Noms\"\t\"A\"\n\"1\"\t0.5\t\"c1\"\t1\n\"2\"\t1\t\"c2\"\t2\n",
         0,
         false,
         '\t',
         {{"Poids", "Noms", "A"}, {"0,5", "c1", "1"}, {"1", "c2", "2"}},
         0},
        {"write.table de R par défaut, caractères en noms de lignes",
         "\"A\"\t\"B\"\n\"c1\"\t1\t2\n\"c2\"\t3\t4\n",
         0,
         false,
         '\t',
         {{"Poids", "Noms", "A", "B"}, {"1,00", "c1", "1", "2"}, {"1,00", "c2", "3", "4"}},
         0},
        {"en-tête plus court que des lignes inégales : lu tel quel",
         "Poids;Noms;A\n1;c1;1;2\n1;c2;1\n",
         0,
         false,
         ';',
         {{"Poids", "Noms", "A", ""}, {"1", "c1", "1", "2"}, {"1", "c2", "1", "?"}},
         1},
        {"objets en lignes, noms de lignes de R",
         "\"\";\"Noms\";\"c1\"\n\"1\";\"A\";1e-1\n",
         0,
         true,
         ';',
         {{"Poids", "Noms", "A"}, {"1,00", "c1", "0,1"}},
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Lu lu = Importe(c.contenu, c.separateur, c.enLignes);
        ASSERT_EQ(lu.refus, "");
        EXPECT_EQ(lu.separateur, c.separateurAttendu);
        EXPECT_EQ(Cases(lu.grille), c.attendu);
        EXPECT_EQ(static_cast<int>(lu.avertissements.size()), c.avertissements);
    }
}

// L'exposant réécrit chiffre à chiffre : rien n'est arrondi, la longueur seule limite.
TEST(LectureCsv, ExposantsEnDecimales) {
    const std::string cent = "0," + std::string(97, '0') + "1";  // 100 caractères
    struct CasExposant {
        ChampCsv champ;
        std::string attendu;
        bool horsCase = false;
    };
    const std::vector<CasExposant> cas = {
        {"1e-05", "0,00001"},
        {"1.2345678901234567e-05", "0,000012345678901234567"},
        {"-7.50E+2", "-750"},
        {"9,99e-1", "0,999"},
        {"000.0100e2", "1"},
        {"-0e0", "0"},
        {"1e-98", cent},
        // 101 caractères, ou bien plus : reste tel qu'écrit, la lecture le refuse.
        {"1e-99", "1e-99", true},
        {"-1e100", "-1e100", true},
        {"1e999999999999", "1e999999999999", true},
        {"1e", "1e"},
        {"e5", "e5"},
        {"1e5x", "1e5x"},
        {"1.5.2e3", "1.5.2e3"},
        {"2,5", "2,5"},
        {"NA", "?"},
        {std::nullopt, "?"},
    };
    for (const CasExposant& c : cas) {
        SCOPED_TRACE(c.champ.value_or("(vide)"));
        EXPECT_EQ(ValeurDeChamp(c.champ), c.attendu);
        EXPECT_EQ(ValeurHorsCase(c.champ), c.horsCase);
    }
    EXPECT_EQ(cent.size(), LongueurMaxDecimales);
    EXPECT_EQ(ValeurDeChamp("1e99"), "1" + std::string(99, '0'));
}

// Un exposant qui ne tient pas dans une case : le fichier est refusé, la case nommée.
TEST(LectureCsv, ExposantTropLongRefuse) {
    const std::vector<std::tuple<std::string, bool, std::string>> cas = {
        {"Poids;Noms;A;B\n1;c1;1;2e-300\n", false,
         "Fichier f.csv : la valeur de l'objet B pour le caractère c1 « 2e-300 » ne s'écrit pas "
         "en décimales en 100 caractères au plus. Le fichier n'est pas ouvert."},
        {"Poids;Noms;A\n1e200;c1;1\n", false,
         "Fichier f.csv : le poids du caractère c1 « 1e200 » ne s'écrit pas en décimales en 100 "
         "caractères au plus. Le fichier n'est pas ouvert."},
        {"Noms;c1;c2\nPoids;1;1\nA;1;1E-4000\n", true,
         "Fichier f.csv : la valeur de l'objet A pour le caractère c2 « 1E-4000 » ne s'écrit pas "
         "en décimales en 100 caractères au plus. Le fichier n'est pas ouvert."},
    };
    for (const auto& [contenu, enLignes, message] : cas) {
        SCOPED_TRACE(contenu);
        const auto refus =
            test::MessageLeve<ErreurConversion>([&] { Importe(contenu, 0, enLignes); });
        ASSERT_TRUE(refus.has_value()) << "accepté";
        EXPECT_EQ(Cp1252VersUtf8(*refus), message);
    }
}

TEST(LectureCsv, AvertissementsComptentCeQuiAChange) {
    const Lu hors = Importe("Poids;Noms;\xCE\xB1\xCE\xB2\n1;\xE2\x98\x83;1\n");
    ASSERT_EQ(hors.avertissements.size(), 1u);
    EXPECT_EQ(Cp1252VersUtf8(hors.avertissements[0]),
              "Le fichier f.csv contient 3 caractères que la grille ne sait pas écrire (hors de "
              "Windows-1252) : remplacés par « ? ».");
    const Lu court = Importe("Poids;Noms;A;B;C\n1;c1\n");
    ASSERT_EQ(court.avertissements.size(), 1u);
    EXPECT_EQ(Cp1252VersUtf8(court.avertissements[0]),
              "Le fichier f.csv a des lignes plus courtes que les autres : 3 cases manquantes "
              "sont complétées par « ? ».");
}

TEST(LectureCsv, RefusNommantFichierEtLigne) {
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"Poids;Noms;A\n1;\"deux\nlignes\";1\n",
         "Fichier f.csv, ligne 2 : un champ entre guillemets contient un saut de ligne, qu'une "
         "case de la grille ne peut pas tenir"},
        {"Poids;Noms;A\n1;c\"1;1\n",
         "Fichier f.csv, ligne 2 : guillemets mal placés (un guillemet dans un champ s'écrit "
         "doublé, dans un champ entre guillemets)"},
        {"Poids;Noms;A\n1;\"c1;1\n", ""},  // le saut de ligne vient avant la fin
        {"Poids;Noms;A\n1;c1;\"1",
         "Fichier f.csv, ligne 2 : guillemets non refermés à la fin du "
         "fichier"},
        {std::string("\xFF\xFEP\0o\0i\0d\0s\0", 12),
         "Fichier f.csv : codé en UTF-16, que la lecture ne prend pas ; l'enregistrer en UTF-8 "
         "ou en Windows-1252 (CSV ordinaire)."},
        // Le guillemet ouvert à la ligne 2 : c'est elle qui est nommée, non la dernière.
        {"Poids;Noms;A\n1;\"c1;1\n1;c2;2\n1;c3;3\n",
         "Fichier f.csv, ligne 2 : guillemets non refermés à la fin du fichier"},
        {"Poids;Noms;A\n\"\"\"x\"\"\";c1;1\n1;\"c\"\"2;2\n1;c3;3",
         "Fichier f.csv, ligne 3 : guillemets non refermés à la fin du fichier"},
        // UTF-16 sans marque (octets nuls une place sur deux), petit- et gros-boutiste.
        {std::string("P\0o\0i\0d\0s\0;\0N\0\n\0", 16),
         "Fichier f.csv : codé en UTF-16, que la lecture ne prend pas ; l'enregistrer en UTF-8 "
         "ou en Windows-1252 (CSV ordinaire)."},
        {std::string("\0P\0o\0i\0d\0s\0;\0N\0\n", 16),
         "Fichier f.csv : codé en UTF-16, que la lecture ne prend pas ; l'enregistrer en UTF-8 "
         "ou en Windows-1252 (CSV ordinaire)."},
        // UTF-32, avec marque ou sans : nommé UTF-32, non UTF-16.
        {std::string("\xFF\xFE\0\0P\0\0\0", 8),
         "Fichier f.csv : codé en UTF-32, que la lecture ne prend pas ; l'enregistrer en UTF-8 "
         "ou en Windows-1252 (CSV ordinaire)."},
        {std::string("\0\0\xFE\xFF\0\0\0P", 8),
         "Fichier f.csv : codé en UTF-32, que la lecture ne prend pas ; l'enregistrer en UTF-8 "
         "ou en Windows-1252 (CSV ordinaire)."},
        {std::string("P\0\0\0;\0\0\0N\0\0\0", 12),
         "Fichier f.csv : codé en UTF-32, que la lecture ne prend pas ; l'enregistrer en UTF-8 "
         "ou en Windows-1252 (CSV ordinaire)."},
    };
    for (const auto& [contenu, message] : cas) {
        SCOPED_TRACE(contenu);
        const auto refus =
            test::MessageLeve<ErreurConversion>([&] { LitTableau(contenu, 0, "f.csv"); });
        ASSERT_TRUE(refus.has_value()) << "accepté";
        if (!message.empty()) {
            EXPECT_EQ(Cp1252VersUtf8(*refus), message);
        }
    }
}

TEST(LectureCsv, PlusDe500RefuseCommeOuvrir) {
    std::string large = "Poids;Noms";
    for (int i = 0; i < 501; ++i) {
        large += ";o" + std::to_string(i);
    }
    const Lu l = Importe(large + "\n");
    EXPECT_EQ(Cp1252VersUtf8(l.refus),
              "Le fichier f.csv compte 501 objets : dans cette version du logiciel, le nombre "
              "d'objets est compris entre 0 et 500. Le fichier n'est pas ouvert.");
    std::string haut = "Poids;Noms;A\n";
    for (int j = 0; j < 600; ++j) {
        haut += "1;c;1\n";
    }
    EXPECT_NE(Importe(haut).refus.find("compte 600 caract"), std::string::npos);
    // Exactement 500 de chaque côté passe.
    std::string juste = "Noms";
    for (int j = 0; j < 500; ++j) {
        juste += ";c";
    }
    juste += "\n";
    for (int i = 0; i < 500; ++i) {
        juste += "o\n";
    }
    const Lu ok = Importe(juste, 0, true);
    EXPECT_EQ(ok.refus, "");
    EXPECT_EQ(ok.grille.NbObjets(), 500);
    EXPECT_EQ(ok.grille.NbCaracteres(), 500);
}

TEST(LectureCsv, ApercuSelonLaDisposition) {
    const TableauCsv t = LitTableau("Noms;c1;c2\nA;1;2\nB;3;4\n", 0, "f.csv");
    EXPECT_EQ(MatriceCsv(t, true, "f").Apercu(2, 3).cases,
              (Lignes{{"Poids", "Noms", "A"}, {"1,00", "c1", "1"}}));
    EXPECT_EQ(
        MatriceCsv(t, false, "f").Apercu(8, 8).cases,
        (Lignes{{"Poids", "Noms", "c1", "c2"}, {"1,00", "A", "1", "2"}, {"1,00", "B", "3", "4"}}));
}

TEST(LectureCsv, DispositionProposee) {
    const auto propose = [](const std::string& contenu) {
        return ProposeObjetsEnLignes(LitTableau(contenu, 0, "f.csv"));
    };
    EXPECT_FALSE(propose("Poids;Noms;A\n1;c1;2\n"));
    EXPECT_TRUE(propose("Noms;c1;c2\nPoids;1;1\nA;1;2\n"));
    EXPECT_FALSE(propose("Noms;c1;c2\nA;1;2\n"));  // rien ne le dit : la grille
    EXPECT_FALSE(propose(""));
}

}  // namespace
}  // namespace zelpa
