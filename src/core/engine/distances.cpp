#include "core/engine/distances.hpp"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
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

// Un réel étendu écrit exactement comme somme de deux doubles : la machine charge un
// double bien plus vite qu'un réel de 80 bits, et hi + lo recalculé en précision étendue
// redonne la valeur exacte. Faux quand ce n'est pas possible (valeur hors de l'étendue
// des doubles, ou si petite que lo perdrait des bits).
bool Coupe(Reel v, double& hi, double& lo) {
    if (!std::isfinite(v)) {
        return false;
    }
    hi = static_cast<double>(v);
    if (!std::isfinite(hi)) {
        return false;
    }
    const Reel reste = v - static_cast<Reel>(hi);
    lo = static_cast<double>(reste);
    return static_cast<Reel>(lo) == reste && static_cast<Reel>(hi) + static_cast<Reel>(lo) == v;
}

// Les éléments à comparer, chacun une ligne contiguë de `longueur` cases, avec les
// indices de ses cases connues dans l'ordre croissant.
//
// La règle saute un terme dès qu'une des deux valeurs est inconnue. Ici seuls les termes
// inconnus de a sont sautés. Pour b inconnu en k, la rangée de a recopie d'abord la valeur
// de a en k dans la case de b (copie propre à chaque fil) : le terme vaut |x − x| × poids,
// soit +0 ou −0, ce qui laisse la somme identique bit pour bit (elle part de +0 et ne vaut
// jamais −0). Ainsi aucun terme n'est multiplié par un masque : sans poids, ou à poids
// tous égaux à 1, le terme n'a plus de multiplication du tout, la plus coûteuse des
// opérations de la boucle après les additions. Pour b connu, le terme est |va − vb| ×
// poids, celui de la règle (multiplier par 1 est exact).
struct Elements {
    // Forme rapide : la valeur en deux doubles (0 si inconnue).
    struct Case {
        double hi;
        double lo;
    };
    // Forme de secours, en réels étendus : valeur et poids (0 si inconnue).
    struct CaseEtendue {
        Reel valeur;
        Reel poids;
    };
    // Une case inconnue de la forme rapide : son indice et sa position dans l'élément.
    struct Inconnue {
        std::size_t indice;
        int k;
    };

    int nombre = 0;
    int longueur = 0;
    bool coupe = true;           // toutes les valeurs et tous les poids se coupent en deux doubles
    bool poidsAPart = false;     // un poids n'est pas un double : il s'écrit hi + lo
    bool poidsUnitaires = true;  // aucun poids, ou tous égaux à 1 : pas de multiplication
    std::vector<int> connues;
    std::vector<std::size_t> debutConnues;
    std::vector<Case> cases;
    std::vector<Inconnue> inconnues;  // élément après élément
    std::vector<std::size_t> debutInconnues;
    std::vector<double> poidsHi;
    std::vector<double> poidsLo;
    std::vector<CaseEtendue> etendues;

