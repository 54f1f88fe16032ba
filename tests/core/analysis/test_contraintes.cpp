#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/contraintes.hpp"
#include "core/analysis/methodes.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/analyse_json.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/texte1252.hpp"
#include "montage_contexte.hpp"
#include "un_seul_coeur.hpp"

namespace zelpa::test {
namespace {

TEST(ContraintesOrdre, CycleTrouveEtNomme) {
    struct Cas {
        const char* nom;
        std::vector<PaireNoms> paires;
        std::vector<std::string> cycle;
    };
    const Cas cas[] = {
        {"chaîne sans cycle", {{"a", "b"}, {"b", "c"}, {"a", "c"}}, {}},
        {"deux objets", {{"a", "b"}, {"b", "a"}}, {"a", "b"}},
        {"un objet avant lui-même", {{"x", "y"}, {"z", "z"}}, {"z"}},
        {"trois objets dans un ensemble plus grand",
         {{"a", "b"}, {"q", "r"}, {"b", "c"}, {"c", "d"}, {"d", "b"}},
         {"b", "c", "d"}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(CycleDesPaires(c.paires), c.cycle) << c.nom;
    }
}

void ChargeMunsingen(MontageContexte& montage) {
    const std::string copie = montage.dossier / "munsingen.zlp";
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/munsingen.zlp", copie);
    OuvrirFichier(montage.ctx, copie);
    ASSERT_EQ(montage.grille.NbObjets(), 59);
}

std::vector<std::int32_t> OrdreRange(const std::vector<PaireNoms>& contraintes, ResultatsAnalyse& r,
                                     MethodeRangement methode = MethodeRangement::DeuxOpt) {
    MontageContexte montage;
    ChargeMunsingen(montage);
    OptionsAnalyse o;
    o.Methode = methode;
    o.Contraintes = contraintes;
    EXPECT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, r));
    return {montage.ctx.espace.OrdreObjets.begin() + 1,
            montage.ctx.espace.OrdreObjets.begin() + 60};
}

std::string Nom(int objet) {
    return std::to_string(objet);  // les tombes de Münsingen s'appellent 1..59
}

bool Avant(const std::vector<std::int32_t>& ordre, int a, int b) {
    const auto pa = std::find(ordre.begin(), ordre.end(), a);
    const auto pb = std::find(ordre.begin(), ordre.end(), b);
    return pa < pb;
}

// Des paires tirées de l'ordre de Hodson (celui des données) : toutes tiennent dans
// l'ordre rangé, même celles que l'ordre libre contredit.
TEST(ContraintesOrdre, PairesDUnOrdreConnuToutesRespectees) {
    ResultatsAnalyse libre;
    const std::vector<std::int32_t> sans = OrdreRange({}, libre);
    std::vector<PaireNoms> paires;
    for (int k = 1; k + 7 <= 59; k += 4) {
        paires.emplace_back(Nom(k), Nom(k + 7));
    }
    // 2-opt et l'anti-Robinson suivent tous deux les contraintes.
    for (const MethodeRangement m : {MethodeRangement::DeuxOpt, MethodeRangement{"ar"}}) {
        SCOPED_TRACE(std::string(m.Identifiant));
        ResultatsAnalyse r;
        const std::vector<std::int32_t> avec = OrdreRange(paires, r, m);
        ASSERT_TRUE(r.Contraintes.has_value());
        EXPECT_EQ(r.Contraintes->Paires, static_cast<int>(paires.size()));
        for (const auto& [a, b] : paires) {
            EXPECT_TRUE(Avant(avec, std::stoi(a), std::stoi(b))) << a << " avant " << b;
        }
        if (m == MethodeRangement::DeuxOpt) {
            EXPECT_LT(r.Contraintes->RespecteesAvant, r.Contraintes->Paires)
                << "cas sans contrainte active";
            EXPECT_NE(avec, sans);
        }
    }
}

// Des paires que l'ordre libre respecte déjà : rien ne change ; les mêmes renversées :
// l'ordre libre lu à rebours.
TEST(ContraintesOrdre, DejaRespecteesOuRenverseesLOrdreLibreReste) {
    ResultatsAnalyse libre;
    const std::vector<std::int32_t> sans = OrdreRange({}, libre);
    std::vector<PaireNoms> dansLOrdre;
    std::vector<PaireNoms> renversees;
    for (std::size_t p = 0; p + 10 < sans.size(); p += 5) {
        dansLOrdre.emplace_back(Nom(sans[p]), Nom(sans[p + 10]));
        renversees.emplace_back(Nom(sans[p + 10]), Nom(sans[p]));
    }
    ResultatsAnalyse r;
    EXPECT_EQ(OrdreRange(dansLOrdre, r), sans);
    EXPECT_FALSE(r.Contraintes->Inverse);
    const std::vector<std::int32_t> aRebours(sans.rbegin(), sans.rend());
    EXPECT_EQ(OrdreRange(renversees, r), aRebours);
    EXPECT_TRUE(r.Contraintes->Inverse);
    EXPECT_EQ(r.Contraintes->RespecteesAvant, static_cast<int>(renversees.size()));
}

// Avec la comparaison, toute méthode peut être choisie : chaque ligne des objets dit combien
// de paires tiennent dans son ordre ; 2opt et ar, rangés sous les contraintes, les
// respectent toutes et leur ligne est l'ordre qu'ils donnent choisis seuls ; une méthode libre
// en casse. Les caractères n'en ont pas, un calcul sans contraintes non plus. Le tableau est
// le même sur un cœur et sur tous.
TEST(ContraintesOrdre, LaComparaisonDitQuellesMethodesLesRespectent) {
    std::vector<PaireNoms> paires;
    for (int k = 1; k + 7 <= 59; k += 4) {
        paires.emplace_back(Nom(k), Nom(k + 7));
    }
    ASSERT_EQ(paires.size(), 13u);
    const auto compare = [](const std::vector<PaireNoms>& contraintes, ResultatsAnalyse& r,
                            bool unCoeur = false) {
        MontageContexte montage;
        ChargeMunsingen(montage);
        OptionsAnalyse o;
        o.Comparer = true;
        o.Contraintes = contraintes;
        std::optional<UnSeulCoeur> coeur;
        if (unCoeur) {
            coeur.emplace();
        }
        EXPECT_TRUE(ChaineAnalyse(montage.ctx, 'T', o, r));
        return SectionsAnalyse(montage.ctx, r);
    };
    ResultatsAnalyse r;
    const std::string texte = compare(paires, r);
    ASSERT_EQ(r.Objets.Comparaison.size(), Methodes().size());
    bool casse = false;
    for (const LigneComparaison& l : r.Objets.Comparaison) {
        SCOPED_TRACE(l.Identifiant);
        ASSERT_TRUE(l.Erreur.empty()) << l.Erreur;
        ASSERT_TRUE(l.Contraintes.has_value());
        EXPECT_EQ(l.Contraintes->second, 13);
        if (SuitLesContraintes(l.Identifiant)) {
            EXPECT_EQ(l.Contraintes->first, 13);
            // La même ligne que la méthode choisie seule, sous les mêmes contraintes.
            ResultatsAnalyse seule;
            MontageContexte montage;
            ChargeMunsingen(montage);
            OptionsAnalyse o;
            o.Methode = *MethodeDeNom(l.Identifiant);
            o.Contraintes = paires;
            o.Mesures = true;
            ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'T', o, seule));
            const MesuresQualite& m = seule.Objets.Mesures.back().second;
            EXPECT_EQ(m.Longueur, l.Mesures.Longueur);
            EXPECT_EQ(m.ArEvenements, l.Mesures.ArEvenements);
        }
        casse = casse || l.Contraintes->first < 13;
    }
    EXPECT_TRUE(casse) << "aucune méthode libre ne casse une paire : cas sans intérêt";
    for (const LigneComparaison& l : r.Caracteres.Comparaison) {
        EXPECT_FALSE(l.Contraintes.has_value()) << l.Identifiant;
    }
    EXPECT_FALSE(r.Contraintes.has_value()) << "le meilleur chemin choisi ne les suit pas";
    EXPECT_NE(texte.find("Contraintes\r\n"), std::string::npos);
    const std::size_t ligne2opt = texte.find("\r\n2opt ");
    ASSERT_NE(ligne2opt, std::string::npos);
    EXPECT_EQ(texte.substr(texte.find("\r\n", ligne2opt + 2) - 5, 5), "13/13");
    DocumentJson doc = DocumentJson::object();
    AjouteAnalyseJson(doc, r);
    const auto rang = static_cast<std::size_t>(
        std::find_if(r.Objets.Comparaison.begin(), r.Objets.Comparaison.end(),
                     [](const LigneComparaison& l) { return l.Identifiant == "2opt"; }) -
        r.Objets.Comparaison.begin());
    EXPECT_EQ(doc["comparaison"][rang]["objets"]["contraintes"],
              DocumentJson({{"respectees", 13}, {"total", 13}}));
    EXPECT_FALSE(doc["comparaison"][rang]["caracteres"].contains("contraintes"));

    ResultatsAnalyse unCoeur;
    EXPECT_EQ(compare(paires, unCoeur, true), texte);
    ResultatsAnalyse libre;
    const std::string sans = compare({}, libre);
    EXPECT_EQ(sans.find("Contraintes"), std::string::npos);
    for (const LigneComparaison& l : libre.Objets.Comparaison) {
        EXPECT_FALSE(l.Contraintes.has_value()) << l.Identifiant;
    }
}

