#include <gtest/gtest.h>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/methodes.hpp"
#include "core/analysis/signification.hpp"
#include "core/analysis/vecteurs.hpp"
#include "core/engine/chaine.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/texte1252.hpp"
#include "montage_contexte.hpp"
#include "un_seul_coeur.hpp"

namespace zelpa::test {
namespace {

// Deux caractères sur quatre objets ; parts de A : 1, 0,5, 0, 0 ; de B : 0, 0,5, 1, 1.
void QuatreObjets(MontageContexte& montage) {
    montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
    montage.PoseMatrice({{"1", "A", "3", "1", "0", "0"}, {"1", "B", "0", "1", "3", "4"}});
}

// Les modes comptés à la main pour des ordres posés : a, E = 2, M = 2 × ⌈4 / 2⌉ = 4.
TEST(SignificationOrdre, ModesEtCoefficientDOrdresPoses) {
    struct Cas {
        std::vector<std::int32_t> ordre;
        int modes;
        Reel coefficient;
    };
    const Cas cas[] = {
        // A décroît (un mode en tête) ; B croît jusqu'à un plateau final : pas de mode.
        {{1, 2, 3, 4}, 1, 1.5L},
        // A : 1, 0, 0,5, 0 (deux modes) ; B : 0, 1, 0,5, 1 (deux modes).
        {{1, 3, 2, 4}, 4, 0},
        // Un plateau au milieu n'est pas un mode : B 1, 1 puis 0,5.
        {{4, 3, 2, 1}, 1, 1.5L},
    };
    for (const Cas& c : cas) {
        MontageContexte montage;
        QuatreObjets(montage);
        ASSERT_TRUE(ChaineRangement(montage.ctx, 'O'));
        for (std::size_t p = 0; p < c.ordre.size(); ++p) {
            montage.ctx.espace.OrdreObjets[p + 1] = c.ordre[p];
        }
        const SignificationOrdre s =
            SignificationDeLOrdre(montage.ctx, 4, OptionsAnalyse{}, nullptr);
        EXPECT_EQ(s.Observe, c.modes);
        EXPECT_EQ(s.Attendu, 2);
        EXPECT_EQ(s.Maximum, 4);
        ASSERT_TRUE(s.Coefficient.has_value());
        EXPECT_EQ(*s.Coefficient, c.coefficient);
    }
}

// Deux objets : M = E, le coefficient n'a pas de valeur.
TEST(SignificationOrdre, DeuxObjetsSansCoefficient) {
    MontageContexte montage;
    montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
    montage.PoseMatrice({{"1", "A", "3", "1"}, {"1", "B", "0", "2"}});
    OptionsAnalyse o;
    o.Randomisations = 5;
    ResultatsAnalyse r;
    ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, r));
    ASSERT_TRUE(r.Signification.has_value());
    EXPECT_FALSE(r.Signification->Coefficient.has_value());
    EXPECT_NE(LitTout(montage.dossier / "essai.rst").find("sans valeur"), std::string::npos);
}

void ChargeMunsingen(MontageContexte& montage) {
    const std::string copie = montage.dossier / "munsingen.zlp";
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/munsingen.zlp", copie);
    OuvrirFichier(montage.ctx, copie);
    ASSERT_EQ(montage.grille.NbObjets(), 59);
}

