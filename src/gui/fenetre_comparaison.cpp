/*
 * Shows one table per side, objects and characters, with a row for each method that was compared
 * and its quality measures, and lets the user send one method back to the caller. Montre clears
 * the tabs, refills the table of each side whose Range is set and raises the window. Remplit
 * builds the columns that the results call for and stores the method's identifier in column 0 of
 * each row. Applique reads that identifier from the current row of the visible tab, turns it back
 * into a method and passes it to the callback given to the constructor.
 */
#include "gui/fenetre_comparaison.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/analysis/methodes.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

// Une case de nombre : écrite comme dans le fichier de résultats, triée par sa valeur (un
// « ? » après tous les nombres).
class CaseNombre : public QTableWidgetItem {
  public:
    explicit CaseNombre(double valeur) : valeur_(valeur) {}
    // Sorting needs a strict order, which a bare < on NaN would not give. Here a number comes
    // before NaN, and two NaN count as equal.
    bool operator<(const QTableWidgetItem& autre) const override {
        const auto* n = dynamic_cast<const CaseNombre*>(&autre);
        // Cells of another class, such as an error message in column 1, carry no number, so the
        // base class compares them.
        if (n == nullptr) {
            return QTableWidgetItem::operator<(autre);
        }
        if (std::isnan(valeur_) || std::isnan(n->valeur_)) {
            return !std::isnan(valeur_) && std::isnan(n->valeur_);
        }
        return valeur_ < n->valeur_;
    }

  private:
    double valeur_;
};

