#include <gtest/gtest.h>
#include <filesystem>
#include <optional>
#include <string>

#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/methodes.hpp"
#include "core/analysis/soutien.hpp"
#include "core/analysis/vecteurs.hpp"
#include "core/engine/chaine.hpp"
#include "core/image/dessin.hpp"
#include "core/texte1252.hpp"
#include "matrice_aleatoire.hpp"
#include "montage_contexte.hpp"
#include "un_seul_coeur.hpp"

namespace zelpa::test {
namespace {

// Deux groupes nets de quatre objets (valeurs 0 à 1 contre 8 à 9 sur tous les caractères)
// et du bruit à l'intérieur de chaque groupe.
void DeuxGroupes(MontageContexte& montage) {
    montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
    std::vector<std::vector<std::string>> lignes;
    for (int c = 1; c <= 6; ++c) {
        std::vector<std::string> l = {"1", "C" + std::to_string(c)};
        for (int o = 0; o < 8; ++o) {
            const int base = o < 4 ? 0 : 8;
            l.push_back(std::to_string(base + (o * 7 + c * 3) % 2));
        }
        lignes.push_back(l);
    }
    montage.PoseMatrice(lignes);
}

class SuiviCompte : public SuiviSoutien {
  public:
    explicit SuiviCompte(int arret) : arret_(arret) {}
    bool Avance(int faits, int total) override {
        dernier = faits;
        totalVu = total;
        return arret_ == 0 || faits < arret_;
    }
    int dernier = 0;
    int totalVu = 0;

  private:
    int arret_;
};

TEST(SoutienCoupures, CoupureEntreDeuxGroupesNetsSoutenueAToutCoup) {
    for (const MethodeRangement methode :
         {MethodeRangement::Chemin, MethodeRangement::DeuxOpt, MethodeRangement::Correspondances}) {
        MontageContexte montage;
        DeuxGroupes(montage);
        OptionsAnalyse o;
        o.Methode = methode;
        o.Replicats = 50;
        ResultatsAnalyse r;
        SuiviCompte suivi(0);
        ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, r, &suivi));
        EXPECT_EQ(suivi.dernier, 50);
        EXPECT_EQ(suivi.totalVu, 50);
        const EspaceTravail& e = *montage.espace;
        const int k = e.CoupuresObjets[1];  // la plus longue coupure : entre les deux groupes
        ASSERT_EQ(r.Objets.Soutien.size(), 7u);
        ASSERT_TRUE(r.Objets.Soutien[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(*r.Objets.Soutien[static_cast<std::size_t>(k - 1)], 100) << NomMethode(methode);
        EXPECT_EQ(e.SoutienObjets[static_cast<std::size_t>(k)], 100);
        // Aligné sur les écarts : rien là où la coupure n'est pas proposée.
        for (int p = 1; p < 8; ++p) {
            const bool proposee =
                e.DistObjets(e.OrdreObjets[p], e.OrdreObjets[p + 1]) > e.DistMoyenneObjets;
            EXPECT_EQ(r.Objets.Soutien[static_cast<std::size_t>(p - 1)].has_value(), proposee);
            EXPECT_EQ(e.SoutienObjets[static_cast<std::size_t>(p)] >= 0, proposee);
        }
        const std::string texte = LitTout(montage.dossier / "essai.rst");
        EXPECT_NE(texte.find("Soutien des coupures\r\n"), std::string::npos);
        EXPECT_NE(texte.find("50 réplicats, graine 1\r\n"_cp), std::string::npos);
        EXPECT_NE(montage.Journal().find(" : soutien des coupures : 50 réplicats, graine 1\r\n"_cp),
                  std::string::npos);
        EXPECT_NE(texte.find("  1 "), std::string::npos);
        EXPECT_NE(texte.find(" 100.0 %\r\n"), std::string::npos);
    }
}

// Même graine : mêmes fichiers, octet pour octet, aussi par la version SSE2 des distances
// des réplicats ; une autre graine tire d'autres réplicats.
TEST(SoutienCoupures, MemeGraineMemesFichiers) {
    const auto passe = [](std::uint64_t graine, ResultatsAnalyse& r) {
        MontageContexte montage;
        montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
        RemplitMatriceAleatoire(montage.grille, 40, 25, 9);
        OptionsAnalyse o;
        o.Replicats = 30;
        o.Graine = graine;
        o.Mesures = true;
        EXPECT_TRUE(ChaineAnalyse(montage.ctx, 'T', o, r));
        return LitTout(montage.dossier / "essai.rst");
    };
    ResultatsAnalyse a;
    ResultatsAnalyse b;
    ResultatsAnalyse c;
    const std::string premier = passe(7, a);
    EXPECT_EQ(passe(7, b), premier);
    vecteurs::Sse2Impose() = true;
    ResultatsAnalyse parSse2;
    EXPECT_EQ(passe(7, parSse2), premier);
    vecteurs::Sse2Impose() = false;
    EXPECT_EQ(a.Objets.Soutien, b.Objets.Soutien);
    EXPECT_EQ(a.Caracteres.Soutien, b.Caracteres.Soutien);
    passe(8, c);
    EXPECT_NE(a.Objets.Soutien, c.Objets.Soutien);
}

// Interrompu : l'erreur propre remonte et le fichier de résultats n'est pas écrit. Sur un
// cœur, l'arrêt tombe au troisième réplicat ; sur tous, d'autres fils peuvent avoir fini
// avant que l'appelant en voie un, mais l'interruption est vue quand même.
TEST(SoutienCoupures, InterruptionNEcritRien) {
    for (const bool unCoeur : {true, false}) {
        SCOPED_TRACE(unCoeur ? "un cœur" : "tous les cœurs");
        MontageContexte montage;
        DeuxGroupes(montage);
        OptionsAnalyse o;
        o.Replicats = 1000;
        ResultatsAnalyse r;
        SuiviCompte suivi(3);
        std::optional<UnSeulCoeur> coeur;
        if (unCoeur) {
            coeur.emplace();
            if (!coeur->Actif()) {
                continue;  // affinité non modifiable
            }
        }
        EXPECT_THROW(ChaineAnalyse(montage.ctx, 'T', o, r, &suivi), AnalyseInterrompue);
        EXPECT_FALSE(std::filesystem::exists(montage.dossier / "essai.rst"));
        if (unCoeur) {
            EXPECT_EQ(suivi.dernier, 3);
        }
    }
}

// L'image montre le soutien sous le numéro de chaque limite proposée ; sans soutien,
// rien ne change dans la liste des primitives.
TEST(SoutienCoupures, ChiffresSousLesNumerosDeLImage) {
    MontageContexte montage;
    DeuxGroupes(montage);
    OptionsAnalyse o;
    o.Replicats = 20;
    ResultatsAnalyse r;
    ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, r));
    const Disposition d = CalculeDisposition(montage.ctx);
    Dessin avec;
    ConstruitDessin(montage.ctx, d, avec);
    const int k = montage.espace->CoupuresObjets[1];
    const int x = d.OrigineRangee + 11 * k + 9 - 3;
    std::string lu;
    for (const Primitive& p : avec.Primitives) {
        if (const auto* t = std::get_if<Texte>(&p);
            t != nullptr && t->x == x && t->y >= d.BasMatrices + 38 && t->encre == Noir) {
            lu += t->texte;
        }
    }
    EXPECT_EQ(lu, "100");

