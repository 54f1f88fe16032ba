<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Analyse</name>
    <message>
        <source>caractère %1, objet %2</source>
        <translation>character %1, object %2</translation>
    </message>
    <message>
        <source>poids du caractère %1</source>
        <translation>weight of character %1</translation>
    </message>
    <message>
        <source>Analyse des correspondances impossible : %1 : %2</source>
        <translation>Correspondence analysis impossible: %1: %2</translation>
    </message>
    <message>
        <source>valeur inconnue « ? »</source>
        <translation>unknown value “?”</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre</source>
        <translation>“%1” is not a number</translation>
    </message>
    <message>
        <source>valeur négative « %1 » (le tableau doit être positif ou nul)</source>
        <translation>negative value “%1” (the table must be positive or zero)</translation>
    </message>
    <message>
        <source>Distance impossible : caractère %1, objet %2 : « %3 » n&apos;est pas un nombre</source>
        <translation>Distance impossible: character %1, object %2: “%3” is not a number</translation>
    </message>
    <message>
        <source>Distance impossible : caractère %1, objet %2 : valeur négative « %3 »</source>
        <translation>Distance impossible: character %1, object %2: negative value “%3”</translation>
    </message>
    <message>
        <source>Référence : %1 nom(s) absent(s) des données : %2</source>
        <translation>Reference: %1 name(s) missing from the data: %2</translation>
    </message>
    <message>
        <source>Référence : %1 nom(s) des données absent(s) de la référence : %2</source>
        <translation>Reference: %1 name(s) of the data missing from the reference: %2</translation>
    </message>
    <message>
        <source>Référence %1 : trop de lignes (au plus %2)</source>
        <translation>Reference %1: too many rows (at most %2)</translation>
    </message>
    <message>
        <source>Référence %1, ligne %2 : « %3 » n&apos;est ni un rang ni une date</source>
        <translation>Reference %1, row %2: “%3” is neither a rank nor a date</translation>
    </message>
</context>
<context>
    <name>Contraintes</name>
    <message>
        <source>contraintes : l&apos;objet « %1 » n&apos;est pas dans les données</source>
        <translation>constraints: the object “%1” is not in the data</translation>
    </message>
    <message>
        <source>contraintes : plusieurs objets s&apos;appellent « %1 »</source>
        <translation>constraints: several objects are called “%1”</translation>
    </message>
    <message>
        <source>%1 : plus de %2 paires de contraintes</source>
        <translation>%1: more than %2 pairs of constraints</translation>
    </message>
    <message>
        <source>%1, ligne %2 : deux noms d&apos;objets attendus, « avant;après »</source>
        <translation>%1, line %2: two object names expected, “before;after”</translation>
    </message>
    <message>
        <source> avant </source>
        <translation> before </translation>
    </message>
    <message>
        <source>%1 : les contraintes forment un cycle : %2</source>
        <translation>%1: the constraints form a cycle: %2</translation>
    </message>
    <message>
        <source>aucune paire de contraintes dans %1</source>
        <translation>no pair of constraints in %1</translation>
    </message>
</context>
<context>
    <name>Demarrage</name>
    <message>
        <source>aucun affichage (DISPLAY n&apos;est pas défini) : la fenêtre ne peut pas s&apos;ouvrir. Sans fenêtre : zelpa98 --rangement O|C|T FICHIER.zlp</source>
        <translation>no display (DISPLAY is not set): the window cannot open. Without a window: zelpa98 --rank O|C|T FILE.zlp</translation>
    </message>
    <message>
        <source>la fenêtre n&apos;ouvre qu&apos;un fichier de données à la fois (%1 donnés)</source>
        <translation>the window opens only one data file at a time (%1 given)</translation>
    </message>
</context>
<context>
    <name>Distances</name>
    <message>
        <source>Manhattan pondérée (valeurs normalisées)</source>
        <translation>Weighted Manhattan (normalised values)</translation>
    </message>
    <message>
        <source>Jaccard (présence : valeur &gt; 0)</source>
        <translation>Jaccard (presence: value &gt; 0)</translation>
    </message>
    <message>
        <source>Brainerd-Robinson (pourcentages)</source>
        <translation>Brainerd-Robinson (percentages)</translation>
    </message>
    <message>
        <source>Khi-deux entre profils</source>
        <translation>Chi-square between profiles</translation>
    </message>
