#include "app/lot.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>

#include "app/langue.hpp"
#include "core/analysis/chaine_analyse.hpp"
#include "core/analysis/distances_choisies.hpp"
#include "core/analysis/methodes.hpp"
#include "core/contexte.hpp"
#include "core/ecriture_sure.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/etat_programme.hpp"
#include "core/erreurs.hpp"
#include "core/exchange/classeur.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/exchange/contraintes_csv.hpp"
#include "core/exchange/reference_csv.hpp"
#include "core/exchange/sorties_rangement.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/image/formats_image.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

constexpr const char* Programme = "zelpa98";

// Sans fenêtre : avertissements, questions (répondues Non) et erreurs vont sur la sortie
// d'erreur.
class DialoguesLot final : public DialoguesSansUtilisateur {
  public:
    explicit DialoguesLot(std::ostream& erreurs) : erreurs_(erreurs) {}

    void Avertissement(const std::string& texte) override {
        erreurs_ << TraduitUtf8("Lot", "Avertissement : ") << PourTerminal(Cp1252VersUtf8(texte))
                 << '\n';
    }
    bool Question(const std::string& texte) override {
        erreurs_ << TraduitUtf8("Lot", "Question : ") << PourTerminal(Cp1252VersUtf8(texte))
                 << TraduitUtf8("Lot", " Réponse : Non") << '\n';
        return false;
    }
    void Erreur(const std::string& texte) override {
        erreurs_ << TraduitUtf8("Lot", "Erreur : ") << PourTerminal(Cp1252VersUtf8(texte)) << '\n';
    }

  private:
    std::ostream& erreurs_;
};

const char* const DebutAide = ATraduire(
    "Lot",
    "Usage : zelpa98 [--langue=fr|en] [FICHIER.zlp]\n"
    "        zelpa98 --rangement O|C|T [--image] [--rtf] FICHIER.zlp...\n"
    "        zelpa98 --convertir ENTREE SORTIE\n"
    "        zelpa98 --help | --version\n"
    "\n"
    "Sans option, ouvre la fenêtre principale, avec le fichier de données s'il est donné.\n"
    "Un fichier de données .zlp peut aussi être un tableau .csv (« ; », « , » ou\n"
    "tabulation) ou .tsv, ou un classeur .xlsx, .xls ou .ods (première feuille) :\n"
    "première ligne « Poids;Noms; » puis les noms des objets, une ligne par caractère\n"
    "(sans « Poids » en tête, tous les poids valent 1).\n"
    "\n"
    "Traitement par lots, sans fenêtre : pour chaque fichier, la même analyse que le menu\n"
    "Rangement, résultats écrits dans BASE.rst à côté du fichier (BASE : son chemin, le nom\n"
    "coupé au premier point).\n");

const char* const FinAide = ATraduire(
    "Lot",
    "\n"
    "Le journal Zelpa98.log est créé dans le dossier courant. Les avertissements et les\n"
    "erreurs vont sur la sortie d'erreur ; un fichier en erreur n'arrête pas les suivants.\n"
    "Code de sortie : 0 si tout a réussi, 1 si un fichier a échoué, 2 si la ligne de\n"
    "commande est incorrecte.\n");

struct Demande {
    bool aide = false;
    bool version = false;
    bool finOptions = false;  // après « -- », tout est nom de fichier
    char lettre = 0;
    std::vector<FormatImage> images;  // vide : pas d'image
    // Les formats donnés par --image=FORMATS, que le profil suit aussi ; --image seul
    // laisse le profil en PNG seulement, comme avant.
    std::vector<FormatImage> formatsProfil;
    OptionsImage optionsImage;  // --page, --vectoriel
    bool ford = false;          // --figures
    bool seriographe = false;
    bool carte = false;
    bool rtf = false;
    bool profil = false;
    bool json = false;
    bool csv = false;
    bool xlsx = false;  // la matrice rangée en classeur
    bool objetsEnLignes = false;
    bool convertir = false;
    bool peint = false;          // une option qui dessine est donnée
    std::string horsConversion;  // la première option donnée qui ne vaut pas avec --convertir
    OptionsAnalyse options;
    std::string reference;  // --reference=FICHIER|donnees, lu avant le premier fichier
    std::vector<std::string> fichiers;
};

