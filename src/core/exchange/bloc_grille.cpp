#include "core/exchange/bloc_grille.hpp"

#include <csv.h>

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/editor/commandes_edition.hpp"
#include "core/editor/grille.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

using Lignes = std::vector<std::vector<std::string>>;

// Le découpage simple : une tabulation entre deux cases, un saut de ligne (LF ou CR LF)
// entre deux lignes, rien d'autre de spécial.
Lignes DecoupeSimple(std::string_view texte) {
    Lignes lignes;
    // Le saut de ligne final des tableurs ne fait pas une ligne vide de plus.
    if (!texte.empty() && texte.back() == '\n') {
        texte.remove_suffix(1);
        if (!texte.empty() && texte.back() == '\r') {
            texte.remove_suffix(1);
        }
    }
    for (;;) {
        const auto lf = texte.find('\n');
        std::string_view ligne = texte.substr(0, lf);
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        auto& cases = lignes.emplace_back();
        for (;;) {
            const auto tab = ligne.find('\t');
            cases.emplace_back(ligne.substr(0, tab));
            if (tab == std::string_view::npos) {
                break;
            }
            ligne.remove_prefix(tab + 1);
        }
        if (lf == std::string_view::npos) {
            break;
        }
        texte.remove_prefix(lf + 1);
    }
    return lignes;
}

// Les tableurs mettent entre guillemets une case qui tient une tabulation, un saut de ligne
// ou un guillemet (doublé : "a""b"). libcsv, stricte, lit ces cases ; le CR d'un CR LF est
// un blanc qu'elle laisse au bout d'une case, et chaque LF finit une ligne, même vide,
// comme dans le découpage simple.
struct LectureBloc {
    Lignes lignes;
    std::vector<std::string> ligne;
    bool enCours = false;  // un champ au moins depuis la dernière fin de ligne
};

int BlancCr(unsigned char c) {
    return c == '\r' ? 1 : 0;
}

int FinLf(unsigned char c) {
    return c == '\n' ? 1 : 0;
}

void RecoitCase(void* texte, std::size_t taille, void* donnees) {
    auto& l = *static_cast<LectureBloc*>(donnees);
    l.ligne.emplace_back(static_cast<const char*>(texte), texte != nullptr ? taille : 0);
    l.enCours = true;
}

void RecoitLigne(int, void* donnees) {
    auto& l = *static_cast<LectureBloc*>(donnees);
    if (!l.enCours) {
        l.ligne.emplace_back();  // une ligne vide : une case vide, comme le découpage simple
    }
    l.lignes.push_back(std::move(l.ligne));
    l.ligne.clear();
    l.enCours = false;
}

// Rien si le texte n'est pas un bloc de tableur bien formé (guillemet isolé dans une case,
// guillemets non fermés) : il est alors découpé simplement, comme un texte quelconque.
std::optional<Lignes> DecoupeGuillemets(std::string_view texte) {
    csv_parser p{};
    if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        throw std::bad_alloc();
    }
    // Libéré quoi qu'il arrive, même si une case ne trouve pas de mémoire.
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> libere(&p, csv_free);
    csv_set_delim(&p, '\t');
    csv_set_space_func(&p, BlancCr);
    csv_set_term_func(&p, FinLf);
    LectureBloc lecture;
    const bool lu = csv_parse(&p, texte.data(), texte.size(), RecoitCase, RecoitLigne, &lecture) ==
                        texte.size() &&
                    csv_fini(&p, RecoitCase, RecoitLigne, &lecture) == 0;
    const int erreur = csv_error(&p);
    if (erreur == CSV_ENOMEM || erreur == CSV_ETOOBIG) {
        throw std::bad_alloc();
    }
    if (!lu) {
        return std::nullopt;
    }
    return std::move(lecture.lignes);
}

// Une case citée peut tenir un saut de ligne, qu'une case de la grille ne peut pas garder
// (le fichier de données est fait de lignes) : refusé avant qu'aucune case ne change.
void RefuseSautDeLigne(const Lignes& lignes) {
    for (std::size_t dl = 0; dl < lignes.size(); ++dl) {
        for (std::size_t dc = 0; dc < lignes[dl].size(); ++dc) {
            if (lignes[dl][dc].find('\n') != std::string::npos) {
                throw ErreurConversion(Remplace(
                    Traduit("Echanges",
                            "Bloc collé : la case %1 de la ligne %2 du bloc contient un saut de "
                            "ligne, qu'une case de la grille ne peut pas tenir. Rien n'a été "
                            "collé."),
                    {std::to_string(dc + 1), std::to_string(dl + 1)}));
            }
        }
    }
}

// Une case collée parmi les poids ou les valeurs passe par la conversion des cases d'un
// tableau importé (point décimal, « NA », case vide) : coller et importer donnent la même
// grille. Les noms et les en-têtes restent tels que collés, comme à l'importation.
std::string TexteColle(std::string_view texte, int colonne, int ligne) {
    if (ligne == 0 || colonne == 1) {
        return std::string(texte);
    }
    return ValeurDeChamp(texte.empty() ? ChampCsv() : ChampCsv(std::string(texte)));
}