    // poids : longueur + 1 valeurs indexées depuis 1, vide sans pondération.
    // source(e, k) rend {connue, valeur} de l'élément e (1..n) en k (0..l−1) ; parLongueur :
    // la source est contiguë à k fixé (objets, lus dans les lignes de l'espace de travail),
    // les cases se remplissent alors k après k plutôt qu'élément après élément.
    template <typename Source>
    Elements(int n, int l, const std::vector<Reel>& poids, bool parLongueur, Source source)
        : nombre(n),
          longueur(l),
          debutConnues(static_cast<std::size_t>(n) + 2, 0),
          cases(Taille(n, l)),
          debutInconnues(static_cast<std::size_t>(n) + 2, 0),
          poidsHi(static_cast<std::size_t>(l), 1.0),
          poidsLo(static_cast<std::size_t>(l), 0.0) {
        const bool pondere = !poids.empty();
        for (int k = 0; pondere && k < l; ++k) {
            coupe = coupe && Coupe(poids[k + 1], poidsHi[k], poidsLo[k]);
            poidsAPart = poidsAPart || poidsLo[k] != 0.0;
            poidsUnitaires = poidsUnitaires && poidsHi[k] == 1.0 && poidsLo[k] == 0.0;
        }
        std::vector<unsigned char> connu(Taille(n, l));
        auto remplit = [&](int e, int k) {
            const auto [estConnue, valeur] = source(e, k);
            const std::size_t i = Debut(e) + static_cast<std::size_t>(k);
            Case& c = cases[i];
            c.hi = 0.0;
            c.lo = 0.0;
            connu[i] = estConnue ? 1 : 0;
            if (estConnue) {
                coupe = coupe && Coupe(valeur, c.hi, c.lo);
            }
        };
        if (parLongueur) {
            for (int k = 0; k < l; ++k) {
                for (int e = 1; e <= n; ++e) {
                    remplit(e, k);
                }
            }
        } else {
            for (int e = 1; e <= n; ++e) {
                for (int k = 0; k < l; ++k) {
                    remplit(e, k);
                }
            }
        }
        connues.reserve(Taille(n, l));
        for (int e = 1; e <= n; ++e) {
            for (int k = 0; k < l; ++k) {
                const std::size_t i = Debut(e) + static_cast<std::size_t>(k);
                if (connu[i]) {
                    connues.push_back(k);
                } else {
                    inconnues.push_back({i, k});
                }
            }
            debutConnues[e + 1] = connues.size();
            debutInconnues[e + 1] = inconnues.size();
        }
        if (!coupe) {
            etendues.resize(Taille(n, l));
            for (int e = 1; e <= n; ++e) {
                for (int k = 0; k < l; ++k) {
                    const auto [connue, valeur] = source(e, k);
                    CaseEtendue& c = etendues[Debut(e) + k];
                    c.valeur = connue ? valeur : 0.0L;
                    c.poids = connue ? (pondere ? poids[k + 1] : 1.0L) : 0.0L;
                }
            }
        }
    }

    static std::size_t Taille(int n, int l) {
        return static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(l);
    }
    std::size_t Debut(int e) const {
        return static_cast<std::size_t>(e) * static_cast<std::size_t>(longueur);
    }

    // Dans `copie` (les cases d'un fil), les cases inconnues des éléments après a prennent
    // la valeur de a à la même position : leurs termes s'annulent dans la rangée de a.
    void Neutralise(std::vector<Case>& copie, int a) const {
        const std::size_t debutA = Debut(a);
        const Inconnue* i = inconnues.data() + debutInconnues[static_cast<std::size_t>(a) + 1];
        const Inconnue* fin = inconnues.data() + inconnues.size();
        for (; i != fin; ++i) {
            copie[i->indice] = copie[debutA + static_cast<std::size_t>(i->k)];
        }
    }
};

// Comment le terme est pondéré dans la forme rapide.
enum class Ponderation {
    Aucune,    // poids absents ou tous égaux à 1
    Double,    // chaque poids est un double
    DeuxParts  // un poids au moins s'écrit hi + lo
};

// Distances de a aux éléments b = debut..fin−1, forme rapide, sur les cases `cs` du fil
// (neutralisées pour a). Quatre sommes à la fois cachent la latence de l'addition x87 ;
// chacune garde l'ordre croissant de k.
template <Ponderation P>
void RangeeCoupee(const Elements& e, const Elements::Case* cs, int a, int debut, int fin,
                  Reel* sortie) {
    const Elements::Case* ca = cs + e.Debut(a);
    const double* wh = e.poidsHi.data();
    const double* wl = e.poidsLo.data();
    const int* k0 = e.connues.data() + e.debutConnues[a];
    const int* k1 = e.connues.data() + e.debutConnues[a + 1];
    auto valeur = [](const Elements::Case& c) {
        return static_cast<Reel>(c.hi) + static_cast<Reel>(c.lo);
    };
    auto poids = [&](int k) {
        if constexpr (P == Ponderation::DeuxParts) {
            return static_cast<Reel>(wh[k]) + static_cast<Reel>(wl[k]);
        } else {
            return static_cast<Reel>(wh[k]);
        }
    };
    auto terme = [](Reel x, Reel w, const Elements::Case& c) {
        const Reel t = std::fabs(x - (static_cast<Reel>(c.hi) + static_cast<Reel>(c.lo)));
        if constexpr (P == Ponderation::Aucune) {
            static_cast<void>(w);
            return t;
        } else {
            return t * w;
        }
    };
    int b = debut;
    for (; b + 4 <= fin; b += 4) {
        const Elements::Case* c0 = cs + e.Debut(b);
        const Elements::Case* c1 = cs + e.Debut(b + 1);
        const Elements::Case* c2 = cs + e.Debut(b + 2);
        const Elements::Case* c3 = cs + e.Debut(b + 3);
        Reel s0 = 0.0L;
        Reel s1 = 0.0L;
        Reel s2 = 0.0L;
        Reel s3 = 0.0L;
        for (const int* p = k0; p != k1; ++p) {
            const int k = *p;
            const Reel x = valeur(ca[k]);
            const Reel w = P == Ponderation::Aucune ? 1.0L : poids(k);
            s0 += terme(x, w, c0[k]);
            s1 += terme(x, w, c1[k]);
            s2 += terme(x, w, c2[k]);
            s3 += terme(x, w, c3[k]);
        }
        sortie[b] = s0;
        sortie[b + 1] = s1;
        sortie[b + 2] = s2;
        sortie[b + 3] = s3;
    }
    for (; b < fin; ++b) {
        const Elements::Case* cb = cs + e.Debut(b);
        Reel s = 0.0L;
        for (const int* p = k0; p != k1; ++p) {
            const int k = *p;
            const Reel w = P == Ponderation::Aucune ? 1.0L : poids(k);
            s += terme(valeur(ca[k]), w, cb[k]);
        }
        sortie[b] = s;
    }
}

