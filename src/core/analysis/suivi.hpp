#pragma once
// Avancée et interruption des longs calculs (soutien, signification, recuit) : ce que la
// fenêtre montre et ce qui l'arrête, sans que ces calculs se connaissent entre eux.
#include <stdexcept>

namespace zelpa {

// Avancée d'un long calcul : rend faux pour l'interrompre. Appelé sur le fil appelant.
class SuiviSoutien {
  public:
    virtual ~SuiviSoutien() = default;
    virtual bool Avance(int faits, int total) = 0;
    // Le calcul qui commence, pour que la boîte le nomme.
    enum class Calcul { Soutien, Signification };
    virtual void Commence(Calcul) {}
};

class AnalyseInterrompue : public std::runtime_error {
  public:
    AnalyseInterrompue() : std::runtime_error("analyse interrompue") {}
};

}  // namespace zelpa
