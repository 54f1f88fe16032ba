#include "core/analysis/contraintes.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

// pos[e] : la place de l'objet e dans ordre[1..N].
std::vector<int> Places(int N, const std::int32_t* ordre) {
    std::vector<int> pos(static_cast<std::size_t>(N) + 1, 0);
    for (int p = 1; p <= N; ++p) {
        pos[static_cast<std::size_t>(ordre[p])] = p;
    }
    return pos;
}

int Respectees(const std::vector<int>& pos, const std::vector<std::pair<int, int>>& paires) {
    int n = 0;
    for (const auto& [a, b] : paires) {
        n += pos[static_cast<std::size_t>(a)] < pos[static_cast<std::size_t>(b)] ? 1 : 0;
    }
    return n;
}

}  // namespace

std::vector<std::string> CycleDesPaires(const std::vector<PaireNoms>& paires) {
    std::map<std::string, std::vector<std::string>> suivants;
    for (const auto& [a, b] : paires) {
        suivants[a].push_back(b);
        suivants[b];
    }
    // Parcours en profondeur sans récursion : 0 non vu, 1 sur le chemin, 2 fini.
    std::map<std::string, int> etat;
    for (const auto& [depart, _] : suivants) {
        if (etat[depart] != 0) {
            continue;
        }
        std::vector<std::pair<std::string, std::size_t>> pile{{depart, 0}};
        etat[depart] = 1;
        while (!pile.empty()) {
            auto& [noeud, k] = pile.back();
            const std::vector<std::string>& s = suivants[noeud];
            if (k == s.size()) {
                etat[noeud] = 2;
                pile.pop_back();
                continue;
            }
            const std::string suivant = s[k++];
            if (etat[suivant] == 1) {
                std::vector<std::string> cycle;
                auto it = std::find_if(pile.begin(), pile.end(),
                                       [&](const auto& e) { return e.first == suivant; });
                for (; it != pile.end(); ++it) {
                    cycle.push_back(it->first);
                }
                return cycle;
            }
            if (etat[suivant] == 0) {
                etat[suivant] = 1;
                pile.emplace_back(suivant, 0);
            }
        }
    }
    return {};
}

std::vector<std::pair<int, int>> PairesDeLaGrille(const Grille& grille,
                                                  const std::vector<PaireNoms>& paires) {
    std::map<std::string, int> numeros;
    std::map<std::string, int> doubles;
    for (int j = 1; j <= grille.NbObjets(); ++j) {
        const std::string& nom = grille.Cellule(j + 1, 0);
        if (!numeros.emplace(nom, j).second) {
            doubles[nom] = j;
        }
    }
    const auto numero = [&](const std::string& nom) {
        const auto it = numeros.find(nom);
        if (it == numeros.end()) {
            throw Erreur(Remplace(
                Traduit("Contraintes", "contraintes : l'objet « %1 » n'est pas dans les données"),
                {ExtraitPourMessage(nom)}));
        }
        if (doubles.count(nom) != 0) {
            throw Erreur(Remplace(
                Traduit("Contraintes", "contraintes : plusieurs objets s'appellent « %1 »"),
                {ExtraitPourMessage(nom)}));
        }
        return it->second;
    };
    std::vector<std::pair<int, int>> r;
    r.reserve(paires.size());
    for (const auto& [a, b] : paires) {
        r.emplace_back(numero(a), numero(b));
    }
    return r;
}

bool PairesRespectees(int N, const std::int32_t* ordre,
                      const std::vector<std::pair<int, int>>& paires) {
    return Respectees(Places(N, ordre), paires) == static_cast<int>(paires.size());
}

int PairesRespecteesAuMieux(int N, const std::int32_t* ordre,
                            const std::vector<std::pair<int, int>>& paires) {
    const int faites = Respectees(Places(N, ordre), paires);
    return std::max(faites, static_cast<int>(paires.size()) - faites);
}

bool SuitLesContraintes(std::string_view identifiant) {
    return identifiant == "2opt" || identifiant == "ar";
}

