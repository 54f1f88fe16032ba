#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lot.hpp"
#include "core/exchange/resultats_json.hpp"
#include "core/texte1252.hpp"
#include "dossier_temporaire.hpp"

namespace zelpa::test {
namespace {

struct Execution {
    int code;
    std::string sortie;
    std::string erreurs;
};

Execution Lance(const std::vector<std::string>& arguments) {
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const int code = Lot(arguments, sortie, erreurs, nullptr);
    return {code, sortie.str(), erreurs.str()};
}

std::string CopieReel(const DossierTemporaire& dossier, const std::string& jeu,
                      const std::string& nom) {
    const std::string copie = dossier / nom;
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/" + jeu + ".zlp", copie);
    return copie;
}

// Les options d'analyse en lots : sans elles le fichier est celui de toujours ; avec,
// les sections viennent après ; deux lancements de même graine donnent les mêmes octets.
TEST(LotAnalyse, OptionsEtReproductibilite) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "townships", "a.zlp");
    const std::string b = CopieReel(dossier, "townships", "b.zlp");
    const std::string c = CopieReel(dossier, "townships", "c.zlp");
    ASSERT_EQ(Lance({"--rangement", "T", a}).code, 0);
    const std::string simple = LitTout(dossier / "a.rst");
    for (const std::string& f : {b, c}) {
        const Execution e =
            Lance({"--rangement=T", "--methode=chemin", "--mesures", "--soutien=40:3", f});
        ASSERT_EQ(e.code, 0) << e.erreurs;
    }
    const std::string avec = LitTout(dossier / "b.rst");
    EXPECT_EQ(avec, LitTout(dossier / "c.rst"));
    ASSERT_GT(avec.size(), simple.size());
    EXPECT_EQ(avec.substr(0, simple.size()), simple);
    EXPECT_NE(avec.find("Mesures de qualité"_cp), std::string::npos);
    EXPECT_NE(avec.find("40 réplicats, graine 3"_cp), std::string::npos);

    // Le document JSON porte les mesures et le soutien, lus par Python quand il est là.
    ASSERT_EQ(Lance({"--rangement", "T", "--mesures", "--soutien=20", "--resultats=json", b}).code,
              0);
    const std::string json = LitTout(dossier / "b.json");
    EXPECT_NE(json.find("\"mesures\""), std::string::npos);
    EXPECT_NE(json.find("\"soutien\""), std::string::npos);
    if (std::system("python3 -c 'pass' >/dev/null 2>&1") == 0) {
        const std::string commande =
            "python3 -c \"import json; d=json.load(open('" + (dossier / "b.json") +
            "')); assert len(d['soutien']['caracteres']) == len(d['caracteres']['coupures']); "
            "assert d['mesures']['objets']['chemin']['longueur'] == d['objets']['longueur']\"";
        EXPECT_EQ(std::system(commande.c_str()), 0);
    }
    ASSERT_EQ(Lance({"--rangement", "O", "--methode=ac", a}).code, 0);
    EXPECT_NE(LitTout(dossier / "Zelpa98.log")
                  .find("méthode de rangement : analyse des correspondances"_cp),
              std::string::npos);
}

