#include "core/engine/normalisation.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/fils_de_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/progression.hpp"
#include "core/erreurs.hpp"
#include "core/limites.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

constexpr std::string_view Tirets = "---------------------------";

// (v − min) / (max − min) ; quand l'écart dépasse les réels étendus, les trois valeurs
// sont d'abord divisées par deux (division exacte), ce qui garde le résultat dans [0, 1].
// Les termes de min et max sont calculés une fois par caractère, avec les mêmes opérations.
class Rapport {
  public:
    Rapport(Reel min, Reel max) : min_(min), ecart_(max - min), moitie_(std::isinf(ecart_)) {
        if (moitie_) {
            min_ = min / 2;
            ecart_ = max / 2 - min / 2;
        }
    }
    Reel operator()(Reel v) const { return ((moitie_ ? v / 2 : v) - min_) / ecart_; }

  private:
    Reel min_;
    Reel ecart_;
    bool moitie_;
};

// Ce que la lecture de la grille sait d'une case de données.
enum Sorte : unsigned char {
    PasUnNombre = 0,  // remplacée par « ? »
    NombreLu = 1,     // valeur lue par le chemin direct, qui ne lève jamais
    NombreALire = 2,  // nombre de la grille que seul TexteVersReel tranche (et peut refuser)
};

// Les sortes et valeurs des cases, rangées par caractère : indice (i − 1) × (n + 1) + j.
// Une valeur n'est lue qu'aux cases de nombres, après y avoir été écrite : les valeurs vont
// dans le brouillon de l'espace (4 Mo pour 500 × 500, sans allocation à chaque commande).
struct Cases {
    std::size_t largeur;
    std::vector<unsigned char> sortes;
    Reel* valeurs;
    std::atomic<long long> aLire{0};  // cases NombreALire : seules elles peuvent lever
    // Par paquet de colonnes, les cases qui ne sont pas des nombres (objet, caractère), dans
    // l'ordre de lecture : le nettoyage de la grille n'a plus à parcourir toutes les cases.
    std::vector<std::vector<std::pair<int, int>>> inconnues;

    Cases(int n, int m, EspaceTravail& espace)
        : largeur(static_cast<std::size_t>(n) + 1),
          sortes(largeur * static_cast<std::size_t>(m)),
          valeurs(espace.Brouillon()) {}
    std::size_t Debut(int i) const { return static_cast<std::size_t>(i - 1) * largeur; }
    const unsigned char* Sortes(int i) const { return sortes.data() + Debut(i); }
    Reel* Valeurs(int i) { return valeurs + Debut(i); }
};

// Sortes et valeurs des objets debut..fin − 1, colonne après colonne (la grille range ses
// textes par colonne) ; la grille n'est que lue.
void LitColonnes(const Grille& grille, int debut, int fin, int m, Cases& cases,
                 std::vector<std::pair<int, int>>& inconnues) {
    long long aLire = 0;
    inconnues.clear();  // une tâche refaite ne compte pas deux fois
    for (int j = debut; j < fin; ++j) {
        for (int i = 1; i <= m; ++i) {
            const std::string& t = grille.Cellule(j + 1, i);
            const std::size_t k = cases.Debut(i) + static_cast<std::size_t>(j);
            if (LectureDirecte(t, cases.valeurs[k])) {
                cases.sortes[k] = NombreLu;
            } else if (!t.empty() && EstNombre(t)) {
                cases.sortes[k] = NombreALire;
                ++aLire;
            } else {
                cases.sortes[k] = PasUnNombre;
                inconnues.emplace_back(j, i);
            }
        }
    }
    cases.aLire += aLire;
}

// Nom de caractère cité par un avertissement : un nom immense n'y paraît qu'en extrait,
// avec son numéro.
std::string NomCite(const std::string& nom, int i) {
    if (nom.size() <= LongueurExtrait) {
        return nom;
    }
    return ExtraitPourMessage(nom) + Remplace(Traduit("Moteur", " (n° %1)"), {std::to_string(i)});
}

