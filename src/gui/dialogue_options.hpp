#pragma once
// La boîte « Options de rangement » : méthode, mesures de qualité, soutien des coupures,
// profil des écarts, signification de l'ordre. Elle ne fait que montrer et rendre des options ; la
// fenêtre principale les garde jusqu'au prochain changement.
#include <QDialog>
#include <optional>
#include <vector>

#include "core/analysis/options_analyse.hpp"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace zelpa {

class DialogueOptionsAnalyse : public QDialog {
    Q_OBJECT
  public:
    DialogueOptionsAnalyse(const OptionsAnalyse& options, bool profil, QWidget* parent = nullptr);

    OptionsAnalyse Options() const;
    bool Profil() const;

    QRadioButton* Methode(MethodeRangement m) const;
    QCheckBox* Mesures() const { return mesures_; }
    QCheckBox* Soutien() const { return soutien_; }
    QSpinBox* Replicats() const { return replicats_; }
    QSpinBox* Graine() const { return graine_; }
    QCheckBox* CaseProfil() const { return profil_; }
    QComboBox* Distance() const { return distance_; }
    QLineEdit* Reference() const { return reference_; }
    QSpinBox* GraineMethode() const { return graineMethode_; }
    QLineEdit* Contraintes() const { return contraintes_; }
    // Visible quand un fichier de contraintes est nommé et que la méthode cochée ne les
    // suit pas.
    QLabel* AvisContraintes() const { return avisContraintes_; }

    // OK : la référence et les contraintes nommées sont lues ; illisibles (ou des
    // contraintes en cycle), la boîte le dit et reste ouverte.
    void accept() override;
    QCheckBox* Signification() const { return signification_; }
    QSpinBox* Randomisations() const { return randomisations_; }
    QSpinBox* GraineSignification() const { return graineSignification_; }

  private:
    // Un champ de fichier, nommé `nom`, et son bouton « Parcourir... » (nommé « Parcourir »
    // + `nom`), en une rangée de `forme` sous `libelle`.
    QLineEdit* RangeeFichier(QFormLayout* forme, const QString& nom, const QString& libelle,
                             const QString& parcourir, const QString& titre);

    std::vector<QRadioButton*> methodes_;  // un bouton par ligne de la table des méthodes
    QCheckBox* mesures_ = nullptr;
    QCheckBox* soutien_ = nullptr;
    QSpinBox* replicats_ = nullptr;
    QSpinBox* graine_ = nullptr;
    QCheckBox* profil_ = nullptr;
    QComboBox* distance_ = nullptr;
    QLineEdit* reference_ = nullptr;
    QSpinBox* graineMethode_ = nullptr;
    QLineEdit* contraintes_ = nullptr;
    QLabel* avisContraintes_ = nullptr;
    std::optional<ReferenceOrdre> referenceLue_;
    QCheckBox* signification_ = nullptr;
    QSpinBox* randomisations_ = nullptr;
    QSpinBox* graineSignification_ = nullptr;
};

}  // namespace zelpa