    montage.espace->SoutienObjets.clear();
    Dessin sans;
    ConstruitDessin(montage.ctx, CalculeDisposition(montage.ctx), sans);
    MontageContexte reference;
    DeuxGroupes(reference);
    ASSERT_TRUE(ChaineRangement(reference.ctx, 'O'));
    Dessin attendu;
    ConstruitDessin(reference.ctx, CalculeDisposition(reference.ctx), attendu);
    EXPECT_EQ(sans.Largeur, attendu.Largeur);
    EXPECT_TRUE(sans.Primitives == attendu.Primitives);
}

TEST(LitSoutien, FormesAccepteesEtRefusees) {
    struct Cas {
        std::string texte;
        bool valide;
        int b;
        std::uint64_t graine;
    };
    const Cas cas[] = {{"100", true, 100, 1},       {"20:5", true, 20, 5}, {"1:0", true, 1, 0},
                       {"100000", true, 100000, 1}, {"0", false, 0, 0},    {"100001", false, 0, 0},
                       {"", false, 0, 0},           {"-5", false, 0, 0},   {"10:", false, 0, 0},
                       {"10:x", false, 0, 0},       {"+3", false, 0, 0},   {"3 ", false, 0, 0}};
    for (const Cas& c : cas) {
        int b = -1;
        std::uint64_t g = 99;
        EXPECT_EQ(LitSoutien(c.texte, b, g), c.valide) << c.texte;
        if (c.valide) {
            EXPECT_EQ(b, c.b);
            EXPECT_EQ(g, c.graine);
        }
    }
}

}  // namespace
}  // namespace zelpa::test
