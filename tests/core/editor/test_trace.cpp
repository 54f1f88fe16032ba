/*
 * Checks how Trace dates its lines and how it treats its file. A FormatRegional set by hand,
 * derived from locale patterns or read from the environment decides the look of date and hour, and
 * a lambda replaces the clock so that expected lines can be written out in full. The last test
 * goes to disk: CreeTrace takes its path from the current folder, and later additions keep to that
 * path.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/editor/trace.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "dossier_temporaire.hpp"
#include "exception_attendue.hpp"

namespace zelpa {
namespace {

// std::tm counts years from 1900 and months from 0, so 21/12/2026 is stored as tm_year 126 and
// tm_mon 11. The day of the week and of the year are not computed and stay at 0, so a pattern that
// prints them would give a wrong text.
std::tm Instant(int annee, int mois, int jour, int h, int m, int s) {
    std::tm t{};
    t.tm_year = annee - 1900;
    t.tm_mon = mois - 1;
    t.tm_mday = jour;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}

TEST(Trace, LigneDateeSelonLesReglages) {
    struct Cas {
        FormatRegional format;
        std::tm instant;
        std::string attendu;
    };
    FormatRegional francais;
    FormatRegional iso;
    iso.FormatDate = "%Y-%m-%d";
    FormatRegional americain;
    americain.FormatDate = "%m/%d/%Y";
    americain.Horloge12 = true;
    americain.ZeroHeures = false;
    // Copied once americain is complete, so the 12-hour clock and the hour without leading zero
    // come along.
    FormatRegional coreen = americain;
    coreen.MarqueurAvant = true;
    coreen.Matin = "AM";
    FormatRegional sansZero;
    sansZero.ZeroHeures = false;
    sansZero.SeparateurHeure = ".";
    // On the 12-hour clock 14 h gives 2 PM, and 0 h gives 12 AM rather than 0 AM.
    const Cas cas[] = {
        {francais, Instant(2026, 12, 21, 14, 5, 9), "21/12/2026 / 14:05:09 : x"},
        {iso, Instant(2026, 12, 21, 4, 5, 9), "2026-12-21 / 04:05:09 : x"},
        {americain, Instant(2026, 12, 21, 14, 5, 9), "12/21/2026 / 2:05:09 PM : x"},
        {americain, Instant(2026, 12, 21, 0, 0, 1), "12/21/2026 / 12:00:01 AM : x"},
        {coreen, Instant(2026, 12, 21, 9, 5, 9), "12/21/2026 / AM 9:05:09 : x"},
        {sansZero, Instant(2026, 1, 2, 7, 8, 9), "02/01/2026 / 7.08.09 : x"},
    };
    for (const auto& c : cas) {
        Trace trace(c.format, [&] { return c.instant; });
        EXPECT_EQ(trace.LigneDatee(" : x"), c.attendu);
    }
}

TEST(Trace, ReglagesTiresDesMotifsDeLaLocale) {
    // Motifs tels que glibc les donne (D_FMT, T_FMT, T_FMT_AMPM, AM_STR, PM_STR).
    struct Cas {
        const char* nom;
        std::string date, heure, heureAmPm, matin, apresMidi;
        std::tm instant;
        std::string attendu;
    };
    const std::tm apresMidi = Instant(2026, 12, 21, 14, 5, 9);
    const Cas cas[] = {
        {"fr_FR", "%d/%m/%Y", "%T", "", "", "", apresMidi, "21/12/2026 / 14:05:09 : x"},
        {"C", "%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM", apresMidi,
         "12/21/26 / 14:05:09 : x"},
        {"en_US", "%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM", apresMidi,
         "12/21/2026 / 02:05:09 PM : x"},
        {"en_US matin", "%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM", Instant(2026, 12, 21, 0, 5, 9),
         "12/21/2026 / 12:05:09 AM : x"},
        {"fi_FI", "%d.%m.%Y", "%H.%M.%S", "", "", "", Instant(2026, 1, 2, 7, 8, 9),
         "02.01.2026 / 07.08.09 : x"},
        {"heures sans zéro", "%Y-%m-%d", "%-H:%M:%S", "", "", "", Instant(2026, 1, 2, 7, 8, 9),
         "2026-01-02 / 7:08:09 : x"},
        {"12 heures sans zéro", "%d/%m/%Y", "%l:%M:%S %p", "", "am", "pm", apresMidi,
         "21/12/2026 / 2:05:09 pm : x"},
        {"marqueur en tête", "%Y/%m/%d", "%r", "%p %I:%M:%S", "\xE5\x8D\x88\xE5\x89\x8D",
         "\xE5\x8D\x88\xE5\xBE\x8C", apresMidi, "2026/12/21 / ?? 02:05:09 : x"},
        // Des unités au lieu d'un séparateur : les deux-points restent.
        {"ja_JP", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5",
         "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", "", "", "", apresMidi,
         "2026?12?21? / 14:05:09 : x"},
        {"sans motif de date", "", "%T", "", "", "", apresMidi, "21/12/2026 / 14:05:09 : x"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Trace trace(
            FormatRegional::DepuisMotifs(c.date, c.heure, c.heureAmPm, c.matin, c.apresMidi),
            [&] { return c.instant; });
        EXPECT_EQ(trace.LigneDatee(" : x"), c.attendu);
    }
}

TEST(Trace, ReglagesLusDansLEnvironnement) {
    const char* avant = std::getenv("LC_ALL");
    // Copied because the pointer returned by getenv may no longer be valid after setenv.
    const std::string garde = avant != nullptr ? avant : "";
    ::setenv("LC_ALL", "C", 1);
    const FormatRegional f = FormatRegional::DepuisLocale();
    // A variable that was unset must be unset again: garde is then empty, and writing it back
    // would leave LC_ALL defined.
    if (avant != nullptr) {
        ::setenv("LC_ALL", garde.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    EXPECT_EQ(f.FormatDate, "%m/%d/%y");
    EXPECT_EQ(f.SeparateurHeure, ":");
    EXPECT_TRUE(f.ZeroHeures);
    EXPECT_FALSE(f.Horloge12);
}

TEST(Trace, CreationPuisAjoutsEtJournalDisparu) {
    test::DossierTemporaire dossier;
    dossier.Entre();
    Trace trace(FormatRegional{}, [] { return Instant(2026, 12, 21, 14, 5, 9); });
    trace.CreeTrace();
    EXPECT_EQ(trace.CheminTrace(), dossier / "Zelpa98.log");
    // The text goes out byte for byte: this é arrives as C3 A9, while the creation line holds the
    // single byte E9.
    trace.EcritTraceEncadree(" : é");
    trace.EcritLigneTrace("brut");
    // The literal is cut after \xE9 because a hexadecimal escape takes as many digits as it can
    // and would swallow the a of "ation".
    EXPECT_EQ(test::LitTout(dossier / "Zelpa98.log"),
              "21/12/2026 / 14:05:09 : Cr\xE9"
              "ation du fichier trace (ce fichier!)\r\n" +
                  std::string(SeparateurTrace) + "\r\n21/12/2026 / 14:05:09 : \xC3\xA9\r\n" +
                  std::string(SeparateurTrace) + "\r\nbrut\r\n");
    std::filesystem::remove(dossier / "Zelpa98.log");
    // An addition never brings the file back: it throws, and a new CreeTrace is needed before
    // writing again.
    EXPECT_THROW_MESSAGE(trace.EcritTrace(" : y"), ErreurEntreeSortie,
                         "Erreur d'entrée-sortie sur le fichier "_cp + (dossier / "Zelpa98.log") +
                             " : fichier introuvable");
    EXPECT_FALSE(std::filesystem::exists(dossier / "Zelpa98.log"));
    trace.CreeTrace();
    EXPECT_NO_THROW(trace.EcritTrace(" : y"));

    // Le chemin suit le dossier courant de chaque création, pas celui des ajouts.
    test::DossierTemporaire autre;
    autre.Entre();
    trace.EcritTrace(" : z");
    EXPECT_FALSE(std::filesystem::exists(autre / "Zelpa98.log"));
    const std::string premier = test::LitTout(dossier / "Zelpa98.log");
    // 27 bytes: 21 for the date and hour, 4 for " : z", 2 for CR LF.
    EXPECT_EQ(premier.substr(premier.size() - 27), "21/12/2026 / 14:05:09 : z\r\n");
    trace.CreeTrace();
    EXPECT_EQ(trace.CheminTrace(), autre / "Zelpa98.log");
    EXPECT_EQ(test::LitTout(autre / "Zelpa98.log"),
              "21/12/2026 / 14:05:09 : Cr\xE9"
              "ation du fichier trace (ce fichier!)\r\n");
    EXPECT_EQ(test::LitTout(dossier / "Zelpa98.log"), premier);
}

}  // namespace
}  // namespace zelpa
