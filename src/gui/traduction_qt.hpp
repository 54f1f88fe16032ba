#pragma once
// La traduction anglaise embarquée (:/traductions/zelpa98_en.qm), branchée sur les fenêtres
// (tr et translate de Qt) et sur le noyau (Traduit). En français, langue des sources, rien
// n'est chargé : seuls les boutons des boîtes de Qt prennent sa traduction française.
#include <QTranslator>
#include <mutex>

namespace zelpa {

class TraductionQt {
  public:
    TraductionQt() = default;
    TraductionQt(const TraductionQt&) = delete;
    TraductionQt& operator=(const TraductionQt&) = delete;
    // Le noyau revient au français : il ne garde rien de cet objet.
    ~TraductionQt();

    // Charge la traduction anglaise et la donne au noyau ; faux si la ressource manque.
    // Possible avant l'objet application (traitement par lots sans Qt graphique).
    bool ChargeAnglais();

    // Installe dans l'application qui existe maintenant : la traduction anglaise si elle est
    // chargée, sinon celle de Qt en français (si Debian l'a installée).
    void InstalleDansApplication();

    bool Anglais() const { return anglais_; }

  private:
    QTranslator zelpa_;
    QTranslator qt_;
    std::mutex acces_;
    bool anglais_ = false;
};

}  // namespace zelpa