// Forme de secours, sur les réels étendus tels quels.
void RangeeEtendue(const Elements& e, int a, int debut, int fin, Reel* sortie) {
    const Elements::CaseEtendue* ca = e.etendues.data() + e.Debut(a);
    const int* k0 = e.connues.data() + e.debutConnues[a];
    const int* k1 = e.connues.data() + e.debutConnues[a + 1];
    for (int b = debut; b < fin; ++b) {
        const Elements::CaseEtendue* cb = e.etendues.data() + e.Debut(b);
        Reel s = 0.0L;
        for (const int* p = k0; p != k1; ++p) {
            const int k = *p;
            s += std::fabs(ca[k].valeur - cb[k].valeur) * cb[k].poids;
        }
        sortie[b] = s;
    }
}

// La rangée a (b = a + 1..n) ; `copie` : les cases propres au fil qui la calcule, faites
// à la première rangée du fil.
void Rangee(const Elements& e, std::vector<Elements::Case>& copie, int a, Reel* sortie) {
    const int debut = a + 1;
    const int fin = e.nombre + 1;
    if (!e.coupe) {
        RangeeEtendue(e, a, debut, fin, sortie);
        return;
    }
    if (copie.empty()) {
        copie = e.cases;
    }
    e.Neutralise(copie, a);
    if (e.poidsAPart) {
        RangeeCoupee<Ponderation::DeuxParts>(e, copie.data(), a, debut, fin, sortie);
    } else if (e.poidsUnitaires) {
        RangeeCoupee<Ponderation::Aucune>(e, copie.data(), a, debut, fin, sortie);
    } else {
        RangeeCoupee<Ponderation::Double>(e, copie.data(), a, debut, fin, sortie);
    }
}

int NombreDeFils(int n, int longueur) {
    // Sous quelques millions de termes, lancer des fils coûte plus qu'il ne rapporte.
    const double termes = 0.5 * n * static_cast<double>(n) * longueur;
    if (termes < 2.0e6) {
        return 1;
    }
    return std::max(1, std::min({CoeursDisponibles(), 8, n / 8}));
}

