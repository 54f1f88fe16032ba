#pragma once
// Les commandes d'échange : importer un tableau CSV/TSV dans la grille, l'exporter, ouvrir
// un fichier de données ou un tableau selon son extension, convertir entre les trois
// formats. Les boîtes passent par ctx.dialogues ; les erreurs (ErreurEntreeSortie,
// ErreurConversion) remontent à l'appelant, l'état atteint reste.
#include <string>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/exchange/tableau_csv.hpp"

namespace zelpa {

// Menu « Importer CSV... » : choix du tableau, boîte d'importation, puis comme Ouvrir.
void ImporterCsv1Click(Contexte& ctx);

// Menu « Exporter CSV... » : choix du fichier, la grille en CSV (« ; ») ou en TSV (.tsv).
void ExporterCsv1Click(Contexte& ctx);

// Comme Ouvrir pour un tableau déjà lu : mêmes lignes de journal, même refus au-delà de
// 500, avertissements de la lecture. Le panneau 1 nomme ensuite le tableau, mais
// Enregistrer demandera un nom de .zlp (DonneesImportees). Vrai quand la grille est remplie.
bool ChargeTableau(Contexte& ctx, const std::string& chemin, const TableauCsv& tableau,
                   bool objetsEnLignes);

// Ouvrir sans boîte, d'après l'extension : .csv et .tsv comme un tableau, le reste comme un
// fichier de données. Vrai quand la grille est remplie.
bool OuvrirDonnees(Contexte& ctx, const std::string& chemin, bool objetsEnLignes);

// Texte d'exportation de la grille pour `chemin` (.tsv : tabulations, sinon « ; ») ; lève
// ErreurEntreeSortie, avant toute écriture, pour une case qui contient un saut de ligne.
std::string TexteExportation(const Grille& grille, const std::string& chemin, bool objetsEnLignes);

// Convertit `entree` en `sortie` selon leurs extensions (.zlp, .csv, .tsv), par
// remplacement sûr de la sortie. Faux (avertissement montré) quand l'entrée est refusée.
bool Convertit(const std::string& entree, const std::string& sortie, bool objetsEnLignes,
               Dialogues& dialogues);

}  // namespace zelpa