// Remplace par « ? » les données qui ne sont pas des nombres, par « 0,00 » ces poids.
// Colonne après colonne, comme la lecture les a trouvées. Les textes de la grille, lus par
// d'autres fils, ne sont plus dans ce cœur : ceux d'un paquet sont tous demandés d'avance,
// leurs attentes se recouvrent au lieu de s'enchaîner.
void NettoieGrille(Grille& grille, int m, const Cases& cases) {
    for (const auto& paquet : cases.inconnues) {
        for (const auto& [j, i] : paquet) {
            __builtin_prefetch(&grille.Cellule(j + 1, i), 1);
        }
        for (const auto& [j, i] : paquet) {
            grille.EcritCellule(j + 1, i, "?");
        }
    }
    for (int i = 1; i <= m; ++i) {
        const std::string& poids = grille.Cellule(0, i);
        if (poids.empty() || !EstNombre(poids)) {
            grille.EcritCellule(0, i, "0,00");
        }
    }
}

// Ce que la recherche du plus petit et du plus grand a trouvé pour un caractère.
struct Extremes {
    int jMin = 0;  // 0 : aucun nombre
    int jMax = 0;
    Reel vMin = 0.0L;
    Reel vMax = 0.0L;
    bool memeTexte = false;
    std::exception_ptr erreur;  // conversion refusée : rien n'est écrit pour ce caractère
};

// Plus petit et plus grand textes du caractère i, repérés par leur objet. La règle ne
// convertit une valeur que quand elle la compare : dès le deuxième nombre, celui-ci puis
// le premier, ensuite chacun dans l'ordre. Les valeurs lues d'avance ne peuvent pas lever ;
// les autres (seulement si `aLire`) sont converties d'abord, dans cet ordre, donc une
// erreur tombe au même texte. La comparaison qui suit n'appelle plus rien : ses deux bornes
// restent dans les registres du x87 au lieu d'être rangées puis relues à chaque valeur.
Extremes ChercheExtremes(const Grille& grille, int i, int n, const unsigned char* sortes,
                         Reel* valeurs, bool aLire) {
    const auto lit = [&](int j) {
        valeurs[j] = TexteVersReelNomme(grille.Cellule(j + 1, i), [&] {
            return Remplace(Traduit("Moteur", " (valeur de l'objet %1 pour le caractère %2)"),
                            {std::to_string(j), std::to_string(i)});
        });
    };
    Extremes x;
    int premier = 1;
    while (premier <= n && sortes[premier] == PasUnNombre) {
        ++premier;
    }
    if (premier > n) {
        return x;  // aucun nombre
    }
    x.jMin = x.jMax = premier;
    int second = premier + 1;
    while (second <= n && sortes[second] == PasUnNombre) {
        ++second;
    }
    if (second > n) {
        x.memeTexte = true;  // un seul nombre, jamais comparé ni converti
        return x;
    }
    if (aLire) {
        const auto convertit = [&](int j) {
            if (sortes[j] == NombreALire) {
                lit(j);
            }
        };
        convertit(second);
        convertit(premier);
        for (int j = second + 1; j <= n; ++j) {
            convertit(j);
        }
    }
    Reel vMin = valeurs[premier];
    Reel vMax = vMin;
    int jMin = premier;
    int jMax = premier;
    for (int j = second; j <= n; ++j) {
        if (sortes[j] == PasUnNombre) {
            continue;
        }
        const Reel v = valeurs[j];
        if (v < vMin) {
            jMin = j;
            vMin = v;
        }
        if (v > vMax) {
            jMax = j;
            vMax = v;
        }
    }
    x.jMin = jMin;
    x.jMax = jMax;
    x.vMin = vMin;
    x.vMax = vMax;
    x.memeTexte = grille.Cellule(jMin + 1, i) == grille.Cellule(jMax + 1, i);
    return x;
}