// Chaque élément d'une liste séparée par des virgules (un élément vide compris), dans
// l'ordre, à `lit`, qui rend un message (vide si l'élément est correct) : le premier
// message arrête la lecture et est rendu.
std::string ParVirgules(const std::string& liste,
                        const std::function<std::string(const std::string&)>& lit) {
    std::size_t debut = 0;
    for (;;) {
        const auto virgule = liste.find(',', debut);
        std::string message = lit(liste.substr(debut, virgule - debut));
        if (!message.empty() || virgule == std::string::npos) {
            return message;
        }
        debut = virgule + 1;
    }
}

// « json », « csv », « xlsx », séparés par des virgules ; vide si correct.
std::string AnalyseResultats(const std::string& valeur, Demande& demande) {
    return ParVirgules(valeur, [&demande](const std::string& sorte) -> std::string {
        if (sorte == "json") {
            demande.json = true;
        } else if (sorte == "csv") {
            demande.csv = true;
        } else if (sorte == "xlsx") {
            demande.xlsx = true;
        } else {
            return Remplace(
                TraduitUtf8("Lot", "résultats « %1 » inconnus : json, csv ou json,csv attendus"),
                {sorte});
        }
        return {};
    });
}

// Comment une option reçoit sa valeur.
enum class Valeur {
    Aucune,          // --rtf
    Egal,            // --methode=ac
    EgalFacultatif,  // --image ou --image=png
    EgalOuSuivant,   // --rangement=T ou --rangement T
};

// Une ligne de l'aide : le nom de l'option, `suite` (« =FORMATS »), puis `texte`, dont
// chaque « \n » continue sous la colonne des explications.
struct AideOption {
    const char* suite;
    const char* texte;
};

// La valeur est absente quand l'option n'en a pas reçu (« --image », « --rangement » en
// dernier) ; rend le message d'usage, vide si correct.
using TraiteOption = std::string (*)(Demande&, const std::optional<std::string>& valeur);

struct OptionLot {
    const char* francais;
    const char* anglais;
    Valeur valeur;
    TraiteOption traite;
    std::vector<AideOption> aide;  // dans l'ordre de l'aide
    // Dessine (image, profil) : le programme prépare alors l'application graphique.
    bool peint = false;
    // Vaut aussi avec --convertir ; les autres options n'y ont pas de sens et sont refusées.
    bool avecConversion = false;
    // Lignes de plus sous l'aide de l'option, tirées d'une autre table (méthodes).
    std::string (*complementAide)(bool anglais) = nullptr;
};

// Les méthodes de la table sous --methode : identifiant (dans la langue des noms des
// options) et libellé.
std::string AideMethodes(bool anglais) {
    std::size_t largeur = 0;
    for (const Methode& m : Methodes()) {
        largeur = std::max(largeur, (anglais ? m.IdentifiantAnglais : m.Identifiant).size());
    }
    std::string texte;
    for (const Methode& m : Methodes()) {
        std::string id(anglais ? m.IdentifiantAnglais : m.Identifiant);
        id.resize(largeur + 2, ' ');
        texte += "                    " + id + LibelleSansRaccourci(m) + "\n";
    }
    return texte;
}