// --signification : la section après les autres, les mêmes chiffres dans le JSON ; la
// graine par défaut vaut 1 ; l'ordre des caractères seuls n'est pas jugé.
TEST(LotAnalyse, SignificationDansLesResultatsEtLeJson) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "townships", "a.zlp");
    const std::string b = CopieReel(dossier, "townships", "b.zlp");
    ASSERT_EQ(Lance({"--rangement", "T", a}).code, 0);
    const std::string simple = LitTout(dossier / "a.rst");
    const Execution e = Lance({"--rangement", "T", "--signification=60", "--resultats=json", a});
    ASSERT_EQ(e.code, 0) << e.erreurs;
    ASSERT_EQ(Lance({"--rangement", "T", "--signification=60:1", b}).code, 0);
    const std::string avec = LitTout(dossier / "a.rst");
    EXPECT_EQ(avec, LitTout(dossier / "b.rst"));
    EXPECT_EQ(avec.substr(0, simple.size()), simple);
    const std::string section = avec.substr(simple.size());
    for (const std::string& attendu :
         {std::string("Signification de l'ordre"), std::string("60 randomisations, graine 1"),
          "Modes observés"_cp, "Coefficient de sériation"_cp}) {
        EXPECT_NE(section.find(attendu), std::string::npos) << attendu;
    }
    EXPECT_NE(LitTout(dossier / "Zelpa98.log").find("signification de l'ordre : 60 randomisations"),
              std::string::npos);
    const std::string json = LitTout(dossier / "a.json");
    for (const char* cle : {"\"observe\"", "\"attendu\"", "\"maximum\"", "\"coefficient\"", "\"p\"",
                            "\"randomisations\": 60", "\"graine\": 1"}) {
        EXPECT_NE(json.find(cle), std::string::npos) << cle;
    }
    const Execution caracteres = Lance({"--rangement", "C", "--signification", a});
    EXPECT_EQ(caracteres.code, 2);
    EXPECT_NE(caracteres.erreurs.find("--rangement O ou T"), std::string::npos)
        << caracteres.erreurs;
}

// --contraintes : un fichier CSV (en-tête facultatif) ou TSV de paires ; un cycle ou une
// ligne incomplète refusés avant tout travail (code 2, rien d'écrit) ; un nom absent refuse
// ce fichier seul, en le nommant.
TEST(LotAnalyse, ContraintesLuesEtRefusees) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "munsingen", "a.zlp");
    EcritTout(dossier / "paires.csv", "avant;après\r\n40;3\r\n50;10\r\n");
    EcritTout(dossier / "paires.tsv", "40\t3\n50\t10\n");
    for (const char* fichier : {"paires.csv", "paires.tsv"}) {
        const Execution e = Lance({"--rangement", "T", "--methode=2opt", "--resultats=json",
                                   std::string("--constraints=") + fichier, a});
        ASSERT_EQ(e.code, 0) << e.erreurs;
        const std::string rst = LitTout(dossier / "a.rst");
        EXPECT_NE(rst.find("2 paires, toutes respectées"_cp), std::string::npos) << fichier;
        EXPECT_NE(LitTout(dossier / "a.json").find("\"contraintes\""), std::string::npos);
    }
    std::filesystem::remove(dossier / "a.rst");
    struct Cas {
        std::string contenu;
        std::vector<std::string> options;
        int code;
        std::string message;
    };
    const Cas cas[] = {
        {"1;2\r\n2;3\r\n3;1\r\n",
         {"--methode=2opt"},
         2,
         "les contraintes forment un cycle : 1 avant 2 avant 3 avant 1"},
        {"1;2\r\n3\r\n", {"--methode=2opt"}, 2, "ligne 2 : deux noms d'objets attendus"},
        {"1;2\r\n", {}, 2, "--contraintes demande --methode=2opt"},
        {"1;Tombe X\r\n", {"--methode=2opt"}, 1, "l'objet « Tombe X » n'est pas dans les données"},
    };
    for (const Cas& c : cas) {
        EcritTout(dossier / "c.csv", c.contenu);
        std::vector<std::string> arguments{"--rangement", "O", "--contraintes=c.csv"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(a);
        const Execution e = Lance(arguments);
        EXPECT_EQ(e.code, c.code) << c.message << " : " << e.erreurs;
        EXPECT_NE(e.erreurs.find(c.message), std::string::npos) << e.erreurs;
        EXPECT_FALSE(std::filesystem::exists(dossier / "a.rst")) << c.message;
    }
}

