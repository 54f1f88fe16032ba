#include "core/analysis/mesures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "core/engine/fils_de_travail.hpp"

namespace zelpa {

namespace {

// Deux distances égales au calcul exact peuvent différer d'un arrondi de leurs sommes
// (0,1 + 0,2 contre 0,3) : en deçà de cet écart relatif, elles sont tenues pour égales.
// Huit unités du dernier chiffre du réel étendu, bien au-dessus de l'arrondi de sommes de
// quelques termes, bien en dessous de tout écart que des données décimales écrivent.
constexpr Reel ToleranceEgalite = 8 * std::numeric_limits<Reel>::epsilon();

// Comptes de préfixes sur des rangs 0..taille−1 (arbre de Fenwick).
class ComptesPrefixes {
  public:
    void Vide(std::size_t taille) { arbre_.assign(taille + 1, 0); }
    void Ajoute(std::int32_t v) {
        for (auto i = static_cast<std::size_t>(v) + 1; i < arbre_.size(); i += i & (~i + 1)) {
            ++arbre_[i];
        }
    }
    // Nombre de rangs ajoutés strictement inférieurs à v.
    std::int32_t SousLe(std::int32_t v) const {
        std::int32_t s = 0;
        for (auto i = static_cast<std::size_t>(v); i > 0; i -= i & (~i + 1)) {
            s += arbre_[i];
        }
        return s;
    }

