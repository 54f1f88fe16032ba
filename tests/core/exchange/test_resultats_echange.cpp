#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cases_grille.hpp"
#include "core/engine/chaine.hpp"
#include "core/exchange/matrice_rangee.hpp"
#include "core/exchange/resultats_json.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/texte1252.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

using test::Present;

using test::LitTout;
using test::MontageContexte;

// Sortie standard d'une commande (vide si elle échoue).
std::string Sortie(const std::string& commande) {
    std::unique_ptr<FILE, int (*)(FILE*)> tube(::popen(commande.c_str(), "r"), ::pclose);
    std::string r;
    char tampon[4096];
    for (std::size_t n = 0; tube && (n = std::fread(tampon, 1, sizeof tampon, tube.get())) > 0;) {
        r.append(tampon, n);
    }
    return r;
}

// Noms dans l'ordre du classement d'une section du fichier de résultats, et nombre de
// séparations proposées.
struct Classement {
    std::vector<std::string> noms;
    int separations = 0;
};

Classement LitClassement(const std::string& rst, const std::string& titre) {
    Classement c;
    std::istringstream flux(rst.substr(rst.find(titre)));
    std::string ligne;
    std::getline(flux, ligne);  // le titre
    std::getline(flux, ligne);  // les tirets
    while (std::getline(flux, ligne) && !ligne.empty() && ligne[0] != '=') {
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back();
        }
        if (ligne[0] >= '0' && ligne[0] <= '9') {
            c.noms.push_back(ligne.substr(ligne.find('\t') + 1));
        } else if (ligne.find("proposée en") != std::string::npos ||
                   ligne.find(Utf8VersCp1252("proposée en")) != std::string::npos) {
            ++c.separations;
        }
    }
    return c;
}

std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::istringstream flux(texte);
    for (std::string l; std::getline(flux, l);) {
        r.push_back(l);
    }
    return r;
}

// Munsingen rangé en T, puis ses résultats pour les programmes.
struct Range {
    MontageContexte b;
    std::string rst;
    Classement objets;
    Classement caracteres;
    std::string json;
    std::string csv;

    explicit Range(char mode = 'T') {
        const std::string zlp = b.dossier / "munsingen.zlp";
        std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/munsingen.zlp", zlp);
        OuvrirFichier(b.ctx, zlp);
        EXPECT_TRUE(ChaineRangement(b.ctx, mode));
        rst = LitTout(b.dossier / "munsingen.rst");
        if (mode != 'C') {
            objets = LitClassement(rst, "Classement final pour les objets");
        }
        if (mode != 'O') {
            caracteres = LitClassement(rst, Utf8VersCp1252(" Rangement final des caractères "));
        }
        json = EcritResultatsJson(b.ctx, DocumentResultats(b.ctx));
        csv = EcritMatriceRangee(b.ctx);
    }
};

TEST(ResultatsJson, MemesOrdresQueLeFichierDeResultats) {
    for (const char mode : {'O', 'C', 'T'}) {
        SCOPED_TRACE(mode);
        Range r(mode);
        EXPECT_EQ(r.json, r.b.dossier / "munsingen.json");
        const auto doc = nlohmann::json::parse(LitTout(r.json));
        EXPECT_EQ(doc["mode"], std::string(1, mode));
        EXPECT_EQ(doc.contains("objets"), mode != 'C');
        EXPECT_EQ(doc.contains("caracteres"), mode != 'O');
        for (const auto& [cle, classement, nb] :
             {std::tuple{"objets", r.objets, 59}, std::tuple{"caracteres", r.caracteres, 70}}) {
            if (!doc.contains(cle)) {
                continue;
            }
            const auto& cote = doc[cle];
            ASSERT_EQ(cote["noms"].size(), static_cast<std::size_t>(nb));
            EXPECT_EQ(cote["noms"].get<std::vector<std::string>>(), classement.noms);
            ASSERT_EQ(cote["ecarts"].size(), static_cast<std::size_t>(nb - 1));
            ASSERT_EQ(cote["coupures"].size(), static_cast<std::size_t>(nb - 1));
            int proposees = 0;
            double longueur = 0;
            for (std::size_t p = 0; p + 1 < static_cast<std::size_t>(nb); ++p) {
                const double d = cote["ecarts"][p].get<double>();
                longueur += d;
                const bool proposee = !cote["coupures"][p].is_null();
                proposees += proposee ? 1 : 0;
                EXPECT_EQ(proposee, d > cote["ecart_moyen"].get<double>()) << p;
            }
            EXPECT_EQ(proposees, classement.separations);
            EXPECT_NEAR(longueur, cote["longueur"].get<double>(), 1e-9);
        }
    }
}

TEST(ResultatsJson, LesReelsSeRelisentALIdentique) {
    Range r;
    const auto doc = nlohmann::json::parse(LitTout(r.json));
    const auto& e = *r.b.espace;
    EXPECT_EQ(doc["objets"]["ecart_moyen"].get<double>(), static_cast<double>(e.DistMoyenneObjets));
    EXPECT_EQ(doc["caracteres"]["longueur"].get<double>(),
              static_cast<double>(e.LongueurCheminCaracteres));
    EXPECT_EQ(doc["objets"]["ordre"][0].get<int>(), e.OrdreObjets[1]);
}