// Remplit la matrice (les deux triangles, diagonale nulle) et rend la plus grande
// distance, par la règle « strictement plus grande » dans l'ordre des paires.
// La progression n'est montrée que par le fil appelant.
Reel Calcule(const Elements& e, Reel* matrice, std::size_t cote, SuiviProgression& progression) {
    const int n = e.nombre;
    const Reel carre = static_cast<Reel>(n) * static_cast<Reel>(n);
    auto ligne = [&](int a) { return matrice + static_cast<std::size_t>(a) * cote; };

    const int fils = NombreDeFils(n, e.longueur);
    // Les cases de chaque fil ; celles du fil appelant sont faites ici, pour qu'une tâche
    // rendue par un autre fil faute de mémoire trouve toujours les siennes.
    std::vector<std::vector<Elements::Case>> copies(static_cast<std::size_t>(fils));
    if (e.coupe && n > 0) {
        copies[0] = e.cases;
    }
    if (fils == 1) {
        for (int a = 1; a <= n; ++a) {
            Rangee(e, copies[0], a, ligne(a));
            for (int b = a + 1; b <= n; ++b) {
                progression.Avance(static_cast<Reel>((a - 1) * n + b) / carre);
            }
        }
    } else {
        // Rangées distribuées à la demande, dans l'ordre ; le fil appelant travaille aussi
        // et montre les paires du préfixe de rangées finies, qui ne recule jamais.
        std::vector<std::atomic<bool>> finies(static_cast<std::size_t>(n) + 2);
        int prefixe = 0;
        auto montre = [&] {
            while (prefixe < n - 1 && finies[prefixe + 1].load(std::memory_order_acquire)) {
                ++prefixe;
                // Chaque paire de la rangée, dans l'ordre : les mêmes textes que le calcul
                // sur un seul fil.
                const long long avant = static_cast<long long>(prefixe - 1) * n;
                progression.AvancePlage(avant + prefixe + 1, avant + n, carre);
            }
        };
        RepartitTaches(
            n, fils,
            [&](int t, int f) {
                const int a = t + 1;
                Rangee(e, copies[static_cast<std::size_t>(f)], a, ligne(a));
                finies[a].store(true, std::memory_order_release);
            },
            [&](int) { montre(); });
        montre();
    }

    Reel distMax = 0.0L;
    for (int a = 1; a <= n; ++a) {
        Reel* ra = ligne(a);
        for (int b = a + 1; b <= n; ++b) {
            ligne(b)[a] = ra[b];
            if (ra[b] > distMax) {
                distMax = ra[b];
            }
        }
        ra[a] = 0.0L;
    }
    return distMax;
}

}  // namespace

void DistancesObjets(Contexte& ctx, const int& NbObjets, const int& NbCaracteres) {
    const int n = std::max(NbObjets, 0);
    const int m = std::max(NbCaracteres, 0);
    VerifieLimites(n, m);
    ctx.trace.EcritTrace(" : début du calcul des distances entre objets"_cp);

    std::vector<Reel> poids(static_cast<std::size_t>(m) + 1);
    Reel totalPoids = 0.0L;
    for (int k = 1; k <= m; ++k) {
        poids[k] = TexteVersReelNomme(ctx.grille.Cellule(0, k), [k] {
            return Remplace(Traduit("Moteur", " (poids du caractère %1)"), {std::to_string(k)});
        });
        totalPoids += std::fabs(poids[k]);
    }
    // Chaque terme vaut au plus |poids| (les écarts normalisés sont dans [0, 1]) : sous
    // cette borne aucune somme ne déborde ; au-delà, une distance serait infinie ou NaN
    // et le rangement n'aurait plus de sens.
    if (!(totalPoids <= LDBL_MAX / 4)) {
        throw ErreurConversion(Traduit(
            "Moteur", "Les poids des caractères sont trop grands pour le calcul des distances"));
    }

    EspaceTravail& espace = ctx.espace;
    const Elements objets(n, m, poids, true, [&espace](int j, int k) {
        return std::pair<bool, Reel>(espace.Connue(k + 1, j), espace.ValeurNormalisee(k + 1, j));
    });
    SuiviProgression progression(ctx, Traduit("Moteur", "Distance entre objets : "));
    espace.DistMaxObjets = 0.0L;
    espace.DistMaxObjets =
        Calcule(objets, espace.LigneDistObjets(0), EspaceTravail::Cote, progression);
    ctx.trace.FermeGroupe(" : fin du calcul des distances entre objets");
}

void DistancesCaracteres(Contexte& ctx, const int& NbObjets, const int& NbCaracteres) {
    const int n = std::max(NbObjets, 0);
    const int m = std::max(NbCaracteres, 0);
    VerifieLimites(n, m);
    ctx.trace.EcritTrace(" : début du calcul des distances entre caractères"_cp);

    EspaceTravail& espace = ctx.espace;
    const Elements caracteres(m, n, {}, false, [&espace](int i, int j) {
        return std::pair<bool, Reel>(espace.Connue(i, j + 1), espace.ValeurNormalisee(i, j + 1));
    });
    SuiviProgression progression(ctx, Traduit("Moteur", "Distance entre caractères : "));
    espace.DistMaxCaracteres = 0.0L;
    espace.DistMaxCaracteres =
        Calcule(caracteres, espace.LigneDistCaracteres(0), EspaceTravail::Cote, progression);
    ctx.trace.FermeGroupe(" : fin du calcul des distances entre caractères"_cp);
}

}  // namespace zelpa
