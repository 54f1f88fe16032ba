#include <gtest/gtest.h>

#include "core/editor/trace.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "dossier_temporaire.hpp"

namespace zelpa {
namespace {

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
    FormatRegional coreen = americain;
    coreen.MarqueurAvant = true;
    coreen.Matin = "AM";
    FormatRegional sansZero;
    sansZero.ZeroHeures = false;
    sansZero.SeparateurHeure = ".";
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

TEST(Trace, CreationPuisAjoutsEtJournalDisparu) {
    test::DossierTemporaire dossier;
    dossier.Entre();
    Trace trace(FormatRegional{}, [] { return Instant(2026, 12, 21, 14, 5, 9); });
    trace.CreeTrace();
    EXPECT_EQ(trace.CheminTrace(), dossier / "Zelpa98.log");
    trace.EcritTraceEncadree(" : é");
    trace.EcritLigneTrace("brut");
    EXPECT_EQ(test::LitTout(dossier / "Zelpa98.log"),
              "21/12/2026 / 14:05:09 : Cr\xE9"
              "ation du fichier trace (ce fichier!)\r\n" +
                  std::string(SeparateurTrace) + "\r\n21/12/2026 / 14:05:09 : \xC3\xA9\r\n" +
                  std::string(SeparateurTrace) + "\r\nbrut\r\n");
    std::filesystem::remove(dossier / "Zelpa98.log");
    EXPECT_THROW(trace.EcritTrace(" : y"), ErreurEntreeSortie);
    EXPECT_FALSE(std::filesystem::exists(dossier / "Zelpa98.log"));
    trace.CreeTrace();
    EXPECT_NO_THROW(trace.EcritTrace(" : y"));
}

}  // namespace
}  // namespace zelpa
