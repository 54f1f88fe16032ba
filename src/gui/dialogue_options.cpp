#include "gui/dialogue_options.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>

#include "core/analysis/contraintes.hpp"
#include "core/analysis/distances_choisies.hpp"
#include "core/analysis/methodes.hpp"
#include "core/exchange/contraintes_csv.hpp"
#include "core/exchange/reference_csv.hpp"
#include "core/traduction.hpp"
#include "gui/frontiere_erreurs.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

QLineEdit* DialogueOptionsAnalyse::RangeeFichier(QFormLayout* forme, const QString& nom,
                                                 const QString& libelle, const QString& parcourir,
                                                 const QString& titre) {
    auto* ligne = new QHBoxLayout;
    auto* champ = new QLineEdit(this);
    champ->setObjectName(nom);
    auto* bouton = new QPushButton(parcourir, this);
    bouton->setObjectName(QStringLiteral("Parcourir") + nom);
    connect(bouton, &QPushButton::clicked, this, [this, champ, titre] {
        const QString f = QFileDialog::getOpenFileName(this, titre, QString(),
                                                       tr("Tableaux (*.csv *.tsv *.txt)"));
        if (!f.isEmpty()) {
            champ->setText(f);
        }
    });
    ligne->addWidget(champ);
    ligne->addWidget(bouton);
    // Un libellé devant une rangée : son raccourci mène au champ.
    auto* etiquette = new QLabel(libelle, this);
    etiquette->setBuddy(champ);
    forme->addRow(etiquette, ligne);
    return champ;
}

