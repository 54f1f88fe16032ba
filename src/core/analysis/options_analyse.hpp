#pragma once
// Les options d'analyse au-delà du meilleur chemin : méthode de rangement, mesures de
// qualité, soutien des coupures. Les valeurs par défaut ne changent rien au rangement.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelpa {

// Une méthode de rangement, nommée par son identifiant dans la table des méthodes
// (core/analysis/methodes.hpp), qui dit tout le reste.
struct MethodeRangement {
    std::string_view Identifiant;

    static const MethodeRangement Chemin;
    static const MethodeRangement DeuxOpt;
    static const MethodeRangement Correspondances;

    friend bool operator==(const MethodeRangement&, const MethodeRangement&) = default;
};

inline constexpr MethodeRangement MethodeRangement::Chemin{"chemin"};
inline constexpr MethodeRangement MethodeRangement::DeuxOpt{"2opt"};
inline constexpr MethodeRangement MethodeRangement::Correspondances{"ac"};

// Manhattan pondérée : celle de la chaîne ordinaire ; les autres, dans
// core/analysis/distances_choisies.hpp.
enum class DistanceChoisie { Manhattan, Jaccard, Brainerd, Khi2 };

// Un ordre de référence (chronologie connue...) : des noms des données et leur rang ou
// leur date (rien pour « ? »), ou l'ordre des données lui-même.
struct ReferenceOrdre {
    bool DesDonnees = false;
    std::string Nom;  // « donnees » ou le fichier lu, tel que l'utilisateur l'a donné (UTF-8)
    std::vector<std::pair<std::string, std::optional<long double>>> Rangs;  // noms Windows-1252
};

struct OptionsAnalyse {
    MethodeRangement Methode = MethodeRangement::Chemin;
    bool Mesures = false;
    int Replicats = 0;  // 0 : pas de soutien des coupures
    std::uint64_t Graine = 1;
    int Randomisations = 0;  // 0 : pas de signification de l'ordre
    std::uint64_t GraineSignification = 1;
    // Contraintes d'ordre des objets (avant, après), noms en Windows-1252 ; suivies par 2-opt.
    std::vector<std::pair<std::string, std::string>> Contraintes;
    // Le fichier d'où la fenêtre relit les contraintes à chaque rangement (UTF-8, tel que
    // donné) ; vide sans contraintes. Le lot lit les siennes une fois, dans Contraintes.
    std::string FichierContraintes;
    // Autre que Manhattan : toutes les méthodes et les mesures lisent cette distance.
    DistanceChoisie Distance = DistanceChoisie::Manhattan;
    std::optional<ReferenceOrdre> Reference;
    bool Comparer = false;  // toutes les méthodes de la table, un tableau
    // Identifiants que la comparaison laisse de côté (une méthode longue, dans un banc).
    std::vector<std::string> HorsComparaison;
    std::uint64_t GraineMethode = 1;  // pour une méthode qui tire au hasard

    bool Defaut() const {
        return Methode == MethodeRangement::Chemin && !Mesures && Replicats == 0 &&
               Randomisations == 0 && Contraintes.empty() &&
               Distance == DistanceChoisie::Manhattan && !Reference && !Comparer;
    }
};

inline constexpr int ReplicatsParDefaut = 100;
inline constexpr int ReplicatsMax = 100000;
inline constexpr int RandomisationsParDefaut = 999;

// « B » ou « B:GRAINE » (entiers décimaux, 1 ≤ B ≤ 100000) ; faux si le texte est incorrect.
// Sert aussi aux randomisations de la signification de l'ordre, mêmes bornes.
bool LitSoutien(const std::string& texte, int& replicats, std::uint64_t& graine);

}  // namespace zelpa