// Les tombes de Münsingen dans l'ordre de Hodson (celui des données) contre un tableau au
// hasard de même taille et de même densité : le premier est significatif, pas le second.
TEST(SignificationOrdre, MunsingenSignificatifUnTableauAuHasardNon) {
    OptionsAnalyse o;
    o.Randomisations = 99;
    o.GraineSignification = 1;

    MontageContexte hodson;
    ChargeMunsingen(hodson);
    int uns = 0;
    for (int i = 1; i <= hodson.grille.NbCaracteres(); ++i) {
        for (int j = 1; j <= hodson.grille.NbObjets(); ++j) {
            uns += hodson.grille.Cellule(j + 1, i) == "1" ? 1 : 0;
        }
    }
    ASSERT_TRUE(ChaineRangement(hodson.ctx, 'O'));
    for (int p = 1; p <= 59; ++p) {
        hodson.ctx.espace.OrdreObjets[static_cast<std::size_t>(p)] = p;
    }
    const SignificationOrdre s = SignificationDeLOrdre(hodson.ctx, 59, o, nullptr);
    ASSERT_TRUE(s.Coefficient.has_value());
    // Les chiffres restent dans le rapport XML de GoogleTest (--gtest_output=xml).
    RecordProperty("hodson_modes", s.Observe);
    RecordProperty("hodson_coefficient", std::to_string(static_cast<double>(*s.Coefficient)));
    RecordProperty("hodson_p", std::to_string(static_cast<double>(s.P)));
    EXPECT_LE(s.P, 0.01L) << "modes " << s.Observe;
    EXPECT_GT(*s.Coefficient, 0.8L);

    MontageContexte hasard;
    hasard.etat.CheminDonnees = hasard.dossier / "hasard.zlp";
    std::mt19937_64 alea(12);
    const double densite = static_cast<double>(uns) / (59.0 * 70.0);
    std::vector<std::vector<std::string>> lignes;
    for (int i = 1; i <= 70; ++i) {
        std::vector<std::string> l{"1", "T" + std::to_string(i)};
        for (int j = 1; j <= 59; ++j) {
            l.push_back(std::generate_canonical<double, 53>(alea) < densite ? "1" : "0");
        }
        lignes.push_back(l);
    }
    hasard.PoseMatrice(lignes);
    ResultatsAnalyse r;
    ASSERT_TRUE(ChaineAnalyse(hasard.ctx, 'O', o, r));
    ASSERT_TRUE(r.Signification.has_value());
    RecordProperty("hasard_modes", r.Signification->Observe);
    RecordProperty("hasard_coefficient",
                   std::to_string(static_cast<double>(r.Signification->Coefficient.value_or(0))));
    RecordProperty("hasard_p", std::to_string(static_cast<double>(r.Signification->P)));
    EXPECT_GT(r.Signification->P, 0.05L) << "modes " << r.Signification->Observe;
}

