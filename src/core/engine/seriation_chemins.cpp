#include "core/engine/seriation_chemins.hpp"

#include <emmintrin.h>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <type_traits>
#include <vector>

#include "core/engine/fils_de_travail.hpp"

namespace zelpa {

namespace {

static_assert(std::numeric_limits<Reel>::digits == 64, "réel étendu x87 attendu");

// En dessous, lancer des fils coûte plus qu'il ne rapporte.
constexpr int SeuilParallele = 64;
constexpr int FilsAuPlus = 32;
// Chaque fil lancé doit avoir assez de départs pour payer sa création.
constexpr int ElementsParFil = 32;
// Voisins gardés triés par élément : au-delà, le chemin cherche parmi les libres, qui sont
// alors peu nombreux.
constexpr std::size_t VoisinsGardes = 32;

// Clé entière qui range comme (distance croissante, numéro décroissant) : les 80 bits du
// réel rendus comparables comme des entiers non signés, puis le numéro inversé. Sur 128
// bits : une comparaison sans saut.
__extension__ typedef unsigned __int128 Cle;

Cle FaitCle(std::uint64_t haut, std::uint64_t bas) {
    return (static_cast<Cle>(haut) << 64) | bas;
}

// Lue dans les octets du réel en mémoire : passer par la pile x87 bloquerait la
// relecture des 80 bits tout juste écrits.
Cle CleDe(const Reel* distance, int numero) {
    std::uint64_t mantisse;
    std::uint16_t signeExposant;
    std::memcpy(&mantisse, distance, sizeof mantisse);
    std::memcpy(&signeExposant, reinterpret_cast<const unsigned char*>(distance) + sizeof mantisse,
                sizeof signeExposant);
    if (signeExposant == 0x8000U && mantisse == 0) {
        signeExposant = 0;  // -0 et +0 sont égaux pour la comparaison du plus proche
    }
    if ((signeExposant & 0x8000U) != 0) {
        mantisse = ~mantisse;
        signeExposant = static_cast<std::uint16_t>(~signeExposant);
    } else {
        signeExposant = static_cast<std::uint16_t>(signeExposant | 0x8000U);
    }
    return FaitCle((static_cast<std::uint64_t>(signeExposant) << 48) | (mantisse >> 16),
                   (mantisse << 48) | static_cast<std::uint64_t>(0xFFFF - numero));
}

// La même clé pour un double : ses 64 bits rendus comparables. L'ordre est celui des
// mêmes valeurs en réel étendu (la conversion est exacte et croissante).
Cle CleDe(const double* distance, int numero) {
    std::uint64_t bits;
    std::memcpy(&bits, distance, sizeof bits);
    if (bits == 0x8000000000000000ULL) {
        bits = 0;
    }
    bits = (bits & 0x8000000000000000ULL) != 0 ? ~bits : bits | 0x8000000000000000ULL;
    return FaitCle(bits, static_cast<std::uint64_t>(0xFFFF - numero));
}

int NumeroDe(const Cle& cle) {
    return 0xFFFF - static_cast<int>(static_cast<std::uint64_t>(cle) & 0xFFFFU);
}

bool MemesBits(const Reel* a, const Reel* b) {
    return std::memcmp(a, b, 10) == 0;  // les 80 bits, sans le remplissage
}

bool MemesBits(const double* a, const double* b) {
    return std::memcmp(a, b, sizeof(double)) == 0;
}

// Vrai quand d(i, j) et d(j, i) ont les mêmes bits partout : les lignes peuvent alors
// remplacer les colonnes sans changer un seul résultat. Parcours par blocs, pour rester
// dans le cache des deux côtés.
template <typename Vue>
bool SymetriqueAuBitPres(Vue d, int N) {
    constexpr int Bloc = 16;
    for (int bi = 1; bi <= N; bi += Bloc) {
        for (int bj = bi; bj <= N; bj += Bloc) {
            for (int i = bi; i < std::min(bi + Bloc, N + 1); ++i) {
                for (int j = std::max(bj, i + 1); j < std::min(bj + Bloc, N + 1); ++j) {
                    if (!MemesBits(d.Adresse(i, j), d.Adresse(j, i))) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

// Ce qu'un fil garde d'un chemin à l'autre : drapeaux, et la liste des éléments libres
// (retrait en temps constant) pour le balayage au-delà des voisins gardés.
struct Travail {
    std::vector<unsigned char> place;
    std::vector<std::int32_t> libres;
    std::vector<std::int32_t> rangLibre;
    std::vector<std::int32_t> chemin;

    explicit Travail(int N)
        : place(static_cast<std::size_t>(N) + 1),
          libres(static_cast<std::size_t>(N)),
          rangLibre(static_cast<std::size_t>(N) + 1),
          chemin(static_cast<std::size_t>(N) + 1) {}
};

// La règle telle quelle : sert quand la matrice sort de ce que le tri suppose (distance
// au-delà de 2 × distMax, valeur indéfinie). Si aucun candidat ne passe le test, le plus
// haut numéro libre est pris, pour que le chemin reste une permutation.
template <typename Vue>
Reel CheminSimple(Vue d, int N, Reel distMax, int depart, Travail& w) {
    auto& place = w.place;
    std::int32_t* chemin = w.chemin.data();
    std::fill(place.begin(), place.end(), 0);
    chemin[1] = depart;
    place[static_cast<std::size_t>(depart)] = 1;
    Reel longueur = 0;
    for (int p = 2; p <= N; ++p) {
        const int q = chemin[p - 1];
        Reel meilleur = 2.0L * distMax;
        int choisi = 0;
        int dernierLibre = 0;
        for (int j = 1; j <= N; ++j) {
            if (place[static_cast<std::size_t>(j)] != 0) {
                continue;
            }
            dernierLibre = j;
            if (d(j, q) <= meilleur) {
                meilleur = d(j, q);
                choisi = j;
            }
        }
        if (choisi == 0) {
            choisi = dernierLibre;
        }
        chemin[p] = choisi;
        place[static_cast<std::size_t>(choisi)] = 1;
        longueur += d(choisi, q);
    }
    return longueur;
}

// Chemin par les listes triées : le premier voisin libre de q est son plus proche. Quand
// tous les voisins gardés sont placés, le plus proche des libres est cherché parmi eux,
// à distance égale le plus haut numéro, comme le fait la règle.
// `lignes`(q, j) vaut d(j, q).
// `distancesVoisins` : les distances des voisins gardés, dans le même ordre, pour ne pas
// relire une ligne de la matrice (hors du cache) à chaque pas. Les numéros restent serrés
// à part : le pas suivant n'attend qu'eux.
template <typename Vue, typename T = typename Vue::Valeur>
class Marche {
  public:
    Marche(Vue lignes, int N, const std::uint16_t* voisins, const T* distancesVoisins,
           std::size_t largeur, int depart, Travail& w)
        : lignes_(lignes),
          voisins_(voisins),
          distancesVoisins_(distancesVoisins),
          largeur_(largeur),
          place_(w.place.data()),
          libres_(w.libres.data()),
          rangLibre_(w.rangLibre.data()),
          chemin_(w.chemin.data()),
          nbLibres_(N),
          q_(depart) {
        std::fill(w.place.begin(), w.place.end(), 0);
        for (int j = 1; j <= N; ++j) {
            libres_[j - 1] = j;
            rangLibre_[j] = j - 1;
        }
        chemin_[1] = depart;
        Retire(depart);
    }

    Reel Longueur() const { return longueur_; }

    [[gnu::always_inline]] void Pas(int p) {
        const std::size_t debut = static_cast<std::size_t>(q_ - 1) * largeur_;
        const std::uint16_t* proches = voisins_ + debut;
        int j = 0;
        T distance = 0;
        // Par huit, sans un saut par voisin : un bit par voisin placé, puis le premier bit
        // nul.
        for (std::size_t k0 = 0; k0 < largeur_; k0 += 8) {
            const std::size_t n = std::min<std::size_t>(8, largeur_ - k0);
            unsigned places = ~0U << n;
            for (std::size_t i = 0; i < n; ++i) {
                places |= static_cast<unsigned>(place_[proches[k0 + i]]) << i;
            }
            if (places != ~0U) {
                const std::size_t k = k0 + static_cast<std::size_t>(std::countr_one(places));
                j = proches[k];
                distance = distancesVoisins_[debut + k];
                break;
            }
        }
        if (j == 0) {
            j = PlusProcheDesLibres();
            distance =
                lignes_
                    .base[static_cast<std::size_t>(q_) * lignes_.pas + static_cast<std::size_t>(j)];
        }
        chemin_[p] = j;
        Retire(j);
        longueur_ += distance;
        q_ = j;
    }

  private:
    void Retire(int j) {
        place_[j] = 1;
        const std::int32_t rang = rangLibre_[j];
        const std::int32_t dernier = libres_[--nbLibres_];
        libres_[rang] = dernier;
        rangLibre_[dernier] = rang;
    }

    // Deux passes sans saut : la plus petite distance, puis le plus haut numéro qui
    // l'atteint (−0 et +0 égaux, comme pour la règle). Chacune sur quatre suites
    // indépendantes, que le processeur mène de front : le plus petit et le plus haut ne
    // dépendent pas de l'ordre de lecture.
    int PlusProcheDesLibres() const {
        const T* ligne = &lignes_.base[static_cast<std::size_t>(q_) * lignes_.pas];
        const std::int32_t* libres = libres_;
        const std::int32_t nb = nbLibres_;
        T m[4];
        m[0] = m[1] = m[2] = m[3] = ligne[libres[0]];
        std::int32_t k = 1;
        for (; k + 4 <= nb; k += 4) {
            for (int u = 0; u < 4; ++u) {
                const T v = ligne[libres[k + u]];
                m[u] = v < m[u] ? v : m[u];
            }
        }
        for (; k < nb; ++k) {
            const T v = ligne[libres[k]];
            m[0] = v < m[0] ? v : m[0];
        }
        const T a = m[1] < m[0] ? m[1] : m[0];
        const T b = m[3] < m[2] ? m[3] : m[2];
        const T meilleur = b < a ? b : a;
        int haut[4] = {0, 0, 0, 0};
        k = 0;
        for (; k + 4 <= nb; k += 4) {
            for (int u = 0; u < 4; ++u) {
                const int e = libres[k + u];
                haut[u] = ligne[e] == meilleur && e > haut[u] ? e : haut[u];
            }
        }
        for (; k < nb; ++k) {
            const int e = libres[k];
            haut[0] = ligne[e] == meilleur && e > haut[0] ? e : haut[0];
        }
        return std::max(std::max(haut[0], haut[1]), std::max(haut[2], haut[3]));
    }

    // Pointeurs copiés dans la marche, un objet local : une écriture d'octet (place)
    // pourrait sinon toucher n'importe quoi pour le compilateur, qui relirait tout à
    // chaque pas.
    Vue lignes_;
    const std::uint16_t* voisins_;
    const T* distancesVoisins_;
    std::size_t largeur_;
    unsigned char* place_;
    std::int32_t* libres_;
    std::int32_t* rangLibre_;
    std::int32_t* chemin_;
    std::int32_t nbLibres_;
    int q_;
    Reel longueur_ = 0;
};

template <typename Vue, typename T = typename Vue::Valeur>
Reel CheminTrie(Vue lignes, int N, const std::uint16_t* voisins, const T* distancesVoisins,
                std::size_t largeur, int depart, Travail& w) {
    Marche<Vue> m(lignes, N, voisins, distancesVoisins, largeur, depart, w);
    for (int p = 2; p <= N; ++p) {
        m.Pas(p);
    }
    return m.Longueur();
}

// Deux départs menés pas à pas ensemble : leurs suites de lectures, chacune dépendant de
// la précédente, se recouvrent dans le processeur. Chaque chemin reste celui qu'il serait
// seul.
template <typename Vue, typename T = typename Vue::Valeur>
std::pair<Reel, Reel> DeuxCheminsTries(Vue lignes, int N, const std::uint16_t* voisins,
                                       const T* distancesVoisins, std::size_t largeur, int departA,
                                       int departB, Travail& wa, Travail& wb) {
    Marche<Vue> a(lignes, N, voisins, distancesVoisins, largeur, departA, wa);
    Marche<Vue> b(lignes, N, voisins, distancesVoisins, largeur, departB, wb);
    for (int p = 2; p <= N; ++p) {
        a.Pas(p);
        b.Pas(p);
    }
    return {a.Longueur(), b.Longueur()};
}

// Les candidats d'une ligne de doubles (sans la diagonale q) : les numéros des distances
// qui ne dépassent pas un seuil estimé sur un échantillon de la ligne, assez haut pour
// qu'au moins `largeur` passent, assez bas pour qu'il en passe peu. Toute distance plus
// petite qu'un candidat en est un : les `largeur` plus petites clés de la ligne sont
// parmi eux. Rend leur nombre, 0 quand l'estimation ne sert pas (ligne courte, valeur
// indéfinie, trop peu de candidats) : la sélection ordinaire fait alors le travail.
// `plusGrande` : la plus grande distance de la ligne.
std::size_t CandidatsParSeuil(const double* ligne, int q, int N, std::size_t largeur,
                              std::vector<double>& echantillon, std::int32_t* numeros,
                              double& plusGrande) {
    constexpr std::size_t Echantillon = 32;
    const std::size_t autres = static_cast<std::size_t>(N) - 1;
    if (autres < 8 * largeur || autres < 2 * Echantillon) {
        return 0;
    }
    // Rang visé dans l'échantillon : deux fois la part de `largeur` dans la ligne.
    const std::size_t rang = (2 * largeur * Echantillon + autres - 1) / autres;
    echantillon.resize(Echantillon);
    for (std::size_t i = 0; i < Echantillon; ++i) {
        const auto position = static_cast<int>(1 + i * autres / Echantillon);
        const double v = ligne[position < q ? position : position + 1];
        if (v != v) {
            return 0;
        }
        echantillon[i] = v;
    }
    const auto r = echantillon.begin() + static_cast<std::ptrdiff_t>(rang) - 1;
    std::nth_element(echantillon.begin(), r, echantillon.end());
    const __m128d seuil = _mm_set1_pd(*r);
    __m128d grande = _mm_set1_pd(-std::numeric_limits<double>::infinity());
    __m128d nan = _mm_setzero_pd();
    std::size_t n = 0;
    // Deux par deux, sans saut : les deux numéros sont toujours écrits, n n'avance que
    // pour ceux qui passent.
    const auto parcourt = [&](int debut, int fin) {
        int j = debut;
        for (; j + 2 <= fin; j += 2) {
            const __m128d v = _mm_loadu_pd(&ligne[j]);
            nan = _mm_or_pd(nan, _mm_cmpunord_pd(v, v));
            grande = _mm_max_pd(grande, v);
            const int passe = _mm_movemask_pd(_mm_cmple_pd(v, seuil));
            numeros[n] = j;
            n += static_cast<std::size_t>(passe & 1);
            numeros[n] = j + 1;
            n += static_cast<std::size_t>(passe >> 1);
        }
        if (j < fin) {
            const __m128d v = _mm_load_sd(&ligne[j]);
            nan = _mm_or_pd(nan, _mm_cmpunord_pd(v, v));
            grande = _mm_max_sd(grande, v);
            numeros[n] = j;
            n += static_cast<std::size_t>(_mm_movemask_pd(_mm_cmple_sd(v, seuil)) & 1);
        }
    };
    parcourt(1, q);
    parcourt(q + 1, N + 1);
    if (_mm_movemask_pd(nan) != 0 || n < largeur) {
        return 0;
    }
    const __m128d haut = _mm_max_pd(grande, _mm_unpackhi_pd(grande, grande));
    plusGrande = _mm_cvtsd_f64(haut);
    return n;
}

// Le calcul pour des distances en réels étendus ou en doubles : mêmes comparaisons, mêmes
// sommes (en réel étendu), donc même chemin pour les mêmes valeurs.
template <typename Vue>
Reel MeilleurCheminDe(Vue d, int N, Reel distMax, int nbFils, std::int32_t* ordre,
                      const std::function<void(int departsFinis)>& departsFinis) {
    using T = typename Vue::Valeur;
    int fils = nbFils > 0
                   ? nbFils
                   : (N < SeuilParallele ? 1 : std::min(CoeursDisponibles(), N / ElementsParFil));
    fils = std::max(1, std::min({fils, N, FilsAuPlus}));

    // Le chemin de l'ordre des données est le premier tenant.
    Reel longueurTenant = 0;
    for (int i = 2; i <= N; ++i) {
        longueurTenant += d(i, i - 1);
    }

    // Voisins de chaque élément, les plus proches d'abord (à égalité, le plus haut numéro).
    // Une distance au-delà de 2 × distMax, ou indéfinie, sort de ce que le tri suppose :
    // la règle simple sert alors pour tout le calcul.
    const Reel plafond = 2.0L * distMax;
    std::vector<T> transposee;
    Vue lignes = d;
    if (N > 1 && !SymetriqueAuBitPres(d, N)) {
        const std::size_t pas = static_cast<std::size_t>(N) + 1;
        transposee.resize(pas * pas);
        for (int q = 1; q <= N; ++q) {
            for (int j = 1; j <= N; ++j) {
                transposee[static_cast<std::size_t>(q) * pas + static_cast<std::size_t>(j)] =
                    d(j, q);
            }
        }
        lignes = {transposee.data(), pas};
    }
    const std::size_t largeur = std::min(static_cast<std::size_t>(N - 1), VoisinsGardes);
    std::vector<std::uint16_t> voisins(static_cast<std::size_t>(N) * largeur);
    std::vector<T> distancesVoisins(static_cast<std::size_t>(N) * largeur);
    std::atomic<bool> horsPlafond{false};
    if (largeur > 0) {
        // Place pour les clés gardées et celle écrite en trop.
        std::vector<std::vector<Cle>> cles(
            static_cast<std::size_t>(fils),
            std::vector<Cle>(static_cast<std::size_t>(N) + 2 * largeur + 1));
        std::vector<std::vector<std::int32_t>> candidats(
            std::is_same_v<T, double> ? static_cast<std::size_t>(fils) : 0,
            std::vector<std::int32_t>(static_cast<std::size_t>(N) + 1));
        std::vector<std::vector<double>> echantillons(static_cast<std::size_t>(fils));
        RepartitTaches(
            N, fils,
            [&](int t, int f) {
                const int q = t + 1;
                auto& c = cles[static_cast<std::size_t>(f)];
                const T* ligne = &lignes.base[static_cast<std::size_t>(q) * lignes.pas];
                // Les `largeur` plus petites des k clés, triées, deviennent les voisins.
                const auto Range = [&](std::vector<Cle>::iterator debutCles, std::size_t k) {
                    const auto fin = debutCles + static_cast<std::ptrdiff_t>(largeur);
                    if (k > largeur) {
                        std::nth_element(debutCles, fin,
                                         debutCles + static_cast<std::ptrdiff_t>(k));
                    }
                    std::sort(debutCles, fin);
                    const std::size_t debut = static_cast<std::size_t>(t) * largeur;
                    for (std::size_t i = 0; i < largeur; ++i) {
                        const int numero = NumeroDe(debutCles[static_cast<std::ptrdiff_t>(i)]);
                        voisins[debut + i] = static_cast<std::uint16_t>(numero);
                        distancesVoisins[debut + i] = ligne[numero];
                    }
                };
                if constexpr (std::is_same_v<T, double>) {
                    auto& numeros = candidats[static_cast<std::size_t>(f)];
                    double plusGrande = 0;
                    const std::size_t n = CandidatsParSeuil(
                        ligne, q, N, largeur, echantillons[static_cast<std::size_t>(f)],
                        numeros.data(), plusGrande);
                    if (n > 0) {
                        if (!(static_cast<Reel>(plusGrande) <= plafond)) {
                            horsPlafond.store(true, std::memory_order_relaxed);
                            return;
                        }
                        for (std::size_t i = 0; i < n; ++i) {
                            c[i] = CleDe(&ligne[numeros[i]], numeros[i]);
                        }
                        Range(c.begin(), n);
                        return;
                    }
                }
                // Sélection filtrée : une distance plus grande que la dernière des
                // `largeur` plus proches vues jusqu'ici n'en sera jamais ; seules les
                // autres prennent une clé. Les clés sont toutes différentes (numéros) : les
                // `largeur` plus petites, triées, sont celles d'une sélection sur toute la
                // ligne.
                std::size_t k = 0;
                bool indefinie = false;
                T plusGrande = -std::numeric_limits<T>::infinity();
                // Avant d'avoir `largeur` clés, tout entre (seuil infini) ; ensuite la
                // clé écrite n'est gardée que si sa distance ne dépasse pas le seuil. Sans
                // saut : la clé est toujours écrite, k n'avance que si elle compte.
                T seuil = std::numeric_limits<T>::infinity();
                std::size_t limite = largeur;
                const auto valeur = [&](const Cle& cle) { return ligne[NumeroDe(cle)]; };
                for (int j = 1; j <= N; ++j) {
                    const T v = ligne[j];
                    const bool autre = j != q;
                    // Le plafond (en réel étendu) comparé une fois, à la plus grande.
                    indefinie = indefinie | (autre & (v != v));
                    plusGrande = autre && v > plusGrande ? v : plusGrande;
                    c[k] = CleDe(&ligne[j], j);
                    k += static_cast<std::size_t>((v <= seuil) & autre);
                    if (k == limite) {
                        if (limite == largeur) {
                            seuil = valeur(*std::max_element(
                                c.begin(), c.begin() + static_cast<std::ptrdiff_t>(k)));
                            limite = 2 * largeur;
                        } else {
                            const auto dernier =
                                c.begin() + static_cast<std::ptrdiff_t>(largeur) - 1;
                            std::nth_element(c.begin(), dernier,
                                             c.begin() + static_cast<std::ptrdiff_t>(k));
                            seuil = valeur(*dernier);
                            k = largeur;
                        }
                    }
                }
                if (indefinie || !(static_cast<Reel>(plusGrande) <= plafond)) {
                    horsPlafond.store(true, std::memory_order_relaxed);
                    return;
                }
                Range(c.begin(), k);
            },
            [](int) {});
    }
    const bool trie = !horsPlafond.load();

    std::vector<Reel> longueurs(static_cast<std::size_t>(N) + 1, 0.0L);
    std::vector<Travail> travaux(static_cast<std::size_t>(fils), Travail(N));
    std::vector<Travail> seconds(trie ? static_cast<std::size_t>(fils) : 0, Travail(N));
    auto chemin = [&](int depart, int f) {
        Travail& w = travaux[static_cast<std::size_t>(f)];
        return trie ? CheminTrie(lignes, N, voisins.data(), distancesVoisins.data(), largeur,
                                 depart, w)
                    : CheminSimple(d, N, distMax, depart, w);
    };
    // Par les listes triées, les départs vont par deux (tâche t : départs 2t + 1 et 2t + 2).
    const int parTache = trie ? 2 : 1;
    const int taches = (N + parTache - 1) / parTache;
    int dernierAnnonce = 0;
    RepartitTaches(
        taches, fils,
        [&](int t, int f) {
            const int depart = parTache * t + 1;
            if (parTache == 2 && depart < N) {
                const auto [la, lb] = DeuxCheminsTries(
                    lignes, N, voisins.data(), distancesVoisins.data(), largeur, depart, depart + 1,
                    travaux[static_cast<std::size_t>(f)], seconds[static_cast<std::size_t>(f)]);
                longueurs[static_cast<std::size_t>(depart)] = la;
                longueurs[static_cast<std::size_t>(depart) + 1] = lb;
            } else {
                longueurs[static_cast<std::size_t>(depart)] = chemin(depart, f);
            }
        },
        [&](int faites) {
            const int faits = std::min(N, faites * parTache);
            if (faits > dernierAnnonce && faits < N) {
                dernierAnnonce = faits;
                departsFinis(faits);
            }
        });
    departsFinis(N);

    // Réduction dans l'ordre des départs : à longueur égale le départ le plus tardif
    // gagne, et l'ordre des données perd les égalités.
    int gagnant = 0;
    for (int s = 1; s <= N; ++s) {
        if (longueurs[static_cast<std::size_t>(s)] <= longueurTenant) {
            longueurTenant = longueurs[static_cast<std::size_t>(s)];
            gagnant = s;
        }
    }
    if (gagnant == 0) {
        for (int i = 1; i <= N; ++i) {
            ordre[i] = i;
        }
    } else {
        chemin(gagnant, 0);
        std::copy_n(travaux[0].chemin.data() + 1, N, ordre + 1);
    }
    return longueurTenant;
}

}  // namespace

Reel MeilleurChemin(VueDistances d, int N, Reel distMax, int nbFils, std::int32_t* ordre,
                    const std::function<void(int departsFinis)>& departsFinis) {
    return MeilleurCheminDe(d, N, distMax, nbFils, ordre, departsFinis);
}

Reel MeilleurChemin(VueDistancesDouble d, int N, Reel distMax, int nbFils, std::int32_t* ordre,
                    const std::function<void(int departsFinis)>& departsFinis) {
    return MeilleurCheminDe(d, N, distMax, nbFils, ordre, departsFinis);
}

void ClasseCoupures(VueDistances d, int N, const std::int32_t* ordre, std::int32_t* coupures) {
    if (N < 2) {
        return;
    }
    std::vector<Reel> ecarts(static_cast<std::size_t>(N));
    for (int k = 1; k < N; ++k) {
        ecarts[static_cast<std::size_t>(k)] = d(ordre[k], ordre[k + 1]);
    }
    const bool ordonnables =
        std::all_of(ecarts.begin() + 1, ecarts.end(), [](Reel v) { return v == v; });
    if (ordonnables) {
        // Sans valeur indéfinie, la sélection répétée revient à ce tri : du plus long au
        // plus court, à longueur égale la position la plus haute d'abord.
        std::vector<std::int32_t> positions(static_cast<std::size_t>(N) - 1);
        std::iota(positions.begin(), positions.end(), 1);
        std::sort(positions.begin(), positions.end(), [&](std::int32_t a, std::int32_t b) {
            const Reel ea = ecarts[static_cast<std::size_t>(a)];
            const Reel eb = ecarts[static_cast<std::size_t>(b)];
            return ea > eb || (ea == eb && a > b);
        });
        std::copy(positions.begin(), positions.end(), coupures + 1);
        return;
    }
    std::vector<unsigned char> classe(static_cast<std::size_t>(N), 0);
    for (int r = 1; r < N; ++r) {
        int candidat = 0;
        for (int k = 1; k < N; ++k) {
            if (classe[static_cast<std::size_t>(k)] != 0) {
                continue;
            }
            if (candidat == 0 ||
                ecarts[static_cast<std::size_t>(k)] >= ecarts[static_cast<std::size_t>(candidat)]) {
                candidat = k;
            }
        }
        coupures[r] = candidat;
        classe[static_cast<std::size_t>(candidat)] = 1;
    }
}

}  // namespace zelpa
