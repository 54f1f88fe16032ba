/*
 * Keeps cell texts by column, apart from the current dimensions, which bound neither reads nor
 * writes. A text left outside a shrunken grid therefore comes back when the grid grows again.
 * Reads accept any position and fall back on an empty text or the default width. Each setter that
 * takes effect increments version_, even when the value is unchanged.
 */
#include "core/editor/grille.hpp"

#include <algorithm>
#include <stdexcept>

namespace zelpa {

namespace {
// Cellule returns a reference, so its empty result must outlive the call.
const std::string Vide;
}

Grille::Grille(int colonnes, int lignes) : colonnes_(colonnes), lignes_(lignes) {}

void Grille::FixeNbColonnes(int colonnes) {
    // A negative count becomes 0, so NbObjets() never falls below −2.
    colonnes_ = colonnes < 0 ? 0 : colonnes;
    ++version_;
}

void Grille::FixeNbLignes(int lignes) {
    lignes_ = lignes < 0 ? 0 : lignes;
    ++version_;
}

const std::string& Grille::Cellule(int colonne, int ligne) const {
    if (colonne < 0 || ligne < 0 || static_cast<std::size_t>(colonne) >= textes_.size()) {
        return Vide;
    }
    const auto& col = textes_[static_cast<std::size_t>(colonne)];
    // Columns differ in length, because each one grows when it is written.
    if (static_cast<std::size_t>(ligne) >= col.size()) {
        return Vide;
    }
    return col[static_cast<std::size_t>(ligne)];
}

// References returned earlier by Cellule may dangle afterwards, since both resizes can reallocate.
void Grille::EcritCellule(int colonne, int ligne, std::string texte) {
    if (colonne < 0 || ligne < 0) {
        throw std::out_of_range("position de cellule négative");
    }
    const auto c = static_cast<std::size_t>(colonne);
    const auto l = static_cast<std::size_t>(ligne);
    if (c >= textes_.size()) {
        textes_.resize(c + 1);
    }
    auto& col = textes_[c];
    if (l >= col.size()) {
        // D'un coup à la hauteur de la grille : remplie ligne après ligne (lecture d'un
        // fichier), une colonne ne se recopie pas à chaque case. Les places ajoutées se
        // lisent vides, comme une position jamais écrite.
        col.resize(std::max(l + 1, static_cast<std::size_t>(lignes_)));
    }
    col[l] = std::move(texte);
    ++version_;
}

int Grille::LargeurColonne(int colonne) const {
    if (colonne < 0 || static_cast<std::size_t>(colonne) >= largeurs_.size()) {
        return LargeurParDefaut;
    }
    return largeurs_[static_cast<std::size_t>(colonne)];
}

void Grille::FixeLargeurColonne(int colonne, int largeur) {
    if (colonne < 0) {
        return;
    }
    const auto c = static_cast<std::size_t>(colonne);
    if (c >= largeurs_.size()) {
        // Skipped columns get the default: a first width set on column 3 gives columns 0 to 2 a
        // width of 40.
        largeurs_.resize(c + 1, LargeurParDefaut);
    }
    largeurs_[c] = largeur;
    ++version_;
}

void Grille::FixeLignesFixes(int n) {
    lignesFixes_ = n;
    ++version_;
}

void Grille::FixeColonnesFixes(int n) {
    colonnesFixes_ = n;
    ++version_;
}

}  // namespace zelpa