// Toutes les options du traitement par lots, dans l'ordre de l'aide : la lecture de la
// ligne, l'aide et les messages en viennent. Les deux noms valent dans les deux langues.
const std::vector<OptionLot>& Options() {
    using V = std::optional<std::string>;
    static const std::vector<OptionLot> options = {
        {"--rangement",
         "--rank",
         Valeur::EgalOuSuivant,
         [](Demande& d, const V& v) -> std::string {
             if (!v) {
                 return TraduitUtf8("Lot", "l'option --rangement attend une lettre : O, C ou T");
             }
             if (*v != "O" && *v != "C" && *v != "T") {
                 return Remplace(TraduitUtf8("Lot",
                                             "lettre de rangement « %1 » inconnue : O, C "
                                             "ou T attendue"),
                                 {*v});
             }
             if (d.lettre != 0 && d.lettre != (*v)[0]) {
                 return TraduitUtf8("Lot",
                                    "l'option --rangement est donnée deux fois avec des "
                                    "lettres différentes");
             }
             d.lettre = (*v)[0];
             return {};
         },
         {{" O", ATraduire("Lot", "range les objets")},
          {" C", ATraduire("Lot", "range les caractères")},
          {" T", ATraduire("Lot", "range les objets et les caractères")}}},
        {"--image",
         "--image",
         Valeur::EgalFacultatif,
         [](Demande& d, const V& v) -> std::string {
             if (!v) {
                 d.images = {FormatImage::Bmp};
                 d.formatsProfil.clear();
                 return {};
             }
             std::string inconnu;
             const auto formats = LitFormatsImage(*v, inconnu);
             if (!formats) {
                 return Remplace(TraduitUtf8("Lot", "format d'image « %1 » inconnu : %2 attendu"),
                                 {inconnu, EnumereFormats(false, "", TraduitUtf8("Lot", " ou "))});
             }
             d.images = *formats;
             d.formatsProfil = *formats;
             return {};
         },
         {{"", ATraduire("Lot", "écrit aussi l'image des résultats dans BASE.bmp")},
          {"=FORMATS", ATraduire("Lot",
                                 "écrit l'image dans chacun des formats donnés, séparés par des\n"
                                 "virgules, parmi %1 (BASE.bmp, BASE.png...)")}},
         true},
        {"--figures",
         "--figures",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             return ParVirgules(*v, [&d](const std::string& nom) -> std::string {
                 if (nom == "ford") {
                     d.ford = true;
                 } else if (nom == "seriographe" || nom == "seriograph") {
                     d.seriographe = true;
                 } else if (nom == "carte" || nom == "map") {
                     d.carte = true;
                 } else {
                     return Remplace(
                         TraduitUtf8(
                             "Lot", "figure « %1 » inconnue : ford, seriographe ou carte attendue"),
                         {nom});
                 }
                 return {};
             });
         },
         {{"=ford,seriographe,carte",
           ATraduire("Lot",
                     "écrit aussi le diagramme de Ford (BASE-ford), le sériographe\n"
                     "(BASE-seriographe) et la carte des correspondances (BASE-carte)\n"
                     "dans les formats de --image (PNG sinon) ; leurs nombres vont aussi\n"
                     "dans BASE.json")}},
         true},
        {"--page",
         "--page",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             const auto page = PageNommee(*v);
             if (!page) {
                 return Remplace(
                     TraduitUtf8("Lot", "page « %1 » inconnue : a4, a3 ou letter attendue"), {*v});
             }
             d.optionsImage.page = *page;
             return {};
         },
         {{"=a4|a3|letter",
           ATraduire("Lot",
                     "SVG et PDF ajustés à une page de ce format, dans le sens où l'image\n"
                     "est la plus grande, avec des marges (sinon à la taille de l'image)")}}},
        {"--vectoriel",
         "--vector",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.optionsImage.vectoriel = true;
             return {};
         },
         {{"", ATraduire("Lot",
                         "SVG et PDF tout en vecteurs (sinon, une matrice de plus de\n"
                         "100 000 cases y est posée en une image sans perte)")}}},
        {"--rtf",
         "--rtf",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.rtf = true;
             return {};
         },
         {{"", ATraduire("Lot", "écrit aussi les données en RTF dans BASE.rtf")}}},
        {"--resultats",
         "--results",
         Valeur::Egal,
         [](Demande& d, const V& v) { return AnalyseResultats(*v, d); },
         {{"=json,csv,xlsx",
           ATraduire("Lot",
                     "écrit aussi BASE.json (ordres, écarts, séparations),\n"
                     "BASE-range.csv (matrice rangée, classes) et/ou BASE-range.xlsx")}}},
        {"--objets-en-lignes",
         "--objects-in-rows",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.objetsEnLignes = true;
             return {};
         },
         {{"",
           ATraduire("Lot", "les tableaux .csv et .tsv et les classeurs ont un objet par ligne")}},
         false,
         true},
        {"--convertir",
         "--convert",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.convertir = true;
             return {};
         },
         {{ATraduire("Lot", " ENTREE SORTIE"),
           ATraduire("Lot",
                     "convertit entre .zlp, .csv et .tsv d'après les extensions ; lit aussi\n"
                     ".xlsx, .xls et .ods (première feuille), écrit .xlsx")}},
         false,
         true},
        {"--methode",
         "--method",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             const auto methode = MethodeDeNom(*v);
             if (!methode) {
                 return Remplace(TraduitUtf8("Lot", "méthode « %1 » inconnue : %2 attendue"),
                                 {*v, ListeIdentifiants()});
             }
             d.options.Methode = *methode;
             return {};
         },
         {{ATraduire("Lot", "=METHODE"),
           ATraduire("Lot", "méthode de rangement (la première par défaut) :")}},
         false,
         false,
         AideMethodes},
        {"--mesures",
         "--measures",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.options.Mesures = true;
             return {};
         },
         {{"", ATraduire("Lot", "mesures de qualité de l'ordre, ajoutées à BASE.rst")}}},
        {"--soutien",
         "--support",
         Valeur::EgalFacultatif,
         [](Demande& d, const V& v) -> std::string {
             if (!v) {
                 d.options.Replicats = ReplicatsParDefaut;
             } else if (!LitSoutien(*v, d.options.Replicats, d.options.Graine)) {
                 return Remplace(TraduitUtf8("Lot",
                                             "soutien « %1 » incorrect : B ou B:GRAINE "
                                             "attendu, B entier de 1 à 100000"),
                                 {*v});
             }
             return {};
         },
         {{ATraduire("Lot", "[=B[:GRAINE]]"),
           ATraduire("Lot", "soutien des coupures par B réplicats (100, graine 1 par défaut)")}}},
        {"--distance",
         "--distance",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             const auto distance = DistanceDeNom(*v);
             if (!distance) {
                 return Remplace(TraduitUtf8("Lot",
                                             "distance « %1 » inconnue : manhattan, "
                                             "jaccard, brainerd ou khi2 attendue"),
                                 {*v});
             }
             d.options.Distance = *distance;
             return {};
         },
         {{"=manhattan|jaccard|brainerd|khi2",
           ATraduire("Lot", "distance entre objets et entre caractères (manhattan par défaut)")}}},
        {"--reference",
         "--reference",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             if (v->empty()) {
                 return TraduitUtf8("Lot", "--reference attend un fichier ou « donnees »");
             }
             d.reference = *v;
             return {};
         },
         {{ATraduire("Lot", "=FICHIER|donnees"),
           ATraduire("Lot",
                     "ordre de référence (CSV ou TSV : nom ; rang ou date) : ρ de\n"
                     "Spearman et τ-b de Kendall ajoutés à BASE.rst")}}},
        {"--comparer",
         "--compare",
         Valeur::EgalFacultatif,
         [](Demande& d, const V& v) -> std::string {
             d.options.Comparer = true;
             d.options.HorsComparaison.clear();
             if (!v) {
                 return {};
             }
             // Les seules méthodes nommées : les autres restent hors du tableau (ar, la
             // plus longue, sur de grandes données).
             std::vector<std::string> nommees;
             const std::string refus =
                 ParVirgules(*v, [&nommees](const std::string& nom) -> std::string {
                     const auto methode = MethodeDeNom(nom);
                     if (!methode) {
                         return Remplace(
                             TraduitUtf8("Lot", "méthode « %1 » inconnue : %2 attendue"),
                             {nom, ListeIdentifiants()});
                     }
                     nommees.emplace_back(methode->Identifiant);
                     return {};
                 });
             if (!refus.empty()) {
                 return refus;
             }
             for (const Methode& m : Methodes()) {
                 if (std::find(nommees.begin(), nommees.end(), m.Identifiant) == nommees.end()) {
                     d.options.HorsComparaison.emplace_back(m.Identifiant);
                 }
             }
             return {};
         },
         {{ATraduire("Lot", "[=METHODE,...]"),
           ATraduire("Lot",
                     "toutes les méthodes (ou les seules nommées) sur les mêmes distances,\n"
                     "un tableau dans BASE.rst")}}},
        {"--graine",
         "--seed",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             const std::string& t = *v;
             const auto [fin, faute] =
                 std::from_chars(t.data(), t.data() + t.size(), d.options.GraineMethode);
             if (t.empty() || t[0] < '0' || t[0] > '9' || faute != std::errc{} ||
                 fin != t.data() + t.size()) {
                 return Remplace(TraduitUtf8("Lot",
                                             "graine « %1 » incorrecte : entier positif "
                                             "ou nul attendu"),
                                 {t});
             }
             return {};
         },
         {{"=N", ATraduire("Lot", "graine des méthodes qui tirent au hasard (1 par défaut)")}}},
        {"--signification",
         "--significance",
         Valeur::EgalFacultatif,
         [](Demande& d, const V& v) -> std::string {
             if (!v) {
                 d.options.Randomisations = RandomisationsParDefaut;
             } else if (!LitSoutien(*v, d.options.Randomisations, d.options.GraineSignification)) {
                 return Remplace(TraduitUtf8("Lot",
                                             "signification « %1 » incorrecte : R ou R:GRAINE "
                                             "attendu, R entier de 1 à 100000"),
                                 {*v});
             }
             return {};
         },
         {{ATraduire("Lot", "[=R[:GRAINE]]"),
           ATraduire("Lot",
                     "signification de l'ordre des objets (coefficient de sériation, p)\n"
                     "par R randomisations (999, graine 1 par défaut), dans BASE.rst")}}},
        {"--contraintes",
         "--constraints",
         Valeur::Egal,
         [](Demande& d, const V& v) -> std::string {
             // Lues et vérifiées ici : un cycle est refusé avant tout travail.
             try {
                 d.options.Contraintes = LitContraintes(*v);
             } catch (const Erreur& e) {
                 return Cp1252VersUtf8(e.what());
             }
             return {};
         },
         {{ATraduire("Lot", "=FICHIER"),
           ATraduire("Lot",
                     "contraintes d'ordre : paires « avant;après » d'objets (CSV ou TSV),\n"
                     "respectées par --methode=2opt et --methode=ar ; avec --comparer,\n"
                     "la comparaison dit combien chaque méthode en respecte")}}},
        {"--profil",
         "--profile",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.profil = true;
             return {};
         },
         {{"", ATraduire("Lot", "écrit aussi le profil des écarts dans BASE-profil.png")}},
         true},
        {"--",
         "--",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.finOptions = true;
             return {};
         },
         {{"", ATraduire("Lot", "la suite ne contient que des noms de fichiers")}},
         false,
         true},
        // Choisie au démarrage, avant la lecture de la ligne (main) : ici, elle n'est que
        // vérifiée.
        {"--langue",
         "--language",
         Valeur::Egal,
         [](Demande&, const V& v) -> std::string {
             return *v == "fr" || *v == "en" ? std::string() : MessageLangueInconnue(*v);
         },
         {{"=fr|en", ATraduire("Lot",
                               "langue des messages et des fenêtres (sinon celle de "
                               "l'environnement)")}},
         false,
         true},
        {"--help",
         "--help",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.aide = true;
             return {};
         },
         {{"", ATraduire("Lot", "affiche cette aide")}},
         false,
         true},
        {"--version",
         "--version",
         Valeur::Aucune,
         [](Demande& d, const V&) -> std::string {
             d.version = true;
             return {};
         },
         {{"", ATraduire("Lot", "affiche la version")}},
         false,
         true},
    };
    return options;
}