</context>
<context>
    <name>Echanges</name>
    <message>
        <source>Le fichier %1 n&apos;est pas écrit : %2 contient un saut de ligne, qu&apos;un tableau relu ne peut pas rendre à la grille. Corriger cette case puis exporter à nouveau.</source>
        <translation>The file %1 is not written: %2 contains a line break, which a table read back cannot give back to the grid. Correct this cell, then export again.</translation>
    </message>
    <message>
        <source>Le fichier %1 contient %2 caractères que la grille ne sait pas écrire (hors de Windows-1252) : remplacés par « ? ».</source>
        <translation>The file %1 contains %2 characters that the grid cannot hold (outside Windows-1252): replaced by “?”.</translation>
    </message>
    <message>
        <source>Le fichier %1 contient %2 caractère que la grille ne sait pas écrire (hors de Windows-1252) : remplacés par « ? ».</source>
        <translation>The file %1 contains %2 character that the grid cannot hold (outside Windows-1252): replaced by “?”.</translation>
    </message>
    <message>
        <source>Le fichier %1 a des lignes plus courtes que les autres : %2 cases manquantes sont complétées par « ? ».</source>
        <translation>The file %1 has lines shorter than the others: %2 missing cells are filled with “?”.</translation>
    </message>
    <message>
        <source>Le fichier %1 a des lignes plus courtes que les autres : %2 case manquante est complétée par « ? ».</source>
        <translation>The file %1 has lines shorter than the others: %2 missing cell is filled with “?”.</translation>
    </message>
    <message>
        <source>Le fichier %1 compte %2 objets : dans cette version du logiciel, le nombre d&apos;objets est compris entre 0 et %3. Le fichier n&apos;est pas ouvert.</source>
        <translation>The file %1 has %2 objects: in this version of the program, the number of objects is between 0 and %3. The file is not opened.</translation>
    </message>
    <message>
        <source>Le fichier %1 compte %2 caractères : dans cette version du logiciel, le nombre de caractères est compris entre 0 et %3. Le fichier n&apos;est pas ouvert.</source>
        <translation>The file %1 has %2 characters: in this version of the program, the number of characters is between 0 and %3. The file is not opened.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour lire le tableau</source>
        <translation>Not enough memory to read the table</translation>
    </message>
    <message>
        <source>Fichier %1, ligne %2 : un champ entre guillemets contient un saut de ligne, qu&apos;une case de la grille ne peut pas tenir</source>
        <translation>File %1, line %2: a quoted field contains a line break, which a grid cell cannot hold</translation>
    </message>
    <message>
        <source>Fichier %1, ligne %2 : guillemets mal placés (un guillemet dans un champ s&apos;écrit doublé, dans un champ entre guillemets)</source>
        <translation>File %1, line %2: misplaced quotes (a quote inside a field is written doubled, in a quoted field)</translation>
    </message>
    <message>
        <source>Fichier %1, ligne %2 : guillemets non refermés à la fin du fichier</source>
        <translation>File %1, line %2: quotes not closed at the end of the file</translation>
    </message>
    <message>
        <source>%1 hors de la grille</source>
        <translation>%1 outside the grid</translation>
    </message>
    <message>
        <source>%1 sur des noms verrouillés</source>
        <translation>%1 on locked names</translation>
    </message>
    <message>
        <source>Le bloc collé ne tient pas entier : %1 cases sur %2 n&apos;ont pas été collées (%3).</source>
        <translation>The pasted block does not fit whole: %1 cells out of %2 were not pasted (%3).</translation>
    </message>
    <message>
        <source>Le bloc collé ne tient pas entier : %1 case sur %2 n&apos;a pas été collée (%3).</source>
        <translation>The pasted block does not fit whole: %1 cell out of %2 was not pasted (%3).</translation>
    </message>
    <message>
        <source>%1 objets et </source>
        <translation>%1 objects and </translation>
    </message>
    <message>
        <source>%1 objet et </source>
        <translation>%1 object and </translation>
    </message>
    <message>
        <source>%1 caractères.</source>
        <translation>%1 characters.</translation>
    </message>
    <message>
        <source>%1 caractère.</source>
        <translation>%1 character.</translation>
    </message>
    <message>
        <source>Le fichier %1 commence par « %2 », ni « Poids » ni « Noms » : sa première colonne, de nombres, est lue comme les noms des caractères et tous les poids valent 1. Si ce sont des poids, nommer cette case « Poids ».</source>
        <translation>The file %1 starts with “%2”, neither “Poids”/“Weight” nor “Noms”/“Name”: its first column, of numbers, is read as the character names and every weight is 1. If these are weights, name that cell “Weight”.</translation>
    </message>
    <message>
        <source>Fichier %1 : %2 « %3 » ne s&apos;écrit pas en décimales en %4 caractères au plus. Le fichier n&apos;est pas ouvert.</source>
        <translation>File %1: %2 “%3” cannot be written in decimals in at most %4 characters. The file is not opened.</translation>
    </message>
    <message>
        <source>le poids du caractère %1</source>
        <translation>the weight of character %1</translation>
    </message>
    <message>
        <source>la valeur de l&apos;objet %1 pour le caractère %2</source>
        <translation>the value of object %1 for character %2</translation>
    </message>
    <message>
        <source>Fichier %1 : codé en %2, que la lecture ne prend pas ; l&apos;enregistrer en UTF-8 ou en Windows-1252 (CSV ordinaire).</source>
        <translation>File %1: encoded in %2, which reading does not accept; save it as UTF-8 or Windows-1252 (ordinary CSV).</translation>
    </message>
    <message>
        <source>Fichier %1 : classeur illisible (%2).</source>
        <translation>File %1: unreadable workbook (%2).</translation>
    </message>
    <message>
        <source>Fichier %1, feuille « %2 », case %3 : le texte contient un saut de ligne, qu&apos;une case de la grille ne peut pas tenir</source>
        <translation>File %1, sheet “%2”, cell %3: the text contains a line break, which a cell of the grid cannot hold</translation>
    </message>
    <message>
        <source>ce n&apos;est pas une archive zip</source>
        <translation>not a zip archive</translation>
    </message>
    <message>
        <source>%1 manque</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 est endommagé</source>
        <translation>%1 is damaged</translation>
    </message>
    <message>
        <source>%1 est trop grand</source>
        <translation>%1 is too large</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un classeur Excel 97-2003</source>
        <translation>not an Excel 97-2003 workbook</translation>
    </message>
    <message>
        <source>protégé par un mot de passe</source>
        <translation>protected by a password</translation>
    </message>
    <message>
        <source>aucune feuille</source>
        <translation>no sheet</translation>
    </message>
    <message>
        <source>Fichier %1 : le classeur n&apos;a pas de feuille numéro %2.</source>
        <translation>File %1: the workbook has no sheet number %2.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas écrit : %2.</source>
        <translation>The file %1 is not written: %2.</translation>
    </message>
    <message>
        <source>exportation : virgule décimale, séparateur « ; »</source>
        <translation>export: decimal point, separator “,”</translation>
    </message>
    <message>
        <source>la lecture du classeur Excel 97-2003 a échoué</source>
        <translation>reading the Excel 97-2003 workbook failed</translation>
    </message>
    <message>
        <source>Bloc collé : %1 « %2 » ne s&apos;écrit pas en décimales en %3 caractères au plus. Rien n&apos;a été collé.</source>
        <translation>Pasted block: %1 “%2” cannot be written in decimals in at most %3 characters. Nothing was pasted.</translation>
    </message>
    <message>
        <source>Bloc collé : la case %1 de la ligne %2 du bloc contient un saut de ligne, qu&apos;une case de la grille ne peut pas tenir. Rien n&apos;a été collé.</source>
        <translation>Pasted block: cell %1 of line %2 of the block holds a line break, which a cell of the grid cannot hold. Nothing was pasted.</translation>
    </message>
</context>
<context>
    <name>Edition</name>
    <message>
        <source>« %1 » n&apos;est pas une valeur entière valide</source>
        <translation>“%1” is not a valid whole number</translation>
    </message>
    <message>
        <source>Vous devez donner un nombre ENTIER</source>
        <translation>You must give a WHOLE number</translation>
    </message>
    <message>
        <source>Nombre d&apos;objets</source>
        <translation>Number of objects</translation>
    </message>
    <message>
        <source>Donner le nouveau nombre d&apos;objets :</source>
        <translation>Give the new number of objects:</translation>
    </message>
    <message>
        <source>Dans cette version du logiciel, le nombre d&apos;objets est limité à %1</source>
        <translation>In this version of the program, the number of objects is limited to %1</translation>
    </message>
    <message>
        <source>Nombre de caractères</source>
        <translation>Number of characters</translation>
    </message>
    <message>
        <source>Donner le nouveau nombre de caractères :</source>
        <translation>Give the new number of characters:</translation>
    </message>
    <message>
        <source>Dans cette version du logiciel, le nomre de caractères est limité à %1</source>
        <translation>In this version of the program, the number of characters is limited to %1</translation>
    </message>
</context>
<context>
    <name>Erreurs</name>
    <message>
        <source>Erreur d&apos;entrée-sortie sur le fichier %1 : c&apos;est le journal du programme et le fichier de données %2 ; il n&apos;est ni vidé ni lu comme données</source>
        <translation>Input/output error on the file %1: it is the program&apos;s log and the data file %2; it is neither emptied nor read as data</translation>
    </message>
    <message>
        <source>fichier introuvable</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>quota de disque dépassé</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>c&apos;est un dossier, pas un fichier</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>système de fichiers en lecture seule</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>erreur matérielle d&apos;entrée-sortie</source>
        <translation>hardware input/output error</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>fichier trop grand</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>erreur système n° %1</source>
        <translation>system error no. %1</translation>
    </message>
    <message>
        <source>Erreur d&apos;entrée-sortie sur le fichier %1 : %2</source>
        <translation>Input/output error on the file %1: %2</translation>
    </message>
    <message>
        <source>Erreur d&apos;entrée-sortie sur le fichier %1 : ce n&apos;est pas un fichier ordinaire</source>
        <translation>Input/output error on the file %1: it is not a regular file</translation>
    </message>
    <message>
        <source>Erreur d&apos;entrée-sortie sur le fichier %1 : c&apos;est le fichier de données %2, il n&apos;est pas remplacé</source>
        <translation>Input/output error on the file %1: it is the data file %2, it is not replaced</translation>
    </message>
    <message>
        <source>trop de liens symboliques (une boucle de liens ?)</source>
        <translation>too many symbolic links (a loop of links?)</translation>
    </message>
    <message>
        <source>Erreur d&apos;entrée-sortie sur le fichier %1 : c&apos;est un lien symbolique d&apos;un autre utilisateur dans un dossier partagé, il n&apos;est pas suivi</source>
        <translation>Input/output error on the file %1: it is another user&apos;s symbolic link in a shared folder, it is not followed</translation>
    </message>
