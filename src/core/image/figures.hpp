#pragma once
// Les figures de la sériation, à partir des valeurs brutes de la grille rangée : le
// diagramme de Ford (pourcentage de chaque caractère dans chaque objet, une barre centrée
// par case, objets de haut en bas dans l'ordre du résultat) et le sériographe (chaque
// barre partagée entre le pourcentage attendu du caractère et l'écart positif à celui-ci,
// l'EPPM). Définitions, pour l'objet o et le caractère c, « ? » comptant pour 0 :
//   pourcentage(o, c) = 100 · x(o, c) / Σc' x(o, c')      (0 si l'objet n'a que des 0)
//   attendu(c)        = 100 · Σo' x(o', c) / Σ x           (la part du caractère)
//   eppm(o, c)        = max(0, pourcentage(o, c) − attendu(c))
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/options_analyse.hpp"
#include "core/image/dessin.hpp"
#include "core/image/peintre.hpp"

namespace zelpa {

struct Contexte;

// Ce qu'une figure montre, dans l'ordre où elle le dessine.
struct TableauFigure {
    std::vector<std::string> objets;                // noms (Windows-1252), de haut en bas
    std::vector<std::string> caracteres;            // noms, de gauche à droite
    std::vector<std::vector<double>> pourcentages;  // [objet][caractère]
    std::vector<std::vector<double>> eppm;          // [objet][caractère]
    std::vector<double> attendus;                   // [caractère]
    std::vector<std::vector<bool>> inconnues;       // « ? » dans la grille
};

// Le tableau du dernier résultat : objets et caractères dans l'ordre de l'image rangée.
// Lève Erreur (message nommant la case) pour une valeur qui n'est pas un nombre ou qui est
// négative.
TableauFigure TableauDesFigures(const Contexte& ctx);

enum class SorteFigure { Ford, Seriographe };

// La figure en primitives, comme l'image des résultats (textes en Windows-1252).
Dessin DessinFigure(const TableauFigure& tableau, SorteFigure sorte);

// La carte des deux premiers axes de l'analyse des correspondances (carte symétrique :
// objets et caractères en coordonnées principales), en ordre des données.
struct CarteFigure {
    std::vector<std::string> objets;
    std::vector<std::string> caracteres;
    std::vector<std::pair<double, double>> pointsObjets;
    std::vector<std::pair<double, double>> pointsCaracteres;
    double part1 = 0;  // part de l'inertie totale de chaque axe, entre 0 et 1
    double part2 = 0;
    std::vector<int> ordre;  // les objets (depuis 0) dans l'ordre du résultat
};

// Lève Erreur (message de l'analyse des correspondances) pour une valeur inconnue,
// négative ou qui n'est pas un nombre.
CarteFigure CarteDesFigures(const Contexte& ctx);

// Les points, leurs noms placés sans se chevaucher quand une des quatre places autour du
// point est libre, les axes titrés de leur part d'inertie ; avec `chemin`, l'ordre du
// résultat en trait à travers les objets.
Dessin DessinCarte(const CarteFigure& carte, bool chemin);

// L'ordre n'est un chemin sur la carte que s'il en vient : rangé par les correspondances.
inline bool OrdreSurLaCarte(MethodeRangement methode) {
    return methode == MethodeRangement::Correspondances;
}

// La figure `sujet` (Ford, Seriographe ou Carte) du dernier résultat de ctx, pour le lot
// comme pour la fenêtre graphique : un seul dessin pour les deux.
Dessin DessinDeFigure(const Contexte& ctx, SujetImage sujet, bool ordreSurLaCarte);

}  // namespace zelpa
