#pragma once
// La grille de données : textes des cellules (colonne, ligne) comptées depuis 0, les
// dimensions courantes, les largeurs de colonnes. Le stock garde tout texte jamais écrit,
// même hors des dimensions courantes ; une position jamais écrite se lit vide.
#include <cstdint>
#include <string>
#include <vector>

namespace zelpa {

class Grille {
  public:
    static constexpr int LargeurParDefaut = 40;  // pixels
    static constexpr int HauteurLigne = 24;      // pixels
    static constexpr int TaillePolice = 8;       // points de la police de la grille

    Grille(int colonnes = 10, int lignes = 10);

    int NbColonnes() const { return colonnes_; }
    int NbLignes() const { return lignes_; }
    // N = colonnes − 2, M = lignes − 1 (peuvent être négatifs sur une grille atrophiée).
    int NbObjets() const { return colonnes_ - 2; }
    int NbCaracteres() const { return lignes_ - 1; }

    void FixeNbColonnes(int colonnes);
    void FixeNbLignes(int lignes);

    // Texte de la cellule ; vide pour une position jamais écrite ou négative.
    const std::string& Cellule(int colonne, int ligne) const;
    void EcritCellule(int colonne, int ligne, std::string texte);

    int LargeurColonne(int colonne) const;
    void FixeLargeurColonne(int colonne, int largeur);

    // Lignes et colonnes fixes (verrouillage) ; l'IHM les applique à la vue.
    int LignesFixes() const { return lignesFixes_; }
    int ColonnesFixes() const { return colonnesFixes_; }
    void FixeLignesFixes(int n);
    void FixeColonnesFixes(int n);

    // Augmente à chaque changement : l'IHM sait quand rafraîchir la vue.
    std::uint64_t Version() const { return version_; }

  private:
    int colonnes_;
    int lignes_;
    int lignesFixes_ = 0;
    int colonnesFixes_ = 0;
    std::vector<std::vector<std::string>> textes_;  // [colonne][ligne], grandit à la demande
    std::vector<int> largeurs_;
    std::uint64_t version_ = 0;
};

}  // namespace zelpa