// Une table posée, objets nommés par `noms` (un nom d'une lettre par objet).
void PoseTable(MontageContexte& montage, const std::string& noms,
               const std::vector<std::vector<std::string>>& lignes) {
    montage.etat.CheminDonnees = montage.dossier / "essai.zlp";
    montage.PoseMatrice(lignes);
    for (std::size_t j = 0; j < noms.size(); ++j) {
        montage.grille.EcritCellule(static_cast<int>(j) + 2, 0, std::string(1, noms[j]));
    }
}

// La chaîne a avant b avant c... sur les lettres de `ordre`.
std::vector<PaireNoms> Chaine(const std::string& ordre) {
    std::vector<PaireNoms> paires;
    for (std::size_t k = 0; k + 1 < ordre.size(); ++k) {
        paires.emplace_back(std::string(1, ordre[k]), std::string(1, ordre[k + 1]));
    }
    return paires;
}

// Cinq objets également espacés sur une ligne, quatre caractères identiques : chaque
// réplicat a les distances mêmes des données. La chaîne A, C, B, D, E impose un ordre aux
// écarts 0,5 0,25 0,5 0,25 : coupures proposées après A et après B. Un réplicat rangé
// sous les mêmes contraintes retrouve cet ordre, les deux coupures à 100 % ; rangé sans
// elles, il suit la ligne, aux écarts tous égaux, sans coupure : 0 %.
TEST(ContraintesOrdre, ReplicatsRangesSousLesContraintes) {
    for (const MethodeRangement m : {MethodeRangement::DeuxOpt, MethodeRangement{"ar"}}) {
        SCOPED_TRACE(std::string(m.Identifiant));
        MontageContexte montage;
        std::vector<std::vector<std::string>> lignes;
        for (int c = 1; c <= 4; ++c) {
            lignes.push_back({"1", "C" + std::to_string(c), "0", "1", "2", "3", "4"});
        }
        PoseTable(montage, "ABCDE", lignes);
        OptionsAnalyse o;
        o.Methode = m;
        o.Contraintes = Chaine("ACBDE");
        o.Replicats = 20;
        ResultatsAnalyse r;
        ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, r));
        const std::vector<std::int32_t> ordre(montage.ctx.espace.OrdreObjets.begin() + 1,
                                              montage.ctx.espace.OrdreObjets.begin() + 6);
        EXPECT_EQ(ordre, (std::vector<std::int32_t>{1, 3, 2, 4, 5}));
        const std::vector<std::optional<Reel>> attendu = {100, std::nullopt, 100, std::nullopt};
        EXPECT_EQ(r.Objets.Soutien, attendu);
    }
}

