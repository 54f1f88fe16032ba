#!/bin/sh
# Le programme lancé en traitement par lots sans aucun affichage : aucune fenêtre, les
# fichiers produits, le code de retour. $1 : le programme, $2 : un fichier de données.
set -eu
programme=$1
donnees=$2
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp "$donnees" "$dossier/essai.zlp"
cd "$dossier"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" --rangement T --image --rtf essai.zlp >sortie.txt 2>erreurs.txt || {
    echo "code de retour non nul"; cat erreurs.txt; exit 1; }
for f in essai.rst essai.rtf essai.bmp Zelpa98.log; do
    [ -s "$f" ] || { echo "$f absent"; exit 1; }
done
[ "$(head -c 2 essai.bmp)" = "BM" ] || { echo "essai.bmp n'est pas un bitmap"; exit 1; }
grep -q "essai.bmp" sortie.txt || { echo "sortie sans le nom de l'image"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" --version | grep -q "3.03"
# Un usage incorrect : code 2, rien d'écrit.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" --rangement X essai.zlp 2>/dev/null || code=$?
[ "$code" = 2 ] || { echo "code $code au lieu de 2"; exit 1; }
# Les autres formats de l'image, toujours sans affichage : chacun par son lecteur.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" --rangement T --image=png,svg,pdf essai.zlp >sortie.txt 2>erreurs.txt || {
    echo "code de retour non nul (--image=png,svg,pdf)"; cat erreurs.txt; exit 1; }
for f in essai.png essai.svg essai.pdf; do
    grep -q "$f" sortie.txt || { echo "sortie sans $f"; exit 1; }
done
[ "$(head -c 4 essai.png | tail -c 3)" = "PNG" ] || { echo "essai.png n'est pas un PNG"; exit 1; }
grep -q "<svg" essai.svg || { echo "essai.svg n'est pas un SVG"; exit 1; }
[ "$(head -c 5 essai.pdf)" = "%PDF-" ] || { echo "essai.pdf n'est pas un PDF"; exit 1; }
if command -v pdftotext >/dev/null; then
    pdftotext essai.pdf - | grep -q "Matrice initiale" || { echo "texte absent du PDF"; exit 1; }
fi