</context>
<context>
    <name>Fichiers</name>
    <message>
        <source>Choisir un fichier... </source>
        <translation>Choose a file... </translation>
    </message>
    <message>
        <source>Voulez vous écraser %1?</source>
        <translation>Do you want to overwrite %1?</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas enregistré : %2 contient un saut de ligne, que le fichier de données ne peut pas garder. Corriger cette case puis enregistrer à nouveau.</source>
        <translation>The file %1 is not saved: %2 contains a line break, which the data file cannot keep. Correct this cell, then save again.</translation>
    </message>
    <message>
        <source>La matrice a été modifiée ! La sauvegarder ?</source>
        <translation>The matrix has been modified! Save it?</translation>
    </message>
    <message>
        <source>????.rtf (???? correspond à votre fichier de données)</source>
        <translation>????.rtf (???? stands for your data file)</translation>
    </message>
    <message>
        <source>L&apos;impression directe n&apos;est pas incluse dans cette version. Pour imprimer les données, cliquer sur &quot;Données|Exporter RTF&quot; puis ouvrer le fichier %1 dans MS Wordpad, dans MS Word ou dans votre logiciel de traitement de texte préféré pour l&apos;imprimer.</source>
        <translation>Direct printing is not included in this version. To print the data, click &quot;Data|Export RTF&quot;, then open the file %1 in MS Wordpad, in MS Word or in your favourite word processor to print it.</translation>
    </message>
    <message>
        <source>Fichier %1, ligne %2 : « %3 » n&apos;est pas un nombre entier valide</source>
        <translation>File %1, line %2: “%3” is not a valid whole number</translation>
    </message>
    <message>
        <source>le nom de l&apos;objet %1</source>
        <translation>the name of object %1</translation>
    </message>
    <message>
        <source>le nom du caractère %1</source>
        <translation>the name of character %1</translation>
    </message>
    <message>
        <source>le poids du caractère %1</source>
        <translation>the weight of character %1</translation>
    </message>
    <message>
        <source>la valeur de l&apos;objet %1 pour le caractère %2</source>
        <translation>the value of object %1 for character %2</translation>
    </message>
    <message>
        <source>plus de %1</source>
        <translation>more than %1</translation>
    </message>
    <message>
        <source>Le fichier %1 annonce %2 objets : dans cette version du logiciel, le nombre d&apos;objets est compris entre 0 et %3. Le fichier n&apos;est pas ouvert.</source>
        <translation>The file %1 announces %2 objects: in this version of the program, the number of objects is between 0 and %3. The file is not opened.</translation>
    </message>
    <message>
        <source>Le fichier %1 annonce %2 caractères : dans cette version du logiciel, le nombre de caractères est compris entre 0 et %3. Le fichier n&apos;est pas ouvert.</source>
        <translation>The file %1 announces %2 characters: in this version of the program, the number of characters is between 0 and %3. The file is not opened.</translation>
    </message>
    <message>
        <source>Le fichier %1 est incomplet : il y manque %2 lignes ; les cases correspondantes sont vides.</source>
        <translation>The file %1 is incomplete: %2 lines are missing; the corresponding cells are empty.</translation>
    </message>
    <message>
        <source>Le fichier %1 est incomplet : il y manque %2 ligne ; les cases correspondantes sont vides.</source>
        <translation>The file %1 is incomplete: %2 line is missing; the corresponding cells are empty.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;existe plus : il est retiré de la liste des derniers fichiers.</source>
        <translation>The file %1 no longer exists: it is removed from the list of recent files.</translation>
    </message>
    <message>
        <source>L&apos;exemple %1 ne peut pas être copié pour être ouvert.</source>
        <translation>The example %1 cannot be copied to be opened.</translation>
    </message>
    <message>
        <source>%1 n&apos;est ni un fichier de données (.zlp) ni un tableau (.csv, .tsv, classeurs .xlsx, .xls, .ods) : il n&apos;est pas ouvert.</source>
        <translation>%1 is neither a data file (.zlp) nor a table (.csv, .tsv, workbooks .xlsx, .xls, .ods): it is not opened.</translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <source>caractère %1, objet %2</source>
        <translation>character %1, object %2</translation>
    </message>
    <message>
        <source>Figures impossibles : %1 : « %2 » n&apos;est pas un nombre</source>
        <translation>Figures impossible: %1: “%2” is not a number</translation>
    </message>
    <message>
        <source>Figures impossibles : %1 : valeur négative « %2 »</source>
        <translation>Figures impossible: %1: negative value “%2”</translation>
    </message>
    <message>
        <source>Sériographe (EPPM)</source>
        <translation>Seriograph (EPPM)</translation>
    </message>
    <message>
        <source>Diagramme de Ford</source>
        <translation>Battleship (Ford) diagram</translation>
    </message>
    <message>
        <source>10 %</source>
        <translation>10 %</translation>
    </message>
    <message>
        <source>pourcentage</source>
        <translation>percentage</translation>
    </message>
    <message>
        <source>écart positif au pourcentage attendu</source>
        <translation>positive deviation from the expected percentage</translation>
    </message>
    <message>
        <source>,</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Axe %1 (%2 %)</source>
        <translation>Axis %1 (%2 %)</translation>
    </message>
    <message>
        <source>Analyse des correspondances</source>
        <translation>Correspondence analysis</translation>
    </message>
</context>
<context>
    <name>FormatsImage</name>
    <message>
        <source>Image BMP</source>
        <translation>BMP picture</translation>
    </message>
    <message>
        <source>Image PNG</source>
        <translation>PNG picture</translation>
    </message>
    <message>
        <source>Image SVG</source>
        <translation>SVG picture</translation>
    </message>
    <message>
        <source>Document PDF</source>
        <translation>PDF document</translation>
    </message>
</context>
<context>
    <name>Grille</name>
    <message>
        <source>Poids</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Noms</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>Objet_</source>
        <translation>Item_</translation>
    </message>
    <message>
        <source>Trait_</source>
        <translation>Trait_</translation>
    </message>
</context>
<context>
    <name>Image</name>
    <message>
        <source>: valeur inconnue</source>
        <translation>: unknown value</translation>
    </message>
    <message>
        <source>: erreur</source>
        <translation>: error</translation>
    </message>
    <message>
        <source>: valeur entre %1 et %2</source>
        <translation>: value between %1 and %2</translation>
    </message>
    <message>
        <source>Arrivée de lettre non prévue dans ValeurGrise : </source>
        <translation>Unexpected letter in ValeurGrise: </translation>
    </message>
    <message>
        <source>Poids</source>
        <translation>Wt</translation>
    </message>
    <message>
        <source>Matrice initiale</source>
        <translation>Initial matrix</translation>
    </message>
    <message>
        <source>Matrice rangée</source>
        <translation>Ordered matrix</translation>
    </message>
    <message>
        <source>Légende</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source> : ordre de préférence des limites de classes</source>
        <translation> : order of preference of the class limits</translation>
    </message>
    <message>
        <source>s : soutien des limites de classes (% des réplicats)</source>
        <translation>s : support of the class limits (% of the replicates)</translation>
    </message>
    <message>
        <source>Poids du caractère %1 illisible, en rouge dans l&apos;image : %2</source>
        <translation>Weight of character %1 unreadable, in red in the picture: %2</translation>
    </message>
    <message>
        <source>Classe %1 %2</source>
        <translation>Class %1 %2</translation>
    </message>
    <message>
        <source>Objet : %1
Caractère : %2
Case de la grille : %3
Valeur normalisée : %4
%5</source>
        <translation>Object: %1
Character: %2
Grid cell: %3
Normalised value: %4
%5</translation>
    </message>
    <message>
        <source>Limite entre les objets %1 et %2
Distance : %3 (moyenne %4)
Ordre de préférence : %5</source>
        <translation>Limit between the objects %1 and %2
