#pragma once
// Une commande de rangement avec les options d'analyse : la chaîne ordinaire, puis pour
// chaque côté rangé la méthode choisie (2-opt, analyse des correspondances), les mesures
// de qualité et le soutien des coupures, et leurs sections à la fin du fichier de
// résultats. Avec les options par défaut, exactement ChaineRangement : mêmes fichiers,
// même journal.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/contraintes.hpp"
#include "core/analysis/mesures.hpp"
#include "core/analysis/options_analyse.hpp"
#include "core/analysis/reference.hpp"
#include "core/analysis/signification.hpp"
#include "core/analysis/soutien.hpp"
#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"

namespace zelpa {

// Une méthode de la table dans la comparaison de toutes.
struct LigneComparaison {
    std::string Identifiant;
    std::string Cle;
    std::string Erreur;  // non vide : la méthode n'a pas pu ranger ces données (Windows-1252)
    MesuresQualite Mesures;
    std::optional<Correlation> Reference;
    // Avec des contraintes d'ordre, côté objets : paires respectées par l'ordre de la méthode
    // (lu dans son meilleur sens) sur le nombre de paires. 2opt et ar y rangent sous elles.
    std::optional<std::pair<int, int>> Contraintes;
};

struct AnalyseCote {
    bool Range = false;
    int N = 0;
    // (« donnees » | « chemin » | « 2opt » | « ac », mesures), dans cet ordre.
    std::vector<std::pair<std::string, MesuresQualite>> Mesures;
    // Entrée k − 1 pour l'écart k = 1..N − 1 : pour cent, ou rien sans coupure proposée.
    std::vector<std::optional<Reel>> Soutien;
    // Avec un ordre de référence : (« chemin » | clé de la méthode, corrélation).
    std::vector<std::pair<std::string, Correlation>> Reference;
    std::vector<LigneComparaison> Comparaison;  // avec Options.Comparer
};

struct ResultatsAnalyse {
    OptionsAnalyse Options;
    AnalyseCote Objets;
    AnalyseCote Caracteres;
    std::string AvertissementReference;  // noms qui ne se retrouvent pas (Windows-1252)
    // Quand des randomisations sont demandées et que les objets sont rangés.
    std::optional<SignificationOrdre> Signification;
    // Quand des contraintes d'ordre sont données.
    std::optional<BilanContraintes> Contraintes;
};

// Comme ChaineRangement ; des contraintes d'ordre sont vérifiées avant tout changement
// (Erreur : cycle, objet absent, méthode autre que 2-opt ou ar hors comparaison, objets non
// rangés). Les lignes de la comparaison sont calculées sur plusieurs fils, avec les mêmes
// résultats quel que soit leur nombre. `suivi` (facultatif)
// voit l'avancée du soutien et peut l'interrompre (AnalyseInterrompue levée avant toute écriture du
// fichier de résultats).
bool ChaineAnalyse(Contexte& ctx, char lettre, const OptionsAnalyse& options,
                   ResultatsAnalyse& resultats, SuiviSoutien* suivi = nullptr);

// Les sections « Distance », « Mesures de qualité », « Comparaison avec la référence »,
// « Comparaison des méthodes », « Soutien des coupures », « Contraintes d'ordre » et
// « Signification de l'ordre » (chacune seulement quand son option est choisie), en
// Windows-1252 et fins de ligne CR LF.
std::string SectionsAnalyse(const Contexte& ctx, const ResultatsAnalyse& resultats);

}  // namespace zelpa
