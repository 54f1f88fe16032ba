#include "core/image/dessin.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"
#include "core/image/requetes.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

const std::string& NomObjet(const Contexte& ctx, int objet) {
    return ctx.grille.Cellule(objet + 1, 0);
}

const std::string& NomCaractere(const Contexte& ctx, int caractere) {
    return ctx.grille.Cellule(1, caractere);
}

class Constructeur {
  public:
    Constructeur(Contexte& ctx, const Disposition& d, Dessin& dessin,
                 std::string* poidsIllisible = nullptr)
        : ctx_(ctx),
          d_(d),
          p_(dessin.Primitives),
          matrices_(dessin.Matrices),
          poidsIllisible_(poidsIllisible) {}

    void Tout() {
        const int L = d_.MargeNoms;
        const int T = d_.HauteurNoms;
        const int R = d_.OrigineRangee;
        const int N = d_.NbObjets;
        const int M = d_.NbCaracteres;

        // Matrice initiale.
        NomsObjets(L + 2, 10, [](int j) { return j; });
        for (int i = 1; i <= M; ++i) {
            TexteSurBlanc(20, T + 16 * i + 26, NomCaractere(ctx_, i));
        }
        classes_.assign(static_cast<std::size_t>(M) * N, 0);
        const std::size_t initiale = p_.size();
        for (int i = 1; i <= M; ++i) {
            for (int j = 1; j <= N; ++j) {
                const int classe = ValeurGriseSelon(ctx_, d_.Mode, "I", i, j);
                classes_[Case(i, j)] = static_cast<signed char>(classe);
                Pave(L + 10 * j, T + 16 * i + 24, L + 10 * j + 10, T + 16 * i + 39, classe);
            }
        }

        matrices_.push_back(
            {initiale, p_.size(), Bloc{L + 10, T + 40, L + 10 * N + 10, T + 16 * M + 39, Blanc}});
        // Matrice rangée.
        NomsObjets(R + 1, 11, [this](int j) { return ObjetAuRangSelon(ctx_, d_.Mode, j); });
        for (int i = 1; i <= M; ++i) {
            TexteSurBlanc(R - L + 20, T + 16 * i + 26,
                          NomCaractere(ctx_, CaractereAuRangSelon(ctx_, d_.Mode, i)));
        }
        Ajoute(Texte{R - L + 10, T + 26, Traduit("Image", "Poids"), Noir, CyanClair});
        const bool marquesObjets = ModeRangeObjets(d_.Mode);
        const bool marquesCaracteres = ModeRangeCaracteres(d_.Mode);
        const std::size_t rangee = p_.size();
        for (int i = 1; i <= M; ++i) {
            Pave(R - L + 10, T + 16 * i + 26, R - L + 20, T + 16 * i + 41, ClassePoids(i));
            for (int j = 1; j <= N; ++j) {
                Pave(R + 11 * j - 1, T + 16 * i + 24, R + 11 * j + 9, T + 16 * i + 39,
                     ClasseRangee(i, j));
                if (i == M && j < N && marquesObjets && CoupureObjet(ctx_, j)) {
                    MarqueObjet(j);
                }
            }
            if (i >= 2 && marquesCaracteres && CoupureCaractere(ctx_, i - 1)) {
                MarqueCaractere(i - 1);
            }
        }

        matrices_.push_back(
            {rangee, p_.size(), Bloc{R + 10, T + 40, R + 11 * N + 9, T + 16 * M + 39, Blanc}});
        Ajoute(Texte{L + 12, 20, Traduit("Image", "Matrice initiale"), Noir, CyanClair});
        Ajoute(Texte{R + 12, 20, Traduit("Image", "Matrice rangée"), Noir, CyanClair});

        // Légende.
        const int x = d_.LegendeX;
        const int y = d_.LegendeY;
        Ajoute(Texte{x, y, Traduit("Image", "Légende"), Noir, CyanClair});
        for (int k = 0; k < NbClasses; ++k) {
            Pave(x, y + 15 * (k + 1), x + 10, y + 15 * (k + 2), k);
            if (k <= 4) {
                TexteSurBlanc(60, y + 15 * (k + 1), LegendeClasse(k));
            }
        }
        TexteSurBlanc(60, y + 90, LegendeClasse(ClasseInconnue));
        TexteSurBlanc(60, y + 105, LegendeClasse(ClasseErreur));
        const int X = d_.LibellesX;
        Ajoute(Texte{X, y + 40, "n", CouleursClasses[4], Bleu});
        TexteSurBlanc(X + 10, y + 40,
                      Traduit("Image", " : ordre de préférence des limites de classes"));
        if (!ctx_.espace.SoutienObjets.empty() || !ctx_.espace.SoutienCaracteres.empty()) {
            TexteSurBlanc(X, y + 60,
                          Traduit("Image", "s : soutien des limites de classes (% des réplicats)"));
        }

        Ajoute(Texte{X, y + 100, "ZELPAN V3 alias ZELPA'98", Noir, CyanClair});
    }