// Les chiffres d'avant la vectorisation des distances des randomisations (calculés par
// l'ancien calcul, un double par terme et des masques), pour des tables de 14 objets :
// cases inconnues, poids négatif, tout connu. Chaque façon de calculer les distances
// garde les mêmes bits, donc les mêmes ordres et les mêmes p.
TEST(SignificationOrdre, MemesChiffresQueLeCalculParMasques) {
    using Table = std::vector<std::vector<std::string>>;
    const Table tables[] = {
        // cases inconnues, poids positifs
        {
            {"1,5", "T1", "3,1", "?", "3,2", "1,5", "2,4", "5,5", "0,4", "3,8", "1,5", "1,6", "3,2",
             "2,5", "1,0", "3,4"},
            {"1", "T2", "2,6", "4,1", "2,9", "0,9", "0,7", "1,0", "2,9", "4,0", "4,2", "3,0", "0,0",
             "5,5", "4,6", "3,3"},
            {"1", "T3", "3,2", "2,3", "?", "5,4", "1,5", "0,1", "3,6", "5,4", "5,2", "5,9", "2,5",
             "4,8", "5,8", "?"},
            {"1,5", "T4", "3,2", "1,2", "4,4", "2,5", "4,6", "5,4", "1,1", "1,4", "0,0", "0,2", "?",
             "5,9", "2,9", "4,6"},
            {"1", "T5", "5,1", "2,1", "3,8", "5,3", "0,9", "5,5", "3,2", "?", "0,9", "5,8", "1,2",
             "0,3", "1,3", "2,3"},
            {"1", "T6", "1,7", "5,8", "3,1", "1,8", "?", "1,2", "3,3", "1,9", "4,1", "1,9", "0,2",
             "5,9", "3,0", "3,2"},
            {"1,5", "T7", "2,1", "0,6", "4,4", "3,7", "1,2", "5,0", "?", "?", "5,8", "4,2", "3,2",
             "2,9", "2,2", "5,7"},
            {"1", "T8", "0,1", "2,7", "3,0", "5,2", "4,3", "5,6", "3,7", "5,5", "4,1", "0,1", "3,7",
             "5,8", "3,7", "?"},
            {"1", "T9", "4,2", "4,4", "2,4", "0,5", "2,6", "5,4", "?", "3,5", "2,9", "?", "1,0",
             "5,1", "1,8", "3,1"},
        },
        // cases inconnues, un poids négatif
        {
            {"1,5", "T1", "4,1", "4,0", "4,0", "1,5", "2,2", "4,8", "3,2", "5,1", "?", "5,8", "5,8",
             "4,6", "3,7", "2,5"},
            {"1", "T2", "?", "?", "1,8", "5,3", "4,0", "5,9", "3,7", "0,8", "?", "4,9", "4,0", "?",
             "4,1", "2,8"},
            {"1", "T3", "2,2", "1,3", "2,8", "1,5", "0,5", "0,6", "2,5", "4,4", "5,6", "5,6", "4,6",
             "0,7", "1,6", "1,4"},
            {"1,5", "T4", "1,2", "1,0", "4,3", "0,2", "2,1", "?", "0,0", "3,6", "1,5", "3,6", "?",
             "0,5", "3,3", "4,4"},
            {"-1", "T5", "2,9", "5,9", "0,6", "5,9", "0,6", "4,9", "3,3", "?", "0,1", "0,3", "3,9",
             "5,8", "0,6", "0,2"},
            {"1", "T6", "0,8", "2,7", "2,3", "5,4", "3,4", "0,4", "4,0", "5,3", "4,5", "4,5", "1,4",
             "3,0", "5,1", "3,5"},
            {"1,5", "T7", "1,1", "0,7", "4,4", "5,6", "4,8", "3,8", "?", "4,7", "2,8", "?", "4,8",
             "0,2", "5,2", "5,5"},
            {"1", "T8", "5,0", "2,3", "0,4", "5,6", "3,4", "4,9", "4,2", "2,5", "2,9", "2,3", "1,6",
             "1,7", "1,9", "5,3"},
            {"1", "T9", "4,6", "5,2", "4,6", "3,3", "5,8", "1,9", "?", "5,3", "0,9", "0,6", "5,9",
             "3,4", "5,7", "4,6"},
        },
        // tout connu
        {
            {"1,5", "T1", "2,9", "1,2", "3,4", "1,4", "4,8", "3,0", "0,1", "5,6", "2,8", "0,0",
             "4,4", "2,8", "2,8", "4,8"},
            {"1", "T2", "2,4", "3,6", "4,8", "1,8", "0,3", "1,0", "5,5", "1,4", "1,7", "2,4", "5,3",
             "0,5", "0,8", "4,3"},
            {"1", "T3", "0,2", "1,4", "3,3", "0,0", "4,2", "4,3", "3,3", "3,4", "0,8", "1,5", "2,5",
             "3,4", "0,6", "4,5"},
            {"1,5", "T4", "3,7", "5,3", "5,8", "3,5", "3,2", "5,4", "3,8", "3,5", "0,5", "3,4",
             "5,6", "0,0", "2,4", "2,9"},
            {"1", "T5", "2,4", "1,4", "4,1", "1,8", "2,8", "0,2", "0,7", "1,2", "3,2", "0,8", "1,0",
             "3,5", "0,9", "2,9"},
            {"1", "T6", "3,7", "1,6", "3,4", "5,5", "2,9", "0,4", "0,5", "3,9", "4,3", "0,0", "4,4",
             "1,4", "5,5", "5,6"},
            {"1,5", "T7", "1,6", "3,8", "3,1", "0,8", "0,2", "2,8", "0,4", "3,9", "1,2", "2,6",
             "5,4", "2,2", "4,9", "3,3"},
            {"1", "T8", "4,6", "5,2", "3,3", "5,3", "1,4", "0,3", "0,9", "3,5", "3,3", "0,7", "1,3",
             "4,0", "1,6", "0,5"},
            {"1", "T9", "2,2", "0,9", "5,3", "5,6", "2,8", "0,8", "1,6", "2,7", "2,4", "0,7", "4,8",
             "2,4", "5,4", "5,9"},
        },
    };
    struct Cas {
        int table;
        MethodeRangement methode;
        int observe;
        int aussiBien;  // randomisations sur 99 où b <= a
    };
    const Cas cas[] = {
        {0, MethodeRangement::Chemin, 43, 81}, {0, MethodeRangement::DeuxOpt, 45, 96},
        {1, MethodeRangement::Chemin, 38, 3},  {1, MethodeRangement::DeuxOpt, 38, 6},
        {2, MethodeRangement::Chemin, 38, 40}, {2, MethodeRangement::DeuxOpt, 38, 33},
    };
    // Les mêmes chiffres par la version SSE2 des distances que par la version AVX2 (sur une
    // machine qui l'a).
    for (const bool sse2 : {false, true}) {
        vecteurs::Sse2Impose() = sse2;
        for (const Cas& c : cas) {
            SCOPED_TRACE("table " + std::to_string(c.table) + ", " + NomMethode(c.methode) +
                         (sse2 ? ", SSE2" : ""));
            MontageContexte montage;
            montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
            montage.PoseMatrice(tables[c.table]);
            OptionsAnalyse o;
            o.Methode = c.methode;
            o.Randomisations = 99;
            ResultatsAnalyse r;
            ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, r));
            ASSERT_TRUE(r.Signification.has_value());
            EXPECT_EQ(r.Signification->Observe, c.observe);
            EXPECT_EQ(r.Signification->P, static_cast<Reel>(c.aussiBien) / 99);
        }
    }
    vecteurs::Sse2Impose() = false;
}

