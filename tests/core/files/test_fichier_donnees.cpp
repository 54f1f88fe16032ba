/*
 * Checks that a matrix written as lines of text comes back unchanged, then how a path yields a
 * base name and how UTF-8 paths become Windows-1252. Reading takes three steps: the constructor of
 * DonneesLues parses the two counts and throws ErreurConversion on text that is no integer, Refus
 * explains a count out of range, and Remplit resizes and fills a Grille, returning how many
 * announced lines are absent. The lines hold the number of objects, the number of characters,
 * object names, character names, weights, then the values of one object after another.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/editor/grille.hpp"
#include "core/erreurs.hpp"
#include "core/files/base_fichier.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/files/fichier_donnees.hpp"
#include "core/texte1252.hpp"
#include "dossier_temporaire.hpp"
#include "exception_attendue.hpp"

namespace zelpa {
namespace {

const std::string Fixtures = ZELPA_FIXTURES;

// Lit un contenu complet dans une grille neuve ; rend les lignes manquantes.
std::int64_t Charge(const std::string& contenu, Grille& grille) {
    const DonneesLues donnees(contenu, "f.zlp");
    // Counts are checked before the cells are filled, the order a caller needs. The expectation is
    // not fatal, so a refused content would still reach Remplit and be reported here.
    EXPECT_EQ(donnees.Refus(), "");
    return donnees.Remplit(grille);
}

// Two objects and two characters need 4 columns and 3 rows: column 0 holds the weights, column 1
// the character names, and row 0 the object names from column 2 on. The headings at (0, 0) and (1,
// 0) are left out, so a test comparing whole grids must set them itself.
Grille Exemple() {
    Grille g(4, 3);
    g.EcritCellule(2, 0, "A");
    g.EcritCellule(3, 0, "B");
    g.EcritCellule(1, 1, "c1");
    g.EcritCellule(1, 2, "c2");
    g.EcritCellule(0, 1, "0,5");
    g.EcritCellule(0, 2, "1");
    g.EcritCellule(2, 1, "1");
    g.EcritCellule(2, 2, "2");
    g.EcritCellule(3, 1, "3");
    g.EcritCellule(3, 2, "?");
    return g;
}

void AttendMemesCellules(const Grille& a, const Grille& b) {
    // A fatal assertion leaves this helper but not the calling test. It keeps the loops from
    // comparing cells that one of the two grids does not have.
    ASSERT_EQ(a.NbColonnes(), b.NbColonnes());
    ASSERT_EQ(a.NbLignes(), b.NbLignes());
    for (int c = 0; c < a.NbColonnes(); ++c) {
        for (int l = 0; l < a.NbLignes(); ++l) {
            EXPECT_EQ(a.Cellule(c, l), b.Cellule(c, l)) << "cellule " << c << ", " << l;
        }
    }
}

TEST(FichierDonnees, ExempleDeDouzeLignesOctetPourOctet) {
    const std::string attendu = test::LitTout(Fixtures + "/files/exemple.zlp");
    // 12 lines ended by CR LF take 24 bytes and their texts 16: four for the counts and object
    // names, four for c1 and c2, four for the weights, four for the values.
    ASSERT_EQ(attendu.size(), 40u);
    Grille g = Exemple();
    // The two headings are not among the 12 lines, but reading puts them in the grid. Without them
    // here the comparison with lue would fail.
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    EXPECT_EQ(EcritDonnees(g), attendu);

    // A larger grid with another heading shows that reading replaces the size and the headings
    // instead of keeping what was there.
    Grille lue(10, 10);
    lue.EcritCellule(0, 0, "autre");
    EXPECT_EQ(Charge(attendu, lue), 0);
    AttendMemesCellules(lue, g);
}

TEST(FichierDonnees, TousLesOctetsFontLAllerRetour) {
    // Noms, poids et valeurs couvrent chacun des octets 0x20 à 0xFF, indéfinis de
    // Windows-1252 compris, ainsi que des cases vides.
    Grille g(5, 5);
    int octet = 0x20;
    const auto texte = [&octet](int longueur) {
        std::string t;
        for (int k = 0; k < longueur; ++k) {
            t += static_cast<char>(octet);
            // Wrapping to 0x20 keeps CR and LF out of the texts; a line feed inside a cell would
            // split it into two lines on reading.
            octet = octet == 0xFF ? 0x20 : octet + 1;
        }
        return t;
    };
    for (int c = 0; c < 5; ++c) {
        for (int l = 0; l < 5; ++l) {
            if (c < 2 && l == 0) {
                continue;
            }
            // The cells with c + l = 3 stay empty, four in this grid. The 19 others take 13 bytes
            // each, so 247 bytes run through the 224 values from 0x20 to 0xFF at least once.
            g.EcritCellule(c, l, (c + l) % 7 == 3 ? std::string() : texte(13));
        }
    }
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    std::bitset<256> vus;
    for (int c = 0; c < 5; ++c) {
        for (int l = 1; l < 5; ++l) {
            for (const char o : g.Cellule(c, l) + g.Cellule(c + 2, 0)) {
                // Where char is signed, 0xE9 is negative and would become a huge index, for which
                // std::bitset::set throws.
                vus.set(static_cast<unsigned char>(o));
            }
        }
    }
    ASSERT_EQ(vus.count(), 0x100u - 0x20u);  // tout l'intervalle est couvert

    const std::string contenu = EcritDonnees(g);
    Grille lue;
    EXPECT_EQ(Charge(contenu, lue), 0);
    AttendMemesCellules(lue, g);
    EXPECT_EQ(EcritDonnees(lue), contenu);
}

TEST(FichierDonnees, FinsDeLigne) {
    struct Cas {
        const char* nom;
        std::string contenu;
        std::vector<std::string> noms;  // noms des objets lus
    };
    using namespace std::string_literals;
    // One CR just before an LF belongs to the line ending and any other CR is text: "c\r\r\n"
    // gives "c\r". With zero characters the names are the last lines needed, which keeps each case
    // short. The s suffix keeps the bytes after the embedded null, where a plain literal would
    // end.
    const Cas cas[] = {
        {"LF seul", "2\n0\na\nb\n", {"a", "b"}},
        {"CR LF et LF mêlés", "2\r\n0\na\r\nb\n", {"a", "b"}},
        {"CR isolé gardé", "2\n0\na\rb\nc\r\r\n", {"a\rb", "c\r"}},
        {"CR final sans LF gardé", "2\n0\na\nb\r", {"a", "b\r"}},
        {"dernière ligne sans fin", "2\r\n0\r\na\r\nb", {"a", "b"}},
        {"lignes en trop ignorées", "2\n0\na\nb\nc\nd\n", {"a", "b"}},
        {"blancs et octet nul gardés", "2\n0\n  a \n\0b\t\n"s, {"  a ", "\0b\t"s}},
    };
    for (const auto& c : cas) {
        Grille g;
        EXPECT_EQ(Charge(c.contenu, g), 0) << c.nom;
        ASSERT_EQ(g.NbObjets(), 2) << c.nom;
        EXPECT_EQ(g.Cellule(2, 0), c.noms[0]) << c.nom;
        EXPECT_EQ(g.Cellule(3, 0), c.noms[1]) << c.nom;
    }
}

// Le découpage en lignes contre une découpe simple, sur des textes tirés au hasard où les
// LF tombent à toutes les places du premier mot de huit octets et au-delà.
TEST(FichierDonnees, LignesCommeUneDecoupeSimple) {
    // The standard fixes the sequence of mt19937, so with this seed the number k shown on failure
    // always designates the same text.
    std::mt19937 alea(12);
    // Three of the eight characters are LF, which makes empty and very short lines frequent. 0x8A
    // is LF with its high bit set and 0x0B is the next value: near misses that a search working on
    // several bytes at once could take for LF.
    const char alphabet[] = "a\r\n\n\x0a\x8a\x0b,";
    for (int k = 0; k < 20000; ++k) {
        std::string texte;
        const int longueur = static_cast<int>(alea() % 40);
        for (int i = 0; i < longueur; ++i) {
            texte += alphabet[alea() % (sizeof alphabet - 1)];
        }
        std::vector<std::string> attendues;
        std::size_t debut = 0;
        // A final LF opens no extra line: "a\n" gives one line, "a\n\n" gives "a" and an empty
        // one, and an empty text gives none.
        while (debut < texte.size()) {
            const std::size_t lf = texte.find('\n', debut);
            std::size_t fin = lf == std::string::npos ? texte.size() : lf;
            const std::size_t suite = lf == std::string::npos ? texte.size() : lf + 1;
            // The CR goes only if an LF follows it. For "a\r\n", fin drops from 2 to 1 and debut
            // moves to 3. Testing fin > debut first avoids reading index fin - 1 when the text
            // starts with LF and fin is 0.
            if (lf != std::string::npos && fin > debut && texte[fin - 1] == '\r') {
                --fin;
            }
            attendues.push_back(texte.substr(debut, fin - debut));
            debut = suite;
        }
        LecteurLignes lecteur(texte);
        std::vector<std::string> lues;
        for (std::string_view ligne; lecteur.Suivante(ligne);) {
            // Each view is copied into a string at once, so the final comparison does not depend
            // on how long the view stays valid.
            lues.emplace_back(ligne);
        }
        ASSERT_EQ(lues, attendues) << k;
    }
}

TEST(FichierDonnees, NombresInvalidesNommentFichierEtTexte) {
    struct Cas {
        std::string contenu;
        std::string attendu;  // message de l'erreur de conversion
    };
    // An absent line counts as an empty one, hence the same message for an empty content and for a
    // missing second line. Blanks are not trimmed, so " 2" is refused, and the message quotes the
    // text as it was read.
    const Cas cas[] = {
        {"abc\r\n1\r\n", "Fichier f.zlp, ligne 1 : « abc » n'est pas un nombre entier valide"_cp},
        {"\r\n1\r\n", "Fichier f.zlp, ligne 1 : «  » n'est pas un nombre entier valide"_cp},
        {"", "Fichier f.zlp, ligne 1 : «  » n'est pas un nombre entier valide"_cp},
        {"2\r\n", "Fichier f.zlp, ligne 2 : «  » n'est pas un nombre entier valide"_cp},
        {"2\r\n3,0\r\n", "Fichier f.zlp, ligne 2 : « 3,0 » n'est pas un nombre entier valide"_cp},
        {" 2\r\n3\r\n", "Fichier f.zlp, ligne 1 : «  2 » n'est pas un nombre entier valide"_cp},
        {"-\r\n3\r\n", "Fichier f.zlp, ligne 1 : « - » n'est pas un nombre entier valide"_cp},
        {"0x1\r\n3\r\n", "Fichier f.zlp, ligne 1 : « 0x1 » n'est pas un nombre entier valide"_cp},
    };
    for (const auto& c : cas) {
        EXPECT_THROW_MESSAGE(DonneesLues(c.contenu, "f.zlp"), ErreurConversion, c.attendu)
            << c.contenu;
    }
}

// A count out of range is not an exception: construction succeeds and Refus returns the message,
// empty when both counts are accepted.
TEST(FichierDonnees, NombresHorsLimitesRefuses) {
    struct Cas {
        std::string contenu;
        std::string refus;
    };
    const std::string objets =
        " objets : dans cette version du logiciel, le nombre d'objets est compris entre 0 et 500. "
        "Le fichier n'est pas ouvert."_cp;
    const std::string caracteres =
        " caractères : dans cette version du logiciel, le nombre de caractères est compris entre 0 "
        "et 500. Le fichier n'est pas ouvert."_cp;
    // Both bounds are included, and a sign or leading zeros are allowed. The 26-digit number
    // exceeds 64 bits and is announced as more than 1000000000000 instead of wrapping round. The
    // case 500 and 500 passes with no line after the counts, because missing lines do not concern
    // Refus.
    const Cas cas[] = {
        {"-1\r\n2\r\n", "Le fichier f.zlp annonce -1" + objets},
        {"501\r\n2\r\n", "Le fichier f.zlp annonce 501" + objets},
        {"2\r\n501\r\n", "Le fichier f.zlp annonce 501" + caracteres},
        {"2\r\n-7\r\n", "Le fichier f.zlp annonce -7" + caracteres},
        {"99999999999999999999999999\r\n2\r\n",
         "Le fichier f.zlp annonce plus de 1000000000000" + objets},
        {"500\r\n500\r\n", ""},
        {"+0\r\n007\r\n", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(DonneesLues(c.contenu, "f.zlp").Refus(), c.refus) << c.contenu;
    }
}

TEST(FichierDonnees, FichierIncompletLuAvecDesCasesVides) {
    // 2 objets, 2 caractères : 12 lignes annoncées, 7 présentes.
    Grille g(10, 10);
    // Old text in each cell makes a forgotten one visible: an empty cell after reading was really
    // cleared.
    for (int c = 0; c < 10; ++c) {
        for (int l = 0; l < 10; ++l) {
            g.EcritCellule(c, l, "ancien");
        }
    }
    const DonneesLues d("2\n2\nA\nB\nc1\nc2\n0,5\n", "f.zlp");
    // The five absent lines are the second weight and the four values.
    EXPECT_EQ(d.Remplit(g), 5);
    EXPECT_EQ(g.NbObjets(), 2);
    EXPECT_EQ(g.NbCaracteres(), 2);
    EXPECT_EQ(g.Cellule(0, 1), "0,5");
    EXPECT_EQ(g.Cellule(0, 2), "");
    for (int c = 2; c < 4; ++c) {
        for (int l = 1; l < 3; ++l) {
            EXPECT_EQ(g.Cellule(c, l), "");
        }
    }
    EXPECT_EQ(d.MessageIncomplet(5),
              "Le fichier f.zlp est incomplet : il y manque 5 lignes ; les cases "
              "correspondantes sont vides.");
    // The count is an argument, so the singular can be tested on the same reading.
    EXPECT_EQ(d.MessageIncomplet(1),
              "Le fichier f.zlp est incomplet : il y manque 1 ligne ; les cases "
              "correspondantes sont vides.");
}

// Une lecture copiée ou déplacée garde son propre texte, même quand l'original est réutilisé
// puis détruit : un texte court tient dans la chaîne elle-même, un long est sur le tas
// (une vue sur le tampon de l'original lirait l'autre fichier, ou de la mémoire rendue).
TEST(FichierDonnees, CopieEtDeplacementIndependantsDeLOriginal) {
    // Same length and same line positions as the short content below, with other names and values.
    // A view left on the reused buffer would therefore give wrong cells without any parsing error.
    const std::string autre = "1\n1\nB\nd\n3\n4\n";
    for (const std::string& contenu :
         {std::string("1\n1\nA\nc\n1\n2\n"), EcritDonnees(Exemple())}) {
        SCOPED_TRACE(contenu.size());
        Grille attendue(10, 10);
        Charge(contenu, attendue);
        // Declared outside the block so that the copy outlives the original, which is destroyed at
        // the closing brace.
        std::optional<DonneesLues> copie;
        {
            auto original = std::make_unique<DonneesLues>(contenu, "f.zlp");
            copie.emplace(*original);
            std::optional<DonneesLues> deplacee(std::move(*original));
            *original = DonneesLues(autre, "g.zlp");
            Grille g(10, 10);
            // The original is still alive here but already holds the other file; the copy is read
            // further down, once the original is gone.
            EXPECT_EQ(deplacee->Remplit(g), 0);
            AttendMemesCellules(g, attendue);
        }
        Grille g(10, 10);
        EXPECT_EQ(copie->Remplit(g), 0);
        AttendMemesCellules(g, attendue);
        EXPECT_EQ(copie->NbObjets(), attendue.NbObjets());
    }
}

TEST(FichierDonnees, LargeursDesColonnesApresLecture) {
    // Objet 1 : nom de 3, valeur de 12 ; objet 2 : nom de 6 ; objet 3 : tout vide.
    Grille g;
    g.FixeLargeurColonne(9, 123);
    // Two counts, three object names, two character names, two weights and six values make 15
    // lines. The last two are empty but present, so none is missing.
    EXPECT_EQ(Charge("3\n2\nabc\nabcdef\n\ncourt\nun nom de 14 c\n0,5\n1,000000\n"
                     "1\n123456789012\n1\n?\n\n\n",
                     g),
              0);
    // A width is 8 per character of the longest text in the column, the object name included: 12
    // characters give 96 for the first object. A column with only empty cells falls to 0.
    EXPECT_EQ(g.LargeurColonne(0), 8 * 8);  // « 1,000000 »
    EXPECT_EQ(g.LargeurColonne(1), 14 * 8);
    EXPECT_EQ(g.LargeurColonne(2), 12 * 8);
    EXPECT_EQ(g.LargeurColonne(3), 6 * 8);
    EXPECT_EQ(g.LargeurColonne(4), 0);
    EXPECT_EQ(g.LargeurColonne(9), 123);  // au-delà de la nouvelle taille : inchangée

    Grille petits;
    Charge("1\n1\na\nb\n1\n2\n", petits);
    // The 5 matches the heading "Poids", longer than the weight. Column 1 gets 10 although "Noms"
    // has 4 characters and the name 1, so its width does not come from the text length alone.
    EXPECT_EQ(petits.LargeurColonne(0), 5 * 8);
    EXPECT_EQ(petits.LargeurColonne(1), 10 * 8);
    EXPECT_EQ(petits.LargeurColonne(2), 1 * 8);
}

TEST(FichierDonnees, MatriceVide) {
    Grille g(0, 0);
    // Both counts are written as 0, not as negative numbers, although a grid normally has two
    // columns and one row beyond its objects and characters.
    EXPECT_EQ(EcritDonnees(g), "0\r\n0\r\n");
    Grille lue;
    EXPECT_EQ(Charge("0\r\n0\r\n", lue), 0);
    EXPECT_EQ(lue.NbColonnes(), 2);
    EXPECT_EQ(lue.NbLignes(), 1);
    EXPECT_EQ(lue.Cellule(0, 0), "Poids");
    EXPECT_EQ(lue.Cellule(1, 0), "Noms");
}

TEST(FichierDonnees, GrandeMatriceCompleteEtDensementRemplie) {
    // The largest accepted size: 500 objects plus two columns, 500 characters plus one row.
    Grille g(502, 501);
    for (int c = 0; c < 502; ++c) {
        for (int l = 1; l < 501; ++l) {
            // As l stays below 1000, each cell gets its own number, such as 7042 for column 7 and
            // row 42, so swapped cells cannot go unnoticed.
            g.EcritCellule(c, l, std::to_string(c * 1000 + l));
        }
    }
    for (int c = 2; c < 502; ++c) {
        g.EcritCellule(c, 0, "o" + std::to_string(c));
    }
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    const std::string contenu = EcritDonnees(g);
    Grille lue;
    EXPECT_EQ(Charge(contenu, lue), 0);
    AttendMemesCellules(lue, g);
}

TEST(FichierDonnees, EntreesHostilesSansDegat) {
    // Lignes de 10 Mo, puis du binaire aléatoire : erreur ou refus courts et clairs.
    const std::string chiffres(10 * 1024 * 1024, '7');
    EXPECT_EQ(DonneesLues(chiffres + "\n2\n", "f.zlp").Refus().substr(0, 47),
              "Le fichier f.zlp annonce plus de 1000000000000 ");
    // Both counts are parsed before any refusal, so a missing second line throws even though the
    // first count is far too large.
    EXPECT_THROW(DonneesLues(chiffres, "f.zlp"), ErreurConversion);  // pas de ligne 2
    const std::string lettres(10 * 1024 * 1024, 'x');
    const auto message =
        test::MessageLeve<ErreurConversion>([&] { DonneesLues(lettres, "f.zlp"); });
    ASSERT_TRUE(message.has_value());
    // The quoted text is cut and ends with three dots, otherwise the message would carry the 10
    // MiB line.
    EXPECT_LT(message->size(), 120u);
    EXPECT_NE(message->find("xxx..."), std::string::npos);
    std::mt19937 alea(42);
    for (int essai = 0; essai < 20; ++essai) {
        std::string binaire(4096, '\0');
        for (auto& c : binaire) {
            c = static_cast<char>(alea() & 0xFF);
        }
        // A letter in front makes the first line an invalid integer whatever follows, so each
        // trial must throw rather than end in a refusal.
        binaire[0] = 'Z';  // jamais un chiffre en tête
        const auto refus =
            test::MessageLeve<ErreurConversion>([&] { DonneesLues(binaire, "f.zlp"); });
        ASSERT_TRUE(refus.has_value());
        for (const char c : *refus) {
            // The message quotes bytes of the file, and control characters must not come through
            // as they are. Without the cast, a signed char from 0x80 up would be negative and fail
            // the test.
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20);
        }
    }
}

TEST(BaseFichier, DossierEtNomCoupeAuPremierPoint) {
    struct Cas {
        std::string chemin;
        std::string base;
    };
    // The cut is at the first dot after the last slash: "a.b.zlp" gives "a", while the dot of the
    // folder "/x.d" is ignored. A name starting with a dot leaves just the folder and its slash.
    const Cas cas[] = {
        {"/home/é/Données/Essai.zlp", "/home/é/Données/Essai"},
        {"/x/a.b.zlp", "/x/a"},
        {"Data.zlp", "Data"},
        {"/x/.cache", "/x/"},
        {"/x.d/sansext", "/x.d/sansext"},
        {"/a.zlp", "/a"},
        {"", ""},
        {"rel/d/f.zlp", "rel/d/f"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(CalculeBaseFichier(c.chemin), c.base) << c.chemin;
    }
}

}  // namespace
}  // namespace zelpa

namespace zelpa {
namespace {

// Les chemins (octets natifs, UTF-8 en principe) passent en Windows-1252 dans le journal
// et les messages : tout caractère de Windows-1252 garde son octet, le reste devient « ? »,
// et une suite invalide ne mange pas les caractères qui la suivent.
TEST(Texte1252, CheminsVersWindows1252) {
    struct Cas {
        std::string utf8;
        std::string cp1252;
    };
    const Cas cas[] = {
        {"Données/é.zlp",
         "Donn\xE9"
         "es/\xE9.zlp"},
        {"\xE2\x82\xAC \xC5\x93 \xE2\x80\x9C", "\x80 \x9C \x93"},  // € œ “
        {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
        {"中文.zlp", "??.zlp"},
        {"\xF0\x9F\x98\x80x", "?x"},  // hors du plan de base
        {"caf\xE9.zlp", "caf?.zlp"},  // nom en Latin-1 sur le disque
        {"a\xE2\x82", "a??"},         // suite tronquée en fin
        {"\xE2\x82z", "??z"},         // suite interrompue
        {"\xC0\xAFx", "??x"},         // forme trop longue de « / »
        {"\xED\xA0\x80", "???"},      // demi-code de substitution
        {"\xF8\x88\x80\x80\x80", "?????"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Utf8VersCp1252(c.utf8), c.cp1252) << c.utf8;
    }
    // An int counter can pass 0xFF and end the loop, which an unsigned char could not. Control
    // bytes and the five undefined codes must also survive the round trip.
    for (int octet = 0; octet <= 0xFF; ++octet) {
        const std::string un(1, static_cast<char>(octet));
        EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(un)), un) << octet;
    }
}

}  // namespace
}  // namespace zelpa