  private:
    std::size_t Case(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * d_.NbObjets + (j - 1);
    }

    // Classe d'une case rangée : la même case que la matrice initiale vient d'évaluer,
    // donc sa classe déjà calculée (une conversion par case au lieu de deux). Une lettre
    // de mode inattendue ou un ordre qui sort des comptes passe par la requête elle-même.
    int ClasseRangee(int i, int j) {
        const char lettre = d_.Mode.empty() ? '\0' : d_.Mode.front();
        if (lettre == 'O' || lettre == 'C' || lettre == 'T') {
            const int caractere = CaractereAuRangSelon(ctx_, d_.Mode, i);
            const int objet = ObjetAuRangSelon(ctx_, d_.Mode, j);
            if (caractere >= 1 && caractere <= d_.NbCaracteres && objet >= 1 &&
                objet <= d_.NbObjets) {
                return classes_[Case(caractere, objet)];
            }
        }
        return ValeurGriseSelon(ctx_, d_.Mode, d_.Mode, i, j);
    }

    // Le poids est lu dans la grille, que l'utilisateur est peut-être en train de taper.
    int ClassePoids(int i) {
        if (poidsIllisible_ == nullptr) {
            return ValeurGriseSelon(ctx_, d_.Mode, "P", i, 0);
        }
        try {
            return ValeurGriseSelon(ctx_, d_.Mode, "P", i, 0);
        } catch (const ErreurConversion& e) {
            if (poidsIllisible_->empty()) {
                const int caractere = CaractereAuRangSelon(ctx_, d_.Mode, i);
                *poidsIllisible_ = Remplace(Traduit("Image",
                                                    "Poids du caractère %1 illisible, "
                                                    "en rouge dans l'image : %2"),
                                            {std::to_string(caractere), e.what()});
            }
            return ClasseErreur;
        }
    }

    // Noms écrits de haut en bas, une lettre sous l'autre, coupés à LongNomObjet lettres.
    template <typename Objet>
    void NomsObjets(int x0, int pas, Objet objet) {
        for (int k = 1; k <= d_.LongNomObjet; ++k) {
            for (int j = 1; j <= d_.NbObjets; ++j) {
                const std::string& nom = NomObjet(ctx_, objet(j));
                if (static_cast<int>(nom.size()) >= k) {
                    Ajoute(Texte{x0 + pas * j, 15 * k + 25,
                                 std::string(1, nom[static_cast<std::size_t>(k - 1)]), Noir,
                                 Blanc});
                }
            }
        }
    }

    void TexteSurBlanc(int x, int y, const std::string& texte) {
        if (!texte.empty()) {
            // Une lettre avance d'au moins un pixel : au-delà du bord droit (plus la marge
            // des débordements de lettres), rien ne se voit. Un nom de 10 Mo ne se rend
            // pas en entier pour quelques centaines de pixels.
            constexpr int MargeDebord = 16;
            const auto visibles =
                static_cast<std::size_t>(std::max(0, d_.LargeurImage - x) + MargeDebord);
            Ajoute(Texte{x, y, texte.substr(0, visibles), Noir, Blanc});
        }
    }