// Sous une chaîne qui ordonne tous les objets, 2-opt et l'anti-Robinson rendent le même
// ordre pour toute table : chaque réplicat et chaque randomisation aussi, s'ils sont
// rangés sous les contraintes. Soutien et signification sont alors les mêmes pour les
// deux méthodes (sans les contraintes, leurs ordres libres diffèrent, et leurs chiffres).
TEST(ContraintesOrdre, SousUnOrdreTotalDeuxMethodesMemesTirages) {
    const std::vector<std::vector<std::string>> lignes = {
        {"1", "T1", "3", "4", "3", "3", "4", "4", "1", "1"},
        {"1", "T2", "4", "3", "5", "4", "1", "0", "3", "2"},
        {"1", "T3", "1", "0", "4", "5", "5", "0", "4", "3"},
        {"1", "T4", "3", "5", "5", "4", "5", "1", "4", "0"},
        {"1", "T5", "4", "0", "0", "0", "1", "1", "4", "0"},
        {"1", "T6", "3", "2", "3", "4", "1", "4", "1", "5"},
    };
    std::vector<ResultatsAnalyse> resultats;
    for (const MethodeRangement m : {MethodeRangement::DeuxOpt, MethodeRangement{"ar"}}) {
        MontageContexte montage;
        PoseTable(montage, "ABCDEFGH", lignes);
        OptionsAnalyse o;
        o.Methode = m;
        o.Contraintes = Chaine("CAHEBGDF");
        o.Replicats = 30;
        o.Randomisations = 99;
        resultats.emplace_back();
        ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, resultats.back()));
    }
    const ResultatsAnalyse& deuxOpt = resultats[0];
    const ResultatsAnalyse& ar = resultats[1];
    ASSERT_TRUE(deuxOpt.Signification && ar.Signification);
    EXPECT_EQ(deuxOpt.Signification->Observe, ar.Signification->Observe);
    EXPECT_EQ(deuxOpt.Signification->P, ar.Signification->P);
    // Rangées librement, les tables tirées font toutes au moins aussi bien : p = 1.
    EXPECT_LT(deuxOpt.Signification->P, 1);
    EXPECT_EQ(deuxOpt.Objets.Soutien, ar.Objets.Soutien);
    EXPECT_FALSE(deuxOpt.Objets.Soutien.empty());
}

