#pragma once
// Propriétés des nombres et de la chaîne de rangement, vérifiées par les cibles de fuzz et
// rejouées par la suite ordinaire sur chaque entrée gardée : le texte rendu décrit la
// première propriété violée, vide si tout tient.
#include <locale.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/engine/etat_programme.hpp"
#include "core/engine/nombres.hpp"
#include "core/erreurs.hpp"

namespace zelpa::test {

namespace proprietes {

struct Faute {
    std::string texte;
};

inline void Exige(bool condition, const char* texte) {
    if (!condition) {
        throw Faute{texte};
    }
}

inline locale_t LocaleC() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

inline std::string Printf(const char* format, Reel v) {
    // Jusqu'à près de 5 000 chiffres en virgule fixe pour les plus grands réels étendus.
    std::string tampon(6000, '\0');
    const int n = std::snprintf(tampon.data(), tampon.size(), format, v);
    Exige(n >= 0 && static_cast<std::size_t>(n) < tampon.size(), "printf tronqué");
    tampon.resize(static_cast<std::size_t>(n));
    return tampon;
}

inline bool MemeReel(Reel a, Reel b) {
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// La valeur que strtold donne du même nombre écrit avec un point, quand il le lit en entier.
inline void CompareAStrtold(std::string t, Reel v) {
    const auto debut = t.find_first_not_of(' ');
    const auto fin = t.find_last_not_of(' ');
    if (debut == std::string::npos) {
        return;
    }
    t = t.substr(debut, fin - debut + 1);
    for (char& c : t) {
        if (c == ',') {
            c = '.';
        }
    }
    if (t.find_first_not_of("+-0123456789.eE") != std::string::npos) {
        return;
    }
    char* reste = nullptr;
    const Reel attendu = ::strtold_l(t.c_str(), &reste, LocaleC());
    if (reste == t.c_str() + t.size() && std::isfinite(attendu)) {
        Exige(MemeReel(v, attendu), "valeur différente de strtold");
    }
}

// Trois décimales : celles de printf, le zéro négatif écrit sans signe.
inline void CompareFixe3(Reel v) {
    if (!std::isfinite(v)) {
        (void)FormatFixe3(v);
        return;
    }
    const std::string ecrit = FormatFixe3(v);
    const std::string attendu = Printf("%.3Lf", v);
    Exige(ecrit == attendu || (attendu == "-0.000" && ecrit == "0.000"),
          "trois décimales différentes de printf");
}

// Le texte écrit se relit en une valeur de mêmes 15 chiffres significatifs, et se réécrit
// à l'identique.
inline void VerifieRelecture(Reel v) {
    const std::string ecrit = ReelVersTexte(v);
    if (!std::isfinite(v)) {
        return;
    }
    Reel relu = 0;
    try {
        relu = TexteVersReel(ecrit);
    } catch (const ErreurConversion&) {
        // Un dénormal extrême peut s'arrondir hors des réels étendus à 15 chiffres.
        return;
    }
    Exige(ReelVersTexte(relu) == ecrit, "texte écrit qui ne se réécrit pas pareil");
    if (v != 0) {
        Exige(Printf("%.14Le", relu) == Printf("%.14Le", v), "15 chiffres perdus à la relecture");
    }
    // La relecture directe (texte, valeur relue, millièmes de la table) : celle du chemin
    // simple, bit pour bit.
    std::string texte = "ancien";
    CaseFixe3 fixe3;
    const Reel direct = ReelVersTexteRelu(v, texte, fixe3);
    Exige(texte == ecrit, "relecture directe : texte différent");
    Exige(std::memcmp(&direct, &relu, 10) == 0, "relecture directe : valeur différente");
    const std::string table = EstNombre(ecrit) ? FormatFixe3(relu) : std::string();
    Exige(std::string(fixe3.texte, fixe3.longueur) == table,
          "relecture directe : millièmes différents");
}

// Lecteur d'octets qui rend 0 une fois la donnée épuisée.
struct Octets {
    std::string_view reste;
    std::uint8_t Suivant() {
        if (reste.empty()) {
            return 0;
        }
        const auto o = static_cast<std::uint8_t>(reste.front());
        reste.remove_prefix(1);
        return o;
    }
};

// Valeurs riches en égalités, plus quelques textes hors grammaire.
inline const char* const Valeurs[] = {"0",     "1", "1", "0", "2",  "?",      "-1",  "0,5",
                                      "1,5e2", "3", "-", "",  " 1", "1e4000", "abc", ",5"};
inline const char* const Poids[] = {"1", "1", "2", "0", "-1", "0,25", "?", "x"};

inline void VerifiePermutation(const std::int32_t* t, int n, const char* quoi) {
    std::vector<bool> vu(static_cast<std::size_t>(n) + 1, false);
    for (int k = 1; k <= n; ++k) {
        Exige(t[k] >= 1 && t[k] <= n && !vu[static_cast<std::size_t>(t[k])], quoi);
        vu[static_cast<std::size_t>(t[k])] = true;
    }
}

inline void VerifieCote(const std::int32_t* ordre, const std::int32_t* coupures,
                        const std::int32_t* rangs, int n) {
    VerifiePermutation(ordre, n, "ordre qui n'est pas une permutation");
    VerifiePermutation(coupures, n - 1, "coupures qui ne sont pas une permutation");
    for (int r = 1; r < n; ++r) {
        Exige(rangs[coupures[r]] == r, "coupures inverses fausses");
    }
}

// Après chaque trait de 32 « - », les lignes « p TAB nom » suivent l'ordre calculé, une
// ligne d'écart entre deux positions.
inline void VerifieFichier(const EspaceTravail& espace, char lettre, int n, int m) {
    std::ifstream f(espace.FichierResultats, std::ios::binary);
    Exige(static_cast<bool>(f), "fichier de résultats absent");
    const std::string tout((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Exige(tout.size() >= 2 && tout.substr(tout.size() - 2) == "\r\n", "fin de fichier sans CR LF");
    std::vector<std::string> lignes;
    std::istringstream flux(tout);
    for (std::string ligne; std::getline(flux, ligne);) {
        Exige(!ligne.empty() && ligne.back() == '\r', "ligne sans CR LF");
        ligne.pop_back();
        lignes.push_back(ligne);
    }
    std::vector<std::size_t> debuts;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        if (lignes[k] == std::string(32, '-')) {
            debuts.push_back(k + 1);
        }
    }
    Exige(debuts.size() == (lettre == 'T' ? 2u : 1u), "sections du fichier");
    std::size_t section = 0;
    for (const char cote : {'O', 'C'}) {
        if (lettre != 'T' && lettre != cote) {
            continue;
        }
        const int nb = cote == 'O' ? n : m;
        const auto& ordre = cote == 'O' ? espace.OrdreObjets : espace.OrdreCaracteres;
        std::size_t k = debuts[section++];
        for (int p = 1; p <= nb; ++p) {
            Exige(k < lignes.size(), "fichier trop court");
            Exige(lignes[k] == std::to_string(p) + "\t" + std::string(1, cote) +
                                   std::to_string(ordre[static_cast<std::size_t>(p)]),
                  "ligne de position qui ne suit pas l'ordre");
            k += (p < nb) ? 2 : 1;
        }
    }
}

}  // namespace proprietes

// Conversions de nombres : tout texte se convertit ou lève ErreurConversion, rien
// d'autre ; les chemins rapides donnent la valeur de strtold et le texte de printf ; tout
// texte écrit par le moteur se relit avec les mêmes 15 chiffres. Les 10 premiers octets
// servent aussi de réel brut (NaN, infini, dénormal).
inline std::string VerifieNombres(std::string_view texte) {
    using namespace proprietes;
    try {
        (void)EstNombre(texte);
        // Le chemin direct ne lève jamais et, quand il lit, rend la valeur de TexteVersReel.
        if (Reel direct = 0; LectureDirecte(texte, direct)) {
            Exige(EstNombre(texte), "lecture directe d'un texte qui n'est pas un nombre");
            const Reel v = TexteVersReel(texte);
            Exige(std::memcmp(&direct, &v, 10) == 0, "lecture directe : valeur différente");
        }
        try {
            const Reel v = TexteVersReel(texte);
            CompareAStrtold(std::string(texte), v);
            CompareFixe3(v);
            VerifieRelecture(v);
        } catch (const ErreurConversion&) {
            // Refus attendu d'un texte non convertible.
        }
        if (texte.size() >= 10) {
            Reel brut = 0;
            std::memcpy(&brut, texte.data(), 10);
            CompareFixe3(brut);
            VerifieRelecture(brut);
        }
    } catch (const Faute& f) {
        return f.texte;
    }
    return "";
}

// Chaîne de rangement complète sur une petite matrice tirée des octets (1 à 8 objets et
// caractères, lettre O, C ou T), dans `dossier` : ordres et coupures sont des
// permutations, le fichier de résultats se relit. Toute Erreur du noyau est un refus propre.
inline std::string VerifieChaine(std::string_view donnees, const std::string& dossier) {
    using namespace proprietes;
    try {
        Octets o{donnees};
        const int n = 1 + o.Suivant() % 8;
        const int m = 1 + o.Suivant() % 8;
        const char lettre = "OCT"[o.Suivant() % 3];

        // Un seul état pour tous les essais : l'espace de travail n'est alloué qu'une fois,
        // la grille et l'état de la fenêtre repartent de zéro à chaque essai.
        static DialoguesSansUtilisateur dialogues;
        static EtatProgramme programme(dialogues, FormatRegional{}, [] { return std::tm{}; });
        programme.GrilleNeuve();
        Grille& grille = programme.grille;
        EtatPrincipal& etat = programme.etat;
        const EspaceTravail& espace = *programme.espace;
        Contexte& ctx = programme.ctx;
        grille = Grille(n + 2, m + 1);
        // Le journal se crée dans le dossier courant : on y passe le temps de le créer.
        char depart[4096];
        Exige(::getcwd(depart, sizeof depart) != nullptr, "getcwd");
        Exige(::chdir(dossier.c_str()) == 0, "chdir");
        programme.trace.CreeTrace();
        Exige(::chdir(depart) == 0, "chdir");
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
                return "";
            }
        } catch (const Erreur&) {
            // Texte non convertible, rangement d'un seul élément : refus propre.
            return "";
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
    } catch (const Faute& f) {
        return f.texte;
    }
    return "";
}

}  // namespace zelpa::test
