// Les fenêtres de résultats sur un vrai écran (Xvfb avec openbox) : après une commande de
// rangement lancée juste après une frappe dans la grille, sur 500 × 500, l'image est la
// fenêtre active et en haut de la pile, le texte juste dessous ; de même quand les deux
// étaient déjà ouvertes sous la fenêtre principale. La frappe est une vraie touche du
// serveur X (xdotool) : c'est elle que la règle anti-vol de focus du gestionnaire compare.
// « Comparer les méthodes » met sa table devant l'image et le texte.
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "gui/fenetre_comparaison.hpp"
#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

bool Xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// Les fenêtres du gestionnaire, de la plus basse à la plus haute.
QList<WId> Pile() {
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    p.waitForFinished(10000);
    const QString sortie = QString::fromLatin1(p.readAllStandardOutput());
    QList<WId> pile;
    const qsizetype diese = sortie.indexOf(QLatin1Char('#'));
    if (diese < 0) {
        return pile;
    }
    for (const QString& mot : sortie.mid(diese + 1).split(QLatin1Char(','))) {
        bool ok = false;
        const WId id = mot.trimmed().toULongLong(&ok, 16);
        if (ok) {
            pile.push_back(id);
        }
    }
    return pile;
}

void Remplit(Grille& g, int n) {
    g.FixeNbColonnes(n + 2);
    g.FixeNbLignes(n + 1);
    for (int i = 1; i <= n; ++i) {
        g.EcritCellule(i + 1, 0, "Objet_" + std::to_string(i));
        g.EcritCellule(0, i, "1,00");
        g.EcritCellule(1, i, "Trait_" + std::to_string(i));
        for (int j = 1; j <= n; ++j) {
            g.EcritCellule(i + 1, j, std::to_string((i * 37 + j * 11) % 97) + ",5");
        }
    }
}

}  // namespace

class TestEcranResultatsDevant : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void ResultatDevantApresUneFrappe();
    void ComparaisonDevantLesResultats();
};

void TestEcranResultatsDevant::ResultatDevantApresUneFrappe() {
    MontageFenetre b;
    Remplit(b.Cellules(), 500);
    b.Fenetre().Commande([] {});
    const TGraphResultat& graphe = *b.programme->GraphResultat;
    const TMemoResultat& memo = *b.programme->MemoResultat;
    // Premier tour : les fenêtres de résultats cachées ; second : déjà ouvertes, sous la
    // fenêtre principale où l'utilisateur vient de taper.
    for (const char* tour : {"fenêtres cachées", "fenêtres ouvertes dessous"}) {
        b.Fenetre().raise();
        b.Fenetre().activateWindow();
        QTRY_VERIFY2(b.Fenetre().isActiveWindow(), tour);
        VueGrille& v = b.Vue();
        v.setCurrentIndex(v.model()->index(3, 4));
        QLineEdit* e = b.Editeur();
        QVERIFY(e != nullptr);
        e->setFocus();
        e->selectAll();
        QTRY_VERIFY(e->hasFocus());
        QVERIFY(Xdotool({QStringLiteral("type"), QStringLiteral("7")}));
        QTRY_COMPARE(e->text(), QStringLiteral("7"));
        b.Declenche("Tout1");
        QTRY_VERIFY2(graphe.isActiveWindow(), tour);
        QTRY_VERIFY2(Pile().size() >= 3 && Pile().back() == graphe.winId(), tour);
        const QList<WId> pile = Pile();
        const qsizetype image = pile.indexOf(graphe.winId());
        const qsizetype texte = pile.indexOf(memo.winId());
        const qsizetype principale = pile.indexOf(b.Fenetre().winId());
        QVERIFY2(texte == image - 1, tour);  // le texte juste sous l'image
        QVERIFY2(principale < texte, tour);
        QVERIFY(b.dialogues.Textes("Erreur").empty());
    }
}

void TestEcranResultatsDevant::ComparaisonDevantLesResultats() {
    MontageFenetre b;
    Remplit(b.Cellules(), 60);
    b.Fenetre().Commande([] {});
    const TGraphResultat& graphe = *b.programme->GraphResultat;
    // Second tour : la table déjà ouverte, sous l'image d'un rangement fait entre-temps.
    for (const char* tour : {"table neuve", "table déjà ouverte"}) {
        b.Fenetre().raise();
        b.Fenetre().activateWindow();
        QTRY_VERIFY2(b.Fenetre().isActiveWindow(), tour);
        b.Declenche("Comparer1");
        const auto* table = b.Fenetre().findChild<FenetreComparaison*>();
        QVERIFY2(table != nullptr && table->isVisible(), tour);
        QTRY_VERIFY2(table->isActiveWindow(), tour);
        QTRY_VERIFY2(!Pile().empty() && Pile().back() == table->winId(), tour);
        QVERIFY(Pile().indexOf(graphe.winId()) >= 0);
        QVERIFY(b.dialogues.Textes("Erreur").empty());
        b.Declenche("Tout1");
        QTRY_VERIFY2(graphe.isActiveWindow(), tour);
    }
}

QTEST_MAIN(TestEcranResultatsDevant)
#include "test_ecran_resultats_devant.moc"