// Une ligne de la table du journal, écrite par pointeur dans une place réservée d'avance :
// chaque case, précédée d'une tabulation, est cadrée à droite sur six octets.
class LigneTable {
  public:
    LigneTable(std::string& ligne, int n) : ligne_(ligne) {
        ligne_.resize(Marge + 7 * static_cast<std::size_t>(n));
        q_ = ligne_.data();
    }
    // Un texte de cinq octets au plus, lisible sur huit (CaseFixe3) : copie de taille fixe.
    void Court(const char* texte, std::size_t longueur) {
        std::memcpy(q_, "\t      ", 8);
        std::memcpy(q_ + 7 - longueur, texte, 8);
        q_ += 7;
    }
    void Texte(std::string_view texte) {
        // La place gardée reste d'au moins sept octets par case restante, plus la marge.
        const std::size_t l = std::max<std::size_t>(texte.size(), 6);
        const std::size_t position = static_cast<std::size_t>(q_ - ligne_.data());
        ligne_.resize(ligne_.size() + l);
        q_ = ligne_.data() + position;
        *q_++ = '\t';
        std::memset(q_, ' ', l - texte.size());
        std::memcpy(q_ + l - texte.size(), texte.data(), texte.size());
        q_ += l;
    }
    void Termine() {
        std::memcpy(q_, FinDeLigne.data(), FinDeLigne.size());
        q_ += FinDeLigne.size();
        ligne_.resize(static_cast<std::size_t>(q_ - ligne_.data()));
    }

  private:
    // De quoi écrire une fin de ligne et déborder d'une copie fixe sans réallouer.
    static constexpr std::size_t Marge = 16;
    std::string& ligne_;
    char* q_;
};

// Les textes d'une ligne, chacun à sa place de 32 octets : la longueur, puis le texte. Une
// écriture peut déborder de seize octets sur la place suivante, réécrite ensuite.
constexpr std::size_t PlaceLigne = 32;
static_assert(1 + TexteCourt::Max <= PlaceLigne);

