#include "gui/dialogues_qt.hpp"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

std::optional<std::string> CheminChoisi(QFileDialog& boite) {
    if (boite.exec() != QDialog::Accepted || boite.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return CheminDepuisQString(boite.selectedFiles().constFirst());
}

void PrepareBoiteFichier(QFileDialog& boite, const std::string& dossier) {
    boite.setOption(QFileDialog::DontUseNativeDialog);
    boite.setNameFilter(FiltreDonnees());
    boite.setDefaultSuffix(QString::fromLatin1(ExtensionDonnees));
    if (!dossier.empty()) {
        boite.setDirectory(CheminVersQString(dossier));
    }
}

}  // namespace

QString FiltreDonnees() {
    return QStringLiteral("Fichiers de données Zelpa (*.zlp)");
}

void DialoguesQt::Avertissement(const std::string& texte) {
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Avertissement"), VersQString(texte),
                      QMessageBox::Ok, parent_);
    boite.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    boite.exec();
}

bool DialoguesQt::Question(const std::string& texte) {
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Information"), VersQString(texte),
                      QMessageBox::NoButton, parent_);
    QPushButton* oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    boite.setDefaultButton(oui);
    boite.setEscapeButton(non);
    boite.exec();
    return boite.clickedButton() == oui;
}

std::optional<std::string> DialoguesQt::Saisie(const std::string& titre, const std::string& invite,
                                               const std::string& propose) {
    QInputDialog boite(parent_);
    boite.setInputMode(QInputDialog::TextInput);
    boite.setWindowTitle(VersQString(titre));
    boite.setLabelText(VersQString(invite));
    boite.setTextValue(VersQString(propose));
    boite.setOkButtonText(QStringLiteral("OK"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    if (boite.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return DepuisQString(boite.textValue());
}

std::optional<std::string> DialoguesQt::ChoixOuvrir(const std::string& titre,
                                                    const std::string& dossier) {
    QFileDialog boite(parent_, VersQString(titre));
    PrepareBoiteFichier(boite, dossier);
    boite.setAcceptMode(QFileDialog::AcceptOpen);
    // Comme la boîte d'origine, un nom tapé qui n'existe pas est rendu tel quel : c'est
    // l'ouverture du fichier qui le refuse.
    boite.setFileMode(QFileDialog::AnyFile);
    return CheminChoisi(boite);
}

std::optional<std::string> DialoguesQt::ChoixEnregistrer(const std::string& dossier) {
    QFileDialog boite(parent_, QStringLiteral("Enregistrer sous"));
    PrepareBoiteFichier(boite, dossier);
    boite.setAcceptMode(QFileDialog::AcceptSave);
    // La question d'écrasement est celle d'Enregistrer, pas celle de la boîte.
    boite.setOption(QFileDialog::DontConfirmOverwrite);
    return CheminChoisi(boite);
}

void DialoguesQt::Erreur(const std::string& texte) {
    QMessageBox boite(QMessageBox::Critical, QStringLiteral("Erreur"), VersQString(texte),
                      QMessageBox::Ok, parent_);
    boite.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    boite.exec();
}

}  // namespace zelpa
