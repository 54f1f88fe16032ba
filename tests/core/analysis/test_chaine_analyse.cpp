#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/deux_opt.hpp"
#include "core/engine/chaine.hpp"
#include "core/erreurs.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/texte1252.hpp"
#include "matrice_aleatoire.hpp"
#include "montage_contexte.hpp"

namespace zelpa::test {
namespace {

struct Programme : MontageContexte {
    explicit Programme(int n = 30, int m = 12, std::uint64_t graine = 3) {
        etat.CheminDonnees = dossier / "essai.zlp";
        RemplitMatriceAleatoire(grille, n, m, graine);
    }
    std::string Resultats() const { return LitTout(dossier / "essai.rst"); }
    // Le journal, le dossier temporaire remplacé par un nom fixe pour comparer deux bancs.
    std::string JournalSansDossier() const {
        std::string j = Journal();
        const std::string d = dossier / "";
        for (std::size_t p = j.find(d); p != std::string::npos; p = j.find(d, p)) {
            j.replace(p, d.size(), "DOSSIER/");
        }
        return j;
    }
};

// Sans option, la commande est celle de toujours : mêmes fichiers, même journal ; avec les
// seules mesures, le fichier de résultats commence par le même texte et le journal ne
// change pas.
TEST(ChaineAnalyse, SansOptionRienNeChange) {
    for (const char lettre : {'O', 'C', 'T'}) {
        Programme reference;
        ASSERT_TRUE(ChaineRangement(reference.ctx, lettre));
        Programme defaut;
        ResultatsAnalyse r;
        ASSERT_TRUE(ChaineAnalyse(defaut.ctx, lettre, OptionsAnalyse{}, r));
        EXPECT_EQ(defaut.Resultats(), reference.Resultats());
        EXPECT_EQ(defaut.JournalSansDossier(), reference.JournalSansDossier());
        EXPECT_TRUE(defaut.espace->SoutienObjets.empty());

        Programme mesures;
        OptionsAnalyse o;
        o.Mesures = true;
        ASSERT_TRUE(ChaineAnalyse(mesures.ctx, lettre, o, r));
        const std::string texte = mesures.Resultats();
        ASSERT_EQ(texte.substr(0, reference.Resultats().size()), reference.Resultats());
        // Une seule ligne de « = » entre le classement et la section.
        const std::string suite = lettre == 'O' ? std::string(32, '=') + "\r\n" : "";
        EXPECT_EQ(texte.substr(reference.Resultats().size(), suite.size() + 20),
                  suite + "Mesures de qualité\r\n"_cp);
        EXPECT_NE(texte.find("Mesures de qualité"_cp), std::string::npos);
        EXPECT_EQ(mesures.JournalSansDossier(), reference.JournalSansDossier());
        EXPECT_EQ(r.Objets.Range, lettre != 'C');
        EXPECT_EQ(r.Caracteres.Range, lettre != 'O');
        const AnalyseCote& cote = lettre == 'C' ? r.Caracteres : r.Objets;
        ASSERT_EQ(cote.Mesures.size(), 2u);
        EXPECT_EQ(cote.Mesures[1].first, "chemin");
        const Reel longueur = lettre == 'C' ? reference.espace->LongueurCheminCaracteres
                                            : reference.espace->LongueurCheminObjets;
        EXPECT_EQ(cote.Mesures[1].second.Longueur, longueur);
    }
}

// 2-opt : l'ordre, la longueur, l'écart moyen, les coupures et le fichier sont ceux du
// chemin amélioré ; jamais plus long que le meilleur chemin ; la méthode est au journal.
TEST(ChaineAnalyse, DeuxOptRecritLeCote) {
    for (const std::uint64_t graine : {1u, 2u, 3u, 4u}) {
        Programme chemin(40, 15, graine);
        ASSERT_TRUE(ChaineRangement(chemin.ctx, 'T'));
        Programme p(40, 15, graine);
        OptionsAnalyse o;
        o.Methode = MethodeRangement::DeuxOpt;
        o.Mesures = true;
        ResultatsAnalyse r;
        ASSERT_TRUE(ChaineAnalyse(p.ctx, 'T', o, r));
        const EspaceTravail& e = *p.espace;
        EXPECT_LE(e.LongueurCheminObjets, chemin.espace->LongueurCheminObjets);
        EXPECT_LE(e.LongueurCheminCaracteres, chemin.espace->LongueurCheminCaracteres);
        const VueDistances d{e.LigneDistObjets(0), EspaceTravail::Cote};
        EXPECT_EQ(e.LongueurCheminObjets, LongueurChemin(d, 40, e.OrdreObjets.data()));
        EXPECT_EQ(e.DistMoyenneObjets, e.LongueurCheminObjets / 39);
        // La coupure classée première est le plus long écart du nouveau chemin.
        const int k = e.CoupuresObjets[1];
        EXPECT_EQ(e.RangCoupuresObjets[static_cast<std::size_t>(k)], 1);
        for (int q = 1; q < 40; ++q) {
            EXPECT_LE(d(e.OrdreObjets[q], e.OrdreObjets[q + 1]),
                      d(e.OrdreObjets[k], e.OrdreObjets[k + 1]));
        }
        ASSERT_EQ(r.Objets.Mesures.size(), 3u);
        EXPECT_EQ(r.Objets.Mesures[2].first, "2opt");
        EXPECT_EQ(r.Objets.Mesures[2].second.Longueur, e.LongueurCheminObjets);
        EXPECT_NE(p.Journal().find(" : méthode de rangement : 2-opt"_cp), std::string::npos);
        EXPECT_NE(p.Journal().find(" : ordre par 2-opt pour les objets : "_cp), std::string::npos);
        // Le fichier nomme les objets dans le nouvel ordre.
        const std::string premier = "1\t" + p.grille.Cellule(e.OrdreObjets[1] + 1, 0) + "\r\n";
        EXPECT_NE(p.Resultats().find(premier), std::string::npos);
    }
}

// La fenêtre suit la chaîne par ses messages : la comparaison des méthodes, qui vient
// après le 100 % de chaque côté et peut durer, se nomme pour ce côté ; sans comparaison, et
// en lots (sans fonction d'affichage), rien de plus. Le journal et le fichier de
// résultats n'en disent rien.
TEST(ChaineAnalyse, ComparaisonEtMethodeSeNommentDansLaFenetre) {
    const std::string objets = "Compare les méthodes (objets)…"_cp;
    const std::string caracteres = "Compare les méthodes (caractères)…"_cp;
    for (const char lettre : {'O', 'C', 'T'}) {
        for (const bool comparer : {false, true}) {
            Programme p(20, 8);
            std::vector<std::string> vus;
            p.ctx.afficheProgression = [&vus](const std::string& t) { vus.push_back(t); };
            OptionsAnalyse o;
            o.Comparer = comparer;
            ResultatsAnalyse r;
            ASSERT_TRUE(ChaineAnalyse(p.ctx, lettre, o, r));
            const auto position = [&vus](const std::string& t) {
                return std::find(vus.begin(), vus.end(), t) - vus.begin();
            };
            const auto n = static_cast<std::ptrdiff_t>(vus.size());
            EXPECT_EQ(position(objets) < n, comparer && lettre != 'C') << lettre;
            EXPECT_EQ(position(caracteres) < n, comparer && lettre != 'O') << lettre;
            if (comparer && lettre != 'C') {
                EXPECT_LT(position("Range objets : 100 %"_cp), position(objets));
            }
            EXPECT_EQ(p.Journal().find("Compare les"), std::string::npos);
            EXPECT_EQ(p.Resultats().find("Compare les"), std::string::npos);
        }
    }
    // La méthode choisie, après le meilleur chemin de chaque côté qu'elle range.
    Programme p(20, 8);
    std::vector<std::string> vus;
    p.ctx.afficheProgression = [&vus](const std::string& t) { vus.push_back(t); };
    OptionsAnalyse o;
    o.Methode = MethodeRangement::DeuxOpt;
    ResultatsAnalyse r;
    ASSERT_TRUE(ChaineAnalyse(p.ctx, 'T', o, r));
    const auto apres = [&vus](const std::string& premier, const std::string& second) {
        const auto a = std::find(vus.begin(), vus.end(), premier);
        return a != vus.end() && std::find(a, vus.end(), second) != vus.end();
    };
    EXPECT_TRUE(
        apres("Range objets : 100 %"_cp, "Range objets : Meilleur chemin amélioré par 2-opt…"_cp));
    EXPECT_TRUE(apres("Range caractères : 100 %"_cp,
                      "Range caractères : Meilleur chemin amélioré par 2-opt…"_cp));
}

}  // namespace
}  // namespace zelpa::test
