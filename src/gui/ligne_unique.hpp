#pragma once
// Les champs de saisie d'une seule ligne (éditeur de cellule, boîte de saisie) : d'un texte
// collé ou déposé sur plusieurs lignes, seule la première entre, comme dans les champs
// d'une ligne ordinaires. Une case sur plusieurs lignes décalerait toutes les valeurs du
// fichier de données, une réponse sur plusieurs lignes couperait la ligne du journal.
#include <QString>

class QLineEdit;

namespace zelpa {

// `texte` vient de remplacer `avant` dans le champ, le curseur en `curseur` : ce qui vient
// d'entrer va de la fin de leur début commun jusqu'au curseur. Si cela contient un saut de
// ligne, la suite du texte entré est écartée (ce qui suivait le curseur reste) ; sinon
// `texte` est rendu tel quel, même s'il tenait déjà un saut de ligne (case lue d'un fichier).
QString PremiereLigneCollee(const QString& avant, const QString& texte, int curseur);

// Applique la règle à `champ` à chaque modification faite par l'utilisateur. À brancher
// avant tout autre récepteur de textEdited, qui lira alors champ->text().
void LimiteAUneLigne(QLineEdit* champ);

}  // namespace zelpa