    // Construite en place : pousser une Bloc la convertissait d'abord en variante
    // temporaire, déplacée ensuite par une visite hors ligne, pour chacune des cases.
    template <typename P>
    void Ajoute(P&& primitive) {
        p_.emplace_back(std::in_place_type<std::decay_t<P>>, std::forward<P>(primitive));
    }

    void Pave(int x1, int y1, int x2, int y2, int classe) {
        Ajoute(Bloc{x1, y1, x2, y2, CouleursClasses[static_cast<std::size_t>(classe)]});
    }

    void MarqueObjet(int j) {
        const int x = d_.OrigineRangee + 11 * j + 9;
        const int B = d_.BasMatrices;
        Ajoute(Trait{x, d_.HauteurNoms + 39, x, B, Bleu});
        const std::string rang = OrdreCoupureObjet(ctx_, j);
        for (std::size_t c = 0; c < rang.size() && c < 3; ++c) {
            Ajoute(Texte{x - 3, B + 12 * static_cast<int>(c), std::string(1, rang[c]),
                         CouleursClasses[4], Bleu});
        }
        // Le soutien, s'il a été calculé, sous le numéro, en chiffres de haut en bas.
        const std::string soutien = TexteSoutien(ctx_.espace.SoutienObjets, j);
        for (std::size_t c = 0; c < soutien.size(); ++c) {
            Ajoute(Texte{x - 3, B + 38 + 12 * static_cast<int>(c), std::string(1, soutien[c]), Noir,
                         Blanc});
        }
    }

    // Pour cent arrondi à l'entier, vide sans soutien pour cette limite.
    static std::string TexteSoutien(const std::vector<Reel>& soutien, int p) {
        const auto k = static_cast<std::size_t>(p);
        if (k >= soutien.size() || soutien[k] < 0) {
            return {};
        }
        return std::to_string(static_cast<int>(std::lround(static_cast<double>(soutien[k]))));
    }

    void MarqueCaractere(int p) {
        const int x = d_.OrigineRangee + 11 * d_.NbObjets + 9;
        const int y = d_.HauteurNoms + 16 * p + 39;
        Ajoute(Trait{x, y, x + 20, y, Bleu});
        const std::string rang = OrdreCoupureCaractere(ctx_, p);
        Ajoute(Texte{x + 20, y - 7, rang, CouleursClasses[4], Bleu});
        const std::string soutien = TexteSoutien(ctx_.espace.SoutienCaracteres, p);
        if (!soutien.empty()) {
            Ajoute(Texte{x + 24 + 8 * static_cast<int>(rang.size()), y - 7, soutien + " %", Noir,
                         Blanc});
        }
    }

    Contexte& ctx_;
    const Disposition& d_;
    std::vector<Primitive>& p_;
    std::vector<PartieMatrice>& matrices_;
    std::vector<signed char> classes_;  // classes de la matrice initiale, [i][j]
    std::string* poidsIllisible_;
};

}  // namespace

