#include "core/analysis/deux_opt.hpp"

#include <algorithm>
#include <vector>

namespace zelpa {

Reel LongueurChemin(VueDistances d, int N, const std::int32_t* ordre) {
    Reel longueur = 0;
    for (int p = 2; p <= N; ++p) {
        longueur += d(ordre[p - 1], ordre[p]);
    }
    return longueur;
}

Reel CheminDeuxOpt(VueDistances d, int N, std::int32_t* ordre) {
    Reel longueur = LongueurChemin(d, N, ordre);
    if (N < 3) {
        return longueur;
    }
    std::vector<std::int32_t> essai(ordre, ordre + N + 1);
    for (;;) {
        // Retourner les positions i..j remplace les arêtes (i−1, i) et (j, j+1) par
        // (i−1, j) et (i, j+1) ; aux bouts du chemin ouvert, une seule arête change.
        Reel meilleurGain = 0;
        int mi = 0;
        int mj = 0;
        for (int i = 1; i < N; ++i) {
            const int a = i > 1 ? ordre[i - 1] : 0;
            const int b = ordre[i];
            for (int j = i + 1; j <= N; ++j) {
                if (i == 1 && j == N) {
                    continue;  // tout le chemin retourné : même longueur
                }
                const int c = ordre[j];
                Reel gain = 0;
                if (a != 0) {
                    gain += d(a, b) - d(a, c);
                }
                if (j < N) {
                    const int e = ordre[j + 1];
                    gain += d(c, e) - d(b, e);
                }
                if (gain > meilleurGain) {
                    meilleurGain = gain;
                    mi = i;
                    mj = j;
                }
            }
        }
        if (mi == 0) {
            break;
        }
        std::copy(ordre, ordre + N + 1, essai.begin());
        std::reverse(essai.begin() + mi, essai.begin() + mj + 1);
        // Le gain se calcule sur deux arêtes ; la longueur se resomme le long du chemin.
        // Un arrondi qui n'en raccourcit pas la somme arrête la recherche.
        const Reel nouvelle = LongueurChemin(d, N, essai.data());
        if (!(nouvelle < longueur)) {
            break;
        }
        std::copy(essai.begin(), essai.end(), ordre);
        longueur = nouvelle;
    }
    return longueur;
}

}  // namespace zelpa
