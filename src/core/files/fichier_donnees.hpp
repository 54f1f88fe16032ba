#pragma once
// Le fichier de données « .zlp » : une valeur par ligne, sans en-tête.
//   N, M, les N noms d'objets, les M noms de caractères, les M poids, puis les valeurs
//   objet par objet (les M valeurs de l'objet 1, puis de l'objet 2...).
// Les textes passent octet pour octet (Windows-1252) : rien n'est converti ni rogné.
// Écriture en CR LF ; à la lecture un LF seul suffit (le CR n'est fin de ligne que
// devant un LF), les lignes manquantes se lisent vides, celles en trop sont ignorées.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/editor/grille.hpp"

namespace zelpa {

// Texte complet du fichier pour la grille (N = colonnes − 2, M = lignes − 1).
std::string EcritDonnees(const Grille& grille);

// Première case enregistrée (dans l'ordre du fichier) dont le texte contient un LF, que
// le format ne peut pas garder : « le nom de l'objet 2 », « la valeur de l'objet 1 pour
// le caractère 3 »... ; vide si toutes conviennent. Un CR seul, lui, fait l'aller-retour.
std::string CaseAvecSautDeLigne(const Grille& grille);

// Un fichier lu dont les deux nombres sont convertis ; la grille n'est pas encore touchée.
// Se copie et se déplace librement : la suite du texte se repère par sa position, jamais
// par une vue sur le tampon d'un autre objet.
class DonneesLues {
  public:
    // Convertit les deux premières lignes. `nom` : le fichier tel que les messages le
    // nomment (Windows-1252). Lève ErreurConversion si l'une n'est pas un entier décimal.
    DonneesLues(std::string contenu, std::string nom);

    // Nombres annoncés ; hors de 0..500 le fichier est refusé (voir Refus).
    std::int64_t NbObjets() const { return n_; }
    std::int64_t NbCaracteres() const { return m_; }

    // Message d'avertissement quand un nombre sort des limites ; vide si le fichier convient.
    std::string Refus() const;

    // Remplit la grille (dimensions, en-têtes, textes, largeurs des colonnes 0 à N + 1).
    // Rend le nombre de lignes qui manquaient (lues vides). Exige un Refus() vide.
    std::int64_t Remplit(Grille& grille) const;

    // Avertissement du fichier incomplet pour `manquantes` lignes manquantes (> 0).
    std::string MessageIncomplet(std::int64_t manquantes) const;

  private:
    std::string contenu_;
    std::string nom_;
    std::size_t debutReste_ = 0;  // dans contenu_, ce qui suit les deux lignes des nombres
    std::int64_t n_ = 0;
    std::int64_t m_ = 0;
};

// Découpe en lignes : LF, ou CR LF ; un CR ailleurs appartient au texte.
class LecteurLignes {
  public:
    explicit LecteurLignes(std::string_view texte) : reste_(texte) {}
    // Faux quand il n'y a plus de ligne ; sinon `ligne` désigne la suivante.
    bool Suivante(std::string_view& ligne);
    std::string_view Reste() const { return reste_; }

  private:
    std::string_view reste_;
};

}  // namespace zelpa
