#pragma once
// La table des méthodes de rangement : une ligne par méthode, et tout ce qui nomme ou
// appelle une méthode la lit (ligne de commande et son aide, boîte d'options, journal,
// fichier de résultats, JSON, soutien des coupures). Une méthode nouvelle est une ligne
// de plus et le fichier de sa fonction.
//
// Une méthode reçoit ce qu'il lui faut et rend un ordre, sans rien toucher d'autre : la
// chaîne de rangement le pose ensuite dans l'espace de travail à la place du meilleur
// chemin (longueur, écart moyen, coupures), le journal le note.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/correspondances.hpp"
#include "core/analysis/options_analyse.hpp"
#include "core/analysis/ordres_tableau.hpp"
#include "core/engine/seriation_chemins.hpp"

namespace zelpa {

// Ce que reçoit une méthode qui range d'après les distances d'un côté.
struct EntreeOrdre {
    VueDistances Distances;
    int N = 0;
    const std::int32_t* Chemin = nullptr;  // le meilleur chemin, positions 1..N
    std::uint64_t Graine = 1;              // pour une méthode qui tire au hasard
};

// Une méthode qui range d'après le tableau des valeurs en rend les deux ordres
// (OrdresTableau : colonnes pour les objets, lignes pour les caractères).
using OrdreParDistances = std::vector<std::int32_t> (*)(const EntreeOrdre& entree);
using OrdresParTableau = OrdresTableau (*)(const TableauCorrespondances& tableau);

enum CotesRanges : unsigned { RangeObjets = 1U, RangeCaracteres = 2U, RangeLesDeux = 3U };

struct Methode {
    std::string_view Identifiant;         // --methode=…, « methode » de la comparaison
    std::string_view IdentifiantAnglais;  // --method=… (le même quand il se dit pareil)
    // Le bouton de la boîte d'options (avec son raccourci) et la description de l'aide,
    // en UTF-8, marqués pour la traduction dans le contexte « Methodes ».
    const char* Libelle;
    std::string_view Journal;    // « ordre par … » dans le journal (UTF-8)
    std::string_view Cle;        // clé des ordres dans le JSON (« mesures », « reference »)
    std::string_view Resultats;  // colonne « Ordre » du fichier de résultats (UTF-8)
    unsigned Cotes = RangeLesDeux;
    // L'une des deux : la méthode range d'après les distances, ou d'après le tableau.
    OrdreParDistances ParDistances = nullptr;
    OrdresParTableau ParTableau = nullptr;
};

// Toutes les méthodes, dans l'ordre des boutons et de l'aide ; la première est le
// meilleur chemin lui-même.
std::span<const Methode> Methodes();

// La ligne de la méthode (le meilleur chemin pour un identifiant absent de la table).
const Methode& MethodeDe(MethodeRangement methode);

inline bool EstLeMeilleurChemin(const Methode& m) {
    return &m == &Methodes().front();
}

// Vrai si la méthode range ce côté (objets : vrai).
inline bool RangeLeCote(const Methode& m, bool objets) {
    return (m.Cotes & (objets ? RangeObjets : RangeCaracteres)) != 0;
}

// Le libellé sans son raccourci « & », traduit, en UTF-8 (aide, messages).
std::string LibelleSansRaccourci(const Methode& m);

// « chemin, 2opt ou ac » : les identifiants, dans la langue de l'interface (UTF-8).
std::string ListeIdentifiants();

// L'identifiant de la ligne de commande (« chemin », « 2opt », « ac »...).
std::string NomMethode(MethodeRangement methode);
// Le nom anglais de la ligne de commande (« path », « 2opt », « ca ») ; MethodeDeNom
// reconnaît les deux, dans les deux langues.
std::string NomAnglaisMethode(MethodeRangement methode);
std::optional<MethodeRangement> MethodeDeNom(const std::string& nom);

// L'ordre d'un côté par la méthode : par ses distances, ou pris dans les ordres du
// tableau déjà calculés. Positions 1..N.
std::vector<std::int32_t> OrdreDuCote(const Methode& m, const EntreeOrdre& entree, bool objets,
                                      const OrdresTableau* tableau);

}  // namespace zelpa
