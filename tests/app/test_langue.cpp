// Choix de la langue de l'interface et passage des textes du noyau par le traducteur.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/langue.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {
namespace {

struct CasEnvironnement {
    std::map<std::string, std::string> variables;
    Langue attendue;
};

// Le cas lisible dans le message d'un échec (gtest montrerait les octets de la structure).
void PrintTo(const CasEnvironnement& cas, std::ostream* sortie) {
    for (const auto& [nom, valeur] : cas.variables) {
        *sortie << nom << "=\"" << valeur << "\" ";
    }
    *sortie << "-> " << (cas.attendue == Langue::Anglais ? "anglais" : "français");
}

// Le nom du cas : ses variables, lettres et chiffres seulement, et la langue attendue.
std::string NomDuCas(const ::testing::TestParamInfo<CasEnvironnement>& info) {
    std::string nom;
    for (const auto& [variable, valeur] : info.param.variables) {
        nom += variable + "_" + (valeur.empty() ? std::string("vide") : valeur) + "_";
    }
    if (nom.empty()) {
        nom = "aucune_variable_";
    }
    for (char& c : nom) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return nom + (info.param.attendue == Langue::Anglais ? "anglais" : "francais");
}

class LangueEnvironnement : public ::testing::TestWithParam<CasEnvironnement> {};

TEST_P(LangueEnvironnement, SuitLesVariablesCommeGettext) {
    const auto& variables = GetParam().variables;
    const auto lit = [&variables](const char* nom) -> const char* {
        const auto trouve = variables.find(nom);
        return trouve == variables.end() ? nullptr : trouve->second.c_str();
    };
    EXPECT_EQ(LangueDeLEnvironnement(lit), GetParam().attendue);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LangueEnvironnement,
    ::testing::Values(
        CasEnvironnement{{}, Langue::Francais},
        CasEnvironnement{{{"LANG", "en_US.UTF-8"}}, Langue::Anglais},
        CasEnvironnement{{{"LANG", "fr_FR.UTF-8"}}, Langue::Francais},
        CasEnvironnement{{{"LANG", "de_DE.UTF-8"}}, Langue::Francais},
        CasEnvironnement{{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                         Langue::Francais},
        CasEnvironnement{{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
                         Langue::Anglais},
        CasEnvironnement{{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}},
                         Langue::Anglais},
        // Une variable vide ne compte pas.
        CasEnvironnement{{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, Langue::Anglais},
        CasEnvironnement{{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "en_GB:fr"}}, Langue::Anglais},
        CasEnvironnement{{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr"}}, Langue::Francais},
        // Première langue connue de la liste.
        CasEnvironnement{{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "de:en"}}, Langue::Anglais},
        CasEnvironnement{{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:it"}}, Langue::Anglais},
        // La locale C ne demande aucune langue : LANGUAGE est sans effet (les tests en
        // dépendent, sous LC_ALL=C.UTF-8).
        CasEnvironnement{{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}}, Langue::Francais},
        CasEnvironnement{{{"LANG", "C"}, {"LANGUAGE", "en"}}, Langue::Francais},
        CasEnvironnement{{{"LANGUAGE", "en"}}, Langue::Francais},
        CasEnvironnement{{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, Langue::Francais}),
    NomDuCas);

TEST(ExtraitLangue, RetireLOptionEtGardeLeReste) {
    std::vector<std::string> arguments{"--langue=en", "--rangement", "T", "a.zlp"};
    const ChoixLangue choix = ExtraitLangue(arguments);
    ASSERT_TRUE(choix.forcee.has_value());
    EXPECT_EQ(*choix.forcee, Langue::Anglais);
    EXPECT_FALSE(choix.refusee.has_value());
    EXPECT_EQ(arguments, (std::vector<std::string>{"--rangement", "T", "a.zlp"}));
}

TEST(ExtraitLangue, LaDerniereValeurLEmporte) {
    std::vector<std::string> arguments{"--langue=en", "a.zlp", "--langue=fr"};
    const ChoixLangue choix = ExtraitLangue(arguments);
    EXPECT_EQ(choix.forcee, Langue::Francais);
    EXPECT_EQ(arguments, std::vector<std::string>{"a.zlp"});

    std::vector<std::string> refus{"--langue=de", "--langue=en"};
    EXPECT_FALSE(ExtraitLangue(refus).refusee.has_value());
}

// Le nom anglais de l'option vaut le français, mêlés sur une même ligne.
TEST(ExtraitLangue, NomAnglais) {
    std::vector<std::string> arguments{"--language=en", "a.zlp"};
    EXPECT_EQ(ExtraitLangue(arguments).forcee, Langue::Anglais);
    EXPECT_EQ(arguments, std::vector<std::string>{"a.zlp"});
    std::vector<std::string> meles{"--langue=en", "--language=fr", "--language=xx"};
    const ChoixLangue choix = ExtraitLangue(meles);
    EXPECT_EQ(choix.forcee, Langue::Francais);
    EXPECT_EQ(choix.refusee, "xx");
    EXPECT_TRUE(meles.empty());
}

TEST(ExtraitLangue, ValeurInconnueOuVideRefusee) {
    for (const std::string option :
         {"--langue=de", "--langue=", "--langue=EN", "--langue=english"}) {
        std::vector<std::string> arguments{option, "a.zlp"};
        const ChoixLangue choix = ExtraitLangue(arguments);
        ASSERT_TRUE(choix.refusee.has_value()) << option;
        EXPECT_EQ(*choix.refusee, option.substr(9));
        EXPECT_EQ(arguments, std::vector<std::string>{"a.zlp"});
    }
    EXPECT_EQ(MessageLangueInconnue("de"), "langue « de » inconnue : fr ou en attendue");
}

TEST(ExtraitLangue, ApresDeuxTiretsCeSontDesFichiers) {
    std::vector<std::string> arguments{"--", "--langue=en"};
    const ChoixLangue choix = ExtraitLangue(arguments);
    EXPECT_FALSE(choix.forcee.has_value());
    EXPECT_EQ(arguments, (std::vector<std::string>{"--", "--langue=en"}));
    // « --langue » sans valeur n'est pas cette option : le reste de la ligne le refuse.
    std::vector<std::string> seule{"--langue", "en"};
    EXPECT_FALSE(ExtraitLangue(seule).forcee.has_value());
    EXPECT_EQ(seule.size(), 2U);
}

TEST(Remplace, ArgumentsNumerotes) {
    EXPECT_EQ(Remplace("%2 puis %1", {"a", "b"}), "b puis a");
    EXPECT_EQ(Remplace("%1%1", {"x"}), "xx");
    // Un argument qui contient « %2 » n'est pas relu.
    EXPECT_EQ(Remplace("%1 et %2", {"%2", "y"}), "%2 et y");
    // Sans argument de ce rang, ou sans chiffre, le % reste.
    EXPECT_EQ(Remplace("100 % ; %3 ; %", {"a"}), "100 % ; %3 ; %");
}

// Le traducteur installé remplace les textes ; sans traduction, ou sans traducteur, le
// texte source revient, converti en Windows-1252 pour le noyau.
TEST(Traduction, TraducteurInstalleEtRetourAuFrancais) {
    EXPECT_EQ(Traduit("Essai", "Matrice rangée"), "Matrice rangée"_cp);
    FixeTraducteur([](const char* contexte, const char* source) -> std::string {
        if (std::string(contexte) == "Essai" && std::string(source) == "Matrice rangée") {
            return "Ordered matrix – ok";
        }
        return {};
    });
    EXPECT_EQ(TraduitUtf8("Essai", "Matrice rangée"), "Ordered matrix – ok");
    EXPECT_EQ(Traduit("Essai", "Matrice rangée"), "Ordered matrix \x96 ok");
    EXPECT_EQ(Traduit("Autre", "Matrice rangée"), "Matrice rangée"_cp);
    FixeTraducteur(nullptr);
    EXPECT_EQ(TraduitUtf8("Essai", "Matrice rangée"), "Matrice rangée");
}

}  // namespace
}  // namespace zelpa
