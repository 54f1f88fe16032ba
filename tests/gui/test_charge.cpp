// Charge : « To&ut » répété sur une matrice de 500 × 500 dans la fenêtre, entre des
// Fichier|Nouveau, des ouvertures et des changements de dimensions. Chaque tour donne le
// même fichier de résultats, les mêmes ordres et la même image ; la mémoire ne grandit pas
// d'un tour à l'autre. ZELPA_CHARGE_TOURS fixe le nombre de tours (3 par défaut).
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <fstream>

#include "core/files/fichier_donnees.hpp"
#include "matrice_aleatoire.hpp"
#include "montage_fenetre.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELPA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZELPA_ASAN 1
#endif
#ifdef ZELPA_ASAN
// Déclaré par sanitizer/allocator_interface.h, que GCC 12 n'installe pas.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace zelpa;
using namespace zelpa::test;

namespace {

constexpr int Taille = 500;

int NombreDeTours() {
    const char* texte = std::getenv("ZELPA_CHARGE_TOURS");
    const int n = texte != nullptr ? std::atoi(texte) : 0;
    return n > 0 ? n : 3;
}

// Mémoire résidente en Mio (deuxième champ de /proc/self/statm, en pages).
double ResidentMio() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Octets alloués encore vivants. Sous AddressSanitizer la quarantaine des blocs libérés
// gonfle la mémoire résidente : seul ce compte-ci dit si un tour garde quelque chose.
std::size_t OctetsVivants() {
#ifdef ZELPA_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // les grands blocs (l'image) sont pris à part par mmap
#endif
}

struct Resultat {
    std::string fichier;
    std::array<std::int32_t, EspaceTravail::Cote> objets;
    std::array<std::int32_t, EspaceTravail::Cote> caracteres;
    std::array<std::int32_t, EspaceTravail::Cote> coupuresObjets;
    std::array<std::int32_t, EspaceTravail::Cote> coupuresCaracteres;
    QByteArray image;  // empreinte : garder l'image la copierait au dessin suivant
};

QByteArray Empreinte(const QImage& image) {
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Md5);
}

}  // namespace

class TestCharge : public QObject {
    Q_OBJECT
  private slots:
    void ToutRepeteDonneLeMemeResultatSansGrandir();
};