// Les entrées du caractère i et sa ligne de la table du journal : la valeur à trois
// décimales pour un nombre de la grille, le texte sinon (« ? », forme à exposant).
// En trois passes sur la ligne : les rapports, puis leurs conversions, puis les copies dans
// l'espace et la table. Chaque passe relit ce que la précédente a rangé bien avant : un
// réel étendu ou un texte relu d'un bloc aussitôt écrit par morceaux attendrait la fin du
// rangement.
void EcritEntrees(EspaceTravail& espace, int i, int n, const unsigned char* sortes,
                  const Reel* valeurs, const Extremes& x, std::string& ligne) {
    static constexpr TexteCourt Inconnue{1, {'?'}};
    static constexpr TexteCourt Un{1, {'1'}};
    const bool connue = x.jMin != 0;
    LigneTable table(ligne, n);
    if (!connue || x.memeTexte) {
        for (int j = 1; j <= n; ++j) {
            if (!connue || sortes[j] == PasUnNombre) {
                espace.FixeNormalisee(i, j, Inconnue);
                espace.ValeurNormalisee(i, j) = 0.0L;
                espace.FixeConnue(i, j, false);
                table.Court("?\0\0\0\0\0\0", 1);
            } else {
                espace.FixeNormalisee(i, j, Un);
                espace.ValeurNormalisee(i, j) = 1.0L;
                espace.FixeConnue(i, j, true);
                table.Court("1.000\0\0", 5);
            }
        }
        table.Termine();
        return;
    }

    const Rapport rapport(x.vMin, x.vMax);
    std::array<Reel, EspaceTravail::Cote> rapports;
    for (int j = 1; j <= n; ++j) {
        if (sortes[j] != PasUnNombre) {
            rapports[static_cast<std::size_t>(j)] = rapport(valeurs[j]);
        }
    }

    std::array<char, (EspaceTravail::Cote + 1) * PlaceLigne + TailleTexteReel> textes;
    std::array<CaseFixe3, EspaceTravail::Cote> fixes;
    for (int j = 1; j <= n; ++j) {
        if (sortes[j] != PasUnNombre) {
            const auto k = static_cast<std::size_t>(j);
            char* const place = textes.data() + k * PlaceLigne;
            std::size_t longueur = 0;
            espace.ValeurNormalisee(i, j) =
                EcritReelRelu(rapports[k], place + 1, longueur, fixes[k]);
            espace.FixeConnue(i, j, true);
            place[0] = static_cast<char>(longueur);
            if (longueur > TexteCourt::Max) {
                // Aucun texte de ReelVersTexte ne dépasse 23 octets ; sinon, il est rangé tout
                // de suite, avant que la place suivante ne le recouvre.
                espace.FixeNormalisee(i, j, std::string_view(place + 1, longueur));
                place[0] = static_cast<char>(TexteCourt::Long);
            }
        }
    }

    for (int j = 1; j <= n; ++j) {
        if (sortes[j] == PasUnNombre) {
            espace.FixeNormalisee(i, j, Inconnue);
            espace.ValeurNormalisee(i, j) = 0.0L;
            espace.FixeConnue(i, j, false);
            table.Court("?\0\0\0\0\0\0", 1);
            continue;
        }
        const auto k = static_cast<std::size_t>(j);
        const char* const place = textes.data() + k * PlaceLigne;
        const auto longueur = static_cast<unsigned char>(place[0]);
        std::string_view entree(place + 1, longueur);
        if (longueur != TexteCourt::Long) {
            TexteCourt court;
            std::memcpy(&court, place, sizeof court);
            espace.FixeNormalisee(i, j, court);
        } else {
            entree = espace.Normalisee(i, j);
        }
        const CaseFixe3& fixe3 = fixes[k];
        if (fixe3.longueur > 0 && fixe3.longueur <= 5) {
            table.Court(fixe3.texte, fixe3.longueur);
        } else if (fixe3.longueur > 0) {
            table.Texte(std::string_view(fixe3.texte, fixe3.longueur));
        } else {
            table.Texte(entree);
        }
    }
    table.Termine();
}

// Sous ce nombre de cases, lancer des fils coûte plus qu'il ne rapporte.
constexpr long long CasesParFil = 20000;

int FilsPourNormaliser(int n, int m) {
    const long long cases = static_cast<long long>(n) * m;
    return static_cast<int>(std::clamp<long long>(cases / CasesParFil, 1, CoeursDisponibles()));
}

// Les objets par paquets, pour que chaque fil lise des colonnes entières.
constexpr int ColonnesParTache = 16;

}  // namespace

