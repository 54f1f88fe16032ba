// La fenêtre « Comparaison des méthodes » avec des contraintes d'ordre : une colonne des
// paires respectées sur les objets, triable, et seulement quand il y a des contraintes.
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "gui/fenetre_comparaison.hpp"

using namespace zelpa;

namespace {

LigneComparaison Ligne(const std::string& methode, long long evenements,
                       std::optional<std::pair<int, int>> contraintes) {
    LigneComparaison l;
    l.Identifiant = methode;
    l.Cle = methode;
    l.Mesures.Longueur = 10;
    l.Mesures.ArEvenements = evenements;
    l.Contraintes = contraintes;
    return l;
}

ResultatsAnalyse Comparaison(bool contraintes) {
    ResultatsAnalyse r;
    r.Options.Comparer = true;
    for (AnalyseCote* cote : {&r.Objets, &r.Caracteres}) {
        cote->Range = true;
        cote->N = 5;
    }
    const auto paires = [contraintes](int k) {
        return contraintes ? std::optional<std::pair<int, int>>({k, 13}) : std::nullopt;
    };
    r.Objets.Comparaison = {Ligne("chemin", 40, paires(7)), Ligne("2opt", 30, paires(13)),
                            Ligne("ac", 20, paires(11))};
    // Les caractères n'ont pas de contraintes.
    r.Caracteres.Comparaison = {Ligne("chemin", 4, std::nullopt), Ligne("2opt", 3, std::nullopt)};
    return r;
}

}  // namespace

class TestFenetreComparaison : public QObject {
    Q_OBJECT
  private slots:
    void ColonneDesContraintesSeulementAvecElles();
};

void TestFenetreComparaison::ColonneDesContraintesSeulementAvecElles() {
    FenetreComparaison f(nullptr);
    f.Montre(Comparaison(true));
    QTableWidget* objets = f.Tableau(true);
    QCOMPARE(objets->columnCount(), 7);
    QCOMPARE(objets->horizontalHeaderItem(6)->text(),
             FenetreComparaison::tr("Contraintes respectées"));
    // Triée par le nombre de paires respectées, non par le texte (« 7/13 » après « 13/13 »).
    objets->sortItems(6, Qt::DescendingOrder);
    QCOMPARE(objets->item(0, 0)->text(), QStringLiteral("2opt"));
    QCOMPARE(objets->item(0, 6)->text(), QStringLiteral("13/13"));
    QCOMPARE(objets->item(1, 6)->text(), QStringLiteral("11/13"));
    QCOMPARE(objets->item(2, 6)->text(), QStringLiteral("7/13"));
    QCOMPARE(f.Tableau(false)->columnCount(), 6);

    // La même fenêtre, remontrée sans contraintes : la colonne disparaît.
    f.Montre(Comparaison(false));
    QCOMPARE(f.Tableau(true)->columnCount(), 6);
    QCOMPARE(f.Tableau(true)->rowCount(), 3);
}

QTEST_MAIN(TestFenetreComparaison)
#include "test_fenetre_comparaison.moc"