const OptionLot* OptionDeNom(const std::string& nom) {
    for (const OptionLot& o : Options()) {
        if (nom == o.francais || nom == o.anglais) {
            return &o;
        }
    }
    return nullptr;
}

// Colonne des explications dans l'aide ; un nom plus long les met à la ligne suivante.
constexpr std::size_t ColonneAide = 18;

// L'aide nomme les options dans la langue des messages : la traduction le dit.
const char* const LangueDesNoms = ATraduire("Lot", "noms des options en français");

std::string TexteAide() {
    const bool anglais = TraduitUtf8("Lot", LangueDesNoms) != LangueDesNoms;
    std::string texte = TraduitUtf8("Lot", DebutAide);
    for (const OptionLot& o : Options()) {
        for (const AideOption& a : o.aide) {
            std::string ligne = std::string("  ") + (anglais ? o.anglais : o.francais) +
                                TraduitUtf8("Lot", a.suite);
            if (ligne.size() < ColonneAide) {
                ligne.resize(ColonneAide, ' ');
            } else {
                ligne += '\n' + std::string(ColonneAide, ' ');
            }
            // « %1 » : la liste des formats de la table des formats.
            const std::string explication =
                Remplace(TraduitUtf8("Lot", a.texte),
                         {EnumereFormats(false, "", TraduitUtf8("Lot", " et "))});
            for (const char c : explication) {
                ligne += c;
                if (c == '\n') {
                    ligne.append(ColonneAide, ' ');
                }
            }
            texte += ligne + '\n';
        }
        if (o.complementAide != nullptr) {
            texte += o.complementAide(anglais);
        }
    }
    return texte + TraduitUtf8("Lot", FinAide);
}