Distance: %3 (mean %4)
Order of preference: %5</translation>
    </message>
    <message>
        <source>Limite entre les caractères %1 et %2
Distance : %3 (moyenne %4)
Ordre de préférence : %5</source>
        <translation>Limit between the characters %1 and %2
Distance: %3 (mean %4)
Order of preference: %5</translation>
    </message>
    <message>
        <source>,</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>Lot</name>
    <message>
        <source>langue « %1 » inconnue : fr ou en attendue</source>
        <translation>unknown language “%1”: fr or en expected</translation>
    </message>
    <message>
        <source>Avertissement : </source>
        <translation>Warning: </translation>
    </message>
    <message>
        <source>Question : </source>
        <translation>Question: </translation>
    </message>
    <message>
        <source> Réponse : Non</source>
        <translation> Answer: No</translation>
    </message>
    <message>
        <source>Erreur : </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>l&apos;option --rangement attend une lettre : O, C ou T</source>
        <translation>the option --rank expects a letter: O, C or T</translation>
    </message>
    <message>
        <source>lettre de rangement « %1 » inconnue : O, C ou T attendue</source>
        <translation>unknown ordering letter “%1”: O, C or T expected</translation>
    </message>
    <message>
        <source>l&apos;option --rangement est donnée deux fois avec des lettres différentes</source>
        <translation>the option --rank is given twice with different letters</translation>
    </message>
    <message>
        <source>option « %1 » inconnue</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>rien à faire : --rangement O|C|T et au moins un fichier attendus</source>
        <translation>nothing to do: --rank O|C|T and at least one file expected</translation>
    </message>
    <message>
        <source>le traitement des fichiers demande l&apos;option --rangement O|C|T</source>
        <translation>processing files needs the option --rank O|C|T</translation>
    </message>
    <message>
        <source>aucun fichier de données à traiter</source>
        <translation>no data file to process</translation>
    </message>
    <message>
        <source>fichier non ouvert</source>
        <translation>file not opened</translation>
    </message>
    <message>
        <source>rangement refusé</source>
        <translation>ordering refused</translation>
    </message>
    <message>
        <source>Pour l&apos;aide : </source>
        <translation>For help: </translation>
    </message>
    <message>
        <source>l&apos;image des résultats (--image) n&apos;est pas disponible ici ; aucun fichier n&apos;est traité</source>
        <translation>the results picture (--image) is not available here; no file is processed</translation>
    </message>
    <message>
        <source> ; aucun fichier n&apos;est traité</source>
        <translation>; no file is processed</translation>
    </message>
    <message>
        <source>les résultats de %1 remplacent ceux de %2 (même nom de base %3)</source>
        <translation>the results of %1 replace those of %2 (same base name %3)</translation>
    </message>
    <message>
        <source>résultats « %1 » inconnus : json, csv ou json,csv attendus</source>
        <translation>unknown results “%1”: json, csv or json,csv expected</translation>
    </message>
    <message>
        <source>--convertir attend deux fichiers : ENTREE SORTIE</source>
        <translation>--convert expects two files: INPUT OUTPUT</translation>
    </message>
    <message>
        <source>fichier non converti</source>
        <translation>file not converted</translation>
    </message>
    <message>
        <source>soutien « %1 » incorrect : B ou B:GRAINE attendu, B entier de 1 à 100000</source>
        <translation>incorrect support “%1”: B or B:SEED expected, B a whole number from 1 to 100000</translation>
    </message>
    <message>
        <source>écriture impossible sur la sortie standard</source>
        <translation>cannot write to the standard output</translation>
    </message>
    <message>
        <source>le profil des écarts (--profil) n&apos;est pas disponible ici ; aucun fichier n&apos;est traité</source>
        <translation>the gap profile (--profile) is not available here; no file is processed</translation>
    </message>
    <message>
        <source>
Le journal Zelpa98.log est créé dans le dossier courant. Les avertissements et les
erreurs vont sur la sortie d&apos;erreur ; un fichier en erreur n&apos;arrête pas les suivants.
Code de sortie : 0 si tout a réussi, 1 si un fichier a échoué, 2 si la ligne de
commande est incorrecte.
</source>
        <translation>
The log Zelpa98.log is created in the current folder. Warnings and errors go to
the standard error; a file in error does not stop the following ones.
Exit status: 0 if everything succeeded, 1 if a file failed, 2 if the command line
is incorrect.
</translation>
    </message>
    <message>
        <source>range les objets</source>
        <translation>orders the objects</translation>
    </message>
    <message>
        <source>range les caractères</source>
        <translation>orders the characters</translation>
    </message>
    <message>
        <source>range les objets et les caractères</source>
        <translation>orders the objects and the characters</translation>
    </message>
    <message>
        <source>écrit aussi l&apos;image des résultats dans BASE.bmp</source>
        <translation>also writes the results picture to BASE.bmp</translation>
    </message>
    <message>
        <source>écrit aussi les données en RTF dans BASE.rtf</source>
        <translation>also writes the data as RTF to BASE.rtf</translation>
    </message>
    <message>
        <source> ENTREE SORTIE</source>
        <translation> INPUT OUTPUT</translation>
    </message>
    <message>
        <source>mesures de qualité de l&apos;ordre, ajoutées à BASE.rst</source>
        <translation>quality measures of the order, added to BASE.rst</translation>
    </message>
    <message>
        <source>[=B[:GRAINE]]</source>
        <translation>[=B[:SEED]]</translation>
    </message>
    <message>
        <source>soutien des coupures par B réplicats (100, graine 1 par défaut)</source>
        <translation>support of the cuts by B replicates (default 100, seed 1)</translation>
    </message>
    <message>
        <source>écrit aussi le profil des écarts dans BASE-profil.png</source>
        <translation>also writes the gap profile to BASE-profil.png</translation>
    </message>
    <message>
        <source>la suite ne contient que des noms de fichiers</source>
        <translation>what follows holds only file names</translation>
    </message>
    <message>
        <source>langue des messages et des fenêtres (sinon celle de l&apos;environnement)</source>
        <translation>language of the messages and windows (else the environment&apos;s)</translation>
    </message>
    <message>
        <source>affiche cette aide</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <source>affiche la version</source>
        <translation>shows the version</translation>
    </message>
    <message>
        <source>noms des options en français</source>
        <translation>option names in English</translation>
    </message>
    <message>
        <source>l&apos;option %1 ne prend pas de valeur</source>
        <translation>the option %1 takes no value</translation>
    </message>
    <message>
        <source>l&apos;option %1 attend une valeur : %1%2</source>
        <translation>the option %1 expects a value: %1%2</translation>
    </message>
    <message>
        <source>mémoire insuffisante pour terminer le traitement de ce fichier</source>
        <translation>not enough memory to finish processing this file</translation>
    </message>
    <message>
        <source>journal non écrit (%1) ; le traitement continue sans journal</source>
        <translation>log not written (%1); processing goes on without a log</translation>
    </message>
    <message>
        <source> : extension inconnue : .zlp, .csv, .tsv, .xlsx, .xls ou .ods attendue</source>
        <translation>: unknown extension: .zlp, .csv, .tsv, .xlsx, .xls or .ods expected</translation>
    </message>
    <message>
        <source> : extension inconnue : .zlp, .csv, .tsv ou .xlsx attendue</source>
        <translation>: unknown extension: .zlp, .csv, .tsv or .xlsx expected</translation>
    </message>
    <message>
        <source>Usage : zelpa98 [--langue=fr|en] [FICHIER.zlp]
        zelpa98 --rangement O|C|T [--image] [--rtf] FICHIER.zlp...
        zelpa98 --convertir ENTREE SORTIE
        zelpa98 --help | --version

