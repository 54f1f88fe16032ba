#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/analysis/chaine_analyse.hpp"
#include "core/editor/grille.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/exchange/analyse_json.hpp"
#include "matrice_aleatoire.hpp"
#include "montage_contexte.hpp"

namespace zelpa::test {
namespace {

// Les clés « mesures » et « soutien » du document : alignées sur les coupures, absentes
// sans option ; le document se relit par Python quand il est là.
TEST(AnalyseJson, MesuresEtSoutienAlignesSurLesCoupures) {
    MontageContexte montage;
    montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
    RemplitMatriceAleatoire(montage.grille, 20, 9, 5);
    OptionsAnalyse o;
    o.Methode = MethodeRangement::DeuxOpt;
    o.Mesures = true;
    o.Replicats = 10;
    ResultatsAnalyse r;
    ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'T', o, r));
    DocumentJson document = DocumentResultats(montage.ctx);
    const DocumentJson avant = document;
    AjouteAnalyseJson(document, ResultatsAnalyse{});
    EXPECT_EQ(document, avant);
    AjouteAnalyseJson(document, r);
    for (const char* cote : {"objets", "caracteres"}) {
        const auto& m = document["mesures"][cote];
        ASSERT_TRUE(m.contains("donnees") && m.contains("chemin") && m.contains("2opt")) << cote;
        EXPECT_EQ(m["2opt"]["longueur"], document[cote]["longueur"]);
        EXPECT_TRUE(m["chemin"].contains("gradient_pondere"));
        const auto& s = document["soutien"][cote];
        const auto& c = document[cote]["coupures"];
        ASSERT_EQ(s.size(), c.size());
        for (std::size_t k = 0; k < s.size(); ++k) {
            EXPECT_EQ(s[k].is_null(), c[k].is_null()) << cote << ' ' << k;
        }
    }
    EXPECT_EQ(document["soutien_replicats"], 10);
    const std::string chemin = montage.dossier / "essai.json";
    EcritResultatsJson(montage.ctx, document);
    if (std::system("python3 -c 'pass' >/dev/null 2>&1") == 0) {
        const std::string commande =
            "python3 -c \"import json,sys; d=json.load(open('" + chemin +
            "')); assert len(d['soutien']['objets']) == len(d['objets']['coupures']); "
            "assert d['mesures']['objets']['2opt']['longueur'] == d['objets']['longueur']\"";
        EXPECT_EQ(std::system(commande.c_str()), 0);
    }
}

}  // namespace
}  // namespace zelpa::test