// Rend le message d'erreur d'usage, vide si la ligne est correcte.
std::string AnalyseArguments(const std::vector<std::string>& arguments, Demande& demande) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (demande.finOptions || a.size() < 2 || a[0] != '-') {
            demande.fichiers.push_back(a);
            continue;
        }
        const auto egal = a.find('=');
        const OptionLot* option = OptionDeNom(a.substr(0, egal));
        std::optional<std::string> valeur;
        if (egal != std::string::npos) {
            valeur = a.substr(egal + 1);
        }
        if (option == nullptr) {
            return Remplace(TraduitUtf8("Lot", "option « %1 » inconnue"), {a});
        }
        const std::string nom = a.substr(0, egal);
        if (valeur && option->valeur == Valeur::Aucune) {
            return Remplace(TraduitUtf8("Lot", "l'option %1 ne prend pas de valeur"), {nom});
        }
        if (!valeur && option->valeur == Valeur::Egal) {
            return Remplace(TraduitUtf8("Lot", "l'option %1 attend une valeur : %1%2"),
                            {nom, TraduitUtf8("Lot", option->aide.front().suite)});
        }
        if (!valeur && option->valeur == Valeur::EgalOuSuivant && i + 1 < arguments.size()) {
            valeur = arguments[++i];
        }
        demande.peint = demande.peint || option->peint;
        if (!option->avecConversion && demande.horsConversion.empty()) {
            demande.horsConversion = nom;
        }
        if (std::string erreur = option->traite(demande, valeur); !erreur.empty()) {
            return erreur;
        }
    }
    if (demande.aide || demande.version) {
        return {};
    }
    if (demande.convertir) {
        // --image, --mesures... seraient sans effet : le dire plutôt que les taire.
        if (!demande.horsConversion.empty()) {
            return Remplace(TraduitUtf8("Lot", "--convertir ne se combine pas avec %1"),
                            {demande.horsConversion});
        }
        return demande.fichiers.size() == 2
                   ? ""
                   : TraduitUtf8("Lot", "--convertir attend deux fichiers : ENTREE SORTIE");
    }
    if (demande.lettre == 0) {
        return demande.fichiers.empty()
                   ? TraduitUtf8("Lot",
                                 "rien à faire : --rangement O|C|T et au moins un fichier attendus")
                   : TraduitUtf8("Lot",
                                 "le traitement des fichiers demande l'option --rangement O|C|T");
    }
    if (demande.fichiers.empty()) {
        return TraduitUtf8("Lot", "aucun fichier de données à traiter");
    }
    // Avec --comparer, la comparaison dit quelles méthodes respectent les contraintes.
    if (!demande.options.Contraintes.empty() && !demande.options.Comparer &&
        !SuitLesContraintes(demande.options.Methode.Identifiant)) {
        return TraduitUtf8("Lot",
                           "--contraintes demande --methode=2opt ou --methode=ar, ou --comparer");
    }
    if (!demande.options.Contraintes.empty() && demande.lettre == 'C') {
        return TraduitUtf8(
            "Lot", "--contraintes porte sur l'ordre des objets : --rangement O ou T attendu");
    }
    if (demande.options.Randomisations > 0 && demande.lettre == 'C') {
        return TraduitUtf8("Lot",
                           "--signification juge l'ordre des objets : --rangement O ou T attendu");
    }
    return {};
}

