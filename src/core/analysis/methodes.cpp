#include "core/analysis/methodes.hpp"

#include <array>

#include "core/analysis/anti_robinson.hpp"
#include "core/analysis/deux_opt.hpp"
#include "core/analysis/hierarchique.hpp"
#include "core/analysis/spectral.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

std::vector<std::int32_t> CopieDuChemin(const EntreeOrdre& e) {
    return {e.Chemin, e.Chemin + e.N + 1};
}

std::vector<std::int32_t> DeuxOpt(const EntreeOrdre& e) {
    std::vector<std::int32_t> ordre = CopieDuChemin(e);
    CheminDeuxOpt(e.Distances, e.N, ordre.data());
    return ordre;
}

// Une fonction d'ordre qui écrit ordre[1..N] et rend sa longueur, appelée sur un ordre neuf.
template <typename Ecrit>
std::vector<std::int32_t> Neuf(const EntreeOrdre& e, Ecrit ecrit) {
    std::vector<std::int32_t> ordre(static_cast<std::size_t>(e.N) + 1, 0);
    ecrit(ordre.data());
    return ordre;
}

template <Lien L>
std::vector<std::int32_t> Olo(const EntreeOrdre& e) {
    return Neuf(e, [&](std::int32_t* o) { OrdreFeuillesOptimales(e.Distances, e.N, L, o); });
}

template <Lien L>
std::vector<std::int32_t> Gw(const EntreeOrdre& e) {
    return Neuf(e, [&](std::int32_t* o) { OrdreGruvaeusWainer(e.Distances, e.N, L, o); });
}

std::vector<std::int32_t> Spectral(const EntreeOrdre& e) {
    return Neuf(e, [&](std::int32_t* o) { OrdreSpectral(e.Distances, e.N, o); });
}

std::vector<std::int32_t> AntiRobinson(const EntreeOrdre& e) {
    return Neuf(e, [&](std::int32_t* o) { OrdreAntiRobinson(e.Distances, e.N, e.Graine, o); });
}

std::vector<std::int32_t> ParScores(const std::vector<Reel>& scores) {
    std::vector<std::int32_t> ordre(scores.size() + 1, 0);
    OrdreDesScores(scores, ordre.data());
    return ordre;
}

OrdresTableau Correspondances(const TableauCorrespondances& t) {
    const ScoresCorrespondances s = AnalyseCorrespondances(t);
    OrdresTableau o;
    o.Lignes = ParScores(s.Lignes);
    o.Colonnes = ParScores(s.Colonnes);
    return o;
}

OrdresTableau SecondAxe(const TableauCorrespondances& t) {
    return OrdresCorrespondances(t, 2);
}

