#!/bin/sh
# Essai du paquet sur une Debian 12 nue : une racine neuve (debootstrap, variante minbase)
# dans DOSSIER, apt y installe le paquet et ses dépendances, puis le programme y tourne.
# Usage : essai_debian.sh DOSSIER PAQUET.deb DONNEES.zlp (root, accès au dépôt Debian).
set -eu
dossier=$1
paquet=$2
donnees=$3
racine=$dossier/racine

# Le dépôt est celui de la machine, lu dans sa configuration d'apt.
miroir=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
  grep -v security | head -n 1 || true)
if [ -z "$miroir" ] && [ -f /etc/apt/sources.list ]; then
  miroir=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; exit } }' \
    /etc/apt/sources.list)
fi
[ -n "$miroir" ] || { echo "Aucun dépôt Debian dans la configuration d'apt" >&2; exit 1; }

proc_monte=""
nettoie() {
  if [ -n "$proc_monte" ]; then umount "$racine/proc" || true; fi
}
trap nettoie EXIT

rm -rf "$racine"
mkdir -p "$dossier"
echo "== debootstrap bookworm (minbase)"
debootstrap --variant=minbase bookworm "$racine" "$miroir" > "$dossier/debootstrap.log" 2>&1 ||
  { tail -n 20 "$dossier/debootstrap.log" >&2; exit 1; }
if mount -t proc proc "$racine/proc" 2>/dev/null; then proc_monte=1; fi
cp /etc/resolv.conf "$racine/etc/resolv.conf"
cp "$paquet" "$racine/tmp/zelpa98.deb"
mkdir -p "$racine/tmp/essai"
cp "$donnees" "$racine/tmp/essai/essai.zlp"

echo "== apt install ./zelpa98.deb"
chroot "$racine" apt-get update -qq
chroot "$racine" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  /tmp/zelpa98.deb > "$dossier/apt.log" 2>&1 || { tail -n 30 "$dossier/apt.log" >&2; exit 1; }
grep -E "^(Setting up|Paramétrage) " "$dossier/apt.log" | wc -l | sed 's/^/paquets installés : /'

echo "== zelpa98 --version"
chroot "$racine" zelpa98 --version

echo "== en anglais : --langue=en, puis LANG=en_US.UTF-8"
chroot "$racine" zelpa98 --langue=en --help | head -n 1
aide=$(chroot "$racine" env LANG=en_US.UTF-8 zelpa98 --help | head -n 1)
echo "$aide"
case "$aide" in Usage:*) ;; *) echo "aide non traduite : $aide" >&2; exit 1 ;; esac

echo "== lot avec image et RTF"
chroot "$racine" sh -c 'cd /tmp/essai && zelpa98 --rangement T --image --rtf essai.zlp && ls'
for f in essai.rst essai.bmp essai.rtf; do
  [ -s "$racine/tmp/essai/$f" ] || { echo "$f manque" >&2; exit 1; }
done

# La fenêtre demande le greffon xcb : toutes ses bibliothèques doivent être là.
echo "== bibliothèques du greffon xcb"
manque=$(chroot "$racine" sh -c 'ldd /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so' |
  grep "not found" || true)
[ -z "$manque" ] || { echo "$manque" >&2; exit 1; }
echo "toutes présentes"

echo "== fenêtre hors écran (5 s)"
statut=0
chroot "$racine" sh -c 'cd /tmp/essai && QT_QPA_PLATFORM=offscreen timeout 5 zelpa98 essai.zlp' || statut=$?
[ "$statut" = 124 ] || { echo "le programme s'est arrêté (code $statut)" >&2; exit 1; }
echo "toujours ouverte après 5 s"

echo "== fichiers du paquet"
chroot "$racine" dpkg -L zelpa98
echo "Essai sur Debian 12 nue : réussi"