// The text is rounded to decimales places, but sorting uses the full value: 0.1234 and 0.1231 both
// read 0.123 and still sort apart. The caller must hand the item to a table, which then owns it.
QTableWidgetItem* Nombre(double valeur, int decimales) {
    auto* item = new CaseNombre(valeur);
    item->setText(std::isnan(valeur) ? QStringLiteral("?")
                                     : QString::number(valeur, 'f', std::max(decimales, 0)));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

FenetreComparaison::FenetreComparaison(Application appliquer, QWidget* parent)
    : QWidget(parent, Qt::Window), application_(std::move(appliquer)) {
    setObjectName(QStringLiteral("ComparaisonMethodes"));
    setWindowTitle(tr("Comparaison des méthodes"));
    auto* disposition = new QVBoxLayout(this);
    onglets_ = new QTabWidget(this);
    // Looping over the addresses of the two members lets the loop create both tables and store
    // them.
    for (QTableWidget** t : {&objets_, &caracteres_}) {
        *t = new QTableWidget(this);
        (*t)->setSelectionBehavior(QAbstractItemView::SelectRows);
        (*t)->setSelectionMode(QAbstractItemView::SingleSelection);
        (*t)->setEditTriggers(QAbstractItemView::NoEditTriggers);
        (*t)->verticalHeader()->hide();
        // The row and column of the signal are dropped, since Applique works from the current row,
        // which the double click has just set.
        connect(*t, &QTableWidget::cellDoubleClicked, this, [this] { Applique(); });
    }
    objets_->setObjectName(QStringLiteral("ComparaisonObjets"));
    caracteres_->setObjectName(QStringLiteral("ComparaisonCaracteres"));
    disposition->addWidget(onglets_);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    appliquer_ = new QPushButton(tr("&Appliquer à la matrice"), this);
    appliquer_->setObjectName(QStringLiteral("Appliquer"));
    connect(appliquer_, &QPushButton::clicked, this, [this] { Applique(); });
    boutons->addWidget(appliquer_);
    auto* fermer = new QPushButton(tr("&Fermer"), this);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    boutons->addWidget(fermer);
    disposition->addLayout(boutons);
    resize(1040, 420);
}

void FenetreComparaison::Remplit(QTableWidget* tableau, const AnalyseCote& cote, bool reference) {
    // With sorting on, filling a cell of the sorted column could move the row, and the next cells
    // would land in another one.
    tableau->setSortingEnabled(false);
    QStringList titres{tr("Méthode"),      tr("Longueur"),      tr("Événements AR"),
                       tr("Déviation AR"), tr("Gradient brut"), tr("Gradient pondéré")};
    if (reference) {
        titres << tr("ρ de Spearman") << tr("τ-b de Kendall");
    }
    // Les paires des contraintes d'ordre respectées, seulement quand il y en a.
    const bool contraintes =
        std::any_of(cote.Comparaison.begin(), cote.Comparaison.end(),
                    [](const LigneComparaison& l) { return l.Contraintes.has_value(); });
    // Taken before the title is added, so it is the index of the column to come: 6 without the
    // reference columns, 8 with them.
    const auto colonneContraintes = static_cast<int>(titres.size());
    if (contraintes) {
        titres << tr("Contraintes respectées");
    }
    tableau->clear();
    tableau->setColumnCount(static_cast<int>(titres.size()));
    tableau->setHorizontalHeaderLabels(titres);
    tableau->setRowCount(static_cast<int>(cote.Comparaison.size()));
    int ligne = 0;
    for (const LigneComparaison& l : cote.Comparaison) {
        auto* nom = new QTableWidgetItem(QString::fromStdString(l.Identifiant));
        nom->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // L'identifiant garde la méthode à appliquer, quel que soit le tri.
        nom->setData(Qt::UserRole, QString::fromStdString(l.Identifiant));
        if (const auto methode = MethodeDeNom(l.Identifiant)) {
            nom->setToolTip(QString::fromStdString(LibelleSansRaccourci(MethodeDe(*methode))));
        }
        tableau->setItem(ligne, 0, nom);
        if (!l.Erreur.empty()) {
            auto* erreur = new QTableWidgetItem(QString::fromStdString(Cp1252VersUtf8(l.Erreur)));
            erreur->setFlags(Qt::ItemIsEnabled);
            tableau->setItem(ligne, 1, erreur);
            // The message takes the place of all the measures: with 9 columns it starts at column
            // 1 and spans 8.
            tableau->setSpan(ligne, 1, 1, tableau->columnCount() - 1);
            ++ligne;
            continue;
        }
        const MesuresQualite& m = l.Mesures;
        tableau->setItem(ligne, 1, Nombre(static_cast<double>(m.Longueur), 3));
        tableau->setItem(ligne, 2, Nombre(static_cast<double>(m.ArEvenements), 0));
        tableau->setItem(ligne, 3, Nombre(static_cast<double>(m.ArDeviation), 3));
        tableau->setItem(ligne, 4, Nombre(static_cast<double>(m.GradientBrut), 0));
        tableau->setItem(ligne, 5, Nombre(static_cast<double>(m.GradientPondere), 3));
        // A row without its own reference values leaves these two cells empty.
        if (reference && l.Reference) {
            tableau->setItem(ligne, 6, Nombre(static_cast<double>(l.Reference->Spearman), 3));
            tableau->setItem(ligne, 7, Nombre(static_cast<double>(l.Reference->Kendall), 3));
        }
        if (contraintes && l.Contraintes) {
            // « 13/13 », trié par le nombre de paires respectées.
            QTableWidgetItem* paires = Nombre(l.Contraintes->first, 0);
            // Only the text changes; the sort value stays the first number. So 9/13 comes before
            // 13/13, which a text sort would reverse.
            paires->setText(
                QStringLiteral("%1/%2").arg(l.Contraintes->first).arg(l.Contraintes->second));
            tableau->setItem(ligne, colonneContraintes, paires);
        }
        ++ligne;
    }
    // Turning sorting back on sorts the rows at once, so the row selected below is the first one
    // displayed.
    tableau->setSortingEnabled(true);
    tableau->resizeColumnsToContents();
    if (tableau->rowCount() > 0) {
        tableau->selectRow(0);
    }
}

void FenetreComparaison::Montre(const ResultatsAnalyse& analyse) {
    const bool reference = analyse.Options.Reference.has_value();
    // Removes the pages without deleting them, so both tables can be filled and added again.
    onglets_->clear();
    if (analyse.Objets.Range) {
        // The correlation columns need both a reference in the options and one for this side.
        Remplit(objets_, analyse.Objets, reference && !analyse.Objets.Reference.empty());
        onglets_->addTab(objets_, tr("Objets"));
    }
    if (analyse.Caracteres.Range) {
        Remplit(caracteres_, analyse.Caracteres,
                reference && !analyse.Caracteres.Reference.empty());
        onglets_->addTab(caracteres_, tr("Caractères"));
    }
    show();
    // Demandée, la table passe devant l'image et le texte que le rangement vient d'y mettre.
    raise();
    activateWindow();
}

void FenetreComparaison::Applique() {
    auto* tableau = qobject_cast<QTableWidget*>(onglets_->currentWidget());
    // Without a tab the current widget is null, and an empty table has no current row.
    if (tableau == nullptr || tableau->currentRow() < 0) {
        return;
    }
    const QTableWidgetItem* nom = tableau->item(tableau->currentRow(), 0);
    const auto methode = MethodeDeNom(nom->data(Qt::UserRole).toString().toStdString());
    // An identifier that gives no method, or an empty callback, makes the action do nothing.
    if (methode && application_) {
        application_(*methode);
    }
}

}  // namespace zelpa