// Comme à l'importation : une case en exposant qui ne s'écrit pas en décimales dans la
// limite d'une case est refusée en la nommant, avant qu'aucune case ne change.
void RefuseHorsCase(const Grille& g, const Lignes& lignes, int colonne, int ligne) {
    for (std::size_t dl = 0; dl < lignes.size(); ++dl) {
        for (std::size_t dc = 0; dc < lignes[dl].size(); ++dc) {
            const int c = colonne + static_cast<int>(dc);
            const int l = ligne + static_cast<int>(dl);
            if (c >= g.NbColonnes() || l >= g.NbLignes() || l == 0 || c == 1 ||
                c < g.ColonnesFixes() || l < g.LignesFixes()) {
                continue;
            }
            const ChampCsv champ{std::string(lignes[dl][dc])};
            if (lignes[dl][dc].empty() || !ValeurHorsCase(champ)) {
                continue;
            }
            const std::string ou =
                c == 0
                    ? Remplace(Traduit("Echanges", "le poids du caractère %1"), {g.Cellule(1, l)})
                    : Remplace(Traduit("Echanges", "la valeur de l'objet %1 pour le caractère %2"),
                               {g.Cellule(c, 0), g.Cellule(1, l)});
            throw ErreurConversion(
                Remplace(Traduit("Echanges",
                                 "Bloc collé : %1 « %2 » ne s'écrit pas en décimales en %3 "
                                 "caractères au plus. Rien n'a été collé."),
                         {ou, *champ, std::to_string(LongueurMaxDecimales)}));
        }
    }
}

}  // namespace

std::vector<std::vector<std::string>> CasesDuBloc(std::string_view texte) {
    // Sans guillemet, aucune case n'est citée : le découpage de toujours.
    if (texte.find('"') == std::string_view::npos) {
        return DecoupeSimple(texte);
    }
    std::optional<Lignes> lignes = DecoupeGuillemets(texte);
    return lignes ? std::move(*lignes) : DecoupeSimple(texte);
}

std::string CopieBloc(const Grille& grille, int c0, int l0, int c1, int l1) {
    std::string r;
    for (int l = l0; l <= l1; ++l) {
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) {
                r += '\t';
            }
            r += grille.Cellule(c, l);
        }
        r += '\n';
    }
    return r;
}

bool EstBloc(std::string_view texte) {
    return texte.find_first_of("\t\r\n") != std::string_view::npos;
}

BilanCollage ColleBloc(Contexte& ctx, int colonne, int ligne, std::string_view texte) {
    Grille& g = ctx.grille;
    BilanCollage bilan;
    bool change = false;
    const Lignes lignes = CasesDuBloc(texte);
    RefuseSautDeLigne(lignes);
    RefuseHorsCase(g, lignes, colonne, ligne);
    for (std::size_t dl = 0; dl < lignes.size(); ++dl) {
        for (std::size_t dc = 0; dc < lignes[dl].size(); ++dc) {
            const int c = colonne + static_cast<int>(dc);
            const int l = ligne + static_cast<int>(dl);
            if (c >= g.NbColonnes() || l >= g.NbLignes()) {
                ++bilan.horsGrille;
                continue;
            }
            if (c < g.ColonnesFixes() || l < g.LignesFixes()) {
                ++bilan.verrouillees;
                continue;
            }
            const std::string nouveau = TexteColle(lignes[dl][dc], c, l);
            if (g.Cellule(c, l) != nouveau) {
                g.EcritCellule(c, l, nouveau);
                change = true;
            }
            ++bilan.ecrites;
        }
    }
    if (change) {
        Modification(ctx);
    }
    const int perdues = bilan.horsGrille + bilan.verrouillees;
    if (perdues > 0) {
        // « 3 cases sur 12 n'ont pas été collées (2 hors de la grille, 1 sur des noms
        // verrouillés). »
        std::string detail;
        if (bilan.horsGrille > 0) {
            detail = Remplace(Traduit("Echanges", "%1 hors de la grille"),
                              {std::to_string(bilan.horsGrille)});
        }
        if (bilan.verrouillees > 0) {
            detail += (detail.empty() ? "" : ", ") +
                      Remplace(Traduit("Echanges", "%1 sur des noms verrouillés"),
                               {std::to_string(bilan.verrouillees)});
        }
        ctx.dialogues.Avertissement(
            Remplace(perdues > 1 ? Traduit("Echanges",
                                           "Le bloc collé ne tient pas entier : %1 cases sur %2 "
                                           "n'ont pas été collées (%3).")
                                 : Traduit("Echanges",
                                           "Le bloc collé ne tient pas entier : %1 case sur %2 "
                                           "n'a pas été collée (%3)."),
                     {std::to_string(perdues), std::to_string(perdues + bilan.ecrites), detail}));
    }
    return bilan;
}

}  // namespace zelpa