Sans option, ouvre la fenêtre principale, avec le fichier de données s&apos;il est donné.
Un fichier de données .zlp peut aussi être un tableau .csv (« ; », « , » ou
tabulation) ou .tsv, ou un classeur .xlsx, .xls ou .ods (première feuille) :
première ligne « Poids;Noms; » puis les noms des objets, une ligne par caractère
(sans « Poids » en tête, tous les poids valent 1).

Traitement par lots, sans fenêtre : pour chaque fichier, la même analyse que le menu
Rangement, résultats écrits dans BASE.rst à côté du fichier (BASE : son chemin, le nom
coupé au premier point).
</source>
        <translation>Usage: zelpa98 [--language=fr|en] [FILE.zlp]
       zelpa98 --rank O|C|T [--image] [--rtf] FILE.zlp...
       zelpa98 --convert INPUT OUTPUT
       zelpa98 --help | --version

Without an option, opens the main window, with the data file if one is given.
A .zlp data file may also be a .csv table (“;”, “,” or tab) or a .tsv
table, or an .xlsx, .xls or .ods workbook (first sheet): first row
“Poids;Noms;” then the object names, one row per character (without
“Poids” at the start, every weight is 1).

Batch processing, without a window: for each file, the same analysis as the Order
menu, results written to BASE.rst beside the file (BASE: its path, the name cut at
the first dot). Every option also has its French name (--rangement, --convertir...).
</translation>
    </message>
    <message>
        <source>écrit aussi BASE.json (ordres, écarts, séparations),
BASE-range.csv (matrice rangée, classes) et/ou BASE-range.xlsx</source>
        <translation>also writes BASE.json (orders, gaps, separations),
BASE-range.csv (ordered matrix, classes) and/or BASE-range.xlsx</translation>
    </message>
    <message>
        <source>les tableaux .csv et .tsv et les classeurs ont un objet par ligne</source>
        <translation>the .csv and .tsv tables and the workbooks have one object per row</translation>
    </message>
    <message>
        <source>convertit entre .zlp, .csv et .tsv d&apos;après les extensions ; lit aussi
.xlsx, .xls et .ods (première feuille), écrit .xlsx</source>
        <translation>converts between .zlp, .csv and .tsv by the extensions; also reads
.xlsx, .xls and .ods (first sheet), writes .xlsx</translation>
    </message>
    <message>
        <source>--convertir ne se combine pas avec %1</source>
        <translation>--convert does not combine with %1</translation>
    </message>
    <message>
        <source>signification « %1 » incorrecte : R ou R:GRAINE attendu, R entier de 1 à 100000</source>
        <translation>significance “%1” incorrect: R or R:SEED expected, R an integer from 1 to 100000</translation>
    </message>
    <message>
        <source>[=R[:GRAINE]]</source>
        <translation>[=R[:SEED]]</translation>
    </message>
    <message>
        <source>signification de l&apos;ordre des objets (coefficient de sériation, p)
par R randomisations (999, graine 1 par défaut), dans BASE.rst</source>
        <translation>significance of the order of the objects (seriation coefficient, p)
by R randomisations (default 999, seed 1), in BASE.rst</translation>
    </message>
    <message>
        <source>=FICHIER</source>
        <translation>=FILE</translation>
    </message>
    <message>
        <source>--contraintes porte sur l&apos;ordre des objets : --rangement O ou T attendu</source>
        <translation>--constraints bears on the order of the objects: --rank O or T expected</translation>
    </message>
    <message>
        <source>--signification juge l&apos;ordre des objets : --rangement O ou T attendu</source>
        <translation>--significance judges the order of the objects: --rank O or T expected</translation>
    </message>
    <message>
        <source>méthode « %1 » inconnue : %2 attendue</source>
        <translation>unknown method “%1”: %2 expected</translation>
    </message>
    <message>
        <source>=METHODE</source>
        <translation>=METHOD</translation>
    </message>
    <message>
        <source>méthode de rangement (la première par défaut) :</source>
        <translation>ordering method (the first by default):</translation>
    </message>
    <message>
        <source>distance « %1 » inconnue : manhattan, jaccard, brainerd ou khi2 attendue</source>
        <translation>unknown distance “%1”: manhattan, jaccard, brainerd or khi2 expected</translation>
    </message>
    <message>
        <source>distance entre objets et entre caractères (manhattan par défaut)</source>
        <translation>distance between objects and between characters (default manhattan)</translation>
    </message>
    <message>
        <source>--reference attend un fichier ou « donnees »</source>
        <translation>--reference expects a file or “donnees”</translation>
    </message>
    <message>
        <source>=FICHIER|donnees</source>
        <translation>=FILE|donnees</translation>
    </message>
    <message>
        <source>ordre de référence (CSV ou TSV : nom ; rang ou date) : ρ de
Spearman et τ-b de Kendall ajoutés à BASE.rst</source>
        <translation>reference order (CSV or TSV: name; rank or date): Spearman’s
ρ and Kendall’s τ-b added to BASE.rst</translation>
    </message>
    <message>
        <source>graine « %1 » incorrecte : entier positif ou nul attendu</source>
        <translation>incorrect seed “%1”: a whole number of zero or more expected</translation>
    </message>
    <message>
        <source>graine des méthodes qui tirent au hasard (1 par défaut)</source>
        <translation>seed of the methods that draw at random (default 1)</translation>
    </message>
    <message>
        <source>format d&apos;image « %1 » inconnu : %2 attendu</source>
        <translation>unknown picture format “%1”: %2 expected</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source>écrit l&apos;image dans chacun des formats donnés, séparés par des
virgules, parmi %1 (BASE.bmp, BASE.png...)</source>
        <translation>writes the picture in each of the given formats, separated by
commas, among %1 (BASE.bmp, BASE.png...)</translation>
    </message>
    <message>
        <source>figure « %1 » inconnue : ford, seriographe ou carte attendue</source>
        <translation>unknown figure “%1”: ford, seriographe or carte expected</translation>
    </message>
    <message>
        <source>écrit aussi le diagramme de Ford (BASE-ford), le sériographe
(BASE-seriographe) et la carte des correspondances (BASE-carte)
dans les formats de --image (PNG sinon) ; leurs nombres vont aussi
dans BASE.json</source>
        <translation>also writes the battleship diagram (BASE-ford), the seriograph
(BASE-seriographe) and the correspondence analysis map (BASE-carte)
in the formats of --image (else PNG); their numbers also go
to BASE.json</translation>
    </message>
    <message>
        <source>page « %1 » inconnue : a4, a3 ou letter attendue</source>
        <translation>unknown page “%1”: a4, a3 or letter expected</translation>
    </message>
    <message>
        <source>SVG et PDF ajustés à une page de ce format, dans le sens où l&apos;image
est la plus grande, avec des marges (sinon à la taille de l&apos;image)</source>
        <translation>SVG and PDF fitted to a page of that size, in the orientation where
the picture is largest, with margins (else at the picture&apos;s size)</translation>
    </message>
    <message>
        <source>SVG et PDF tout en vecteurs (sinon, une matrice de plus de
100 000 cases y est posée en une image sans perte)</source>
        <translation>SVG and PDF all in vectors (else a matrix of more than
100 000 cells is placed in them as a lossless image)</translation>
    </message>
    <message>
        <source> et </source>
        <translation> and </translation>
    </message>
    <message>
        <source>les figures (--figures) ne sont pas disponibles ici ; aucun fichier n&apos;est traité</source>
        <translation>the figures (--figures) are not available here; no file is processed</translation>
    </message>
    <message>
        <source>contraintes d&apos;ordre : paires « avant;après » d&apos;objets (CSV ou TSV),
