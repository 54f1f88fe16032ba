#!/bin/sh
# La traduction anglaise gardée dans le dépôt est complète et à jour : lupdate, relancé sur
# toutes les sources avec les options de la construction, ne change rien au .ts et n'y
# laisse aucun texte inachevé.
# Usage : traduction_a_jour.sh LUPDATE FICHIER.ts DOSSIER_SRC OPTIONS_LUPDATE...
set -eu
lupdate=$1
ts=$2
sources=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cp "$ts" "$tmp/copie.ts"
find "$sources" -name '*.cpp' -o -name '*.hpp' | sort > "$tmp/sources.lst"
# -I : lupdate suit les #include pour connaître la classe de chaque tr().
"$lupdate" -I "$sources" "@$tmp/sources.lst" "$@" -ts "$tmp/copie.ts" > "$tmp/lupdate.txt" 2>&1 || {
  cat "$tmp/lupdate.txt"; exit 1; }
cat "$tmp/lupdate.txt"
if ! diff -u "$ts" "$tmp/copie.ts"; then
  echo "ÉCHEC : le .ts n'est pas à jour : cmake --build build --target update_translations" >&2
  exit 1
fi
inacheves=$(grep -c 'type="unfinished"' "$ts" || true)
if [ "$inacheves" != 0 ]; then
  echo "ÉCHEC : $inacheves texte(s) sans traduction :" >&2
  grep -B2 'type="unfinished"' "$ts" | grep "<source>" >&2
  exit 1
fi
total=$(grep -c '<source>' "$ts" || true)
echo "Traduction anglaise : $total textes, tous traduits"
