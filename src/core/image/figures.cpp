/*
 * Builds each figure in two stages: one function reads the grid into a plain table (TableauFigure
 * or CarteFigure), then another turns that table into Dessin primitives without touching the grid.
 * DessinDeFigure chains the two according to the subject asked for. Bad cell values raise errors
 * in the first stage, so no partial drawing comes out. Primitives are painted in insertion order,
 * so the order of the emplace_back calls decides what covers what.
 */
#include "core/image/figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/analysis/correspondances.hpp"
#include "core/contexte.hpp"
#include "core/editor/grille.hpp"
#include "core/engine/nombres.hpp"
#include "core/erreurs.hpp"
#include "core/image/requetes.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

inline constexpr Couleur Gris{160, 160, 160};

// Mise en page : un pixel par point de pourcentage, une ligne de 16 pixels par objet.
constexpr int HauteurLigne = 16;
// Leaves (16 - 12) / 2 = 2 pixels free above and below each bar, so bars of neighbouring rows do
// not touch.
constexpr int HauteurBarre = 12;
constexpr int LargeurMinColonne = 16;
// Vertical step of the stacked name letters. The top of the rows is computed from it too, so both
// must use the same value.
constexpr int HauteurLettre = 15;

}  // namespace

// Works in passes: fix the displayed order, read every cell, then derive sums and percentages. The
// sums need the whole table, so no percentage can be computed while reading. In the grid, object j
// sits on row j + 1 with its name in column 0, and character names are on row 1.
TableauFigure TableauDesFigures(const Contexte& ctx) {
    const Disposition d = CalculeDisposition(ctx);
    TableauFigure t;
    const int n = d.NbObjets;
    const int m = d.NbCaracteres;
    std::vector<int> objets;
    std::vector<int> caracteres;
    for (int j = 1; j <= n; ++j) {
        // Ranks count from 1 and are turned into grid numbers here; from then on, vector positions
        // follow the displayed order, while these numbers still address the grid.
        objets.push_back(ObjetAuRangSelon(ctx, d.Mode, j));
        t.objets.push_back(ctx.grille.Cellule(objets.back() + 1, 0));
    }
    for (int i = 1; i <= m; ++i) {
        caracteres.push_back(CaractereAuRangSelon(ctx, d.Mode, i));
        t.caracteres.push_back(ctx.grille.Cellule(1, caracteres.back()));
    }
    // Indexed by displayed position, not by grid number. Starting at 0 is what makes a skipped
    // unknown cell count for nothing in the sums.
    std::vector<std::vector<double>> x(static_cast<std::size_t>(n),
                                       std::vector<double>(static_cast<std::size_t>(m), 0));
    t.inconnues.assign(static_cast<std::size_t>(n),
                       std::vector<bool>(static_cast<std::size_t>(m), false));
    for (std::size_t o = 0; o < objets.size(); ++o) {
        for (std::size_t c = 0; c < caracteres.size(); ++c) {
            const std::string& texte = ctx.grille.Cellule(objets[o] + 1, caracteres[c]);
            // Tested before conversion, so a lone question mark is recorded as unknown instead of
            // being handed to the number reader.
            if (texte == "?") {
                t.inconnues[o][c] = true;
                continue;
            }
            // A lambda, so the text is built only on the error paths. It gives grid numbers rather
            // than displayed ranks, which lets the user find the cell.
            const auto lieu = [&] {
                return Remplace(Traduit("Figures", "caractère %1, objet %2"),
                                {std::to_string(caracteres[c]), std::to_string(objets[o])});
            };
            Reel v = 0;
            try {
                v = TexteVersReel(texte);
            } catch (const ErreurConversion&) {
                throw Erreur(Remplace(Traduit("Figures",
                                              "Figures impossibles : %1 : « %2 » "
                                              "n'est pas un nombre"),
                                      {lieu(), texte}));
            }
            // Negative values would break the percentages: a row holding 5 and -5 would sum to 0.
            // Refusing them also keeps every expected share at 0 or more.
            if (v < 0) {
                throw Erreur(Remplace(Traduit("Figures",
                                              "Figures impossibles : %1 : valeur "
                                              "négative « %2 »"),
                                      {lieu(), texte}));
            }
            x[o][c] = static_cast<double>(v);
        }
    }
    // Worked example: rows {30, 10} and {10, 50} give column sums 40 and 60 and a total of 100,
    // hence expected shares 40 and 60. The first row has percentages 75 and 25, hence EPPM 35 and
    // 0.
    double total = 0;
    std::vector<double> colonnes(static_cast<std::size_t>(m), 0);
    for (const auto& ligne : x) {
        for (std::size_t c = 0; c < ligne.size(); ++c) {
            colonnes[c] += ligne[c];
            total += ligne[c];
        }
    }
    for (const double s : colonnes) {
        // Taken from pooled values, so an object with large counts weighs more than one with small
        // counts. A total of 0 gives 0 instead of a division by zero.
        t.attendus.push_back(total > 0 ? 100 * s / total : 0);
    }
    for (const auto& ligne : x) {
        double somme = 0;
        for (const double v : ligne) {
            somme += v;
        }
        std::vector<double> p;
        std::vector<double> e;
        for (std::size_t c = 0; c < ligne.size(); ++c) {
            p.push_back(somme > 0 ? 100 * ligne[c] / somme : 0);
            // Reads the percentage pushed just above, so the two pushes must stay in this order.
            e.push_back(std::max(0.0, p.back() - t.attendus[c]));
        }
        t.pourcentages.push_back(std::move(p));
        t.eppm.push_back(std::move(e));
    }
    return t;
}