// Même graine, mêmes octets du fichier de résultats sur un cœur et sur tous, pour chaque
// méthode ; une autre graine change le tirage.
TEST(SignificationOrdre, MemeGraineMemesOctetsSurUnCoeurOuTous) {
    for (const MethodeRangement m :
         {MethodeRangement::Chemin, MethodeRangement::DeuxOpt, MethodeRangement::Correspondances}) {
        SCOPED_TRACE(NomMethode(m));
        const auto passe = [m](std::uint64_t graine, bool unCoeur) {
            std::optional<UnSeulCoeur> coeur;
            if (unCoeur) {
                coeur.emplace();
            }
            MontageContexte montage;
            ChargeMunsingen(montage);
            OptionsAnalyse o;
            o.Methode = m;
            o.Randomisations = 40;
            o.GraineSignification = graine;
            ResultatsAnalyse r;
            EXPECT_TRUE(ChaineAnalyse(montage.ctx, 'T', o, r));
            return LitTout(montage.dossier / "munsingen.rst");
        };
        const std::string tous = passe(5, false);
        EXPECT_EQ(passe(5, true), tous);
        EXPECT_NE(tous.find("40 randomisations, graine 5"), std::string::npos);
        EXPECT_NE(tous.find("Signification de l'ordre"), std::string::npos);
    }
}

class SuiviCompte : public SuiviSoutien {
  public:
    explicit SuiviCompte(int arret) : arret_(arret) {}
    bool Avance(int faits, int total) override {
        dernier = faits;
        totalVu = total;
        return faits < arret_;
    }
    void Commence(Calcul c) override { calculs.push_back(c); }
    int dernier = 0;
    int totalVu = 0;
    std::vector<Calcul> calculs;

  private:
    int arret_;
};

// Interrompue : rien n'est écrit ; la boîte a été prévenue du calcul en cours.
TEST(SignificationOrdre, InterruptionNEcritRien) {
    MontageContexte montage;
    ChargeMunsingen(montage);
    OptionsAnalyse o;
    o.Randomisations = 5000;
    ResultatsAnalyse r;
    SuiviCompte suivi(3);
    EXPECT_THROW(ChaineAnalyse(montage.ctx, 'O', o, r, &suivi), AnalyseInterrompue);
    EXPECT_FALSE(std::filesystem::exists(montage.dossier / "munsingen.rst"));
    EXPECT_EQ(suivi.totalVu, 5000);
    EXPECT_EQ(suivi.calculs,
              std::vector<SuiviSoutien::Calcul>{SuiviSoutien::Calcul::Signification});
}

// Caractères seuls rangés : la section le dit, sans chiffres.
TEST(SignificationOrdre, SansObjetQuandLesObjetsNeSontPasRanges) {
    MontageContexte montage;
    QuatreObjets(montage);
    OptionsAnalyse o;
    o.Randomisations = 10;
    ResultatsAnalyse r;
    ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'C', o, r));
    EXPECT_FALSE(r.Signification.has_value());
    EXPECT_NE(LitTout(montage.dossier / "essai.rst").find("Sans objet"), std::string::npos);
}

}  // namespace
}  // namespace zelpa::test