std::vector<std::pair<int, int>> PairesSuiviesPar(std::string_view identifiant,
                                                  const Grille& grille,
                                                  const std::vector<PaireNoms>& paires) {
    if (paires.empty() || !SuitLesContraintes(identifiant)) {
        return {};
    }
    return PairesDeLaGrille(grille, paires);
}

BilanContraintes ContraintOrdre(VueDistances d, int N, std::int32_t* ordre,
                                const std::vector<std::pair<int, int>>& paires, bool deuxOpt) {
    BilanContraintes bilan;
    bilan.Paires = static_cast<int>(paires.size());
    std::vector<int> pos = Places(N, ordre);
    int faites = Respectees(pos, paires);
    // Un chemin se lit dans les deux sens : celui qui respecte le plus de paires.
    if (bilan.Paires - faites > faites) {
        std::reverse(ordre + 1, ordre + N + 1);
        pos = Places(N, ordre);
        faites = bilan.Paires - faites;
        bilan.Inverse = true;
    }
    bilan.RespecteesAvant = faites;
    if (faites == bilan.Paires) {
        return bilan;
    }
    // La suite la plus proche qui respecte tout : parmi les objets prêts, le premier.
    const auto n = static_cast<std::size_t>(N) + 1;
    std::vector<std::vector<int>> apres(n);
    std::vector<std::vector<int>> lies(n);  // les deux sens, pour 2-opt
    std::vector<int> attente(n, 0);
    for (const auto& [a, b] : paires) {
        apres[static_cast<std::size_t>(a)].push_back(b);
        ++attente[static_cast<std::size_t>(b)];
        lies[static_cast<std::size_t>(a)].push_back(b);
        lies[static_cast<std::size_t>(b)].push_back(a);
    }
    std::priority_queue<int, std::vector<int>, std::greater<>> prets;  // par place
    for (int e = 1; e <= N; ++e) {
        if (attente[static_cast<std::size_t>(e)] == 0) {
            prets.push(pos[static_cast<std::size_t>(e)]);
        }
    }
    std::vector<std::int32_t> avant(ordre, ordre + N + 1);
    for (int p = 1; p <= N && !prets.empty(); ++p) {
        const int e = avant[static_cast<std::size_t>(prets.top())];
        prets.pop();
        ordre[p] = e;
        for (const int b : apres[static_cast<std::size_t>(e)]) {
            if (--attente[static_cast<std::size_t>(b)] == 0) {
                prets.push(pos[static_cast<std::size_t>(b)]);
            }
        }
    }
    // 2-opt sous contraintes : un tronçon n'est retourné que s'il ne contient pas les deux
    // objets d'une paire. Premier gain trouvé, jusqu'à ce qu'aucun ne reste.
    if (!deuxOpt) {
        return bilan;
    }
    pos = Places(N, ordre);
    const auto lien = [&](int p, int q) -> Reel {
        return p < 1 || q > N ? 0 : d(ordre[p], ordre[q]);
    };
    for (bool ameliore = true; ameliore;) {
        ameliore = false;
        for (int i = 1; i < N; ++i) {
            bool libre = true;
            for (int j = i + 1; j <= N && libre; ++j) {
                for (const int autre : lies[static_cast<std::size_t>(ordre[j])]) {
                    const int q = pos[static_cast<std::size_t>(autre)];
                    if (q >= i && q < j) {
                        libre = false;
                    }
                }
                if (!libre) {
                    break;
                }
                const Reel gain = lien(i - 1, i) + lien(j, j + 1) -
                                  (i > 1 ? d(ordre[i - 1], ordre[j]) : 0) -
                                  (j < N ? d(ordre[i], ordre[j + 1]) : 0);
                if (gain > 1e-12L * (1 + lien(i - 1, i) + lien(j, j + 1))) {
                    std::reverse(ordre + i, ordre + j + 1);
                    for (int p = i; p <= j; ++p) {
                        pos[static_cast<std::size_t>(ordre[p])] = p;
                    }
                    ameliore = true;
                }
            }
        }
    }
    return bilan;
}

}  // namespace zelpa