// Message d'une erreur du noyau (Windows-1252) ou d'une autre exception, pour le terminal.
std::string MessageDe(const std::exception& e) {
    if (dynamic_cast<const Erreur*>(&e) != nullptr) {
        return Cp1252VersUtf8(e.what());
    }
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
        return TraduitUtf8("Lot", "mémoire insuffisante pour terminer le traitement de ce fichier");
    }
    return e.what();
}

SortiesDemandees SortiesDe(const Demande& demande) {
    SortiesDemandees s;
    s.Rtf = demande.rtf;
    s.Images = demande.images;
    s.Profil = demande.profil;
    s.FormatsProfil = demande.formatsProfil;
    s.OptionsImages = demande.optionsImage;
    s.Ford = demande.ford;
    s.Seriographe = demande.seriographe;
    s.Carte = demande.carte;
    s.Json = demande.json;
    s.Csv = demande.csv;
    s.Xlsx = demande.xlsx;
    return s;
}

// Un fichier, comme le programme à fenêtres l'ouvrirait puis le rangerait. Rend faux,
// après avoir écrit l'erreur, quand le fichier n'a pas abouti.
bool TraiteFichier(const std::string& fichier, const Demande& demande, EtatProgramme& programme,
                   const PeintreImage* peintre, std::ostream& sortie, std::ostream& erreurs,
                   std::string& base) {
    // Grille et état neufs : rien d'un fichier précédent ne déteint sur celui-ci.
    programme.GrilleNeuve();
    Contexte& ctx = programme.ctx;
    const EtatPrincipal& etat = programme.etat;
    const auto echec = [&](const std::string& raison) {
        erreurs << Programme << " : " << PourTerminal(fichier) << " : " << PourTerminal(raison)
                << '\n';
        return false;
    };
    try {
        if (!OuvrirDonnees(ctx, fichier, demande.objetsEnLignes)) {
            return echec(TraduitUtf8("Lot", "fichier non ouvert"));
        }
        ResultatsAnalyse analyse;
        const auto ecrits = RangeEtEcrit(ctx, demande.lettre, demande.options, SortiesDe(demande),
                                         peintre, analyse);
        if (!ecrits) {
            return echec(TraduitUtf8("Lot", "rangement refusé"));
        }
        base = etat.BaseFichier;
        std::string produits;
        for (const std::string& chemin : *ecrits) {
            produits += (produits.empty() ? "" : ", ") + chemin;
        }
        sortie << PourTerminal(fichier) << " : " << PourTerminal(produits) << '\n';
        return true;
    } catch (const std::exception& e) {
        return echec(MessageDe(e));
    }
}