void TestCharge::ToutRepeteDonneLeMemeResultatSansGrandir() {
    const int tours = NombreDeTours();
    MontageFenetre b;
    const std::string donnees = b.dossier / "grand.zlp";
    {
        Grille g(1, 1);
        RemplitMatriceAleatoire(g, Taille, Taille, 7);
        EcritTout(donnees, EcritDonnees(g));
    }
    const std::string original = LitTout(donnees);
    b.dialogues.Ouvertures.push_back(donnees);
    b.Declenche("Ouvrir1");
    QVERIFY(b.dialogues.Textes("Erreur").empty());

    const auto ouvre = [&] {
        b.dialogues.Ouvertures.push_back(donnees);
        b.Declenche("Ouvrir1");
    };
    // Entre deux tours, à tour de rôle : Nouveau puis Ouvrir ; dimensions réduites puis
    // rendues (le stock garde les cases cachées) ; Ouvrir par-dessus la même matrice.
    const auto perturbe = [&](int tour) {
        switch (tour % 3) {
            case 0:
                b.Declenche("Nouveau1");
                QCOMPARE(b.Vue().model()->columnCount(), 7);
                ouvre();
                break;
            case 1:
                b.dialogues.Saisies = {"37", "250", "500", "500"};
                b.Declenche("Colonnes1");
                b.Declenche("Lignes1");
                QCOMPARE(b.Vue().model()->columnCount(), 39);
                QCOMPARE(b.Vue().model()->rowCount(), 251);
                b.Declenche("Colonnes1");
                b.Declenche("Lignes1");
                break;
            default:
                ouvre();
                break;
        }
        QCOMPARE(b.Vue().model()->columnCount(), Taille + 2);
        QCOMPARE(b.Vue().model()->rowCount(), Taille + 1);
    };

    Resultat premier;
    double residentApres1 = 0;
    std::size_t vivantsApres1 = 0;
    std::size_t tailleImage = 0;
    qint64 totalMs = 0;
    for (int tour = 1; tour <= tours; ++tour) {
        if (tour > 1) {
            perturbe(tour);
        }
        QElapsedTimer chrono;
        chrono.start();
        b.Declenche("Tout1");
        totalMs += chrono.elapsed();
        QCOMPARE(b.dialogues.Textes("Erreur"), std::vector<std::string>{});
        QCOMPARE(b.dialogues.Textes("Avertissement"), std::vector<std::string>{});
        QVERIFY(b.programme->MemoResultat->isVisible());
        QVERIFY(b.programme->GraphResultat->isVisible());
        QVERIFY(b.Journal().ends_with(
            Encadree(" : affichage des résultats textuels et graphiques"_cp)));

        const EspaceTravail& e = *b.programme->espace;
        Resultat r{LitTout(b.dossier / "grand.rst"),
                   e.OrdreObjets,
                   e.OrdreCaracteres,
                   e.CoupuresObjets,
                   e.CoupuresCaracteres,
                   Empreinte(b.programme->GraphResultat->ImageGraphe())};
        if (tour == 1) {
            QVERIFY(r.fichier.size() > 10000);
            const QImage& image = b.programme->GraphResultat->ImageGraphe();
            QVERIFY(!image.isNull());
            tailleImage = static_cast<std::size_t>(image.sizeInBytes());
            qInfo("image de %d × %d points, %.1f Mio", image.width(), image.height(),
                  static_cast<double>(tailleImage) / (1024.0 * 1024.0));
            premier = std::move(r);
        } else {
            QVERIFY2(r.fichier == premier.fichier, qPrintable(QString("tour %1").arg(tour)));
            QVERIFY(r.objets == premier.objets);
            QVERIFY(r.caracteres == premier.caracteres);
            QVERIFY(r.coupuresObjets == premier.coupuresObjets);
            QVERIFY(r.coupuresCaracteres == premier.coupuresCaracteres);
            QVERIFY2(r.image == premier.image, qPrintable(QString("tour %1").arg(tour)));
        }
        // Le fichier de l'utilisateur n'est jamais touché par le rangement.
        QCOMPARE(LitTout(donnees), original);

        const double resident = ResidentMio();
        const std::size_t vivants = OctetsVivants();
        if (tour == 1) {
            residentApres1 = resident;
            vivantsApres1 = vivants;
        }
        if (tour == 1 || tour == 10 || tour == 50 || tour == tours) {
            qInfo("tour %d : résident %.1f Mio, alloué vivant %.1f Mio, %.0f ms par tour", tour,
                  resident, static_cast<double>(vivants) / (1024.0 * 1024.0),
                  static_cast<double>(totalMs) / tour);
        }
    }
    qInfo("résident : +%.1f Mio depuis le tour 1", ResidentMio() - residentApres1);

    // Une fuite d'une image entière par tour dépasserait vite cette borne ; les caches de
    // Qt (glyphes, polices) ne grandissent pas autant.
    if (tours >= 3) {
        const std::size_t vivants = OctetsVivants();
        const std::size_t croissance = vivants > vivantsApres1 ? vivants - vivantsApres1 : 0;
        QVERIFY2(croissance < tailleImage,
                 qPrintable(QString("%1 octets gardés en %2 tours (image : %3 octets)")
                                .arg(croissance)
                                .arg(tours - 1)
                                .arg(tailleImage)));
    }
}

int main(int argc, char** argv) {
    // Qt Test arrête une fonction au bout de 5 minutes : une longue série a besoin de plus.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(120000 + NombreDeTours() * 60000));
    }
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestCharge test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_charge.moc"
