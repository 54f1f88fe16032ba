#include "core/exchange/contraintes_csv.hpp"

#include "core/ecriture_sure.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

bool EstEnTete(const std::string& avant, const std::string& apres) {
    const std::string a = MinusculesAscii(avant);
    const std::string b = MinusculesAscii(apres);
    return (a == "avant" && (b == "après"_cp || b == "apres")) || (a == "before" && b == "after");
}

}  // namespace

std::vector<PaireNoms> LitContraintes(const std::string& chemin) {
    const std::string nom = Utf8VersCp1252(chemin);
    const TableauCsv tableau =
        LitTableau(LitFichier(chemin), SeparateurSelonExtension(chemin), nom);
    if (tableau.nbLignes > static_cast<std::int64_t>(TableauCsv::LignesGardees)) {
        throw Erreur(Remplace(Traduit("Contraintes", "%1 : plus de %2 paires de contraintes"),
                              {nom, std::to_string(TableauCsv::LignesGardees)}));
    }
    std::vector<PaireNoms> paires;
    for (std::size_t l = 0; l < tableau.lignes.size(); ++l) {
        const auto& ligne = tableau.lignes[l];
        const bool deuxNoms =
            ligne.size() == 2 && ligne[0] && ligne[1] && !ligne[0]->empty() && !ligne[1]->empty();
        if (!deuxNoms) {
            throw Erreur(
                Remplace(Traduit("Contraintes",
                                 "%1, ligne %2 : deux noms d'objets attendus, « avant;après »"),
                         {nom, std::to_string(l + 1)}));
        }
        if (l == 0 && EstEnTete(*ligne[0], *ligne[1])) {
            continue;
        }
        paires.emplace_back(*ligne[0], *ligne[1]);
    }
    if (paires.empty()) {
        throw Erreur(
            Remplace(Traduit("Contraintes", "aucune paire de contraintes dans %1"), {nom}));
    }
    if (const auto cycle = CycleDesPaires(paires); !cycle.empty()) {
        // « 1 avant 2 avant 3 avant 1 » : le cycle se referme sur son premier objet.
        const std::string avant = Traduit("Contraintes", " avant ");
        std::string texte;
        for (const std::string& n : cycle) {
            texte += ExtraitPourMessage(n) + avant;
        }
        texte += ExtraitPourMessage(cycle.front());
        throw Erreur(Remplace(Traduit("Contraintes", "%1 : les contraintes forment un cycle : %2"),
                              {nom, texte}));
    }
    return paires;
}

}  // namespace zelpa
