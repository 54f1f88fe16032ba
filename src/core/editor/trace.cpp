#include "core/editor/trace.hpp"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/erreurs.hpp"
#include "core/fichiers.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

namespace {

std::string DeuxChiffres(int n) {
    char t[8];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

// Cherche le premier champ d'heures (%H, %k, %I, %l, %-H, %-I) d'un motif strftime.
struct ChampHeure {
    bool trouve = false;
    bool zero = true;
    bool douze = false;
    std::string separateur = ":";
    bool marqueurAvant = false;
};

ChampHeure AnalyseMotifHeure(const std::string& motif) {
    ChampHeure champ;
    std::size_t posHeure = std::string::npos;
    std::size_t posMarqueur = std::string::npos;
    for (std::size_t i = 0; i + 1 < motif.size(); ++i) {
        if (motif[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        bool sansZero = false;
        if (motif[j] == '-' || motif[j] == '_') {
            sansZero = true;
            ++j;
        }
        if (j >= motif.size()) {
            break;
        }
        const char c = motif[j];
        if (posHeure == std::string::npos && (c == 'H' || c == 'k' || c == 'I' || c == 'l')) {
            posHeure = i;
            champ.trouve = true;
            champ.douze = c == 'I' || c == 'l';
            champ.zero = !sansZero && (c == 'H' || c == 'I');
            // Le séparateur : ce qui suit le champ jusqu'au prochain « % ».
            const std::size_t suite = motif.find('%', j + 1);
            if (suite != std::string::npos && suite > j + 1) {
                champ.separateur = motif.substr(j + 1, suite - j - 1);
            }
        } else if (c == 'p' || c == 'P') {
            if (posMarqueur == std::string::npos) {
                posMarqueur = i;
            }
        }
        i = j;
    }
    champ.marqueurAvant =
        posMarqueur != std::string::npos && posHeure != std::string::npos && posMarqueur < posHeure;
    return champ;
}

}  // namespace

FormatRegional FormatRegional::DepuisLocale() {
    FormatRegional f;
    locale_t loc = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
        return f;
    }
    // Le motif peut être en UTF-8 selon la locale ; les champs numériques restent ASCII.
    f.FormatDate = ::nl_langinfo_l(D_FMT, loc);
    std::string motifHeure = ::nl_langinfo_l(T_FMT, loc);
    if (motifHeure.find("%r") != std::string::npos) {
        motifHeure = ::nl_langinfo_l(T_FMT_AMPM, loc);
    }
    if (motifHeure.find("%T") != std::string::npos) {
        motifHeure = "%H:%M:%S";
    }
    const ChampHeure champ = AnalyseMotifHeure(motifHeure);
    if (champ.trouve) {
        f.ZeroHeures = champ.zero;
        f.Horloge12 = champ.douze;
        f.SeparateurHeure = Utf8VersCp1252(champ.separateur);
        f.MarqueurAvant = champ.marqueurAvant;
    }
    f.Matin = Utf8VersCp1252(::nl_langinfo_l(AM_STR, loc));
    f.ApresMidi = Utf8VersCp1252(::nl_langinfo_l(PM_STR, loc));
    if (f.FormatDate.empty()) {
        f.FormatDate = "%d/%m/%Y";
    }
    ::freelocale(loc);
    return f;
}

Horloge HorlogeSysteme() {
    return [] {
        const std::time_t maintenant = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&maintenant, &local);
        return local;
    };
}

Trace::Trace(FormatRegional format, Horloge horloge)
    : format_(std::move(format)), horloge_(std::move(horloge)) {}

std::string Trace::LigneDatee(std::string_view message) const {
    const std::tm t = horloge_();
    char date[128];
    const std::size_t n = std::strftime(date, sizeof date, format_.FormatDate.c_str(), &t);
    std::string ligne = Utf8VersCp1252(std::string_view(date, n));
    ligne += " / ";

    int heures = t.tm_hour;
    if (format_.Horloge12) {
        heures = heures % 12;
        if (heures == 0) {
            heures = 12;
        }
    }
    std::string heure = format_.ZeroHeures ? DeuxChiffres(heures) : std::to_string(heures);
    heure += format_.SeparateurHeure + DeuxChiffres(t.tm_min) + format_.SeparateurHeure +
             DeuxChiffres(t.tm_sec);
    if (format_.Horloge12) {
        const std::string& marqueur = t.tm_hour < 12 ? format_.Matin : format_.ApresMidi;
        if (!marqueur.empty()) {
            heure = format_.MarqueurAvant ? marqueur + " " + heure : heure + " " + marqueur;
        }
    }
    ligne += heure;
    ligne += message;
    return ligne;
}

void Trace::CreeTrace() {
    std::string dossier = DossierCourant();
    if (dossier.empty() || dossier.back() != '/') {
        dossier += '/';
    }
    chemin_ = dossier + "Zelpa98.log";
    std::string bloc = LigneDatee(" : Création du fichier trace (ce fichier!)"_cp);
    bloc += FinDeLigne;
    EcritFichier(chemin_, bloc);
}

void Trace::AjouteBloc(std::string_view bloc) {
    // Avant toute création réussie du chemin, l'ajout échoue comme sur un journal disparu.
    if (chemin_.empty()) {
        LeveEntreeSortie("Zelpa98.log", ENOENT);
    }
    AjouteAuFichier(chemin_, bloc);
}

void Trace::EcritTrace(std::string_view message) {
    std::string bloc = LigneDatee(message);
    bloc += FinDeLigne;
    AjouteBloc(bloc);
}

void Trace::EcritTraceEncadree(std::string_view message) {
    std::string bloc(SeparateurTrace);
    bloc += FinDeLigne;
    bloc += LigneDatee(message);
    bloc += FinDeLigne;
    bloc += SeparateurTrace;
    bloc += FinDeLigne;
    AjouteBloc(bloc);
}

void Trace::EcritLigneTrace(std::string_view ligne) {
    std::string bloc(ligne);
    bloc += FinDeLigne;
    AjouteBloc(bloc);
}

}  // namespace zelpa