// --convertir ENTREE SORTIE : sans journal ni rangement.
int Conversion(const Demande& demande, std::ostream& sortie, std::ostream& erreurs) {
    const std::string& entree = demande.fichiers[0];
    const std::string& cible = demande.fichiers[1];
    // Extensions sans égard à la casse, comme celles des tableaux (.CSV).
    const auto connu = [](const std::string& f) {
        return EstCheminTableau(f) || FinitParExtension(f, ".zlp");
    };
    // Les classeurs se lisent tous ; seul le .xlsx s'écrit. Les noms passent par le filtre
    // du terminal : une séquence d'échappement dans un nom de fichier ne doit rien commander.
    const auto refuse = [&](const std::string& f, const char* attendues) {
        erreurs << Programme << " : " << PourTerminal(f) << TraduitUtf8("Lot", attendues) << '\n';
        return 1;
    };
    if (!connu(entree) && !EstCheminClasseur(entree)) {
        return refuse(entree, ATraduire("Lot",
                                        " : extension inconnue : .zlp, .csv, .tsv, .xlsx, "
                                        ".xls ou .ods attendue"));
    }
    if (!connu(cible) && !EstCheminXlsx(cible)) {
        return refuse(cible, ATraduire("Lot",
                                       " : extension inconnue : .zlp, .csv, .tsv ou .xlsx "
                                       "attendue"));
    }
    DialoguesLot dialogues(erreurs);
    try {
        if (!Convertit(entree, cible, demande.objetsEnLignes, dialogues)) {
            erreurs << Programme << " : " << PourTerminal(entree) << " : "
                    << TraduitUtf8("Lot", "fichier non converti") << '\n';
            return 1;
        }
    } catch (const std::exception& e) {
        erreurs << Programme << " : " << PourTerminal(entree) << " : " << PourTerminal(MessageDe(e))
                << '\n';
        return 1;
    }
    sortie << PourTerminal(entree) << " : " << PourTerminal(cible) << '\n';
    return 0;
}

}  // namespace

bool DemandeLePeintre(const std::vector<std::string>& arguments) {
    Demande demande;
    AnalyseArguments(arguments, demande);
    return demande.peint;
}

