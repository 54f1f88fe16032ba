// Chaîne de rangement complète sur de petites matrices tirées des octets : pas de plantage,
// ordres et listes de coupures sont des permutations, le fichier de résultats se relit.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/contexte.hpp"
#include "core/engine/chaine.hpp"
#include "core/erreurs.hpp"

namespace {

using namespace zelpa;

class DialoguesMuets final : public Dialogues {
  public:
    void Avertissement(const std::string&) override {}
    bool Question(const std::string&) override { return true; }
    std::optional<std::string> Saisie(const std::string&, const std::string&,
                                      const std::string& propose) override {
        return propose;
    }
    std::optional<std::string> ChoixOuvrir(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> ChoixEnregistrer(const std::string&) override {
        return std::nullopt;
    }
    void Erreur(const std::string&) override {}
};

// Lecteur d'octets qui rend 0 une fois la donnée épuisée.
struct Octets {
    const std::uint8_t* p;
    std::size_t reste;
    std::uint8_t Suivant() {
        if (reste == 0) {
            return 0;
        }
        --reste;
        return *p++;
    }
};

// Valeurs riches en égalités, plus quelques textes hors grammaire.
const char* const Valeurs[] = {"0",     "1", "1", "0", "2",  "?",      "-1",  "0,5",
                               "1,5e2", "3", "-", "",  " 1", "1e4000", "abc", ",5"};
const char* const Poids[] = {"1", "1", "2", "0", "-1", "0,25", "?", "x"};

void Verifie(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void VerifiePermutation(const std::int32_t* t, int n) {
    std::vector<bool> vu(static_cast<std::size_t>(n) + 1, false);
    for (int k = 1; k <= n; ++k) {
        Verifie(t[k] >= 1 && t[k] <= n && !vu[static_cast<std::size_t>(t[k])]);
        vu[static_cast<std::size_t>(t[k])] = true;
    }
}

void VerifieCote(const std::int32_t* ordre, const std::int32_t* coupures, const std::int32_t* rangs,
                 int n) {
    VerifiePermutation(ordre, n);
    VerifiePermutation(coupures, n - 1);
    for (int r = 1; r < n; ++r) {
        Verifie(rangs[coupures[r]] == r);
    }
}

// Après chaque trait de 32 « - », les lignes « p TAB nom » suivent l'ordre calculé, une
// ligne d'écart entre deux positions.
void VerifieFichier(const EspaceTravail& espace, char lettre, int n, int m) {
    std::ifstream f(espace.FichierResultats, std::ios::binary);
    Verifie(static_cast<bool>(f));
    const std::string tout((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Verifie(tout.size() >= 2 && tout.substr(tout.size() - 2) == "\r\n");
    std::vector<std::string> lignes;
    std::istringstream flux(tout);
    for (std::string ligne; std::getline(flux, ligne);) {
        Verifie(!ligne.empty() && ligne.back() == '\r');
        ligne.pop_back();
        lignes.push_back(ligne);
    }
    std::vector<std::size_t> debuts;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        if (lignes[k] == std::string(32, '-')) {
            debuts.push_back(k + 1);
        }
    }
    Verifie(debuts.size() == (lettre == 'T' ? 2u : 1u));
    std::size_t section = 0;
    for (const char cote : {'O', 'C'}) {
        if (lettre != 'T' && lettre != cote) {
            continue;
        }
        const int nb = cote == 'O' ? n : m;
        const auto& ordre = cote == 'O' ? espace.OrdreObjets : espace.OrdreCaracteres;
        std::size_t k = debuts[section++];
        for (int p = 1; p <= nb; ++p) {
            Verifie(k < lignes.size());
            Verifie(lignes[k] == std::to_string(p) + "\t" + std::string(1, cote) +
                                     std::to_string(ordre[static_cast<std::size_t>(p)]));
            k += (p < nb) ? 2 : 1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // Le journal se crée dans le dossier courant : on y passe le temps de le créer, puis on
    // revient, car libFuzzer écrit son corpus en chemins relatifs.
    static const std::string dossier = [] {
        char modele[] = "/tmp/zelpa-fuzz-XXXXXX";
        Verifie(::mkdtemp(modele) != nullptr);
        return std::string(modele);
    }();
    static const std::string depart = [] {
        char tampon[4096];
        Verifie(::getcwd(tampon, sizeof tampon) != nullptr);
        return std::string(tampon);
    }();

    Octets o{donnees, taille};
    const int n = 1 + o.Suivant() % 8;
    const int m = 1 + o.Suivant() % 8;
    const char lettre = "OCT"[o.Suivant() % 3];

    Grille grille(n + 2, m + 1);
    EtatPrincipal etat;
    Trace trace(FormatRegional{}, [] { return std::tm{}; });
    Verifie(::chdir(dossier.c_str()) == 0);
    trace.CreeTrace();
    Verifie(::chdir(depart.c_str()) == 0);
    DialoguesMuets dialogues;
    static EspaceTravail espace;
    Contexte ctx{grille, etat, trace, dialogues, espace, {}};
    etat.CheminDonnees = dossier + "/Data.zlp";

    for (int j = 1; j <= n; ++j) {
        grille.EcritCellule(j + 1, 0, "O" + std::to_string(j));
    }
    for (int i = 1; i <= m; ++i) {
        grille.EcritCellule(0, i, Poids[o.Suivant() % std::size(Poids)]);
        grille.EcritCellule(1, i, "C" + std::to_string(i));
        for (int j = 1; j <= n; ++j) {
            grille.EcritCellule(j + 1, i, Valeurs[o.Suivant() % std::size(Valeurs)]);
        }
    }

    try {
        if (!ChaineRangement(ctx, lettre)) {
            return 0;
        }
    } catch (const Erreur&) {
        // Texte non convertible, rangement d'un seul élément : refus propre.
        return 0;
    }
    if (lettre != 'C') {
        VerifieCote(espace.OrdreObjets.data(), espace.CoupuresObjets.data(),
                    espace.RangCoupuresObjets.data(), n);
    }
    if (lettre != 'O') {
        VerifieCote(espace.OrdreCaracteres.data(), espace.CoupuresCaracteres.data(),
                    espace.RangCoupuresCaracteres.data(), m);
    }
    VerifieFichier(espace, lettre, n, m);
    return 0;
}