respectées par --methode=2opt et --methode=ar ; avec --comparer,
la comparaison dit combien chaque méthode en respecte</source>
        <translation>order constraints: pairs “before;after” of objects (CSV or TSV),
honoured by --method=2opt and --method=ar; with --compare,
the comparison tells how many each method honours</translation>
    </message>
    <message>
        <source>--contraintes demande --methode=2opt ou --methode=ar, ou --comparer</source>
        <translation>--constraints requires --method=2opt or --method=ar, or --compare</translation>
    </message>
    <message>
        <source>[=METHODE,...]</source>
        <translation>[=METHOD,...]</translation>
    </message>
    <message>
        <source>toutes les méthodes (ou les seules nommées) sur les mêmes distances,
un tableau dans BASE.rst</source>
        <translation>every method (or only those named) on the same distances,
one table in BASE.rst</translation>
    </message>
</context>
<context>
    <name>Methodes</name>
    <message>
        <source>&amp;Meilleur chemin</source>
        <translation>&amp;Best path</translation>
    </message>
    <message>
        <source>Meilleur chemin amélioré par &amp;2-opt</source>
        <translation>Best path improved by &amp;2-opt</translation>
    </message>
    <message>
        <source>Analyse des &amp;correspondances</source>
        <translation>&amp;Correspondence analysis</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Feuilles optimales de l&apos;arbre, lien complet</source>
        <translation>Optimal leaf ordering of the tree, complete linkage</translation>
    </message>
    <message>
        <source>Feuilles optimales de l&apos;arbre, lien moyen</source>
        <translation>Optimal leaf ordering of the tree, average linkage</translation>
    </message>
    <message>
        <source>Feuilles optimales de l&apos;arbre, lien simple</source>
        <translation>Optimal leaf ordering of the tree, single linkage</translation>
    </message>
    <message>
        <source>Feuilles optimales de l&apos;arbre, Ward</source>
        <translation>Optimal leaf ordering of the tree, Ward</translation>
    </message>
    <message>
        <source>Gruvaeus-Wainer sur l&apos;arbre, lien complet</source>
        <translation>Gruvaeus-Wainer on the tree, complete linkage</translation>
    </message>
    <message>
        <source>Gruvaeus-Wainer sur l&apos;arbre, lien moyen</source>
        <translation>Gruvaeus-Wainer on the tree, average linkage</translation>
    </message>
    <message>
        <source>Gruvaeus-Wainer sur l&apos;arbre, lien simple</source>
        <translation>Gruvaeus-Wainer on the tree, single linkage</translation>
    </message>
    <message>
        <source>Gruvaeus-Wainer sur l&apos;arbre, Ward</source>
        <translation>Gruvaeus-Wainer on the tree, Ward</translation>
    </message>
    <message>
        <source>Rangement spectral (vecteur de Fiedler)</source>
        <translation>Spectral ordering (Fiedler vector)</translation>
    </message>
    <message>
        <source>Anti-Robinson par recuit simulé</source>
        <translation>Anti-Robinson by simulated annealing</translation>
    </message>
    <message>
        <source>Moyennes réciproques</source>
        <translation>Reciprocal averaging</translation>
    </message>
    <message>
        <source>Rangs réciproques</source>
        <translation>Reciprocal ranking</translation>
    </message>
    <message>
        <source>Analyse des correspondances, second axe</source>
        <translation>Correspondence analysis, second axis</translation>
    </message>
</context>
<context>
    <name>Moteur</name>
    <message>
        <source>Range objets : </source>
        <translation>Ordering objects: </translation>
    </message>
    <message>
        <source>Range caractères : </source>
        <translation>Ordering characters: </translation>
    </message>
    <message>
        <source>Le rangement est limité à %1 objets et %1 caractères : la matrice en compte %2 et %3.</source>
        <translation>Ordering is limited to %1 objects and %1 characters: the matrix has %2 and %3.</translation>
    </message>
    <message>
        <source>Les poids des caractères sont trop grands pour le calcul des distances</source>
        <translation>The character weights are too large to compute the distances</translation>
    </message>
    <message>
        <source>Distance entre objets : </source>
        <translation>Distances between objects: </translation>
    </message>
    <message>
        <source>Distance entre caractères : </source>
        <translation>Distances between characters: </translation>
    </message>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur numérique correcte</source>
        <translation>&apos;%1&apos; is not a correct numeric value</translation>
    </message>
    <message>
        <source> (valeur hors limites)</source>
        <translation> (value out of range)</translation>
    </message>
    <message>
        <source>Normalisation : </source>
        <translation>Normalisation: </translation>
    </message>
    <message>
        <source>Le caractère %1 n&apos;a pas de valeur numérique et n&apos;influera pas sur le classement</source>
        <translation>Character %1 has no numeric value and will not influence the classification</translation>
    </message>
    <message>
        <source>Le caractère %1 n&apos;a pas de variation numérique et n&apos;influera pas sur le classement</source>
        <translation>Character %1 has no numeric variation and will not influence the classification</translation>
    </message>
    <message>
        <source>Ordre de rangement incohérent : aucun résultat n&apos;est écrit</source>
        <translation>Inconsistent ordering: no result is written</translation>
    </message>
    <message>
        <source>La matrice dépasse %1 objets ou %1 caractères</source>
        <translation>The matrix exceeds %1 objects or %1 characters</translation>
    </message>
    <message>
        <source> (poids du caractère %1)</source>
        <translation> (weight of character %1)</translation>
    </message>
    <message>
        <source> (n° %1)</source>
        <translation> (no. %1)</translation>
    </message>
    <message>
        <source> (valeur de l&apos;objet %1 pour le caractère %2)</source>
        <translation> (value of object %1 for character %2)</translation>
    </message>
    <message>
        <source>Compare les méthodes (objets)…</source>
        <translation>Comparing the methods (objects)…</translation>
    </message>
    <message>
        <source>Compare les méthodes (caractères)…</source>
        <translation>Comparing the methods (characters)…</translation>
    </message>
</context>
<context>
    <name>zelpa::BoiteImportation</name>
    <message>
        <source>Importer CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Fichier : </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>Objets en &amp;colonnes, un caractère par ligne (comme la grille)</source>
        <translation>Objects in &amp;columns, one character per row (like the grid)</translation>
    </message>
    <message>
        <source>Objets en &amp;lignes, un caractère par colonne (ligne « Poids » facultative)</source>
        <translation>Objects in &amp;rows, one character per column (“Poids” row optional)</translation>
    </message>
    <message>
        <source>Aperçu de la grille :</source>
        <translation>Grid preview:</translation>
    </message>
    <message>
        <source>&amp;Importer</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Feuille :</source>
        <translation>&amp;Sheet:</translation>
    </message>