  private:
    std::vector<std::int32_t> arbre_;
};

// Brouillons d'un fil : réutilisés d'une position à la suivante.
struct Brouillon {
    ComptesPrefixes fenwick;
    std::vector<std::int32_t> valeurs;     // rangs de la suite parcourue
    std::vector<std::int32_t> egaux;       // effectif de chaque rang déjà vu, puis cumulé
    std::vector<std::int32_t> plusPetits;  // avant s, de rang inférieur
    std::vector<std::int32_t> plusGrands;  // avant s, de rang supérieur
    std::vector<long long> coefficients;   // de chaque distance dans la déviation
};

// Pour la suite v[0..longueur) de rangs 0..taille−1 : combien de termes avant chacun lui sont
// inférieurs et supérieurs, puis (egaux, cumulé) combien de termes de toute la suite sont
// inférieurs ou égaux à chaque rang.
void CompteInversions(Brouillon& b, std::size_t longueur, std::size_t taille) {
    b.fenwick.Vide(taille);
    b.egaux.assign(taille, 0);
    for (std::size_t s = 0; s < longueur; ++s) {
        const std::int32_t v = b.valeurs[s];
        const std::int32_t dessous = b.fenwick.SousLe(v);
        b.plusPetits[s] = dessous;
        b.plusGrands[s] = static_cast<std::int32_t>(s) - dessous - b.egaux[v];
        ++b.egaux[v];
        b.fenwick.Ajoute(v);
    }
    std::partial_sum(b.egaux.begin(), b.egaux.end(), b.egaux.begin());
}

struct Partielle {
    long long evenements = 0;
    Reel deviation = 0;
    long long brut = 0;
    Reel pondere = 0;
};

}  // namespace

MesureurOrdres::MesureurOrdres(VueDistances d, int N) : d_(d), n_(std::max(N, 0)) {
    if (n_ < 3) {
        return;
    }
    const auto n = static_cast<std::size_t>(n_);
    // Les paires a < b dans l'ordre croissant de leur distance (un NaN n'a pas de rang : il
    // est au-dessus de tous les nombres, voir Mesure).
    struct Paire {
        Reel valeur;
        std::uint32_t a;
        std::uint32_t b;
    };
    std::vector<Paire> paires;
    paires.reserve(n * (n - 1) / 2);
    for (std::size_t a = 0; a < n; ++a) {
        const Reel* ligne = d.Adresse(static_cast<int>(a) + 1, 1);
        for (std::size_t b = a + 1; b < n; ++b) {
            if (!std::isnan(ligne[b])) {
                paires.push_back(
                    {ligne[b], static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
            }
        }
    }
    std::sort(paires.begin(), paires.end(),
              [](const Paire& x, const Paire& y) { return x.valeur < y.valeur; });
    // Rang à la tolérance près sur toute la matrice : dans l'ordre croissant, une valeur qui
    // ne dépasse pas le début de son groupe de plus de la tolérance en fait partie (les
    // valeurs égales étant voisines, leur ordre entre elles ne change pas les groupes).
    // Puis ramené à chaque ligne : ne comparer que dans une ligne suffit aux mesures, et des
    // rangs de 0 à N − 2 tiennent dans de petits tableaux. Les paires venant dans l'ordre,
    // le rang d'une ligne avance quand le groupe change.
    rangs_.assign(n * n, -1);
    nbRangs_.assign(n, 0);
    std::vector<std::int64_t> dernier(n, -1);  // dernier groupe vu dans chaque ligne
    std::int64_t groupe = 0;
    Reel debut = paires.empty() ? 0 : paires.front().valeur;
    for (const Paire& p : paires) {
        if (!(p.valeur <= debut + ToleranceEgalite * std::fabs(debut))) {
            ++groupe;
            debut = p.valeur;
        }
        for (const auto& [ligne, colonne] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}}) {
            if (dernier[ligne] != groupe) {
                dernier[ligne] = groupe;
                ++nbRangs_[ligne];
            }
            rangs_[static_cast<std::size_t>(ligne) * n + colonne] = nbRangs_[ligne] - 1;
        }
    }
}

// Les triplets i < j < k se comptent par position : pour la position p d'élément e, la
// suite des rangs de e vers les positions suivantes donne les comparaisons d(p,k) < d(p,j)
// (j < k, inversions de la suite), la suite vers les positions précédentes les comparaisons
// d(i,p) < d(j,p) (i < j). Un arbre de Fenwick les compte en O(N log N) par position. La
// déviation et le gradient pondéré sont alors des sommes de distances à coefficients
// entiers : chaque position somme ses produits coefficient × distance, puis les sommes des
// positions s'ajoutent dans leur ordre. Ce n'est plus l'ordre de sommation de la boucle des
// triplets : les réels en diffèrent de quelques arrondis (les entiers sont les mêmes).
MesuresQualite MesureurOrdres::Mesure(const std::int32_t* ordre, int nbFils) const {
    MesuresQualite m;
    const int N = n_;
    for (int p = 2; p <= N; ++p) {
        m.Longueur += d_(ordre[p - 1], ordre[p]);
    }
    if (N < 3) {
        return m;
    }
    const auto n = static_cast<std::size_t>(N);
    const int fils = std::max(1, std::min(nbFils > 0 ? nbFils : CoeursDisponibles(), N));
    std::vector<Brouillon> brouillons(static_cast<std::size_t>(fils));
    std::vector<Partielle> parts(n);
    RepartitTaches(
        N, fils,
        [&](int t, int f) {
            const auto p = static_cast<std::size_t>(t);
            Brouillon& b = brouillons[static_cast<std::size_t>(f)];
            b.valeurs.resize(n);
            b.plusPetits.resize(n);
            b.plusGrands.resize(n);
            b.coefficients.resize(n);
            const int e = ordre[p + 1];
            const std::int32_t* rang = &rangs_[static_cast<std::size_t>(e - 1) * n];
            const auto base = nbRangs_[static_cast<std::size_t>(e - 1)];
            const Reel* distances = d_.Adresse(e, 0);
            // Les rangs vers les positions [debut, fin) ; un NaN au-dessus des nombres et de
            // tout NaN d'une position antérieure, comme ses rangs sur toute la matrice.
            const auto suite = [&](std::size_t debut, std::size_t fin) {
                std::int32_t nan = base;
                for (std::size_t q = debut; q < fin; ++q) {
                    const std::int32_t r = rang[ordre[q + 1] - 1];
                    b.valeurs[q - debut] = r >= 0 ? r : nan++;
                }
                CompteInversions(b, fin - debut, static_cast<std::size_t>(nan));
                return static_cast<std::int32_t>(fin - debut);
            };
            Partielle s;
            // Positions i < p, pour k = p : un événement par paire i < j où d(i,p) < d(j,p),
            // qui pèse d(j,p) − d(i,p).
            const std::int32_t avant = suite(0, p);
            for (std::int32_t q = 0; q < avant; ++q) {
                const std::int32_t v = b.valeurs[q];
                const std::int32_t grandsApres = avant - b.egaux[v] - b.plusGrands[q];
                s.evenements += b.plusPetits[q];
                s.brut += b.plusGrands[q] - b.plusPetits[q];
                b.coefficients[q] = b.plusPetits[q] - grandsApres;
            }
            for (std::int32_t q = 0; q < avant; ++q) {
                s.deviation += static_cast<Reel>(b.coefficients[q]) * distances[ordre[q + 1]];
            }
            // Positions k > p, pour i = p : un événement par paire j < k où d(p,k) < d(p,j),
            // qui pèse d(p,j) − d(p,k).
            const std::int32_t apres = suite(p + 1, n);
            for (std::int32_t q = 0; q < apres; ++q) {
                const std::int32_t v = b.valeurs[q];
                const std::int32_t petitsApres = (v > 0 ? b.egaux[v - 1] : 0) - b.plusPetits[q];
                s.evenements += b.plusGrands[q];
                s.brut += b.plusPetits[q] - b.plusGrands[q];
                b.coefficients[q] = petitsApres - b.plusGrands[q];
            }
            // Gradient pondéré : la paire de positions (a, b), a < b, entre dans les triplets
            // comme d(i,k) deux fois pour chacun des b − a − 1 éléments entre elles, comme
            // d(i,j) une fois pour chacun des N − 1 − b après, comme d(j,k) pour les a avant.
            const auto a = static_cast<long long>(p);
            for (std::int32_t q = 0; q < apres; ++q) {
                const Reel dist = distances[ordre[p + 2 + static_cast<std::size_t>(q)]];
                const long long bb = a + 1 + q;
                const long long c = 2 * (bb - a - 1) - (N - 1 - bb) - a;
                s.deviation += static_cast<Reel>(b.coefficients[q]) * dist;
                s.pondere += static_cast<Reel>(c) * dist;
            }
            parts[p] = s;
        },
        [](int) {});
    for (const Partielle& s : parts) {
        m.ArEvenements += s.evenements;
        m.ArDeviation += s.deviation;
        m.GradientBrut += s.brut;
        m.GradientPondere += s.pondere;
    }
    return m;
}

MesuresQualite MesureOrdre(VueDistances d, int N, const std::int32_t* ordre, int nbFils) {
    return MesureurOrdres(d, N).Mesure(ordre, nbFils);
}

}  // namespace zelpa