Disposition CalculeDisposition(const Contexte& ctx) {
    Disposition d;
    DimensionsGraphe(ctx, d.Mode, d.NbObjets, d.NbCaracteres);
    d.NbObjets = std::clamp(d.NbObjets, 0, MaxElements);
    d.NbCaracteres = std::clamp(d.NbCaracteres, 0, MaxElements);

    std::size_t longObjet = 1;
    for (int j = 1; j <= d.NbObjets; ++j) {
        longObjet = std::max(longObjet, NomObjet(ctx, j).size());
    }
    std::size_t longCaractere = 1;
    for (int i = 1; i <= d.NbCaracteres; ++i) {
        longCaractere = std::max(longCaractere, NomCaractere(ctx, i).size());
    }
    d.LongNomObjet = static_cast<int>(std::min<std::size_t>(longObjet, LongueurNomMax));
    d.LongNomCaractere = static_cast<int>(std::min<std::size_t>(longCaractere, LongueurNomMax));

    const int N = d.NbObjets;
    const int M = d.NbCaracteres;
    d.MargeNoms = 10 * d.LongNomCaractere;
    d.HauteurNoms = 15 * d.LongNomObjet;
    d.OrigineRangee = 2 * d.MargeNoms + 10 * N + 50;
    d.BasMatrices = d.HauteurNoms + 16 * (M + 1) + 40;
    d.LargeurImage = std::max(d.OrigineRangee + 11 * N + 59, d.OrigineRangee + 320);
    if (!ctx.espace.SoutienCaracteres.empty()) {
        d.LargeurImage += 48;  // la place du soutien après le numéro des limites
    }
    if (!ctx.espace.SoutienObjets.empty() || !ctx.espace.SoutienCaracteres.empty()) {
        d.LargeurImage = std::max(d.LargeurImage, d.OrigineRangee + 440);
    }
    d.HauteurImage = d.BasMatrices + 214;
    d.LegendeX = 40;
    d.LegendeY = d.BasMatrices + 54;
    d.LibellesX = d.OrigineRangee;
    // Une interface traduite garde ses libellés hors de la légende quand la matrice rangée
    // commence sur elle (peu d'objets, noms courts) : la place d'une lettre est comptée
    // large (7 pixels), l'image s'élargit d'autant. En français, ils restent au début de la
    // matrice rangée.
    const char* const preference = " : ordre de préférence des limites de classes";
    if (Traduit("Image", preference) != Utf8VersCp1252(preference)) {
        std::size_t lettres = Traduit("Image", "Légende").size();
        for (int k = 0; k < NbClasses; ++k) {
            lettres = std::max(lettres, LegendeClasse(k).size());
        }
        constexpr int LargeurLettre = 7;
        constexpr int Ecart = 20;
        const int finLegende = 60 + LargeurLettre * static_cast<int>(lettres) + Ecart;
        if (d.LibellesX < finLegende) {
            const bool soutien =
                !ctx.espace.SoutienObjets.empty() || !ctx.espace.SoutienCaracteres.empty();
            d.LibellesX = finLegende;
            d.LargeurImage = std::max(d.LargeurImage, d.LibellesX + (soutien ? 440 : 320));
        }
    }
    return d;
}

namespace {

// Vidé et dimensionné d'avance : un demi-million de primitives ne se recopient pas à
// chaque agrandissement.
void Prepare(const Disposition& d, Dessin& dessin) {
    dessin.Largeur = d.LargeurImage;
    dessin.Hauteur = d.HauteurImage;
    dessin.Primitives.clear();
    dessin.Matrices.clear();
    // Deux cases par valeur, les poids, les lettres des noms, les limites et la légende.
    const std::size_t n = static_cast<std::size_t>(d.NbObjets);
    const std::size_t m = static_cast<std::size_t>(d.NbCaracteres);
    dessin.Primitives.reserve(2 * n * m + 3 * m + 2 * n * static_cast<std::size_t>(d.LongNomObjet) +
                              5 * n + 2 * m + 32);
}

}  // namespace

void ConstruitDessin(Contexte& ctx, const Disposition& d, Dessin& dessin) {
    Prepare(d, dessin);
    Constructeur(ctx, d, dessin).Tout();
}

void ConstruitDessinSansArret(Contexte& ctx, const Disposition& d, Dessin& dessin,
                              std::string& message) {
    message.clear();
    Prepare(d, dessin);
    Constructeur(ctx, d, dessin, &message).Tout();
}

Dessin ConstruitDessin(Contexte& ctx, const Disposition& d) {
    Dessin dessin;
    ConstruitDessin(ctx, d, dessin);
    return dessin;
}

}  // namespace zelpa