</context>
<context>
    <name>zelpa::DialogueOptionsAnalyse</name>
    <message>
        <source>Options de rangement</source>
        <translation>Ordering options</translation>
    </message>
    <message>
        <source>Méthode de rangement</source>
        <translation>Ordering method</translation>
    </message>
    <message>
        <source>Mesures de &amp;qualité de l&apos;ordre</source>
        <translation>&amp;Quality measures of the order</translation>
    </message>
    <message>
        <source>Soutien des coupures</source>
        <translation>Support of the cuts</translation>
    </message>
    <message>
        <source>&amp;Rééchantillonner</source>
        <translation>&amp;Resample</translation>
    </message>
    <message>
        <source>Nom&amp;bre de réplicats :</source>
        <translation>&amp;Number of replicates:</translation>
    </message>
    <message>
        <source>&amp;Graine :</source>
        <translation>&amp;Seed:</translation>
    </message>
    <message>
        <source>&amp;Profil des écarts</source>
        <translation>Gap &amp;profile</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Signification de l&apos;ordre des objets</source>
        <translation>Significance of the order of the objects</translation>
    </message>
    <message>
        <source>Ra&amp;ndomiser</source>
        <translation>Randomis&amp;e</translation>
    </message>
    <message>
        <source>Nombre de ran&amp;domisations :</source>
        <translation>Number of ran&amp;domisations:</translation>
    </message>
    <message>
        <source>Gr&amp;aine des randomisations :</source>
        <translation>R&amp;andomisation seed:</translation>
    </message>
    <message>
        <source>&amp;Distance :</source>
        <translation>Dis&amp;tance:</translation>
    </message>
    <message>
        <source>fichier CSV ou TSV (nom ; rang ou date), ou « donnees »</source>
        <translation>CSV or TSV file (name; rank or date), or “donnees”</translation>
    </message>
    <message>
        <source>P&amp;arcourir...</source>
        <translation>Bro&amp;wse...</translation>
    </message>
    <message>
        <source>Ordre de référence</source>
        <translation>Reference order</translation>
    </message>
    <message>
        <source>Tableaux (*.csv *.tsv *.txt)</source>
        <translation>Tables (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>&amp;Ordre de référence :</source>
        <translation>Re&amp;ference order:</translation>
    </message>
    <message>
        <source>Graine des méthodes au &amp;hasard :</source>
        <translation>Seed of the rando&amp;m methods:</translation>
    </message>
    <message>
        <source>fichier CSV ou TSV (avant ; après)</source>
        <translation>CSV or TSV file (before ; after)</translation>
    </message>
    <message>
        <source>Paires d&apos;objets « avant ; après » que l&apos;ordre doit respecter : suivies par les méthodes 2-opt et anti-Robinson, comptées par la comparaison des méthodes, relues à chaque rangement des objets</source>
        <translation>Pairs of objects “before ; after” that the order must respect: followed by the 2-opt and anti-Robinson methods, counted by the comparison of the methods, read again at each ordering of the objects</translation>
    </message>
    <message>
        <source>Parcour&amp;ir...</source>
        <translation>Br&amp;owse...</translation>
    </message>
    <message>
        <source>Contraintes d&apos;ordre</source>
        <translation>Order constraints</translation>
    </message>
    <message>
        <source>Con&amp;traintes d&apos;ordre :</source>
        <translation>Order constra&amp;ints:</translation>
    </message>
    <message>
        <source>La méthode choisie ne suit pas ces contraintes : seuls 2-opt et l&apos;anti-Robinson les suivent ; la comparaison des méthodes les compte pour toutes.</source>
        <translation>The chosen method does not follow these constraints: only 2-opt and anti-Robinson follow them; the method comparison counts them for all.</translation>
    </message>
</context>
<context>
    <name>zelpa::DialoguesQt</name>
    <message>
        <source>Fichiers de données Zelpa (*.zlp)</source>
        <translation>Zelpa data files (*.zlp)</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Importer CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Tableaux CSV ou TSV (*.csv *.tsv)</source>
        <translation>CSV or TSV tables (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Exporter l&apos;image</source>
        <translation>Export the picture</translation>
    </message>
    <message>
        <source>Classeur Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Classeurs Excel ou OpenDocument (*.xlsx *.xls *.ods)</source>
        <translation>Excel or OpenDocument workbooks (*.xlsx *.xls *.ods)</translation>
    </message>
    <message>
        <source>Tableaux et classeurs (*.csv *.tsv *.xlsx *.xls *.ods)</source>
        <translation>Tables and workbooks (*.csv *.tsv *.xlsx *.xls *.ods)</translation>
    </message>
    <message>
        <source>Enregistrer les résultats</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Résultats JSON (*.json)</source>
        <translation>JSON results (*.json)</translation>
    </message>
    <message>
        <source>Résultats JSON et matrice rangée en classeur (*.xlsx)</source>
        <translation>JSON results and ordered matrix as a workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Taille de l&apos;image</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>Page (SVG, PDF) :</source>
        <translation>Page (SVG, PDF):</translation>
    </message>
</context>
<context>
    <name>zelpa::Exemples</name>
    <message>
        <source>&amp;Münsingen (tombes)</source>
        <translation>&amp;Munsingen (graves)</translation>
    </message>
    <message>
        <source>Tombes de la nécropole de Münsingen (Hodson 1968) et types d&apos;objets trouvés : présence ou absence, l&apos;ordre chronologique des tombes.</source>
        <translation>Graves of the Munsingen cemetery (Hodson 1968) and the types of objects found in them, present or absent: the chronological order of the graves.</translation>
    </message>
    <message>
        <source>&amp;Villages de Bertin</source>
        <translation>Bertin&apos;s &amp;townships</translation>
    </message>
    <message>
        <source>Animaux du &amp;zoo</source>
        <translation>&amp;Zoo animals</translation>
    </message>
    <message>
        <source>Cent un animaux et seize caractères (dépôt UCI, Forsyth 1990) : les mammifères, oiseaux, poissons... se regroupent.</source>
        <translation>A hundred and one animals and sixteen characters (UCI repository, Forsyth 1990): mammals, birds, fish... come together.</translation>
    </message>
    <message>
        <source>&amp;Lettres des auteurs (comptes)</source>
        <translation>Authors&apos; &amp;letters (counts)</translation>
    </message>
    <message>
        <source>Comptes de chaque lettre dans douze extraits de six auteurs anglais (Greenacre 2007, paquet R ca) : les extraits d&apos;un même auteur voisinent.</source>
        <translation>Counts of each letter in twelve samples of six English-language authors (Greenacre 2007, R package ca): the samples of one author sit side by side.</translation>
    </message>
    <message>
        <source>Les seize villages et leurs équipements, l&apos;exemple de Jacques Bertin (paquet R seriation) : présence ou absence, du bourg au hameau.</source>
        <translation>Jacques Bertin&apos;s sixteen townships and their amenities (R package seriation), present or absent: from small town to hamlet.</translation>
    </message>
</context>
<context>
    <name>zelpa::ExportImage</name>
    <message>
        <source>Qt n&apos;a pas pu produire l&apos;image en %1</source>
        <translation>Qt could not produce the picture as %1</translation>
    </message>
    <message>
        <source>Résultats graphiques</source>
        <translation>Graphic results</translation>
    </message>
    <message>
        <source>Profil des écarts</source>
        <translation>Gap profile</translation>
    </message>
</context>
<context>
    <name>zelpa::FenetreComparaison</name>
    <message>
        <source>Comparaison des méthodes</source>
        <translation>Comparison of the methods</translation>
    </message>
    <message>
        <source>&amp;Appliquer à la matrice</source>
        <translation>&amp;Apply to the matrix</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Méthode</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Longueur</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Événements AR</source>
        <translation>AR events</translation>
    </message>
    <message>
        <source>Déviation AR</source>
        <translation>AR deviation</translation>
    </message>
    <message>
        <source>Gradient brut</source>
        <translation>Raw gradient</translation>
    </message>
    <message>
        <source>Gradient pondéré</source>
        <translation>Weighted gradient</translation>
    </message>
    <message>
        <source>ρ de Spearman</source>
        <translation>Spearman’s ρ</translation>
    </message>
    <message>
        <source>τ-b de Kendall</source>
        <translation>Kendall’s τ-b</translation>
    </message>
    <message>
        <source>Objets</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Caractères</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Contraintes respectées</source>
        <translation>Constraints held</translation>
    </message>
</context>
<context>
    <name>zelpa::FenetreProfil</name>
    <message>
        <source>écart moyen</source>
        <translation>mean gap</translation>
    </message>
    <message>
        <source>Profil des écarts</source>
        <translation>Gap profile</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le profil des écarts dans %1</source>
        <translation>Cannot save the gap profile to %1</translation>
    </message>
    <message>
        <source>Écarts entre objets voisins</source>
        <translation>Gaps between neighbouring objects</translation>
    </message>
    <message>
        <source>Écarts entre caractères voisins</source>
        <translation>Gaps between neighbouring characters</translation>
    </message>
</context>
<context>
    <name>zelpa::Fenetres</name>
    <message>
        <source>Erreur interne : </source>
        <translation>Internal error: </translation>
    </message>
</context>
<context>
    <name>zelpa::PeintreQt</name>
    <message>
        <source>mémoire insuffisante pour l&apos;image de %1 x %2 pixels</source>
        <translation>not enough memory for the picture of %1 x %2 pixels</translation>
    </message>
    <message>
        <source>aucune image à enregistrer : elle n&apos;a pas pu être dessinée</source>
        <translation>no picture to save: it could not be drawn</translation>
    </message>
    <message>
        <source>Le profil des écarts n&apos;a pas pu être codé en PNG : %1</source>
        <translation>The gap profile could not be encoded as PNG: %1</translation>
    </message>
</context>
<context>
    <name>zelpa::Resultats</name>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Imprimer</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
</context>
<context>
    <name>zelpa::SuiviQt</name>
    <message>
        <source>Soutien des coupures : réplicats…</source>
        <translation>Support of the cuts: replicates…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Soutien des coupures</source>
        <translation>Support of the cuts</translation>
    </message>
    <message>
        <source>Signification de l&apos;ordre : randomisations…</source>
        <translation>Significance of the order: randomisations…</translation>
    </message>
    <message>
        <source>Signification de l&apos;ordre</source>
        <translation>Significance of the order</translation>
    </message>
</context>
<context>
    <name>zelpa::TGraphResultat</name>
    <message>
        <source>Résultats graphiques</source>
        <translation>Graphic results</translation>
    </message>
    <message>
        <source>L&apos;impression directe n&apos;est pas incluse dans cette version. Pour imprimer, cliquer sur &quot;Enregistrer&quot; puis ouvrer le fichier %1.bmp dans MS Paint ou dans votre logiciel de dessin préféré pour l&apos;imprimer.</source>
        <translation>Direct printing is not included in this version. To print, click &quot;Save&quot;, then open the file %1.bmp in MS Paint or in your favourite drawing program to print it.</translation>
    </message>
    <message>
        <source>E&amp;xporter...</source>
        <translation>E&amp;xport...</translation>
    </message>
    <message>
        <source>Aucune image à exporter : lancer d&apos;abord un rangement.</source>
        <translation>No picture to export: run an ordering first.</translation>
    </message>
    <message>
        <source>Image exportée : </source>
        <translation>Picture exported: </translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Zoom &amp;avant</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>Zoom a&amp;rrière</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Taille réelle (100 %)</source>
        <translation>&amp;Actual size (100 %)</translation>
    </message>
    <message>
        <source>A&amp;juster à la fenêtre</source>
        <translation>&amp;Fit to window</translation>
    </message>
    <message>
        <source>Image enregistrée dans </source>
        <translation>Picture saved to </translation>
    </message>
    <message>
        <source>Fi&amp;gures</source>
        <translation>&amp;Figures</translation>
    </message>
    <message>
        <source>Diagramme de &amp;Ford...</source>
        <translation>&amp;Battleship (Ford) diagram...</translation>
    </message>
    <message>
        <source>&amp;Sériographe (EPPM)...</source>
        <translation>&amp;Seriograph (EPPM)...</translation>
    </message>
    <message>
        <source>&amp;Carte des correspondances...</source>
        <translation>Correspondence analysis &amp;map...</translation>
    </message>
    <message>
        <source>Le nom du fichier doit finir par %1 : rien n&apos;a été écrit.</source>
        <translation>The file name must end with %1: nothing was written.</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
</context>
<context>
    <name>zelpa::TMemoResultat</name>
    <message>
        <source>Résultats textuels</source>
        <translation>Text results</translation>
    </message>
    <message>
        <source>L&apos;impression directe n&apos;est pas incluse dans cette version. Pour imprimer, cliquer sur &quot;Enregistrer&quot; puis ouvrer le fichier %1.txt dans le bloc-notes de Windows ou dans votre éditeur de texte préféré pour l&apos;imprimer.</source>
        <translation>Direct printing is not included in this version. To print, click &quot;Save&quot;, then open the file %1.txt in Windows Notepad or in your favourite text editor to print it.</translation>
    </message>
    <message>
        <source>Texte des résultats enregistré dans </source>
        <translation>Results text saved to </translation>
    </message>
    <message>
        <source>Enregistrer les &amp;résultats (JSON, CSV)...</source>
        <translation>Save &amp;results (JSON, CSV)...</translation>
    </message>
</context>
<context>
    <name>zelpa::TZelpa98</name>
    <message>
        <source>Fichier :</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Obj</source>
        <translation>Obj</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Char</translation>
    </message>
    <message>
        <source>Au plus 20 lettres par case. Les caractères autorisés dans les cases descriptives (? initial) sont 0123456789,? où la virgule est le séparateur décimal ; un point d&apos;interrogation dans une cellule indique une valeur inconnue. Les poids sont entre 0 et 1.</source>
        <translation>At most 20 letters per cell. The characters allowed in the descriptive cells (? at first) are 0123456789,? where the comma is the decimal separator; a question mark in a cell means an unknown value. The weights are between 0 and 1.</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nouveau</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Ouvrir</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Enregistrer &amp;sous...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Données</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>Nombre de &amp;caractères</source>
        <translation>Number of &amp;characters</translation>
    </message>
    <message>
        <source>Nombre d&apos;o&amp;bjets</source>
        <translation>Number of &amp;objects</translation>
    </message>
    <message>
        <source>E&amp;xporter RTF</source>
        <translation>E&amp;xport RTF</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>A&amp;juster largeur colo&amp;nne</source>
        <translation>&amp;Fit column width</translation>
    </message>
    <message>
        <source>Verrouiller/déverrouiller c&amp;aractères</source>
        <translation>Lock/unlock &amp;characters</translation>
    </message>
    <message>
        <source>Verrouiller/déverrouiller objet&amp;s</source>
        <translation>Lock/unlock &amp;objects</translation>
    </message>
    <message>
        <source>Im&amp;primer</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Rangement</source>
        <translation>&amp;Order</translation>
    </message>
    <message>
        <source>Obje&amp;ts</source>
        <translation>&amp;Objects</translation>
    </message>
    <message>
        <source>Ca&amp;ractères</source>
        <translation>&amp;Characters</translation>
    </message>
    <message>
        <source>To&amp;ut</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>Sortie texte : </source>
        <translation>Text output: </translation>
    </message>
    <message>
        <source>Sortie graphe : </source>
        <translation>Graph output: </translation>
    </message>
    <message>
        <source>&amp;Importer CSV...</source>
        <translation>&amp;Import CSV...</translation>
    </message>
    <message>
        <source>Exporter C&amp;SV...</source>
        <translation>Export C&amp;SV...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>O&amp;ptions...</translation>
    </message>
    <message>
        <source>&amp;Historique des messages...</source>
        <translation>Message &amp;history...</translation>
    </message>
    <message>
        <source>Historique des messages</source>
        <translation>Message history</translation>
    </message>
    <message>
        <source>Rangement interrompu</source>
        <translation>Ranking cancelled</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>E&amp;xemples</source>
        <translation>E&amp;xamples</translation>
    </message>
    <message>
        <source>Résultats enregistrés dans </source>
        <translation>Results saved in </translation>
    </message>
    <message>
        <source>&amp;Comparer les méthodes...</source>
        <translation>Compare the &amp;methods...</translation>
    </message>
</context>
</TS>