// The percentage, EPPM and unknown tables must have one row per object and one entry per
// character, since they are indexed by the sizes of the name lists.
Dessin DessinFigure(const TableauFigure& t, SorteFigure sorte) {
    // Starting at 1 keeps room for one letter when there are no names; the cap applied below stops
    // a long name from stretching the margins.
    std::size_t longObjet = 1;
    for (const std::string& nom : t.objets) {
        longObjet = std::max(longObjet, nom.size());
    }
    std::size_t longCaractere = 1;
    for (const std::string& nom : t.caracteres) {
        longCaractere = std::max(longCaractere, nom.size());
    }
    longObjet = std::min<std::size_t>(longObjet, LongueurNomMax);
    longCaractere = std::min<std::size_t>(longCaractere, LongueurNomMax);
    const int gauche = 20 + 8 * static_cast<int>(longObjet);
    // With names of three letters the rows start at 40 + 45 = 85, while the letters start at 35,
    // 50 and 65, so the last one ends above the rows.
    const int haut = 40 + HauteurLettre * static_cast<int>(longCaractere);
    // Une colonne par caractère, large comme sa plus grande barre.
    std::vector<int> largeurs;
    for (std::size_t c = 0; c < t.caracteres.size(); ++c) {
        double plus = 0;
        for (const auto& ligne : t.pourcentages) {
            plus = std::max(plus, ligne[c]);
        }
        // A largest percentage of 42.3 gives 43 + 6 = 49 pixels, the 6 separating full bars of
        // adjacent columns. A column peaking at 3 would get 9 and is raised to 16.
        largeurs.push_back(std::max(LargeurMinColonne, static_cast<int>(std::ceil(plus)) + 6));
    }
    int largeur = gauche;
    for (const int l : largeurs) {
        largeur += l;
    }
    largeur = std::max(largeur + 20, 320);
    const int basLignes = haut + HauteurLigne * static_cast<int>(t.objets.size());
    Dessin dessin(largeur, basLignes + 60);
    auto& p = dessin.Primitives;
    const bool seriographe = sorte == SorteFigure::Seriographe;
    p.emplace_back(Texte{gauche, 10,
                         seriographe ? Traduit("Figures", "Sériographe (EPPM)")
                                     : Traduit("Figures", "Diagramme de Ford"),
                         Noir, CyanClair});
    // Noms des caractères, une lettre sous l'autre, au-dessus de leur colonne.
    int x = gauche;
    for (std::size_t c = 0; c < t.caracteres.size(); ++c) {
        const std::string& nom = t.caracteres[c];
        const int centre = x + largeurs[c] / 2;
        for (std::size_t k = 0; k < nom.size() && k < longCaractere; ++k) {
            p.emplace_back(Texte{centre - 3, 35 + HauteurLettre * static_cast<int>(k),
                                 std::string(1, nom[k]), Noir, Blanc});
        }
        // Le milieu de la colonne, sur toute sa hauteur.
        p.emplace_back(Trait{centre, haut, centre, basLignes, Couleur{225, 225, 225}});
        x += largeurs[c];
    }
    for (std::size_t o = 0; o < t.objets.size(); ++o) {
        const int y = haut + HauteurLigne * static_cast<int>(o);
        // Cut at the same limit as the one used for the left margin, so the name stays in the
        // space reserved for it.
        p.emplace_back(Texte{10, y, t.objets[o].substr(0, LongueurNomMax), Noir, Blanc});
        x = gauche;
        for (std::size_t c = 0; c < t.caracteres.size(); ++c) {
            const int centre = x + largeurs[c] / 2;
            // A positive share under half a pixel would round to 0 and vanish, so it is drawn one
            // pixel wide: 0.2 gives 1, while 0 draws nothing.
            const auto barre = [&](double pourcent, const Couleur& couleur) {
                const int l =
                    pourcent > 0 ? std::max(1, static_cast<int>(std::lround(pourcent))) : 0;
                if (l > 0) {
                    // For a length of 7 the bar runs from centre - 3 to centre + 4 excluded, three
                    // pixels on each side of the centre line.
                    const int debut = centre - l / 2;
                    p.emplace_back(Bloc{debut, y + (HauteurLigne - HauteurBarre) / 2, debut + l,
                                        y + (HauteurLigne + HauteurBarre) / 2, couleur});
                }
            };
            if (seriographe) {
                // Grey must come first: the EPPM bar is no wider than the percentage bar and is
                // painted over its middle. With 75 and 35, 20 grey pixels remain visible on each
                // side of the black.
                barre(t.pourcentages[o][c], Gris);
                barre(t.eppm[o][c], Noir);
            } else {
                barre(t.pourcentages[o][c], Noir);
            }
            if (t.inconnues[o][c]) {
                // Une valeur inconnue, comptée pour 0 : marquée d'un « ? » bleu.
                p.emplace_back(Texte{centre - 3, y, "?", Bleu, Blanc, false});
            }
            x += largeurs[c];
        }
    }
    // L'échelle : 10 % font 10 pixels.
    const int y = basLignes + 20;
    p.emplace_back(Bloc{gauche, y + 2, gauche + 10, y + 2 + HauteurBarre, Noir});
    p.emplace_back(Texte{gauche + 16, y, Traduit("Figures", "10 %"), Noir, Blanc});
    if (seriographe) {
        p.emplace_back(Bloc{gauche + 80, y + 2, gauche + 90, y + 2 + HauteurBarre, Gris});
        p.emplace_back(Texte{gauche + 96, y, Traduit("Figures", "pourcentage"), Noir, Blanc});
        p.emplace_back(Bloc{gauche + 200, y + 2, gauche + 210, y + 2 + HauteurBarre, Noir});
        p.emplace_back(Texte{gauche + 216, y,
                             Traduit("Figures", "écart positif au pourcentage attendu"), Noir,
                             Blanc});
        // The legend has a fixed length whatever the columns take, so a narrow table is widened to
        // leave 304 pixels for its last label.
        dessin.Largeur = std::max(dessin.Largeur, gauche + 520);
    }
    return dessin;
}

