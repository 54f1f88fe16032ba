#include "core/exchange/analyse_json.hpp"

#include <cmath>

#include "core/analysis/distances_choisies.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

void AjouteAnalyseJson(DocumentJson& document, const ResultatsAnalyse& analyse) {
    const auto cotes = {
        std::pair<const char*, const AnalyseCote*>{"objets", &analyse.Objets},
        std::pair<const char*, const AnalyseCote*>{"caracteres", &analyse.Caracteres}};
    if (analyse.Options.Mesures) {
        DocumentJson mesures = DocumentJson::object();
        for (const auto& [nom, cote] : cotes) {
            if (!cote->Range) {
                continue;
            }
            DocumentJson parOrdre = DocumentJson::object();
            for (const auto& [cle, m] : cote->Mesures) {
                DocumentJson valeurs;
                valeurs["longueur"] = NombreJson(m.Longueur);
                valeurs["ar_evenements"] = m.ArEvenements;
                valeurs["ar_deviation"] = NombreJson(m.ArDeviation);
                valeurs["gradient_brut"] = m.GradientBrut;
                valeurs["gradient_pondere"] = NombreJson(m.GradientPondere);
                parOrdre[cle] = std::move(valeurs);
            }
            mesures[nom] = std::move(parOrdre);
        }
        document["mesures"] = std::move(mesures);
    }
    // NaN n'existe pas en JSON : null.
    const auto nombre = [](Reel r) -> DocumentJson {
        if (std::isnan(r)) {
            return nullptr;
        }
        return static_cast<double>(r);
    };
    const auto correlation = [&](DocumentJson& objet, const Correlation& c) {
        objet["spearman"] = nombre(c.Spearman);
        objet["kendall"] = nombre(c.Kendall);
    };
    if (analyse.Options.Distance != DistanceChoisie::Manhattan) {
        document["distance"] = DistanceDe(analyse.Options.Distance).Identifiant;
    }
    if (analyse.Options.Reference) {
        DocumentJson reference = DocumentJson::object();
        for (const auto& [nom, cote] : cotes) {
            if (!cote->Range || cote->Reference.empty()) {
                continue;
            }
            DocumentJson parOrdre = DocumentJson::object();
            for (const auto& [cle, c] : cote->Reference) {
                DocumentJson valeurs = DocumentJson::object();
                correlation(valeurs, c);
                parOrdre[cle] = std::move(valeurs);
            }
            reference[nom] = std::move(parOrdre);
        }
        document["reference"] = std::move(reference);
    }
    if (analyse.Options.Comparer) {
        DocumentJson comparaison = DocumentJson::array();
        const AnalyseCote& premier = analyse.Objets.Range ? analyse.Objets : analyse.Caracteres;
        for (std::size_t k = 0; k < premier.Comparaison.size(); ++k) {
            DocumentJson ligne = DocumentJson::object();
            ligne["methode"] = premier.Comparaison[k].Identifiant;
            for (const auto& [nom, cote] : cotes) {
                if (!cote->Range || k >= cote->Comparaison.size()) {
                    continue;
                }
                const LigneComparaison& l = cote->Comparaison[k];
                if (!l.Erreur.empty()) {
                    ligne[nom] = {{"erreur", Cp1252VersUtf8(l.Erreur)}};
                    continue;
                }
                DocumentJson valeurs;
                valeurs["longueur"] = static_cast<double>(l.Mesures.Longueur);
                valeurs["ar_evenements"] = l.Mesures.ArEvenements;
                valeurs["ar_deviation"] = static_cast<double>(l.Mesures.ArDeviation);
                valeurs["gradient_brut"] = l.Mesures.GradientBrut;
                valeurs["gradient_pondere"] = static_cast<double>(l.Mesures.GradientPondere);
                if (l.Reference) {
                    correlation(valeurs, *l.Reference);
                }
                if (l.Contraintes) {
                    valeurs["contraintes"] = {{"respectees", l.Contraintes->first},
                                              {"total", l.Contraintes->second}};
                }
                ligne[nom] = std::move(valeurs);
            }
            comparaison.push_back(std::move(ligne));
        }
        document["comparaison"] = std::move(comparaison);
    }
    if (analyse.Options.Replicats > 0) {
        DocumentJson soutien = DocumentJson::object();
        for (const auto& [nom, cote] : cotes) {
            if (!cote->Range) {
                continue;
            }
            DocumentJson liste = DocumentJson::array();
            for (const auto& s : cote->Soutien) {
                if (s) {
                    liste.push_back(NombreJson(*s));
                } else {
                    liste.push_back(nullptr);
                }
            }
            soutien[nom] = std::move(liste);
        }
        document["soutien"] = std::move(soutien);
        document["soutien_replicats"] = analyse.Options.Replicats;
        document["soutien_graine"] = analyse.Options.Graine;
    }
    if (const auto& b = analyse.Contraintes) {
        DocumentJson contraintes;
        contraintes["paires"] = b->Paires;
        contraintes["respectees_avant"] = b->RespecteesAvant;
        contraintes["inverse"] = b->Inverse;
        document["contraintes"] = std::move(contraintes);
    }
    if (const auto& s = analyse.Signification) {
        DocumentJson signification;
        signification["observe"] = s->Observe;
        signification["attendu"] = s->Attendu;
        signification["maximum"] = s->Maximum;
        if (s->Coefficient) {
            signification["coefficient"] = static_cast<double>(*s->Coefficient);
        } else {
            signification["coefficient"] = nullptr;
        }
        signification["p"] = static_cast<double>(s->P);
        signification["randomisations"] = s->Randomisations;
        signification["graine"] = s->Graine;
        document["signification"] = std::move(signification);
    }
}

}  // namespace zelpa