DialogueOptionsAnalyse::DialogueOptionsAnalyse(const OptionsAnalyse& options, bool profil,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OptionsRangement"));
    setWindowTitle(tr("Options de rangement"));
    auto* disposition = new QVBoxLayout(this);

    auto* methode = new QGroupBox(tr("Méthode de rangement"), this);
    // Deux colonnes, par colonne dans l'ordre de la table : la boîte tient sur un petit écran.
    auto* dm = new QGridLayout(methode);
    const int parColonne = static_cast<int>((Methodes().size() + 1) / 2);
    for (const zelpa::Methode& m : Methodes()) {
        auto* b =
            new QRadioButton(QString::fromStdString(TraduitUtf8("Methodes", m.Libelle)), methode);
        b->setObjectName(
            QString::fromUtf8(m.Identifiant.data(), static_cast<qsizetype>(m.Identifiant.size())));
        const int k = static_cast<int>(methodes_.size());
        methodes_.push_back(b);
        dm->addWidget(b, k % parColonne, k / parColonne);
    }
    Methode(options.Methode)->setChecked(true);
    disposition->addWidget(methode);

    auto* autres = new QFormLayout;
    distance_ = new QComboBox(this);
    distance_->setObjectName(QStringLiteral("Distance"));
    for (const LigneDistance& d : Distances()) {
        distance_->addItem(QString::fromStdString(TraduitUtf8("Distances", d.Libelle)),
                           QString::fromLatin1(d.Identifiant));
        if (d.Distance == options.Distance) {
            distance_->setCurrentIndex(distance_->count() - 1);
        }
    }
    autres->addRow(tr("&Distance :"), distance_);
    reference_ = RangeeFichier(autres, QStringLiteral("Reference"), tr("&Ordre de référence :"),
                               tr("P&arcourir..."), tr("Ordre de référence"));
    reference_->setMinimumWidth(300);
    reference_->setPlaceholderText(tr("fichier CSV ou TSV (nom ; rang ou date), ou « donnees »"));
    if (options.Reference) {
        reference_->setText(QString::fromStdString(options.Reference->Nom));
        referenceLue_ = options.Reference;
    }
    contraintes_ =
        RangeeFichier(autres, QStringLiteral("Contraintes"), tr("Con&traintes d'ordre :"),
                      tr("Parcour&ir..."), tr("Contraintes d'ordre"));
    contraintes_->setPlaceholderText(tr("fichier CSV ou TSV (avant ; après)"));
    contraintes_->setToolTip(
        tr("Paires d'objets « avant ; après » que l'ordre doit respecter : suivies par les "
           "méthodes 2-opt et anti-Robinson, comptées par la comparaison des méthodes, "
           "relues à chaque rangement des objets"));
    contraintes_->setText(QString::fromStdString(options.FichierContraintes));
    // Sans cet avis, des contraintes nommées mais ignorées par la méthode cochée ne se
    // verraient nulle part : le rangement ne les lit pas.
    avisContraintes_ = new QLabel(
        tr("La méthode choisie ne suit pas ces contraintes : seuls 2-opt et l'anti-Robinson "
           "les suivent ; la comparaison des méthodes les compte pour toutes."),
        this);
    avisContraintes_->setObjectName(QStringLiteral("AvisContraintes"));
    avisContraintes_->setWordWrap(true);
    autres->addRow(QString(), avisContraintes_);
    // Toute la rangée (libellé vide compris) : pas de vide quand l'avis se tait.
    const auto metAJourAvis = [this, autres] {
        bool suivies = false;
        const auto table = Methodes();
        for (std::size_t k = 0; k < table.size(); ++k) {
            if (methodes_[k]->isChecked()) {
                suivies = SuitLesContraintes(table[k].Identifiant);
            }
        }
        const bool avis = !contraintes_->text().trimmed().isEmpty() && !suivies;
        if (avis != !avisContraintes_->isHidden()) {
            autres->setRowVisible(avisContraintes_, avis);
            // La boîte reprend la hauteur de ce qu'elle montre, sans trou là où était l'avis ;
            // sa largeur ne bouge pas.
            if (isVisible()) {
                layout()->activate();
                resize(width(), sizeHint().height());
            }
        }
    };
    connect(contraintes_, &QLineEdit::textChanged, this, metAJourAvis);
    for (QRadioButton* b : methodes_) {
        connect(b, &QRadioButton::toggled, this, metAJourAvis);
    }
    metAJourAvis();
    graineMethode_ = new QSpinBox(this);
    graineMethode_->setObjectName(QStringLiteral("GraineMethode"));
    graineMethode_->setRange(0, 2147483647);
    graineMethode_->setValue(
        static_cast<int>(std::min<std::uint64_t>(options.GraineMethode, 2147483647)));
    autres->addRow(tr("Graine des méthodes au &hasard :"), graineMethode_);
    disposition->addLayout(autres);

    mesures_ = new QCheckBox(tr("Mesures de &qualité de l'ordre"), this);
    mesures_->setChecked(options.Mesures);
    disposition->addWidget(mesures_);

    auto* groupe = new QGroupBox(tr("Soutien des coupures"), this);
    auto* ds = new QFormLayout(groupe);
    soutien_ = new QCheckBox(tr("&Rééchantillonner"), groupe);
    soutien_->setChecked(options.Replicats > 0);
    replicats_ = new QSpinBox(groupe);
    replicats_->setRange(1, ReplicatsMax);
    replicats_->setValue(options.Replicats > 0 ? options.Replicats : ReplicatsParDefaut);
    graine_ = new QSpinBox(groupe);
    graine_->setRange(0, 2147483647);
    graine_->setValue(static_cast<int>(std::min<std::uint64_t>(options.Graine, 2147483647)));
    ds->addRow(soutien_);
    ds->addRow(tr("Nom&bre de réplicats :"), replicats_);
    ds->addRow(tr("&Graine :"), graine_);
    const auto active = [this](bool oui) {
        replicats_->setEnabled(oui);
        graine_->setEnabled(oui);
    };
    connect(soutien_, &QCheckBox::toggled, this, active);
    active(soutien_->isChecked());
    disposition->addWidget(groupe);

    profil_ = new QCheckBox(tr("&Profil des écarts"), this);
    profil_->setChecked(profil);
    disposition->addWidget(profil_);

    auto* groupeSignification = new QGroupBox(tr("Signification de l'ordre des objets"), this);
    auto* dsig = new QFormLayout(groupeSignification);
    signification_ = new QCheckBox(tr("Ra&ndomiser"), groupeSignification);
    signification_->setChecked(options.Randomisations > 0);
    randomisations_ = new QSpinBox(groupeSignification);
    randomisations_->setRange(1, ReplicatsMax);
    randomisations_->setValue(options.Randomisations > 0 ? options.Randomisations
                                                         : RandomisationsParDefaut);
    graineSignification_ = new QSpinBox(groupeSignification);
    graineSignification_->setRange(0, 2147483647);
    graineSignification_->setValue(
        static_cast<int>(std::min<std::uint64_t>(options.GraineSignification, 2147483647)));
    dsig->addRow(signification_);
    dsig->addRow(tr("Nombre de ran&domisations :"), randomisations_);
    dsig->addRow(tr("Gr&aine des randomisations :"), graineSignification_);
    const auto activeSignification = [this](bool oui) {
        randomisations_->setEnabled(oui);
        graineSignification_->setEnabled(oui);
    };
    connect(signification_, &QCheckBox::toggled, this, activeSignification);
    activeSignification(signification_->isChecked());
    disposition->addWidget(groupeSignification);

    auto* boutons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    boutons->button(QDialogButtonBox::Cancel)->setText(tr("Annuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disposition->addWidget(boutons);
}

QRadioButton* DialogueOptionsAnalyse::Methode(MethodeRangement m) const {
    const auto table = Methodes();
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (&table[k] == &MethodeDe(m)) {
            return methodes_[k];
        }
    }
    return methodes_.front();
}

OptionsAnalyse DialogueOptionsAnalyse::Options() const {
    OptionsAnalyse o;
    const auto table = Methodes();
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (methodes_[k]->isChecked()) {
            o.Methode = MethodeRangement{table[k].Identifiant};
        }
    }
    o.Mesures = mesures_->isChecked();
    o.Replicats = soutien_->isChecked() ? replicats_->value() : 0;
    o.Graine = static_cast<std::uint64_t>(graine_->value());
    o.Distance =
        Distances()[static_cast<std::size_t>(std::max(distance_->currentIndex(), 0))].Distance;
    o.Reference = referenceLue_;
    o.GraineMethode = static_cast<std::uint64_t>(graineMethode_->value());
    o.FichierContraintes = contraintes_->text().trimmed().toStdString();
    o.Randomisations = signification_->isChecked() ? randomisations_->value() : 0;
    o.GraineSignification = static_cast<std::uint64_t>(graineSignification_->value());
    return o;
}

void DialogueOptionsAnalyse::accept() {
    // Un fichier illisible : la boîte le dit avec le message de la frontière des erreurs
    // (celui du traitement par lots) et reste ouverte.
    const auto refuse = [this](const QString& titre, const std::function<void()>& lecture) {
        const std::optional<std::string> message = MessageDErreur(lecture);
        if (message) {
            QMessageBox::warning(this, titre, VersQString(*message));
        }
        return message.has_value();
    };
    const std::string chemin = reference_->text().trimmed().toStdString();
    if (chemin.empty()) {
        referenceLue_.reset();
    } else if ((!referenceLue_ || referenceLue_->Nom != chemin) &&
               refuse(tr("Ordre de référence"), [&] { referenceLue_ = LitReference(chemin); })) {
        return;
    }
    // Relues à chaque rangement ; lues ici pour dire tout de suite ce qui ne va pas.
    const std::string contraintes = contraintes_->text().trimmed().toStdString();
    if (!contraintes.empty() &&
        refuse(tr("Contraintes d'ordre"), [&] { LitContraintes(contraintes); })) {
        return;
    }
    QDialog::accept();
}

bool DialogueOptionsAnalyse::Profil() const {
    return profil_->isChecked();
}

}  // namespace zelpa