CarteFigure CarteDesFigures(const Contexte& ctx) {
    // Computed before anything else, so an error in the analysis leaves no half-filled map. The
    // table has characters as rows and objects as columns, which is why object coordinates are
    // read from Colonnes and character coordinates from Lignes.
    const CarteCorrespondances c = CarteDeuxPremiersAxes(TableauDeLaGrille(ctx.grille));
    const Disposition d = CalculeDisposition(ctx);
    CarteFigure carte;
    const int n = ctx.grille.NbObjets();
    const int m = ctx.grille.NbCaracteres();
    for (int j = 1; j <= n; ++j) {
        carte.objets.push_back(ctx.grille.Cellule(j + 1, 0));
        const auto k = static_cast<std::size_t>(j - 1);
        carte.pointsObjets.emplace_back(static_cast<double>(c.Axe1.Colonnes[k]),
                                        static_cast<double>(c.Axe2.Colonnes[k]));
    }
    for (int i = 1; i <= m; ++i) {
        carte.caracteres.push_back(ctx.grille.Cellule(1, i));
        const auto k = static_cast<std::size_t>(i - 1);
        carte.pointsCaracteres.emplace_back(static_cast<double>(c.Axe1.Lignes[k]),
                                            static_cast<double>(c.Axe2.Lignes[k]));
    }
    carte.part1 = static_cast<double>(c.Part1);
    carte.part2 = static_cast<double>(c.Part2);
    // Filled only if the result covers as many objects as the grid holds now; otherwise the list
    // stays empty and no path is drawn. Ranks give object numbers from 1, stored from 0 to index
    // pointsObjets.
    for (int j = 1; j <= d.NbObjets && d.NbObjets == n; ++j) {
        carte.ordre.push_back(ObjetAuRangSelon(ctx, d.Mode, j) - 1);
    }
    return carte;
}