// Une méthode qui ne suit pas les contraintes (permise avec la comparaison, qui les
// compte) range ses réplicats et ses randomisations librement, comme son ordre : soutien et
// signification sont ceux d'un rangement sans contraintes.
TEST(ContraintesOrdre, MethodeLibreReplicatsLibres) {
    const std::vector<std::vector<std::string>> lignes = {
        {"1", "T1", "3", "4", "3", "3", "4", "4", "1", "1"},
        {"1", "T2", "4", "3", "5", "4", "1", "0", "3", "2"},
        {"1", "T3", "1", "0", "4", "5", "5", "0", "4", "3"},
        {"1", "T4", "3", "5", "5", "4", "5", "1", "4", "0"},
        {"1", "T5", "4", "0", "0", "0", "1", "1", "4", "0"},
        {"1", "T6", "3", "2", "3", "4", "1", "4", "1", "5"},
    };
    for (const MethodeRangement m : {MethodeRangement{"olo:ward"}, MethodeRangement{"spectral"}}) {
        SCOPED_TRACE(std::string(m.Identifiant));
        std::vector<ResultatsAnalyse> resultats;
        for (const bool contraintes : {false, true}) {
            MontageContexte montage;
            PoseTable(montage, "ABCDEFGH", lignes);
            OptionsAnalyse o;
            o.Methode = m;
            o.Comparer = true;
            if (contraintes) {
                o.Contraintes = Chaine("CAHEBGDF");
            }
            o.Replicats = 30;
            o.Randomisations = 99;
            resultats.emplace_back();
            ASSERT_TRUE(ChaineAnalyse(montage.ctx, 'O', o, resultats.back()));
        }
        const ResultatsAnalyse& libre = resultats[0];
        const ResultatsAnalyse& nomme = resultats[1];
        EXPECT_FALSE(nomme.Contraintes.has_value());
        ASSERT_TRUE(libre.Signification && nomme.Signification);
        EXPECT_EQ(nomme.Signification->Observe, libre.Signification->Observe);
        EXPECT_EQ(nomme.Signification->P, libre.Signification->P);
        EXPECT_EQ(nomme.Objets.Soutien, libre.Objets.Soutien);
    }
}

// Refus avant tout changement : le message nomme ce qui ne va pas, aucun fichier de
// résultats n'est écrit.
TEST(ContraintesOrdre, RefusNommesSansRienEcrire) {
    struct Cas {
        const char* nom;
        std::vector<PaireNoms> paires;
        MethodeRangement methode;
        char lettre;
        std::string message;
    };
    const Cas cas[] = {
        {"objet absent", {{"3", "Tombe_X"}}, MethodeRangement::DeuxOpt, 'O', "« Tombe_X »"},
        {"cycle",
         {{"3", "4"}, {"4", "5"}, {"5", "3"}},
         MethodeRangement::DeuxOpt,
         'T',
         "cycle : 3 avant 4 avant 5 avant 3"},
        {"méthode sans contraintes", {{"3", "4"}}, MethodeRangement::Chemin, 'O', "2opt"},
        {"caractères seuls", {{"3", "4"}}, MethodeRangement::DeuxOpt, 'C', "rangement O ou T"},
    };
    for (const Cas& c : cas) {
        MontageContexte montage;
        ChargeMunsingen(montage);
        OptionsAnalyse o;
        o.Methode = c.methode;
        o.Contraintes = c.paires;
        ResultatsAnalyse r;
        try {
            ChaineAnalyse(montage.ctx, c.lettre, o, r);
            ADD_FAILURE() << c.nom << " : accepté";
        } catch (const Erreur& e) {
            EXPECT_NE(std::string(e.what()).find(Utf8VersCp1252(c.message)), std::string::npos)
                << c.nom << " : " << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(montage.dossier / "munsingen.rst")) << c.nom;
    }
}

}  // namespace
}  // namespace zelpa::test
