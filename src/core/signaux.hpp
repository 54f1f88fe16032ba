#pragma once
// Garde des écritures en cours contre les signaux de fin : les temporaires inscrits sont
// effacés avant que le processus ne finisse. Tout ici est sûr dans un gestionnaire de
// signal (tableaux fixes, atomiques, unlink).
#include <signal.h>

namespace zelpa {

// À appeler une fois au démarrage. SIGXFSZ est ignoré, pour que la limite de taille de
// fichier arrive en erreur EFBIG (« fichier trop grand ») au lieu de tuer le programme.
// SIGTERM, SIGINT et SIGHUP effacent les temporaires inscrits puis finissent par le même
// signal (code de sortie 128 + numéro pour le shell).
void InstalleGardeSignaux();

// Inscrit un temporaire ; rend sa place, ou -1 quand toutes sont prises (il reste alors
// effacé par le chemin ordinaire des erreurs, pas par un signal).
int InscritTemporaire(const char* chemin) noexcept;
void RetireTemporaire(int place) noexcept;

// Efface tous les temporaires inscrits (ce que fait le gestionnaire avant de finir).
void EffaceTemporairesInscrits() noexcept;

}  // namespace zelpa