// Une ligne par méthode, dans l'ordre des boutons, de l'aide et de la comparaison : la
// première est le meilleur chemin lui-même. Chemin, 2-opt et analyse des correspondances
// gardent les clés que les fichiers de résultats et les JSON déjà écrits portent.
const std::array<Methode, 16> Table{{
    {"chemin", "path", ATraduire("Methodes", "&Meilleur chemin"), "meilleur chemin", "chemin",
     "meilleur chemin", RangeLesDeux, CopieDuChemin, nullptr},
    {"2opt", "2opt", ATraduire("Methodes", "Meilleur chemin amélioré par &2-opt"), "2-opt", "2opt",
     "2-opt", RangeLesDeux, DeuxOpt, nullptr},
    {"ac", "ca", ATraduire("Methodes", "Analyse des &correspondances"),
     "analyse des correspondances", "ac", "correspondances", RangeLesDeux, nullptr,
     Correspondances},
    {"olo:complet", "olo:complete",
     ATraduire("Methodes", "Feuilles optimales de l'arbre, lien complet"),
     "feuilles optimales (lien complet)", "olo:complet", "olo complet", RangeLesDeux,
     Olo<Lien::Complet>, nullptr},
    {"olo:moyen", "olo:average", ATraduire("Methodes", "Feuilles optimales de l'arbre, lien moyen"),
     "feuilles optimales (lien moyen)", "olo:moyen", "olo moyen", RangeLesDeux, Olo<Lien::Moyen>,
     nullptr},
    {"olo:simple", "olo:single",
     ATraduire("Methodes", "Feuilles optimales de l'arbre, lien simple"),
     "feuilles optimales (lien simple)", "olo:simple", "olo simple", RangeLesDeux,
     Olo<Lien::Simple>, nullptr},
    {"olo:ward", "olo:ward", ATraduire("Methodes", "Feuilles optimales de l'arbre, Ward"),
     "feuilles optimales (Ward)", "olo:ward", "olo ward", RangeLesDeux, Olo<Lien::Ward>, nullptr},
    {"gw:complet", "gw:complete",
     ATraduire("Methodes", "Gruvaeus-Wainer sur l'arbre, lien complet"),
     "Gruvaeus-Wainer (lien complet)", "gw:complet", "gw complet", RangeLesDeux, Gw<Lien::Complet>,
     nullptr},
    {"gw:moyen", "gw:average", ATraduire("Methodes", "Gruvaeus-Wainer sur l'arbre, lien moyen"),
     "Gruvaeus-Wainer (lien moyen)", "gw:moyen", "gw moyen", RangeLesDeux, Gw<Lien::Moyen>,
     nullptr},
    {"gw:simple", "gw:single", ATraduire("Methodes", "Gruvaeus-Wainer sur l'arbre, lien simple"),
     "Gruvaeus-Wainer (lien simple)", "gw:simple", "gw simple", RangeLesDeux, Gw<Lien::Simple>,
     nullptr},
    {"gw:ward", "gw:ward", ATraduire("Methodes", "Gruvaeus-Wainer sur l'arbre, Ward"),
     "Gruvaeus-Wainer (Ward)", "gw:ward", "gw ward", RangeLesDeux, Gw<Lien::Ward>, nullptr},
    {"spectral", "spectral", ATraduire("Methodes", "Rangement spectral (vecteur de Fiedler)"),
     "rangement spectral", "spectral", "spectral", RangeLesDeux, Spectral, nullptr},
    {"ar", "ar", ATraduire("Methodes", "Anti-Robinson par recuit simulé"),
     "anti-Robinson par recuit", "ar", "anti-Robinson", RangeLesDeux, AntiRobinson, nullptr},
    {"moyennes", "ra", ATraduire("Methodes", "Moyennes réciproques"), "moyennes réciproques",
     "moyennes", "moyennes", RangeLesDeux, nullptr, OrdresMoyennesReciproques},
    {"rangs", "ranks", ATraduire("Methodes", "Rangs réciproques"), "rangs réciproques", "rangs",
     "rangs", RangeLesDeux, nullptr, OrdresRangs},
    {"ac:2", "ca:2", ATraduire("Methodes", "Analyse des correspondances, second axe"),
     "analyse des correspondances (axe 2)", "ac:2", "correspondances 2", RangeLesDeux, nullptr,
     SecondAxe},
}};

}  // namespace

std::span<const Methode> Methodes() {
    return Table;
}

const Methode& MethodeDe(MethodeRangement methode) {
    for (const Methode& m : Table) {
        if (m.Identifiant == methode.Identifiant) {
            return m;
        }
    }
    return Table.front();
}

std::string LibelleSansRaccourci(const Methode& m) {
    std::string texte;
    for (const char c : TraduitUtf8("Methodes", m.Libelle)) {
        if (c != '&') {
            texte += c;
        }
    }
    return texte;
}

std::string ListeIdentifiants() {
    std::string texte;
    for (std::size_t k = 0; k < Table.size(); ++k) {
        if (k > 0) {
            texte += k + 1 == Table.size() ? TraduitUtf8("Methodes", " ou ") : ", ";
        }
        texte += Table[k].Identifiant;
    }
    return texte;
}

std::vector<std::int32_t> OrdreDuCote(const Methode& m, const EntreeOrdre& entree, bool objets,
                                      const OrdresTableau* tableau) {
    if (m.ParTableau != nullptr && tableau != nullptr) {
        return objets ? tableau->Colonnes : tableau->Lignes;
    }
    if (m.ParDistances != nullptr) {
        return m.ParDistances(entree);
    }
    return CopieDuChemin(entree);
}

std::string NomMethode(MethodeRangement methode) {
    return std::string(MethodeDe(methode).Identifiant);
}

std::string NomAnglaisMethode(MethodeRangement methode) {
    return std::string(MethodeDe(methode).IdentifiantAnglais);
}

std::optional<MethodeRangement> MethodeDeNom(const std::string& nom) {
    for (const Methode& m : Methodes()) {
        if (m.Identifiant == nom || m.IdentifiantAnglais == nom) {
            return MethodeRangement{m.Identifiant};
        }
    }
    // « olo », « gw » sans lien : le lien complet, le premier de leurs lignes.
    if (!nom.empty() && nom.find(':') == std::string::npos) {
        for (const Methode& m : Methodes()) {
            const std::string_view id = m.Identifiant;
            const std::string_view en = m.IdentifiantAnglais;
            if ((id.substr(0, nom.size() + 1) == nom + ":" &&
                 id.substr(nom.size() + 1) == "complet") ||
                (en.substr(0, nom.size() + 1) == nom + ":" &&
                 en.substr(nom.size() + 1) == "complete")) {
                return MethodeRangement{m.Identifiant};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zelpa
