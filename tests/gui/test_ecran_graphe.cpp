// La fenêtre graphique sur un vrai écran (Xvfb avec openbox) : ce qu'elle montre est relu
// sur l'écran et comparé pixel pour pixel à l'image gardée. Au premier affichage d'un
// résultat, après un défilement, et après un second rangement sur une vue défilée, le coin
// haut gauche de l'image est exactement au coin de la vue, sans décalage ni déchirure.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

// Copié dans le dossier du test, où les commandes de rangement écrivent leurs résultats.
std::string FichierReel(const char* nom) {
    const std::string copie = std::filesystem::current_path() / nom;
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/" + nom, copie,
                               std::filesystem::copy_options::overwrite_existing);
    return copie;
}

// Ce que l'écran montre dans la vue de la fenêtre graphique.
QImage EcranDeLaVue(const TGraphResultat& g) {
    const QWidget* vue = g.Defilement()->viewport();
    const QPoint coin = vue->mapToGlobal(QPoint(0, 0));
    QScreen* ecran = g.screen();
    const QPoint origine = ecran->geometry().topLeft();
    return ecran
        ->grabWindow(0, coin.x() - origine.x(), coin.y() - origine.y(), vue->width(), vue->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Nombre de pixels de la vue qui ne montrent pas l'image défilée de (dx, dy) ; la partie
// de la vue au-delà de l'image n'est pas comptée.
int Ecarts(const TGraphResultat& g, int dx, int dy, QImage* ecranLu = nullptr) {
    const QImage ecran = EcranDeLaVue(g);
    if (ecranLu != nullptr) {
        *ecranLu = ecran;
    }
    const QImage& image = g.ImageGraphe();
    const QImage attendu = image.convertToFormat(QImage::Format_RGB32);
    const int w = std::min(ecran.width(), image.width() - dx);
    const int h = std::min(ecran.height(), image.height() - dy);
    if (w <= 0 || h <= 0) {
        return -1;
    }
    int ecarts = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb* e = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
        const QRgb* a = reinterpret_cast<const QRgb*>(attendu.constScanLine(y + dy)) + dx;
        for (int x = 0; x < w; ++x) {
            ecarts += (e[x] & 0xFFFFFF) != (a[x] & 0xFFFFFF) ? 1 : 0;
        }
    }
    return ecarts;
}

}  // namespace

class TestEcranGraphe : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void ImageAuCoinDeLaVue_data();
    void ImageAuCoinDeLaVue();
};

void TestEcranGraphe::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestEcranGraphe::ImageAuCoinDeLaVue_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("tombes de Münsingen, 59 × 70") << "munsingen.zlp";
    QTest::newRow("zoo, 101 × 16") << "zoo.zlp";
}

void TestEcranGraphe::ImageAuCoinDeLaVue() {
    QFETCH(QString, fichier);
    MontageFenetre b;
    b.Fenetre().OuvreAuDemarrage(FichierReel(fichier.toUtf8().constData()));
    TGraphResultat& g = *b.programme->GraphResultat;
    QScrollBar* h = g.Defilement()->horizontalScrollBar();
    QScrollBar* v = g.Defilement()->verticalScrollBar();
    QImage lu;
    const auto montre = [&](int dx, int dy) {
        const int n = Ecarts(g, dx, dy, &lu);
        if (n != 0) {
            lu.save(QString::fromStdString(b.dossier / "ecran.png"));
        }
        return n;
    };

    // Premier affichage : agrandie par le gestionnaire de fenêtres, vue en (0, 0).
    b.Declenche("Tout1");
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTRY_VERIFY(g.windowState() & Qt::WindowMaximized);
    QTRY_COMPARE_WITH_TIMEOUT(montre(0, 0), 0, 5000);
    QCOMPARE(h->value(), 0);
    QCOMPARE(v->value(), 0);
    // Toute l'image peut être amenée en vue.
    const QWidget* vue = g.Defilement()->viewport();
    qInfo("image %d × %d, vue %d × %d, défilement jusqu'à %d, %d", g.ImageGraphe().width(),
          g.ImageGraphe().height(), vue->width(), vue->height(), h->maximum(), v->maximum());
    QCOMPARE(h->maximum(), std::max(0, g.ImageGraphe().width() - vue->width()));
    QCOMPARE(v->maximum(), std::max(0, g.ImageGraphe().height() - vue->height()));

    // Défilement pas à pas, comme un pouce tiré : à chaque pas l'écran montre l'image
    // défilée d'autant, sans bande restée en place.
    for (int pas = 1; pas <= 4; ++pas) {
        h->setValue(h->maximum() * pas / 4);
        v->setValue(v->maximum() * pas / 4);
        QTRY_COMPARE_WITH_TIMEOUT(montre(h->value(), v->value()), 0, 5000);
    }

    // Second rangement sur la vue défilée : retour au coin haut gauche.
    QVERIFY(h->value() > 0 || v->value() > 0);
    b.Declenche("Objets1");
    QCOMPARE(g.DispositionCourante().Mode, std::string("O"));
    QCOMPARE(h->value(), 0);
    QCOMPARE(v->value(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(montre(0, 0), 0, 5000);
}

QTEST_MAIN(TestEcranGraphe)
#include "test_ecran_graphe.moc"