bool EstLigneDeLot(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        if (a.rfind("--", 0) == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// Identité d'un fichier sur le disque, pour comparer des fichiers et non des noms.
struct Identite {
    dev_t peripherique = 0;
    ino_t noeud = 0;
    std::string nom;  // dans le dossier désigné, pour une sortie remplacée par renommage
    auto operator<=>(const Identite&) const = default;
};

std::optional<Identite> IdentiteDe(const std::string& chemin) {
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return Identite{info.st_dev, info.st_ino, {}};
}

// Un fichier produit change de nœud à chaque remplacement : son dossier et son nom restent.
std::optional<Identite> IdentiteDeSortie(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    auto dossier = IdentiteDe(barre == std::string::npos ? "." : chemin.substr(0, barre + 1));
    if (dossier) {
        dossier->nom = chemin.substr(barre == std::string::npos ? 0 : barre + 1);
    }
    return dossier;
}

int LotSansControleSortie(const std::vector<std::string>& arguments, std::ostream& sortie,
                          std::ostream& erreurs, const PeintreImage* peintre) {
    Demande demande;
    if (const std::string usage = AnalyseArguments(arguments, demande); !usage.empty()) {
        erreurs << Programme << " : " << PourTerminal(usage) << '\n'
                << TraduitUtf8("Lot", "Pour l'aide : ") << Programme << " --help\n";
        return 2;
    }
    if (demande.aide) {
        sortie << TexteAide();
        return 0;
    }
    if (demande.version) {
        sortie << "Zelpa98 - Version " << ZELPA_VERSION << '\n';
        return 0;
    }
    if (demande.convertir) {
        return Conversion(demande, sortie, erreurs);
    }
    if (!demande.images.empty() && peintre == nullptr) {
        erreurs << Programme << " : "
                << TraduitUtf8("Lot",
                               "l'image des résultats (--image) n'est pas disponible ici ; "
                               "aucun fichier n'est traité")
                << '\n';
        return 1;
    }
    if (demande.profil && peintre == nullptr) {
        erreurs << Programme << " : "
                << TraduitUtf8("Lot",
                               "le profil des écarts (--profil) n'est pas disponible ici ; "
                               "aucun fichier n'est traité")
                << '\n';
        return 1;
    }
    if ((demande.ford || demande.seriographe || demande.carte) && peintre == nullptr) {
        erreurs << Programme << " : "
                << TraduitUtf8("Lot",
                               "les figures (--figures) ne sont pas disponibles ici ; "
                               "aucun fichier n'est traité")
                << '\n';
        return 1;
    }

    if (!demande.reference.empty()) {
        try {
            demande.options.Reference = LitReference(demande.reference);
        } catch (const std::exception& e) {
            erreurs << Programme << " : " << PourTerminal(MessageDe(e))
                    << TraduitUtf8("Lot", " ; aucun fichier n'est traité") << '\n';
            return 1;
        }
    }
    // Vider le journal détruirait ce fichier de données avant qu'il soit lu.
    if (const std::string f = DonneesQuiSontLeJournal(demande.fichiers); !f.empty()) {
        erreurs << Programme << " : "
                << PourTerminal(
                       Cp1252VersUtf8(MessageJournalSurDonnees(Trace::CheminTraceCourant(), f)))
                << TraduitUtf8("Lot", " ; aucun fichier n'est traité") << '\n';
        return 1;
    }
    DialoguesLot dialogues(erreurs);
    EtatProgramme programme(dialogues, FormatRegional::DepuisLocale(), HorlogeSysteme());
    // Un journal impossible à écrire n'empêche pas les résultats demandés, écrits à côté
    // des données : le lot le signale et continue sans lui.
    try {
        programme.trace.CreeTrace();
    } catch (const std::exception& e) {
        erreurs << TraduitUtf8("Lot", "Avertissement : ")
                << Remplace(TraduitUtf8("Lot",
                                        "journal non écrit (%1) ; le traitement continue "
                                        "sans journal"),
                            {PourTerminal(MessageDe(e))})
                << '\n';
        programme.trace.SansJournal();
    }

    int code = 0;
    // Deux fichiers de même base (a.1.zlp et sub/../a.2.zlp) écrivent le même a.rst ; le
    // même fichier sous deux noms (z.zlp et $PWD/z.zlp) ne remplace que lui-même.
    struct Precedent {
        std::string fichier;
        std::optional<Identite> donnees;
    };
    std::map<Identite, Precedent> resultats;
    for (const std::string& fichier : demande.fichiers) {
        std::string base;
        if (!TraiteFichier(fichier, demande, programme, peintre, sortie, erreurs, base)) {
            code = 1;
            continue;
        }
        const auto rst = IdentiteDeSortie(base + ".rst");
        if (!rst) {
            continue;
        }
        const auto donnees = IdentiteDe(fichier);
        const auto [deja, nouveau] = resultats.emplace(*rst, Precedent{fichier, donnees});
        if (!nouveau && deja->second.donnees != donnees) {
            erreurs << TraduitUtf8("Lot", "Avertissement : ")
                    << Remplace(TraduitUtf8("Lot",
                                            "les résultats de %1 remplacent ceux de %2 "
                                            "(même nom de base %3)"),
                                {PourTerminal(fichier), PourTerminal(deja->second.fichier),
                                 PourTerminal(base)})
                    << '\n';
        }
        deja->second = Precedent{fichier, donnees};
    }
    return code;
}

}  // namespace

int Lot(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs,
        const PeintreImage* peintre) {
    int code = LotSansControleSortie(arguments, sortie, erreurs, peintre);
    // Une sortie standard qui n'a pas pu s'écrire (disque plein, /dev/full) : ce qu'elle
    // devait annoncer est perdu, le lot n'a pas réussi.
    sortie.flush();
    if (!sortie) {
        erreurs << Programme << " : "
                << TraduitUtf8("Lot", "écriture impossible sur la sortie standard") << '\n';
        code = std::max(code, 1);
    }
    erreurs.flush();
    return code;
}

}  // namespace zelpa
