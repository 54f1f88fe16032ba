#!/bin/sh
# Lance $1 (un test Qt) sur un serveur X virtuel neuf avec un gestionnaire de fenêtres.
# Sans xvfb-run, openbox ou xclip, le test est sauté (code 77).
set -u
for outil in xvfb-run openbox xclip; do
    command -v "$outil" > /dev/null 2>&1 || { echo "$outil absent : test sauté"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox > /dev/null 2>&1 & sleep 1; QT_QPA_PLATFORM=xcb "$0"; code=$?; kill $! 2> /dev/null; exit $code' "$1"
