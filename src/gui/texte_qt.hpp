#pragma once
// Passage des textes Windows-1252 du noyau aux QString de Qt, et retour ; tout octet
// 0x00-0xFF fait l'aller-retour, un caractère hors de Windows-1252 devient « ? ».
#include <QString>
#include <string>

#include "core/texte1252.hpp"

namespace zelpa {

inline QString VersQString(const std::string& cp1252) {
    return QString::fromStdString(Cp1252VersUtf8(cp1252));
}

inline std::string DepuisQString(const QString& texte) {
    return Utf8VersCp1252(texte.toStdString());
}

// Chemins : octets natifs (UTF-8) de part et d'autre.
inline QString CheminVersQString(const std::string& chemin) {
    return QString::fromStdString(chemin);
}
inline std::string CheminDepuisQString(const QString& chemin) {
    return chemin.toStdString();
}

}  // namespace zelpa
