#pragma once
// L'espace de travail de l'analyse : alloué une fois à sa taille pleine (500 × 500),
// indices comptés depuis 1 (l'indice 0 ne sert pas). Rien ne l'efface : chaque commande
// de rangement réécrit ce qu'elle calcule, le reste garde les valeurs d'avant.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/limites.hpp"
#include "core/memoire.hpp"

namespace zelpa {

using Reel = long double;  // réel étendu 80 bits de x87

// Ce que le mode de rangement (ModeRangement : « O », « C » ou « T ») dit du côté courant :
// les objets sont rangés en « O » et « T », les caractères en « C » et « T ». Seule la
// première lettre compte ; un mode vide ne range rien.
inline bool ModeRangeObjets(std::string_view mode) {
    return !mode.empty() && (mode.front() == 'T' || mode.front() == 'O');
}
inline bool ModeRangeCaracteres(std::string_view mode) {
    return !mode.empty() && (mode.front() == 'T' || mode.front() == 'C');
}

// Un texte de MatriceNormalisee dans sa place fixe : Normalise n'en écrit pas de plus long
// que 22 octets (« 0, », trois zéros, quinze chiffres ; ou d,ddddddddddddddE-NNNN).
struct TexteCourt {
    static constexpr std::size_t Max = 23;
    unsigned char longueur;  // Long : le texte est dans le débordement
    char octets[Max];
    static constexpr unsigned char Long = 0xff;
};
static_assert(sizeof(TexteCourt) == 24);

class EspaceTravail {
  public:
    static constexpr int Cote = MaxElements + 1;

    EspaceTravail();

    // MatriceNormalisee[caractère i, objet j] : « ? », « 1 » ou la valeur en texte. La vue
    // vaut jusqu'au prochain changement de la case.
    std::string_view Normalisee(int i, int j) const {
        const TexteCourt& t = textes_[Indice(i, j)];
        if (t.longueur != TexteCourt::Long) {
            return {t.octets, t.longueur};
        }
        return Deborde(Indice(i, j));
    }
    // Tout texte ; les plus longs qu'une place vont au débordement. Des fils distincts
    // peuvent écrire des cases distinctes en même temps.
    void FixeNormalisee(int i, int j, std::string_view texte);
    // Un texte déjà mis en place (longueur ≤ TexteCourt::Max), copié d'un bloc.
    void FixeNormalisee(int i, int j, const TexteCourt& texte) { textes_[Indice(i, j)] = texte; }
    // Valeur du texte ci-dessus, convertie une seule fois par Normalise ; sans objet
    // pour « ? » (Connue faux).
    Reel& ValeurNormalisee(int i, int j) { return valeurs_[Indice(i, j)]; }
    Reel ValeurNormalisee(int i, int j) const { return valeurs_[Indice(i, j)]; }
    bool Connue(int i, int j) const { return connues_[Indice(i, j)] != 0; }
    void FixeConnue(int i, int j, bool connue) { connues_[Indice(i, j)] = connue ? 1 : 0; }

    Reel& DistObjets(int a, int b) { return matDistObjets_[Indice(a, b)]; }
    Reel DistObjets(int a, int b) const { return matDistObjets_[Indice(a, b)]; }
    Reel& DistCaracteres(int a, int b) { return matDistCaracteres_[Indice(a, b)]; }
    Reel DistCaracteres(int a, int b) const { return matDistCaracteres_[Indice(a, b)]; }

    Reel DistMaxObjets = 0;
    Reel DistMaxCaracteres = 0;
    Reel LongueurCheminObjets = 0;
    Reel LongueurCheminCaracteres = 0;
    Reel DistMoyenneObjets = 0;
    Reel DistMoyenneCaracteres = 0;

    std::array<std::int32_t, Cote> OrdreObjets{};         // [1..500]
    std::array<std::int32_t, Cote> OrdreCaracteres{};     // [1..500]
    std::array<std::int32_t, Cote> CoupuresObjets{};      // [1..499]
    std::array<std::int32_t, Cote> CoupuresCaracteres{};  // [1..499]
    std::array<std::int32_t, Cote> RangCoupuresObjets{};  // [1..499]
    std::array<std::int32_t, Cote> RangCoupuresCaracteres{};

    // Soutien des coupures en pour cent, entrée k pour l'écart k ; négatif là où aucune
    // coupure n'est proposée, vide quand la commande n'a pas demandé de soutien.
    std::vector<Reel> SoutienObjets;
    std::vector<Reel> SoutienCaracteres;

    std::string ModeRangement;
    std::string FichierResultats;
    std::string LibelleProgression;
    Reel FractionProgression = 0;

    // Accès bruts par ligne pour les calculs rapides : Indice(i, 0) est le début de la ligne i.
    static constexpr std::size_t Indice(int i, int j) {
        return static_cast<std::size_t>(i) * Cote + static_cast<std::size_t>(j);
    }
    const Reel* LigneValeurs(int i) const { return &valeurs_[Indice(i, 0)]; }
    const unsigned char* LigneConnues(int i) const { return &connues_[Indice(i, 0)]; }
    Reel* LigneDistObjets(int a) { return &matDistObjets_[Indice(a, 0)]; }
    Reel* LigneDistCaracteres(int a) { return &matDistCaracteres_[Indice(a, 0)]; }
    const Reel* LigneDistObjets(int a) const { return &matDistObjets_[Indice(a, 0)]; }
    const Reel* LigneDistCaracteres(int a) const { return &matDistCaracteres_[Indice(a, 0)]; }

    // Cote × Cote réels de brouillon pour les passes de calcul (Normalise y range les
    // valeurs lues) : pris une fois avec l'espace plutôt qu'à chaque commande ; rien ne s'y
    // garde d'une commande à l'autre.
    Reel* Brouillon() { return brouillon_.get(); }

  private:
    std::string_view Deborde(std::size_t k) const;

    // Tout est nul au départ : textes vides, valeurs et distances à zéro, rien de connu.
    TableauNul<TexteCourt> textes_;
    TableauNul<Reel> valeurs_;
    TableauNul<unsigned char> connues_;
    TableauNul<Reel> matDistObjets_;
    TableauNul<Reel> matDistCaracteres_;
    std::unique_ptr<Reel[]> brouillon_;  // sans valeur de départ : rien à effacer
    // Les textes longs, posés à la main (essais, futures commandes) : rares, sous verrou.
    // Une entrée remplacée par un texte court reste ici sans être lue.
    mutable std::mutex verrouDebordement_;
    std::unordered_map<std::size_t, std::string> debordement_;
};

}  // namespace zelpa
