#!/bin/sh
# Lance un test de fenêtres sur un vrai serveur X (Xvfb, écran 1600 × 1000 en 24 bits)
# avec un gestionnaire de fenêtres (openbox) : ce que l'écran montre vraiment, que la
# plate-forme « offscreen » ne peut pas voir. « -a » : un numéro d'affichage libre, d'autres
# serveurs Xvfb peuvent tourner en même temps.
[ $# -ge 1 ] || { echo "usage : $0 TEST [ARGUMENTS...]" >&2; exit 2; }
exec xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
  openbox >/dev/null 2>&1 &
  gestionnaire=$!
  # Prêt quand il se déclare sur la fenêtre racine.
  n=0
  while [ $n -lt 50 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    sleep 0.1; n=$((n + 1))
  done
  QT_QPA_PLATFORM=xcb "$@"
  code=$?
  kill $gestionnaire 2>/dev/null
  wait $gestionnaire 2>/dev/null
  exit $code
' sh "$@"