// Un vrai lecteur, Python (json, csv), retrouve les ordres du fichier de résultats.
TEST(ResultatsPourLesProgrammes, LusParPython) {
    if (!Present("python3")) {
        GTEST_SKIP() << "python3 absent";
    }
    Range r;
    const std::string script = r.b.dossier / "lit.py";
    test::EcritTout(script,
                    "import csv, json, sys\n"
                    "j = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                    "print('\\n'.join(j['objets']['noms']))\n"
                    "print('--')\n"
                    "print('\\n'.join(j['caracteres']['noms']))\n"
                    "print('--')\n"
                    "t = list(csv.reader(open(sys.argv[2], encoding='utf-8-sig', newline=''), "
                    "delimiter=';'))\n"
                    "print('\\n'.join(t[0][2:]))\n"
                    "print('--')\n"
                    "print('\\n'.join(l[0] for l in t[2:]))\n"
                    "print('--')\n"
                    "print(len(set(t[1][2:])), len(set(l[1] for l in t[2:])))\n");
    const auto lignes = Lignes(Sortie("python3 " + script + " " + r.json + " " + r.csv));
    std::vector<std::string> attendu = r.objets.noms;
    attendu.push_back("--");
    attendu.insert(attendu.end(), r.caracteres.noms.begin(), r.caracteres.noms.end());
    attendu.push_back("--");
    attendu.insert(attendu.end(), r.objets.noms.begin(), r.objets.noms.end());
    attendu.push_back("--");
    attendu.insert(attendu.end(), r.caracteres.noms.begin(), r.caracteres.noms.end());
    attendu.push_back("--");
    // Autant de classes que de séparations proposées, plus une.
    attendu.push_back(std::to_string(r.objets.separations + 1) + " " +
                      std::to_string(r.caracteres.separations + 1));
    EXPECT_EQ(lignes, attendu);
}

// Et R : jsonlite pour le JSON, read.csv2 pour la matrice rangée.
TEST(ResultatsPourLesProgrammes, LusParR) {
    if (!Present("Rscript") ||
        Sortie("Rscript -e 'cat(requireNamespace(\"jsonlite\", quietly=TRUE))' 2>/dev/null") !=
            "TRUE") {
        GTEST_SKIP() << "R ou jsonlite absent";
    }
    Range r;
    const std::string script = r.b.dossier / "lit.R";
    test::EcritTout(script,
                    "a <- commandArgs(TRUE)\n"
                    "j <- jsonlite::fromJSON(a[1])\n"
                    "d <- read.csv2(a[2], fileEncoding = 'UTF-8-BOM', check.names = FALSE,\n"
                    "               colClasses = 'character')\n"
                    "cat(j$objets$ordre, sep = ' '); cat('\\n')\n"
                    "cat(j$caracteres$noms, sep = ' '); cat('\\n')\n"
                    "cat(names(d)[-(1:2)], sep = ' '); cat('\\n')\n"
                    "cat(d[-1, 1], sep = ' '); cat('\\n')\n"
                    "cat(sum(!is.na(j$objets$coupures)), '\\n')\n");
    const auto lignes = Lignes(Sortie("Rscript " + script + " " + r.json + " " + r.csv));
    ASSERT_EQ(lignes.size(), 5u);
    std::string ordre;
    for (int p = 1; p <= 59; ++p) {
        ordre += (p > 1 ? " " : "") + std::to_string(r.b.espace->OrdreObjets[p]);
    }
    const auto joint = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& x : v) {
            s += (s.empty() ? "" : " ") + x;
        }
        return s;
    };
    EXPECT_EQ(lignes[0], ordre);
    EXPECT_EQ(lignes[1], joint(r.caracteres.noms));
    EXPECT_EQ(lignes[2], joint(r.objets.noms));
    EXPECT_EQ(lignes[3], joint(r.caracteres.noms));
    EXPECT_EQ(lignes[4], std::to_string(r.objets.separations) + " ");
}

TEST(MatriceRangee, ValeursNormaliseesDansLOrdreDuChemin) {
    MontageContexte b;
    b.PoseMatrice({{"1", "c1", "0", "10", "1"}, {"1", "c2", "5", "?", "4"}});
    b.grille.EcritCellule(2, 0, "A");
    b.grille.EcritCellule(3, 0, "B");
    b.grille.EcritCellule(4, 0, "C");
    ASSERT_TRUE(ChaineRangement(b.ctx, 'O'));
    const auto& e = *b.espace;
    std::string attendu = "\xEF\xBB\xBFNoms;Classe";
    for (int j = 1; j <= 3; ++j) {
        attendu += ";" + b.grille.Cellule(e.OrdreObjets[j] + 1, 0);
    }
    const std::string texte = TexteMatriceRangee(b.ctx);
    EXPECT_EQ(texte.substr(0, attendu.size()), attendu);
    const auto lignes = Lignes(texte);
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(lignes[1].substr(0, 8), "Classe;;");
    // Caractères non rangés en mode O : ordre des données, classe vide.
    EXPECT_EQ(lignes[2].substr(0, 4), "c1;;");
    EXPECT_EQ(lignes[3].substr(0, 4), "c2;;");
    EXPECT_NE(lignes[3].find("?"), std::string::npos);
}

}  // namespace
}  // namespace zelpa
