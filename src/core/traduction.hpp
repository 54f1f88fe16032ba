#pragma once
// Langue de l'interface. Les textes que voit l'utilisateur (boîtes, barre d'état, image,
// sortie du traitement par lots) passent par Traduit ; ceux des fichiers écrits (journal,
// résultats, RTF, données) n'y passent pas et restent français quelle que soit la langue.
// Le français est la langue des sources : sans traducteur, Traduit rend le texte source.
//
// Le noyau ne connaît pas Qt : main installe ici un traducteur qui interroge celui de Qt
// (fichier .qm embarqué), une fois au démarrage, avant tout travail ; les fils de calcul
// ne font ensuite que le lire. Les appels Traduit("Contexte", "texte") sont relevés par
// lupdate comme des QCoreApplication::translate.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zelpa {

// (contexte, texte source UTF-8) -> traduction UTF-8, vide quand il n'y en a pas.
using Traducteur = std::function<std::string(const char* contexte, const char* source)>;

// Remplace le traducteur (nul : retour au français des sources).
void FixeTraducteur(Traducteur traducteur);

// Marque un texte à traduire plus tard (tables, textes longs) : lupdate le relève comme un
// QT_TRANSLATE_NOOP ; rend le texte tel quel, à passer ensuite à Traduit ou TraduitUtf8.
constexpr const char* ATraduire(const char* /*contexte*/, const char* source) {
    return source;
}

// Texte traduit, en UTF-8 (sorties du traitement par lots).
std::string TraduitUtf8(const char* contexte, const char* source);

// Texte traduit, en Windows-1252 (textes du noyau : messages, invites, image).
std::string Traduit(const char* contexte, const char* source);

// `modele` où %1 ... %9 sont remplacés par les arguments, pris tels quels (même codage que
// le modèle) ; un % non suivi d'un chiffre d'argument reste.
std::string Remplace(std::string_view modele, std::initializer_list<std::string_view> arguments);

}  // namespace zelpa