namespace {

// « Axe 1 (42,3 %) » : la part d'inertie à une décimale, virgule décimale.
std::string TitreAxe(int axe, double part) {
    char nombre[32];
    // Works in whole tenths of a percent, so 0.423 becomes 423 and then 42,3. Printing an integer
    // keeps the decimal sign of the C locale out of the text.
    std::snprintf(nombre, sizeof nombre, "%d", static_cast<int>(std::lround(part * 1000)));
    std::string texte(nombre);
    // Guarantees a digit before the separator: 0.005 gives 5, padded to 05, then 0,5.
    while (texte.size() < 2) {
        texte.insert(0, "0");
    }
    texte.insert(texte.size() - 1, Traduit("Figures", ","));
    return Remplace(Traduit("Figures", "Axe %1 (%2 %)"), {std::to_string(axe), texte});
}

}  // namespace

// Paints axes, then the path, then points, then names, so that lines stay beneath the points. Each
// name list must match its list of points, and the entries of ordre must be valid positions in
// pointsObjets.
Dessin DessinCarte(const CarteFigure& carte, bool chemin) {
    constexpr int Cote = 800;  // le carré des points
    constexpr int Marge = 90;
    Dessin dessin(Cote + 2 * Marge, Cote + 2 * Marge);
    auto& p = dessin.Primitives;
    // Bounds start from 0 so the origin is included in the frame, which keeps both axis lines
    // inside the square.
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    for (const auto* points : {&carte.pointsObjets, &carte.pointsCaracteres}) {
        for (const auto& [x, y] : *points) {
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
        }
    }
    // Même échelle sur les deux axes : les distances de la carte se lisent.
    const double etendue = std::max({xmax - xmin, ymax - ymin, 1e-12});
    // The 1e-12 floor on the extent prevents a division by zero when all points lie at the origin;
    // they then land at the centre, pixel 490.
    const double echelle = Cote / etendue;
    const double cx = (xmin + xmax) / 2;
    const double cy = (ymin + ymax) / 2;
    // For x from -0.5 to 1.5 and no wider range in y, the scale is 400 and the centre 0.5, so the
    // ends fall on pixels 90 and 890.
    const auto px = [&](double x) {
        return Marge + Cote / 2 + static_cast<int>(std::lround((x - cx) * echelle));
    };
    // Subtracts because image rows grow downwards while the axis grows upwards.
    const auto py = [&](double y) {
        return Marge + Cote / 2 - static_cast<int>(std::lround((y - cy) * echelle));
    };
    p.emplace_back(
        Texte{Marge, 10, Traduit("Figures", "Analyse des correspondances"), Noir, CyanClair});
    const Couleur gris{200, 200, 200};
    // The extra pixel is needed because a Trait excludes its end point and the edge at Marge +
    // Cote can hold a point.
    p.emplace_back(Trait{Marge, py(0), Marge + Cote + 1, py(0), gris});
    p.emplace_back(Trait{px(0), Marge, px(0), Marge + Cote + 1, gris});
    p.emplace_back(
        Texte{Marge + Cote - 100, Marge + Cote + 30, TitreAxe(1, carte.part1), Noir, Blanc});
    p.emplace_back(Texte{10, Marge - 30, TitreAxe(2, carte.part2), Noir, Blanc});
    if (chemin) {
        // Starts at 1 to join each object to the previous one; an order of zero or one object
        // draws nothing.
        for (std::size_t k = 1; k < carte.ordre.size(); ++k) {
            const auto& a = carte.pointsObjets[static_cast<std::size_t>(carte.ordre[k - 1])];
            const auto& b = carte.pointsObjets[static_cast<std::size_t>(carte.ordre[k])];
            p.emplace_back(Trait{px(a.first), py(a.second), px(b.first), py(b.second),
                                 Couleur{120, 120, 255}});
        }
    }
    // Les points d'abord, puis les noms là où ils ne couvrent ni un point ni un autre nom.
    std::vector<Bloc> occupes;
    // Every point must be registered before the first name is placed, otherwise a name could cover
    // a point drawn later.
    const auto point = [&](const std::pair<double, double>& q, const Couleur& c) {
        const Bloc b{px(q.first) - 2, py(q.second) - 2, px(q.first) + 3, py(q.second) + 3, c};
        p.emplace_back(b);
        occupes.push_back(b);
    };
    for (const auto& q : carte.pointsObjets) {
        point(q, Noir);
    }
    for (const auto& q : carte.pointsCaracteres) {
        point(q, Bleu);
    }
    // Rectangles exclude their right and bottom edges, hence the strict comparisons: a block
    // ending at 10 and another starting at 10 do not collide.
    const auto libre = [&](const Bloc& b) {
        return std::none_of(occupes.begin(), occupes.end(), [&](const Bloc& o) {
            return b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2;
        });
    };
    const auto nom = [&](const std::pair<double, double>& q, const std::string& texte,
                         const Couleur& encre) {
        const std::string court = texte.substr(0, LongueurNomMax);
        // Estimates 7 pixels per letter plus one of padding on each side: five letters reserve 37.
        const int l = 7 * static_cast<int>(court.size()) + 2;
        const int x = px(q.first);
        const int y = py(q.second);
        // Tried in order: right, left, above, below. Each starts at least 5 pixels from the
        // centre, beyond the point's own square, so a point does not block its own name.
        const Bloc places[] = {{x + 5, y - 7, x + 5 + l, y + 8, encre},
                               {x - 5 - l, y - 7, x - 5, y + 8, encre},
                               {x - l / 2, y - 20, x - l / 2 + l, y - 5, encre},
                               {x - l / 2, y + 5, x - l / 2 + l, y + 20, encre}};
        // Fallback when all four places are taken: the name goes on the right and may overlap
        // rather than be dropped.
        const Bloc* choisie = &places[0];
        for (const Bloc& b : places) {
            if (libre(b)) {
                choisie = &b;
                break;
            }
        }
        // Registered even for the fallback place, so later names try to avoid it.
        occupes.push_back(*choisie);
        p.emplace_back(Texte{choisie->x1 + 1, choisie->y1, court, encre, Blanc, false});
    };
    // Placement is greedy and nothing is moved afterwards, so objects, in data order, get first
    // choice and characters take what is left.
    for (std::size_t k = 0; k < carte.objets.size(); ++k) {
        nom(carte.pointsObjets[k], carte.objets[k], Noir);
    }
    for (std::size_t k = 0; k < carte.caracteres.size(); ++k) {
        nom(carte.pointsCaracteres[k], carte.caracteres[k], Bleu);
    }
    return dessin;
}

// The path flag matters only for the map. Any subject other than Carte or Ford gives the
// seriograph, and errors from reading the grid pass through to the caller.
Dessin DessinDeFigure(const Contexte& ctx, SujetImage sujet, bool ordreSurLaCarte) {
    if (sujet == SujetImage::Carte) {
        return DessinCarte(CarteDesFigures(ctx), ordreSurLaCarte);
    }
    return DessinFigure(TableauDesFigures(ctx),
                        sujet == SujetImage::Ford ? SorteFigure::Ford : SorteFigure::Seriographe);
}

}  // namespace zelpa
