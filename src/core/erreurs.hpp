#pragma once
// Erreurs du noyau : chacune porte son message français (Windows-1252), prêt à montrer.
// Les commandes ne les attrapent pas ; seule la frontière des événements de l'IHM
// (ou le traitement par lots) les affiche.
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelpa {

class Erreur : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Ouverture, lecture, écriture ou fermeture de fichier impossible.
class ErreurEntreeSortie : public Erreur {
  public:
    using Erreur::Erreur;
};

// Texte qui ne se convertit pas en nombre.
class ErreurConversion : public Erreur {
  public:
    using Erreur::Erreur;
};

// Message d'entrée-sortie pour le fichier `chemin` (natif) et le code errno `code`.
// Exemple : « Erreur d'entrée-sortie sur le fichier /tmp/a.zlp : fichier introuvable ».
std::string MessageEntreeSortie(const std::string& chemin, int code);

// Texte d'une case ou d'une ligne tel qu'un message le cite : lui-même s'il est court et
// sans caractère de contrôle ; sinon ses 40 premiers octets, contrôles en « ? », suivis de
// « ... ». Une valeur de 100 Mo ne fait pas un message de 100 Mo.
std::string ExtraitPourMessage(std::string_view texte);
inline constexpr std::size_t LongueurExtrait = 40;

// Lève ErreurEntreeSortie avec MessageEntreeSortie(chemin, code).
[[noreturn]] void LeveEntreeSortie(const std::string& chemin, int code);

}  // namespace zelpa