// --contraintes avec --comparer : la méthode choisie peut ne pas les suivre ; le tableau des
// objets dit, pour chaque méthode, les paires respectées sur le total, dans le fichier de
// résultats (colonne « Contraintes ») et dans le JSON. 2opt les tient toutes, le meilleur
// chemin libre non.
TEST(LotAnalyse, ComparaisonAvecContraintes) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "munsingen", "a.zlp");
    const Execution e = Lance(
        {"--rangement", "T", "--comparer", "--resultats=json",
         "--contraintes=" + std::string(ZELPA_FIXTURES) + "/analysis/munsingen_paires.csv", a});
    ASSERT_EQ(e.code, 0) << e.erreurs;
    const std::string rst = LitTout(dossier / "a.rst");
    const auto ligne = [&rst](const std::string& methode) {
        const std::size_t debut = rst.find("\r\n" + methode + " ");
        EXPECT_NE(debut, std::string::npos) << methode;
        return rst.substr(debut + 2, rst.find("\r\n", debut + 2) - debut - 2);
    };
    EXPECT_NE(rst.find("  Contraintes\r\n"), std::string::npos);
    EXPECT_TRUE(ligne("2opt").ends_with(" 13/13")) << ligne("2opt");
    EXPECT_TRUE(ligne("chemin").ends_with(" 7/13")) << ligne("chemin");
    EXPECT_EQ(rst.find("Contraintes d'ordre"), std::string::npos) << "chemin ne les suit pas";
    const DocumentJson doc = DocumentJson::parse(LitTout(dossier / "a.json"));
    for (const auto& l : doc["comparaison"]) {
        const std::string methode = l["methode"];
        ASSERT_TRUE(l["objets"].contains("contraintes")) << methode;
        EXPECT_EQ(l["objets"]["contraintes"]["total"], 13) << methode;
        if (methode == "2opt" || methode == "ar") {
            EXPECT_EQ(l["objets"]["contraintes"]["respectees"], 13) << methode;
        }
        EXPECT_FALSE(l["caracteres"].contains("contraintes")) << methode;
    }
}

TEST(LotAnalyse, OptionsIncorrectes) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "townships", "a.zlp");
    struct Cas {
        std::string option;
        std::string message;
    };
    const Cas cas[] = {
        {"--methode=tsp", "méthode « tsp » inconnue"},
        {"--methode=", "méthode «  » inconnue"},
        {"--soutien=0", "soutien « 0 » incorrect"},
        {"--soutien=10:x", "soutien « 10:x » incorrect"},
        {"--distance=euclide", "distance « euclide » inconnue"},
        {"--graine=-3", "graine « -3 » incorrecte"},
        {"--seed=1x", "graine « 1x » incorrecte"},
        {"--reference=", "--reference attend un fichier"},
        {"--comparer=oui", "méthode « oui » inconnue"},
        {"--comparer=", "méthode «  » inconnue"},
        {"--comparer=ac,,rangs", "méthode «  » inconnue"},
        {"--compare=ac,tsp", "méthode « tsp » inconnue"},
        {"--signification=0", "signification « 0 » incorrecte"},
        {"--signification=100001", "signification « 100001 » incorrecte"},
        {"--signification=9:-1", "signification « 9:-1 » incorrecte"},
    };
    for (const Cas& c : cas) {
        const Execution e = Lance({"--rangement", "T", c.option, a});
        EXPECT_EQ(e.code, 2) << c.option;
        EXPECT_NE(e.erreurs.find(c.message), std::string::npos) << e.erreurs;
        EXPECT_FALSE(std::filesystem::exists(dossier / "a.rst"));
    }
    // --profil sans couche graphique : dit, rien n'est traité.
    const Execution sansPeintre = Lance({"--rangement", "T", "--profil", a});
    EXPECT_EQ(sansPeintre.code, 1);
    EXPECT_NE(sansPeintre.erreurs.find("--profil"), std::string::npos) << sansPeintre.erreurs;
    EXPECT_FALSE(std::filesystem::exists(dossier / "a.rst"));
    // Une case négative pour l'analyse des correspondances : erreur nommant la case,
    // code 1, aucun fichier de résultats.
    const std::string n = dossier / "n.zlp";
    EcritTout(n, "2\r\n1\r\no1\r\no2\r\nc1\r\n1\r\n-2\r\n3\r\n");
    const Execution e = Lance({"--rangement", "O", "--methode=ac", n});
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.erreurs.find("caractère 1, objet 1 : valeur négative « -2 »"), std::string::npos)
        << e.erreurs;
    EXPECT_FALSE(std::filesystem::exists(dossier / "n.rst"));
}