void Normalise(Contexte& ctx, const int& NbObjets, const int& NbCaracteres) {
    const int n = NbObjets > 0 ? NbObjets : 0;
    const int m = NbCaracteres > 0 ? NbCaracteres : 0;
    VerifieLimites(n, m);
    Grille& grille = ctx.grille;
    EspaceTravail& espace = ctx.espace;

    {
        std::string bloc = ctx.trace.LigneDatee(" : normalisation de la matrice");
        bloc += FinDeLigne;
        bloc += Tirets;
        bloc += FinDeLigne;
        bloc += "     Matrice normalisée    "_cp;
        bloc += FinDeLigne;
        bloc += Tirets;
        bloc += FinDeLigne;
        ctx.trace.AjouteBloc(bloc);
    }

    // Le travail est réparti entre les fils en passes indépendantes ; ce qui se voit
    // (grille nettoyée, avertissements, progression, erreur) se fait sur le fil appelant,
    // dans l'ordre des caractères, comme caractère après caractère.
    const int fils = FilsPourNormaliser(n, m);
    Cases cases(n, m, espace);
    const int paquets = (n + ColonnesParTache - 1) / ColonnesParTache;
    cases.inconnues.resize(static_cast<std::size_t>(paquets));
    RepartitTaches(
        paquets, fils,
        [&](int t, int) {
            const int debut = 1 + t * ColonnesParTache;
            LitColonnes(grille, debut, std::min(n + 1, debut + ColonnesParTache), m, cases,
                        cases.inconnues[static_cast<std::size_t>(t)]);
        },
        [](int) {});
    NettoieGrille(grille, m, cases);

    std::vector<Extremes> extremes(static_cast<std::size_t>(m) + 1);
    std::vector<std::string> lignes(static_cast<std::size_t>(m) + 1);
    const auto entrees = [&](int i) {
        EcritEntrees(espace, i, n, cases.Sortes(i), cases.Valeurs(i), extremes[i], lignes[i]);
    };
    int arret = m + 1;  // premier caractère en erreur
    if (cases.aLire == 0) {
        // Toutes les valeurs sont lues et aucune conversion ne peut plus lever : une passe.
        RepartitTaches(
            m, fils,
            [&](int t, int) {
                const int i = t + 1;
                extremes[i] =
                    ChercheExtremes(grille, i, n, cases.Sortes(i), cases.Valeurs(i), false);
                entrees(i);
            },
            [](int) {});
    } else {
        // Les plus petits et plus grands d'abord ; au-delà d'un caractère en erreur, rien
        // ne sert. Puis les entrées jusqu'à ce caractère exclu.
        std::atomic<int> premiereErreur{m + 1};
        RepartitTaches(
            m, fils,
            [&](int t, int) {
                const int i = t + 1;
                if (i > premiereErreur.load(std::memory_order_relaxed)) {
                    return;
                }
                Extremes& x = extremes[i];
                try {
                    x = ChercheExtremes(grille, i, n, cases.Sortes(i), cases.Valeurs(i), true);
                } catch (const ErreurConversion&) {
                    // Seule la conversion est l'erreur d'un caractère ; un manque de mémoire
                    // remonte à la réserve de fils, qui refait la tâche sur le fil appelant.
                    x.erreur = std::current_exception();
                    int vue = premiereErreur.load(std::memory_order_relaxed);
                    while (i < vue && !premiereErreur.compare_exchange_weak(vue, i)) {
                    }
                }
            },
            [](int) {});
        arret = premiereErreur.load();
        RepartitTaches(
            arret - 1, fils, [&](int t, int) { entrees(t + 1); }, [](int) {});
    }

    SuiviProgression progression(ctx, Traduit("Moteur", "Normalisation : "));
    const Reel total = static_cast<Reel>(m) * static_cast<Reel>(n);
    for (int i = 1; i < arret; ++i) {
        if (extremes[i].jMin == 0) {
            ctx.dialogues.Avertissement(
                Remplace(Traduit("Moteur",
                                 "Le caractère %1 n'a pas de valeur numérique et n'influera pas "
                                 "sur le classement"),
                         {NomCite(grille.Cellule(1, i), i)}));
        } else if (extremes[i].memeTexte) {
            ctx.dialogues.Avertissement(
                Remplace(Traduit("Moteur",
                                 "Le caractère %1 n'a pas de variation numérique et n'influera "
                                 "pas sur le classement"),
                         {NomCite(grille.Cellule(1, i), i)}));
        }
        // Les pourcentages des cases du caractère, dans l'ordre, sans calculer ceux qui ne
        // changent rien.
        const long long avant = static_cast<long long>(i - 1) * n;
        progression.AvancePlage(avant + 1, avant + n, total);
    }
    if (arret <= m) {
        std::rethrow_exception(extremes[static_cast<std::size_t>(arret)].erreur);
    }

    std::size_t taille = 256;
    for (const std::string& l : lignes) {
        taille += l.size();
    }
    std::string bloc;
    bloc.reserve(taille);
    for (const std::string& l : lignes) {
        bloc += l;
    }
    bloc += Tirets;
    bloc += FinDeLigne;
    ctx.trace.FermeGroupe(std::move(bloc), " : fin de normalisation de la matrice");
}

}  // namespace zelpa
