#pragma once
// La police des fenêtres et de l'image. « MS Sans Serif » n'existe pas hors de Windows et
// fontconfig la remplace par DejaVu Sans, bien plus large : « Fichier : », « Objet_1 » ou un
// chiffre dans une colonne de 8 pixels seraient coupés dans les largeurs fixées pour elle.
// Liberation Sans a les largeurs d'Arial, proches des siennes : ces textes y tiennent.
#include <QFont>

namespace zelpa {

// La police sans empattement à `pixels` pixels de haut (11 pour les fenêtres, 13 pour
// l'image), Liberation Sans ou, à défaut, Arial.
QFont PoliceSansEmpattement(int pixels);

}  // namespace zelpa