// Référence et comparaison en lots : la référence illisible arrête tout avant le premier
// fichier ; lue, ses noms absents sont signalés, le JSON porte « comparaison » et
// « reference », la distance choisie y est nommée.
TEST(LotAnalyse, ReferenceEtComparaison) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "munsingen_melange", "a.zlp");
    const Execution absente = Lance({"--rangement", "O", "--reference=absente.csv", a});
    EXPECT_EQ(absente.code, 1);
    EXPECT_NE(absente.erreurs.find("aucun fichier n'est traité"), std::string::npos)
        << absente.erreurs;
    EXPECT_FALSE(std::filesystem::exists(dossier / "a.rst"));

    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/munsingen_hodson.csv",
                               dossier / "h.csv");
    {
        std::ofstream ajout(dossier / "h.csv", std::ios::app | std::ios::binary);
        ajout << "Z99;60\r\n";
    }
    const Execution e = Lance({"--rank", "O", "--compare", "--distance=jaccard", "--seed=4",
                               "--reference=h.csv", "--results=json", a});
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_NE(e.erreurs.find("Avertissement : Référence : 1 nom(s) absent(s) des données : Z99\n"),
              std::string::npos)
        << e.erreurs;
    const std::string json = LitTout(dossier / "a.json");
    EXPECT_NE(json.find("\"comparaison\": ["), std::string::npos);
    EXPECT_NE(json.find("\"methode\": \"2opt\""), std::string::npos);
    EXPECT_NE(json.find("\"reference\": {"), std::string::npos);
    EXPECT_NE(json.find("\"distance\": \"jaccard\""), std::string::npos);
    const std::string rst = LitTout(dossier / "a.rst");
    EXPECT_NE(rst.find("Comparaison des méthodes"_cp), std::string::npos);
}

// --comparer=LISTE : les seules méthodes nommées (noms français ou anglais), dans l'ordre de
// la table, chacune avec les chiffres qu'elle a dans la comparaison de toutes.
TEST(LotAnalyse, ComparaisonDesSeulesMethodesNommees) {
    DossierTemporaire dossier;
    dossier.Entre();
    const std::string a = CopieReel(dossier, "munsingen_melange", "a.zlp");
    const auto tableau = [&](const std::string& option) {
        const Execution e = Lance({"--rangement", "O", option, "--resultats=json", a});
        EXPECT_EQ(e.code, 0) << e.erreurs;
        const DocumentJson doc = DocumentJson::parse(LitTout(dossier / "a.json"));
        std::vector<std::string> lignes;
        for (const auto& l : doc["comparaison"]) {
            lignes.push_back(l.dump());
        }
        return lignes;
    };
    const std::vector<std::string> toutes = tableau("--comparer");
    const std::vector<std::string> nommees = tableau("--comparer=rangs,olo:ward,ca");
    ASSERT_EQ(nommees.size(), 3U);
    std::vector<std::string> attendues;
    for (const std::string& l : toutes) {
        for (const char* m : {"\"ac\"", "\"olo:ward\"", "\"rangs\""}) {
            if (l.find("\"methode\":" + std::string(m)) != std::string::npos) {
                attendues.push_back(l);
            }
        }
    }
    EXPECT_EQ(nommees, attendues);
    // Le tableau du fichier de résultats aussi : ar, absent, n'y a pas de ligne.
    const std::string rst = LitTout(dossier / "a.rst");
    EXPECT_NE(rst.find("\r\nrangs "), std::string::npos);
    EXPECT_EQ(rst.find("\r\nar "), std::string::npos);
}

}  // namespace
}  // namespace zelpa::test
