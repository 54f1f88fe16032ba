/*
 * Ranks one side of the matrix, objects or characters, and logs each stage in the journal.
 * Rangement picks the distance matrix from the letter, has MeilleurChemin fill the order, then has
 * ClasseCoupures sort the gaps of that order. InverseCoupures turns the sorted gaps into a lookup
 * by position. The lists are used from index 1.
 */
#include "core/engine/seriation.hpp"

#include <algorithm>

#include "core/editor/trace.hpp"
#include "core/engine/progression.hpp"
#include "core/engine/seriation_chemins.hpp"
#include "core/erreurs.hpp"
#include "core/limites.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

// A last index of 0 or less gives an empty text, as for the cuts when N is 0 or 1.
std::string ListeNumeros(const ListeEntiers& liste, int dernier) {
    std::string texte;
    for (int k = 1; k <= dernier; ++k) {
        if (k > 1) {
            texte += ", ";
        }
        texte += std::to_string(liste[static_cast<std::size_t>(k)]);
    }
    return texte;
}

}  // namespace

Reel Distance(const EspaceTravail& espace, const std::string& lettre, int i, int j) {
    return lettre == "O" ? espace.DistObjets(i, j) : espace.DistCaracteres(i, j);
}

void Rangement(Contexte& ctx, const std::string& lettre, int N, Reel distMax, Reel& longueur,
               Reel& moyenne, ListeEntiers& ordre, ListeEntiers& coupures) {
    VerifieLimites(N, 0);
    N = N < 0 ? 0 : N;
    const bool objets = lettre == "O";
    const std::string pour = objets ? " pour les objets : " : " pour les caractères : "_cp;
    const std::string libelle =
        objets ? Traduit("Moteur", "Range objets : ") : Traduit("Moteur", "Range caractères : ");

    ctx.trace.EcritTrace(objets ? " : début du rangement des objets"_cp
                                : " : début du rangement des caractères"_cp);

    // Starting at row 0 with the full row width as stride lets d(i, j) take the 1-based numbers
    // unchanged.
    const VueDistances d{objets ? ctx.espace.LigneDistObjets(0) : ctx.espace.LigneDistCaracteres(0),
                         static_cast<std::size_t>(EspaceTravail::Cote)};
    longueur = 0;
    moyenne = 0;
    if (N >= 1) {
        // N starts of N positions each. With N = 4, the second start covers 6/16 to 8/16, so it
        // first shows 38 % (37.5 rounded to even).
        const Reel carre = static_cast<Reel>(N) * static_cast<Reel>(N);
        SuiviProgression suivi(ctx, libelle);
        int montres = 0;  // départs dont les positions ont été montrées
        // The 0 lets MeilleurChemin choose the number of threads from N.
        longueur = MeilleurChemin(d, N, distMax, 0, ordre.data(), [&](int departsFinis) {
            // Les textes qu'aurait montrés chaque position de chaque départ fini, dans
            // l'ordre : rien n'est sauté, même quand les départs se finissent par paquets.
            // Un seul élément : aucune position à placer, donc rien à montrer.
            for (; montres < departsFinis; ++montres) {
                const long long avant = static_cast<long long>(montres) * N;
                suivi.AvancePlage(avant + 2, avant + N, carre);
            }
        });
    }
    ctx.trace.EcritTrace(" : meilleur chemin" + pour + ListeNumeros(ordre, N));

    ClasseCoupures(d, N, ordre.data(), coupures.data());
    // The mean is over the N - 1 gaps: length 6 with N = 4 gives 2. A single element keeps 0 and
    // avoids dividing by zero.
    if (N >= 2) {
        moyenne = longueur / static_cast<Reel>(N - 1);
    }

    ctx.trace.FermeGroupe(" : coupures" + pour + ListeNumeros(coupures, N - 1));
}

// Cuts 3, 1, 2 give rang[3] = 1, rang[1] = 2 and rang[2] = 3. If a position is repeated, its last
// rank stays.
void InverseCoupures(const ListeEntiers& coupures, int N, ListeEntiers& rang) {
    for (int r = 1; r <= std::min(N, MaxElements) - 1; ++r) {
        const std::int32_t p = coupures[static_cast<std::size_t>(r)];
        if (p >= 1 && p < MaxElements) {
            rang[static_cast<std::size_t>(p)] = r;
        }
    }
}

}  // namespace zelpa
