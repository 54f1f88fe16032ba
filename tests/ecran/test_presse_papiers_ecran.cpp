// Le presse-papiers du vrai serveur X (Xvfb) : un bloc mis par xclip se colle dans la
// grille et se voit à l'écran ; un rectangle copié se relit par xclip.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

class TestPressePapiersEcran : public QObject {
    Q_OBJECT
  private slots:
    void BlocDeXclipColleEtVu();
    void RectangleCopieLuParXclip();
};

namespace {

QModelIndex Case(const VueGrille& v, int colonne, int ligne) {
    return v.model()->index(ligne, colonne);
}

// Ce que l'écran montre de la case (lu sur l'écran, pas dans le widget).
QImage Capture(const VueGrille& v, int colonne, int ligne) {
    const QRect r = v.visualRect(Case(v, colonne, ligne));
    const QPoint p = v.viewport()->mapToGlobal(r.topLeft());
    return v.screen()->grabWindow(0, p.x(), p.y(), r.width(), r.height()).toImage();
}

}  // namespace

void TestPressePapiersEcran::BlocDeXclipColleEtVu() {
    MontageFenetre b;
    VueGrille& v = b.Vue();
    // xclip garde la sélection tant qu'un programme peut la demander : il reste en fond.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    QVERIFY(xclip.waitForStarted());
    xclip.write("tombe 1\ttombe 2\n0,5\t1\n");
    xclip.closeWriteChannel();
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("tombe 1\ttombe 2\n0,5\t1\n"));

    v.setCurrentIndex(Case(v, 2, 0));
    QTRY_VERIFY(b.Editeur() != nullptr);
    b.Editeur()->selectAll();
    const QImage avant = Capture(v, 3, 1);
    QTest::keyClick(b.Editeur(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.Cellules().Cellule(2, 0), std::string("tombe 1"));
    QCOMPARE(b.Cellules().Cellule(3, 0), std::string("tombe 2"));
    QCOMPARE(b.Cellules().Cellule(2, 1), std::string("0,5"));
    QCOMPARE(b.Cellules().Cellule(3, 1), std::string("1"));
    // La case (3, 1) passe de « ? » à « 1 » sur l'écran.
    QTRY_VERIFY(Capture(v, 3, 1) != avant);
    xclip.kill();
    xclip.waitForFinished();
}

void TestPressePapiersEcran::RectangleCopieLuParXclip() {
    MontageFenetre b;
    VueGrille& v = b.Vue();
    b.Cellules().EcritCellule(2, 1, "a");
    b.Cellules().EcritCellule(3, 1, "é"_cp);
    v.Actualise();
    v.setCurrentIndex(Case(v, 2, 1));
    v.selectionModel()->select(QItemSelection(Case(v, 2, 1), Case(v, 3, 1)),
                               QItemSelectionModel::ClearAndSelect);
    QTRY_VERIFY(b.Editeur() != nullptr);
    QTest::keyClick(b.Editeur(), Qt::Key_C, Qt::ControlModifier);
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    // Qt doit servir la demande de xclip : la boucle d'événements tourne pendant l'attente.
    QTRY_VERIFY(xclip.state() == QProcess::NotRunning);
    QCOMPARE(QString::fromUtf8(xclip.readAllStandardOutput()), QStringLiteral("a\té\n"));
}

QTEST_MAIN(TestPressePapiersEcran)
#include "test_presse_papiers_ecran.moc"
