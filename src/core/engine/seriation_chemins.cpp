#include "core/engine/seriation_chemins.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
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
Reel CheminTrie(Vue lignes, int N, const std::uint16_t* voisins, const T* distancesVoisins,
                std::size_t largeur, int depart, Travail& w) {
    // Pointeurs en local : une écriture d'octet (place) pourrait sinon toucher n'importe
    // quoi pour le compilateur, qui relirait tout à chaque pas.
    unsigned char* const place = w.place.data();
    std::int32_t* const libres = w.libres.data();
    std::int32_t* const rangLibre = w.rangLibre.data();
    std::int32_t* const chemin = w.chemin.data();
    std::fill(w.place.begin(), w.place.end(), 0);
    for (int j = 1; j <= N; ++j) {
        libres[j - 1] = j;
        rangLibre[j] = j - 1;
    }
    std::int32_t nbLibres = N;
    const auto retire = [&](int j) {
        place[j] = 1;
        const std::int32_t rang = rangLibre[j];
        const std::int32_t dernier = libres[--nbLibres];
        libres[rang] = dernier;
        rangLibre[dernier] = rang;
    };
    chemin[1] = depart;
    retire(depart);
    Reel longueur = 0;
    int q = depart;
    for (int p = 2; p <= N; ++p) {
        const std::size_t debut = static_cast<std::size_t>(q - 1) * largeur;
        const std::uint16_t* proches = voisins + debut;
        int j = 0;
        T distance = 0;
        // Par huit, sans un saut par voisin : un bit par voisin placé, puis le premier bit
        // nul.
        for (std::size_t k0 = 0; k0 < largeur; k0 += 8) {
            const std::size_t n = std::min<std::size_t>(8, largeur - k0);
            unsigned places = ~0U << n;
            for (std::size_t i = 0; i < n; ++i) {
                places |= static_cast<unsigned>(place[proches[k0 + i]]) << i;
            }
            if (places != ~0U) {
                const std::size_t k = k0 + static_cast<std::size_t>(std::countr_one(places));
                j = proches[k];
                distance = distancesVoisins[debut + k];
                break;
            }
        }
        if (j == 0) {
            const T* ligne = &lignes.base[static_cast<std::size_t>(q) * lignes.pas];
            j = libres[0];
            T meilleur = ligne[j];
            // Deux passes sans saut : la plus petite distance, puis le plus haut numéro
            // qui l'atteint (−0 et +0 égaux, comme pour la règle).
            for (std::int32_t k = 1; k < nbLibres; ++k) {
                const T v = ligne[libres[k]];
                meilleur = v < meilleur ? v : meilleur;
            }
            int plusHaut = 0;
            for (std::int32_t k = 0; k < nbLibres; ++k) {
                const int e = libres[k];
                plusHaut = ligne[e] == meilleur && e > plusHaut ? e : plusHaut;
            }
            j = plusHaut;
            distance = ligne[j];
        }
        chemin[p] = j;
        retire(j);
        longueur += distance;
        q = j;
    }
    return longueur;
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
        RepartitTaches(
            N, fils,
            [&](int t, int f) {
                const int q = t + 1;
                auto& c = cles[static_cast<std::size_t>(f)];
                const T* ligne = &lignes.base[static_cast<std::size_t>(q) * lignes.pas];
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
                const auto fin = c.begin() + static_cast<std::ptrdiff_t>(largeur);
                if (k > largeur) {
                    std::nth_element(c.begin(), fin, c.begin() + static_cast<std::ptrdiff_t>(k));
                }
                std::sort(c.begin(), fin);
                const std::size_t debut = static_cast<std::size_t>(t) * largeur;
                for (std::size_t i = 0; i < largeur; ++i) {
                    const int numero = NumeroDe(c[i]);
                    voisins[debut + i] = static_cast<std::uint16_t>(numero);
                    distancesVoisins[debut + i] = ligne[numero];
                }
            },
            [](int) {});
    }
    const bool trie = !horsPlafond.load();

    std::vector<Reel> longueurs(static_cast<std::size_t>(N) + 1, 0.0L);
    std::vector<Travail> travaux(static_cast<std::size_t>(fils), Travail(N));
    auto chemin = [&](int depart, int f) {
        Travail& w = travaux[static_cast<std::size_t>(f)];
        return trie ? CheminTrie(lignes, N, voisins.data(), distancesVoisins.data(), largeur,
                                 depart, w)
                    : CheminSimple(d, N, distMax, depart, w);
    };
    int dernierAnnonce = 0;
    RepartitTaches(
        N, fils,
        [&](int t, int f) { longueurs[static_cast<std::size_t>(t) + 1] = chemin(t + 1, f); },
        [&](int faits) {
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
