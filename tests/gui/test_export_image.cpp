// L'image des résultats en PNG, SVG et PDF, relue par les vrais lecteurs : ImageMagick et
// Qt pour le PNG, rsvg-convert et pdftoppm pour rastériser SVG et PDF, pdftotext et le
// XML du SVG pour les textes. Sur les deux jeux réels (Münsingen, zoo) traités comme le
// fait le traitement par lots.
#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/contexte.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/etat_programme.hpp"
#include "core/files/commandes_fichier.hpp"
#include "core/image/dessin.hpp"
#include "core/image/fusion_blocs.hpp"
#include "core/image/requetes.hpp"
#include "core/texte1252.hpp"
#include "dossier_temporaire.hpp"
#include "gui/dialogues_qt.hpp"
#include "gui/export_image.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/peinture_image.hpp"
#include "gui/texte_qt.hpp"
#include "gui/tgraph_resultat.hpp"
#include "montage_resultat.hpp"
#include "rangement_essai.hpp"

using namespace zelpa;

namespace {

// Un jeu réel ouvert et rangé en « T » dans un dossier à part, comme le ferait le lot.
struct PiecesJeu {
    test::DossierTemporaire dossier;
    DialoguesSansUtilisateur dialogues;
};

struct JeuReel : PiecesJeu, EtatProgramme {
    explicit JeuReel(const std::string& nom)
        : EtatProgramme(dialogues, FormatRegional{}, [] { return std::tm{}; }) {
        dossier.Entre();
        std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/" + nom + ".zlp",
                                   dossier / (nom + ".zlp"));
        trace.CreeTrace();
        OuvrirFichier(ctx, dossier / (nom + ".zlp"));
        ChaineRangement(ctx, 'T');
    }
};

// Sortie standard d'un programme ; le test échoue s'il ne se termine pas bien.
QByteArray Lance(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << programme << arguments << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

QString Q(const std::string& chemin) {
    return CheminVersQString(chemin);
}

// Les pixels du fichier tels qu'ImageMagick les lit, en RVB 8 bits.
QByteArray PixelsImageMagick(const std::string& chemin) {
    return Lance(QStringLiteral("convert"), {Q(chemin), QStringLiteral("-depth"),
                                             QStringLiteral("8"), QStringLiteral("rgb:-")});
}

// Zone où un lecteur peut dessiner les lettres autrement (lissage, crénage) : la boîte de
// chaque texte et l'encre de ses lettres, selon les deux polices, élargies de 2 pixels.
QImage MasqueDesTextes(const Dessin& d) {
    QImage masque(d.Largeur, d.Hauteur, QImage::Format_Grayscale8);
    masque.fill(0);
    QPainter p(&masque);
    const QFontMetrics image(PoliceImage());
    const QFontMetrics vecteur(PoliceVectorielle());
    for (const Primitive& primitive : d.Primitives) {
        if (const auto* t = std::get_if<Texte>(&primitive)) {
            const QString s = VersQString(t->texte);
            QRect zone(t->x, t->y, image.horizontalAdvance(s), image.height());
            for (const QFontMetrics* m : {&image, &vecteur}) {
                zone |= m->boundingRect(s).translated(t->x, t->y + image.ascent());
                zone |= QRect(t->x, t->y, m->horizontalAdvance(s), m->height());
            }
            p.fillRect(zone.adjusted(-2, -2, 2, 2), Qt::white);
        }
    }
    return masque;
}

struct Ecarts {
    int horsTextes = 0;  // pixels hors des textes dont un canal s'écarte de plus de la tolérance
    int maxHorsTextes = 0;  // le plus grand écart hors des textes
    int dansTextes = 0;     // pixels des textes qui diffèrent
    int fortsTextes = 0;    // dont de plus de 128 : un pixel d'encre en plus ou en moins
    int encreTextes = 0;    // pixels foncés des textes dans l'image attendue
    int pixelsTextes = 0;   // pixels de la zone des textes
};

Ecarts Compare(const QImage& attendue, const QImage& lue, const QImage& masque, int tolerance) {
    Ecarts e;
    for (int y = 0; y < attendue.height(); ++y) {
        for (int x = 0; x < attendue.width(); ++x) {
            const QRgb a = attendue.pixel(x, y);
            const QRgb b = lue.pixel(x, y);
            const int ecart =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            if (qGray(masque.pixel(x, y)) != 0) {
                ++e.pixelsTextes;
                e.dansTextes += ecart != 0;
                e.fortsTextes += ecart > 128;
                e.encreTextes += qGray(a) < 128;
            } else {
                e.maxHorsTextes = std::max(e.maxHorsTextes, ecart);
                e.horsTextes += ecart > tolerance;
            }
        }
    }
    return e;
}

// Écarts permis hors des lettres : les lecteurs lissent les bords des rectangles. cairo
// (rsvg-convert) tombe juste ; poppler éclaircit d'un cran un pixel blanc pris entre deux
// cases et assombrit un peu les bords, d'où une tolérance plus large.
constexpr int ToleranceSvg = 0;
constexpr int TolerancePdf = 40;

// Un mot de pdftotext -bbox, coin haut gauche en pixels de l'image.
struct Mot {
    double x;
    double y;
    QString texte;
};

std::vector<Mot> MotsPdf(const std::string& pdf) {
    const QString xhtml = QString::fromUtf8(
        Lance(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Q(pdf), QStringLiteral("-")}));
    std::vector<Mot> mots;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"word") {
            const double x = xml.attributes().value(QStringLiteral("xMin")).toDouble() / 0.75;
            const double y = xml.attributes().value(QStringLiteral("yMin")).toDouble() / 0.75;
            mots.push_back({x, y, xml.readElementText()});
        }
    }
    return mots;
}

// Les mots dont le coin est à (x, y) à deux pixels près en hauteur, de x1 à x2 en
// largeur, lus de gauche à droite et séparés par `separateur`.
QString MotsDans(const std::vector<Mot>& mots, int y, int x1, int x2, const QString& separateur) {
    std::vector<Mot> choisis;
    for (const Mot& m : mots) {
        if (std::abs(m.y - y) <= 2 && m.x >= x1 - 2 && m.x < x2) {
            choisis.push_back(m);
        }
    }
    std::sort(choisis.begin(), choisis.end(), [](const Mot& a, const Mot& b) { return a.x < b.x; });
    QStringList textes;
    for (const Mot& m : choisis) {
        textes << m.texte;
    }
    return textes.join(separateur);
}

// Les textes du SVG : position de la ligne de base et contenu.
struct TexteSvg {
    int x;
    int y;
    QString texte;
    friend bool operator<(const TexteSvg& a, const TexteSvg& b) {
        return std::tie(a.x, a.y, a.texte) < std::tie(b.x, b.y, b.texte);
    }
    friend bool operator==(const TexteSvg&, const TexteSvg&) = default;
};

std::vector<TexteSvg> TextesSvg(const std::string& svg) {
    std::vector<TexteSvg> textes;
    QXmlStreamReader xml(QByteArray::fromStdString(test::LitTout(svg)));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
            const int x = xml.attributes().value(QStringLiteral("x")).toInt();
            const int y = xml.attributes().value(QStringLiteral("y")).toInt();
            textes.push_back({x, y, xml.readElementText()});
        }
    }
    return textes;
}

// Les images du SVG : leur place et leurs pixels décodés.
struct ImageSvg {
    QRect zone;
    QImage pixels;
};

std::vector<ImageSvg> ImagesSvg(const std::string& svg) {
    std::vector<ImageSvg> images;
    QXmlStreamReader xml(QByteArray::fromStdString(test::LitTout(svg)));
    const QString prefixe = QStringLiteral("data:image/png;base64,");
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"image") {
            const auto a = xml.attributes();
            const QString lien = a.value(QStringLiteral("xlink:href")).toString();
            images.push_back(
                {QRect(a.value(QStringLiteral("x")).toInt(), a.value(QStringLiteral("y")).toInt(),
                       a.value(QStringLiteral("width")).toInt(),
                       a.value(QStringLiteral("height")).toInt()),
                 lien.startsWith(prefixe)
                     ? QImage::fromData(QByteArray::fromBase64(lien.mid(prefixe.size()).toLatin1()))
                     : QImage()});
        }
    }
    return images;
}

// Les cases d'une matrice du dessin, dans l'ordre de peinture, avec leur place dans la
// grille : le rang de leur abscisse et de leur ordonnée parmi celles des cases.
std::vector<std::pair<QPoint, Bloc>> CasesDe(const Dessin& d, const PartieMatrice& m) {
    std::map<int, int> xs;
    std::map<int, int> ys;
    std::vector<Bloc> cases;
    for (std::size_t k = m.debut; k < m.fin; ++k) {
        const auto* b = std::get_if<Bloc>(&d.Primitives[k]);
        if (b != nullptr && b->x1 >= m.zone.x1 && b->x2 <= m.zone.x2 && b->y1 >= m.zone.y1 &&
            b->y2 <= m.zone.y2) {
            cases.push_back(*b);
            xs[b->x1] = 0;
            ys[b->y1] = 0;
        }
    }
    for (std::map<int, int>* rangs : {&xs, &ys}) {
        int r = 0;
        for (auto& [valeur, rang] : *rangs) {
            rang = r++;
        }
    }
    std::vector<std::pair<QPoint, Bloc>> resultat;
    for (const Bloc& b : cases) {
        resultat.emplace_back(QPoint(xs[b.x1], ys[b.y1]), b);
    }
    return resultat;
}

// Les cases des matrices seules, sur fond blanc (le BMP a par-dessus les limites).
QImage CasesSeules(const Dessin& d) {
    QImage cases(d.Largeur, d.Hauteur, QImage::Format_RGB32);
    cases.fill(Qt::white);
    QPainter peintre(&cases);
    for (const PartieMatrice& m : d.Matrices) {
        for (const auto& [place, bloc] : CasesDe(d, m)) {
            peintre.fillRect(QRect(bloc.x1, bloc.y1, bloc.x2 - bloc.x1, bloc.y2 - bloc.y1),
                             QColor(bloc.couleur.r, bloc.couleur.v, bloc.couleur.b));
        }
    }
    return cases;
}

// Chaque bande décodée : une ligne, les pixels des cases sur toute sa hauteur, en gris
// 8 bits quand elle n'a que des gris, indexée sinon. Rend le nombre de bandes grises.
std::size_t VerifieBandes(const std::vector<ImageSvg>& bandes, const QImage& cases) {
    std::size_t grises = 0;
    for (const ImageSvg& bande : bandes) {
        bool gris = true;
        bool justes = bande.pixels.size() == QSize(bande.zone.width(), 1);
        for (int x = 0; x < bande.zone.width() && justes; ++x) {
            const QRgb c = cases.pixel(bande.zone.x() + x, bande.zone.y());
            gris = gris && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            for (int y = bande.zone.top(); y <= bande.zone.bottom(); ++y) {
                justes = justes && bande.pixels.pixel(x, 0) == cases.pixel(bande.zone.x() + x, y);
            }
        }
        justes = justes && bande.pixels.format() ==
                               (gris ? QImage::Format_Grayscale8 : QImage::Format_Indexed8);
        if (!justes) {
            qWarning() << "bande fausse :" << bande.zone << bande.pixels.size()
                       << bande.pixels.format();
            return std::size_t(-1);
        }
        grises += gris;
    }
    qInfo("%zu bandes, dont %zu grises", bandes.size(), grises);
    return grises;
}

}  // namespace

class TestExportImage : public QObject {
    Q_OBJECT

  private slots:
    void pngBmpSvgPdfDesJeuxReels_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("munsingen") << QStringLiteral("munsingen");
        QTest::newRow("zoo") << QStringLiteral("zoo");
    }

    void pngBmpSvgPdfDesJeuxReels() {
        QFETCH(QString, nom);
        JeuReel jeu(nom.toStdString());
        const std::string base = jeu.etat.BaseFichier;
        PeintreQt().Enregistre(
            jeu.ctx, SujetImage::Resultat,
            {FormatImage::Bmp, FormatImage::Png, FormatImage::Svg, FormatImage::Pdf}, base);
        const Dessin dessin = ConstruitDessin(jeu.ctx, CalculeDisposition(jeu.ctx));
        const QImage bmp = QImage(Q(base + ".bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bmp.size(), QSize(dessin.Largeur, dessin.Hauteur));

        // PNG : en couleurs indexées sur 8 bits, les pixels du BMP selon ImageMagick et Qt.
        const std::string png = test::LitTout(base + ".png");
        QVERIFY(png.size() > 26);
        QCOMPARE(png.substr(12, 4), std::string("IHDR"));
        QCOMPARE(int(static_cast<unsigned char>(png[24])), 8);  // bits par pixel
        QCOMPARE(int(static_cast<unsigned char>(png[25])), 3);  // couleurs indexées
        const QByteArray pixelsBmp = PixelsImageMagick(base + ".bmp");
        QVERIFY(!pixelsBmp.isEmpty());
        QCOMPARE(PixelsImageMagick(base + ".png"), pixelsBmp);
        QCOMPARE(QImage(Q(base + ".png")).convertToFormat(QImage::Format_RGB32), bmp);

        // SVG et PDF rastérisés à la taille de l'image : les pixels du BMP hors des lettres.
        const QImage masque = MasqueDesTextes(dessin);
        Lance(QStringLiteral("rsvg-convert"),
              {Q(base + ".svg"), QStringLiteral("-o"), Q(base + "-svg.png")});
        Lance(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
               QStringLiteral("-png"), Q(base + ".pdf"), Q(base + "-pdf")});
        for (const auto& [fichier, tolerance] : {std::pair{base + "-svg.png", ToleranceSvg},
                                                 std::pair{base + "-pdf.png", TolerancePdf}}) {
            const QImage lue = QImage(Q(fichier)).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(lue.size(), bmp.size());
            const Ecarts e = Compare(bmp, lue, masque, tolerance);
            qInfo(
                "%s : hors des textes, %d pixels au-delà de %d (écart maximal %d) ; dans les "
                "textes, %d pixels sur %d diffèrent, %d de plus de 128 (pour %d pixels d'encre)",
                fichier.c_str(), e.horsTextes, tolerance, e.maxHorsTextes, e.dansTextes,
                e.pixelsTextes, e.fortsTextes, e.encreTextes);
            QCOMPARE(e.horsTextes, 0);
            // Les lettres restent en place, seuls leurs bords changent (lissage du lecteur
            // contre le rendu sans lissage du bitmap : environ la moitié de l'encre en
            // Liberation Sans 13 px) ; un texte absent ou décalé de deux pixels changerait
            // presque toute son encre, deux fois.
            QVERIFY2(e.fortsTextes < e.encreTextes, fichier.c_str());
        }
    }

    void textesTrouvesDansLeSvgEtParPdftotext_data() { pngBmpSvgPdfDesJeuxReels_data(); }

    void textesTrouvesDansLeSvgEtParPdftotext() {
        QFETCH(QString, nom);
        JeuReel jeu(nom.toStdString());
        const std::string base = jeu.etat.BaseFichier;
        PeintreQt().Enregistre(jeu.ctx, SujetImage::Resultat, {FormatImage::Svg, FormatImage::Pdf},
                               base);
        const Disposition d = CalculeDisposition(jeu.ctx);
        const Dessin dessin = ConstruitDessin(jeu.ctx, d);

        // SVG : chaque texte du dessin, en vrai texte, sur sa ligne de base.
        const int ascendant = QFontMetrics(PoliceImage()).ascent();
        std::vector<TexteSvg> attendus;
        for (const Primitive& p : dessin.Primitives) {
            if (const auto* t = std::get_if<Texte>(&p)) {
                attendus.push_back({t->x, t->y + ascendant, VersQString(t->texte)});
            }
        }
        std::vector<TexteSvg> lus = TextesSvg(base + ".svg");
        std::sort(attendus.begin(), attendus.end());
        std::sort(lus.begin(), lus.end());
        QCOMPARE(lus.size(), attendus.size());
        QVERIFY(lus == attendus);

        // PDF : pdftotext trouve les noms des caractères des deux matrices, et ceux des
        // objets lettre par lettre, rangée par rangée.
        const std::vector<Mot> mots = MotsPdf(base + ".pdf");
        QVERIFY(!mots.empty());
        const auto nomCaractere = [&](int colonne, int ligne) {
            return VersQString(jeu.grille.Cellule(colonne, ligne)).simplified();
        };
        const int L = d.MargeNoms;
        const int R = d.OrigineRangee;
        for (int i = 1; i <= d.NbCaracteres; ++i) {
            const int y = d.HauteurNoms + 16 * i + 26;
            QCOMPARE(MotsDans(mots, y, 20, L + 10, QStringLiteral(" ")), nomCaractere(1, i));
            QCOMPARE(MotsDans(mots, y, R - L + 20, R + 10, QStringLiteral(" ")),
                     nomCaractere(1, CaractereAuRangSelon(jeu.ctx, d.Mode, i)));
        }
        for (int k = 1; k <= d.LongNomObjet; ++k) {
            QString initiale;
            QString rangee;
            for (int j = 1; j <= d.NbObjets; ++j) {
                const auto lettre = [&](int objet) {
                    const std::string& n = jeu.grille.Cellule(objet + 1, 0);
                    return n.size() >= std::size_t(k) ? VersQString(n.substr(k - 1, 1)).trimmed()
                                                      : QString();
                };
                initiale += lettre(j);
                rangee += lettre(ObjetAuRangSelon(jeu.ctx, d.Mode, j));
            }
            const int y = 15 * k + 25;
            QCOMPARE(MotsDans(mots, y, L + 12, R - L, QString()), initiale);
            QCOMPARE(MotsDans(mots, y, R + 12, d.LargeurImage, QString()), rangee);
        }
        QVERIFY(MotsDans(mots, 20, L + 12, R, QStringLiteral(" ")) == u"Matrice initiale");
        QVERIFY(MotsDans(mots, 20, R + 12, d.LargeurImage, QStringLiteral(" ")) ==
                u"Matrice rangée");
    }

    void grandDessinEcritParParts() {
        // Au-delà de 32 768 primitives, le SVG s'écrit par parts sur la réserve de fils,
        // mises bout à bout : le document reste un, mêmes pixels et mêmes textes.
        test::DossierTemporaire dossier;
        dossier.Entre();
        test::MontageResultat b({}, {}, {}, "T");
        test::MatriceVraisemblable(b.grille, 200, 120);
        test::RangementEssai(b.ctx, "T");
        const Dessin dessin = ConstruitDessin(b.ctx, CalculeDisposition(b.ctx));
        QVERIFY(PrimitivesVectorielles(dessin).size() > 40000);
        const std::string base = dossier / "grand";
        PeintreQt().Enregistre(b.ctx, SujetImage::Resultat, {FormatImage::Bmp, FormatImage::Svg},
                               base);
        const std::string svg = test::LitTout(base + ".svg");
        QCOMPARE(svg.substr(0, 5), std::string("<?xml"));
        // Assez peu de cases pour rester en rectangles.
        QVERIFY(svg.find("<image") == std::string::npos);
        Lance(QStringLiteral("rsvg-convert"),
              {Q(base + ".svg"), QStringLiteral("-o"), Q(base + "-svg.png")});
        const QImage bmp = QImage(Q(base + ".bmp")).convertToFormat(QImage::Format_RGB32);
        const QImage lue = QImage(Q(base + "-svg.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(lue.size(), bmp.size());
        const Ecarts e = Compare(bmp, lue, MasqueDesTextes(dessin), ToleranceSvg);
        QCOMPARE(e.horsTextes, 0);
        QVERIFY(e.fortsTextes < e.encreTextes);
        std::size_t textes = 0;
        for (const Primitive& p : dessin.Primitives) {
            textes += p.index() == 2;
        }
        QCOMPARE(TextesSvg(base + ".svg").size(), textes);
    }

    void grandeMatriceEnPixelsSansPerte() {
        // Plus de 100 000 cases : dans le SVG, chaque rangée de cases est une bande PNG grise
        // d'une ligne, à un pixel par pixel en largeur ; dans le PDF, chaque matrice est une
        // image d'un pixel par case, sans JPEG ni lissage. Textes, traits et numéros restent
        // vectoriels. --vectoriel : tout en rectangles. Mêmes pixels dans les deux cas.
        test::DossierTemporaire dossier;
        dossier.Entre();
        test::MontageResultat b({}, {}, {}, "T");
        test::MatriceVraisemblable(b.grille, 340, 300);
        test::RangementEssai(b.ctx, "T");
        const Dessin dessin = ConstruitDessin(b.ctx, CalculeDisposition(b.ctx));
        const QImage masque = MasqueDesTextes(dessin);
        std::size_t textes = 0;
        for (const Primitive& p : dessin.Primitives) {
            textes += p.index() == 2;
        }
        const std::string base = dossier / "m";
        PeintreQt().Enregistre(b.ctx, SujetImage::Resultat, {FormatImage::Bmp}, base);
        const QImage bmp = QImage(Q(base + ".bmp")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!bmp.isNull());
        QImage rendusPdf[2];  // pdftocairo, tout vectoriel puis en images
        for (const bool vectoriel : {true, false}) {
            const std::string v = base + (vectoriel ? "-v" : "");
            PeintreQt().Enregistre(b.ctx, SujetImage::Resultat,
                                   {FormatImage::Svg, FormatImage::Pdf}, v,
                                   OptionsImage{PageImage::Image, vectoriel});
            // Chaque bande du SVG, décodée, porte les pixels des cases sur toute sa hauteur.
            const std::vector<ImageSvg> bandes = ImagesSvg(v + ".svg");
            QCOMPARE(bandes.empty(), vectoriel);
            QVERIFY(VerifieBandes(bandes, CasesSeules(dessin)) != std::size_t(-1));
            QCOMPARE(TextesSvg(v + ".svg").size(), textes);
            // pdfimages : les deux blocs, codés sans perte (« image », jamais « jpeg »).
            const QString liste = QString::fromUtf8(
                Lance(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Q(v + ".pdf")}));
            // Ni JPEG, ni masque : rien n'est peint sous les cases, les blocs sont opaques.
            QVERIFY2(!liste.contains(QStringLiteral("jpeg")) &&
                         !liste.contains(QStringLiteral("stencil")) &&
                         !liste.contains(QStringLiteral("smask")),
                     qPrintable(liste));
            // Un pixel par case, sans lissage demandé (colonne « interp ») ; chaque pixel a la
            // couleur de sa case.
            int blocs = 0;
            for (const QString& ligne : liste.split(u'\n')) {
                const QStringList colonnes = ligne.simplified().split(u' ');
                if (colonnes.size() > 9 && colonnes[2] == u"image") {
                    ++blocs;
                    QCOMPARE(colonnes[3] + u'x' + colonnes[4], QStringLiteral("340x300"));
                    QCOMPARE(colonnes[9], QStringLiteral("no"));
                }
            }
            QCOMPARE(blocs, vectoriel ? 0 : 2);
            if (!vectoriel) {
                Lance(QStringLiteral("pdfimages"), {QStringLiteral("-png"), Q(v + ".pdf"), Q(v)});
                for (std::size_t k = 0; k < dessin.Matrices.size(); ++k) {
                    const QImage grille(Q(v + "-00" + std::to_string(k) + ".png"));
                    QCOMPARE(grille.size(), QSize(340, 300));
                    const auto attendues = CasesDe(dessin, dessin.Matrices[k]);
                    QCOMPARE(attendues.size(), std::size_t(340 * 300));
                    for (const auto& [place, bloc] : attendues) {
                        QCOMPARE(grille.pixel(place),
                                 qRgb(bloc.couleur.r, bloc.couleur.v, bloc.couleur.b));
                    }
                }
            }
            Lance(QStringLiteral("rsvg-convert"),
                  {Q(v + ".svg"), QStringLiteral("-o"), Q(v + "-svg.png")});
            // pdftoppm rééchantillonne une image même à un pixel pour un : le rendu cairo de
            // poppler la pose telle quelle. Il peint les boîtes des numéros des limites un peu
            // autrement que le bitmap : le PDF en pixels doit s'écarter du bitmap au plus
            // comme le PDF tout vectoriel.
            Lance(QStringLiteral("pdftocairo"),
                  {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                   QStringLiteral("-png"), Q(v + ".pdf"), Q(v + "-pdf")});
            for (const std::string& fichier : {v + "-svg.png", v + "-pdf.png"}) {
                const bool pdf = fichier.ends_with("-pdf.png");
                const QImage lue = QImage(Q(fichier)).convertToFormat(QImage::Format_RGB32);
                QCOMPARE(lue.size(), bmp.size());
                const Ecarts e = Compare(bmp, lue, masque, pdf ? TolerancePdf : ToleranceSvg);
                qInfo("%s : %d pixels hors des textes (écart maximal %d)", fichier.c_str(),
                      e.horsTextes, e.maxHorsTextes);
                if (!pdf) {
                    QCOMPARE(e.horsTextes, 0);
                } else {
                    rendusPdf[vectoriel ? 0 : 1] = lue;
                }
                QVERIFY2(e.fortsTextes < e.encreTextes, fichier.c_str());
            }
        }
        // Agrandie sans lissage, la grille donne exactement le rendu tout vectoriel, lettres
        // comprises (les mêmes textes).
        QVERIFY(rendusPdf[0] == rendusPdf[1]);
        // Sans « ? » (vert), toutes les bandes sont en gris.
        for (int i = 1; i <= 300; ++i) {
            for (int j = 1; j <= 340; ++j) {
                if (b.grille.Cellule(j + 1, i) == "?") {
                    b.grille.EcritCellule(j + 1, i, "1,0");
                }
            }
        }
        test::RangementEssai(b.ctx, "T");
        const Dessin gris = ConstruitDessin(b.ctx, CalculeDisposition(b.ctx));
        PeintreQt().Enregistre(b.ctx, SujetImage::Resultat, {FormatImage::Svg}, base + "-gris");
        QCOMPARE(VerifieBandes(ImagesSvg(base + "-gris.svg"), CasesSeules(gris)),
                 ImagesSvg(base + "-gris.svg").size());
        // En images, les documents sont bien plus petits.
        QVERIFY(std::filesystem::file_size(base + ".svg") * 4 <
                std::filesystem::file_size(base + "-v.svg"));
        QVERIFY(std::filesystem::file_size(base + ".pdf") * 2 <
                std::filesystem::file_size(base + "-v.pdf"));
    }

    void ajusteeAUnePage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("largeurMm");
        QTest::addColumn<double>("hauteurMm");
        QTest::addColumn<QString>("nomPdfinfo");
        QTest::newRow("a4") << int(PageImage::A4) << 210.0 << 297.0 << QStringLiteral("(A4)");
        QTest::newRow("a3") << int(PageImage::A3) << 297.0 << 420.0 << QStringLiteral("(A3)");
        QTest::newRow("letter") << int(PageImage::Lettre) << 215.9 << 279.4
                                << QStringLiteral("(letter)");
    }

    void ajusteeAUnePage() {
        // L'image de Münsingen, plus haute que large : la page en hauteur, l'image entière
        // au milieu, 10 mm de marge au moins, mêmes textes.
        QFETCH(int, page);
        QFETCH(double, largeurMm);
        QFETCH(double, hauteurMm);
        QFETCH(QString, nomPdfinfo);
        JeuReel jeu("munsingen");
        const std::string base = jeu.etat.BaseFichier;
        const Dessin dessin = ConstruitDessin(jeu.ctx, CalculeDisposition(jeu.ctx));
        QVERIFY(dessin.Largeur < dessin.Hauteur);
        PeintreQt().Enregistre(jeu.ctx, SujetImage::Resultat, {FormatImage::Svg, FormatImage::Pdf},
                               base, OptionsImage{static_cast<PageImage>(page), false});
        const QString info =
            QString::fromUtf8(Lance(QStringLiteral("pdfinfo"), {Q(base + ".pdf")}));
        const QRegularExpression taille(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts"));
        const auto m = taille.match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        QVERIFY(std::abs(m.captured(1).toDouble() - largeurMm * 72 / 25.4) < 1);
        QVERIFY(std::abs(m.captured(2).toDouble() - hauteurMm * 72 / 25.4) < 1);
        QVERIFY2(info.contains(nomPdfinfo), qPrintable(info));
        const std::string svg = test::LitTout(base + ".svg");
        QVERIFY2(svg.find("width=\"" + QString::number(largeurMm).toStdString() + "mm\" height=\"" +
                          QString::number(hauteurMm).toStdString() + "mm\"") != std::string::npos,
                 svg.substr(0, 300).c_str());
        QCOMPARE(TextesSvg(base + ".svg").size(),
                 std::size_t(std::count_if(dessin.Primitives.begin(), dessin.Primitives.end(),
                                           [](const Primitive& p) { return p.index() == 2; })));
        // Rendus à 96 ppp : des marges blanches, de l'encre dedans, l'image centrée.
        Lance(QStringLiteral("rsvg-convert"),
              {Q(base + ".svg"), QStringLiteral("-o"), Q(base + "-svg.png")});
        Lance(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
               QStringLiteral("-png"), Q(base + ".pdf"), Q(base + "-pdf")});
        for (const std::string& f : {base + "-svg.png", base + "-pdf.png"}) {
            const QImage lue = QImage(Q(f)).convertToFormat(QImage::Format_RGB32);
            QVERIFY(std::abs(lue.width() - largeurMm * 96 / 25.4) < 2);
            QVERIFY(std::abs(lue.height() - hauteurMm * 96 / 25.4) < 2);
            const int marge = static_cast<int>(10 * 96 / 25.4) - 1;
            int gauche = lue.width();
            int droite = -1;
            int haut = lue.height();
            int bas = -1;
            for (int y = 0; y < lue.height(); ++y) {
                for (int x = 0; x < lue.width(); ++x) {
                    if (qGray(lue.pixel(x, y)) < 200) {
                        gauche = std::min(gauche, x);
                        droite = std::max(droite, x);
                        haut = std::min(haut, y);
                        bas = std::max(bas, y);
                    }
                }
            }
            QVERIFY2(gauche >= marge && haut >= marge && droite < lue.width() - marge &&
                         bas < lue.height() - marge,
                     qPrintable(QStringLiteral("%1 : encre de (%2, %3) à (%4, %5)")
                                    .arg(Q(f))
                                    .arg(gauche)
                                    .arg(haut)
                                    .arg(droite)
                                    .arg(bas)));
            // Centrée en largeur (l'encre de l'image va presque de bord à bord).
            QVERIFY2(std::abs(gauche - (lue.width() - 1 - droite)) < 40, f.c_str());
        }
    }

    void placeSurPage_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("largeurMm");
        QTest::addColumn<double>("hauteurMm");
        QTest::addColumn<double>("echelle");
        QTest::newRow("image") << 960 << 480 << int(PageImage::Image) << 254.0 << 127.0
                               << 25.4 / 96;
        QTest::newRow("large en A4") << 2770 << 1000 << int(PageImage::A4) << 297.0 << 210.0 << 0.1;
        QTest::newRow("haute en A4") << 1000 << 2770 << int(PageImage::A4) << 210.0 << 297.0 << 0.1;
        // Presque carrée : en hauteur sur A4, la largeur borne l'échelle.
        QTest::newRow("carrée en A3")
            << 1000 << 1000 << int(PageImage::A3) << 297.0 << 420.0 << 0.277;
        QTest::newRow("petite en lettre")
            << 100 << 50 << int(PageImage::Lettre) << 279.4 << 215.9 << 2.594;
    }

    void placeSurPage() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, page);
        QFETCH(double, largeurMm);
        QFETCH(double, hauteurMm);
        QFETCH(double, echelle);
        const MiseEnPage m = PlaceSurPage(largeur, hauteur, static_cast<PageImage>(page));
        QCOMPARE(m.largeurMm, largeurMm);
        QCOMPARE(m.hauteurMm, hauteurMm);
        QVERIFY2(std::abs(m.echelle - echelle) < 1e-3, qPrintable(QString::number(m.echelle)));
        // Centrée, dans les marges.
        QVERIFY(std::abs(2 * m.xMm + largeur * m.echelle - m.largeurMm) < 1e-9);
        QVERIFY(std::abs(2 * m.yMm + hauteur * m.echelle - m.hauteurMm) < 1e-9);
        if (page != int(PageImage::Image)) {
            QVERIFY(std::min(m.xMm, m.yMm) > 10 - 1e-9);
            QVERIFY(std::abs(std::min(m.xMm, m.yMm) - 10) < 1e-9);
        }
    }

    void grandeMatriceCommeLesVecteurs_data() {
        QTest::addColumn<bool>("texteDessous");
        QTest::addColumn<bool>("caseManquante");
        QTest::addColumn<bool>("pasIrregulier");
        QTest::addColumn<QSize>("image");  // celle que pdfimages trouve
        const QSize grille(330, 310);
        const QSize pixels(330 * 4 - 1, 310 * 4 - 1);
        QTest::newRow("grille") << false << false << false << grille;
        QTest::newRow("texte sous les interstices") << true << false << false << grille;
        QTest::newRow("case manquante, fond blanc") << false << true << false << grille;
        QTest::newRow("case manquante sur un texte") << true << true << false << pixels;
        QTest::newRow("pas irrégulier") << false << false << true << QSize(330 * 4, 310 * 4 - 1);
    }

    void grandeMatriceCommeLesVecteurs() {
        // Une matrice de plus de 100 000 cases de 3 × 3 pixels au pas de 4 : dans le PDF, une
        // image d'un pixel par case, ou à un pixel pour un quand ce n'est pas une grille ou
        // qu'une place vide laisserait voir un texte dessous. Toujours le rendu (poppler,
        // cairo) du PDF tout vectoriel, pixel pour pixel, interstices et texte dessous compris ;
        // de même pour le SVG en bandes et rsvg-convert.
        QFETCH(bool, texteDessous);
        QFETCH(bool, caseManquante);
        QFETCH(bool, pasIrregulier);
        QFETCH(QSize, image);
        test::DossierTemporaire dossier;
        std::vector<Primitive> p;
        if (texteDessous) {
            p.push_back(Texte{20, 36, "Wolfgang WWWWWWWWWW", Noir, Blanc, false});
            p.push_back(Texte{300, 600, "sous les cases", Bleu, CyanClair, true});
        }
        const std::size_t debut = p.size();
        for (int j = 0; j < 310; ++j) {
            for (int i = 0; i < 330; ++i) {
                if (caseManquante && i == 1 && j == 1) {
                    continue;
                }
                const int x = 40 + 4 * i + (pasIrregulier && i >= 200 ? 1 : 0);
                const auto c = static_cast<std::size_t>((i * 7 + j * 3 + i * j) % 6);
                p.push_back(Bloc{x, 40 + 4 * j, x + 3, 43 + 4 * j, CouleursClasses[c]});
            }
        }
        const int x2 = 40 + 4 * 329 + 3 + (pasIrregulier ? 1 : 0);
        const Dessin d(1400, 1300, p,
                       {{debut, p.size(), Bloc{40, 40, x2, 40 + 4 * 309 + 3, Blanc}}});
        QImage rendus[2];
        for (const bool vectoriel : {true, false}) {
            const std::string v = dossier / (vectoriel ? "v.pdf" : "g.pdf");
            EnregistreImage(d, QImage(), FormatImage::Pdf, v, {},
                            OptionsImage{PageImage::Image, vectoriel});
            const QString liste = QString::fromUtf8(
                Lance(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Q(v)}));
            QStringList tailles;
            for (const QString& ligne : liste.split(u'\n')) {
                const QStringList c = ligne.simplified().split(u' ');
                if (c.size() > 9 && c[2] == u"image") {
                    tailles << c[3] + u'x' + c[4];
                }
            }
            QCOMPARE(
                tailles,
                vectoriel
                    ? QStringList()
                    : QStringList(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
            Lance(QStringLiteral("pdftocairo"),
                  {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                   QStringLiteral("-png"), Q(v), Q(v + "-r")});
            rendus[vectoriel ? 0 : 1] =
                QImage(Q(v + "-r.png")).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(rendus[vectoriel ? 0 : 1].size(), QSize(1400, 1300));
        }
        QVERIFY(rendus[0] == rendus[1]);
        for (const bool vectoriel : {true, false}) {
            const std::string v = dossier / (vectoriel ? "v.svg" : "g.svg");
            EnregistreImage(d, QImage(), FormatImage::Svg, v, {},
                            OptionsImage{PageImage::Image, vectoriel});
            QCOMPARE(ImagesSvg(v).empty(), vectoriel);
            Lance(QStringLiteral("rsvg-convert"), {Q(v), QStringLiteral("-o"), Q(v + ".png")});
            rendus[vectoriel ? 0 : 1] = QImage(Q(v + ".png")).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(rendus[vectoriel ? 0 : 1].size(), QSize(1400, 1300));
        }
        QVERIFY(rendus[0] == rendus[1]);
    }

    void caracteresDeCommandeDansUnNom() {
        // Un nom lu d'un fichier peut tenir n'importe quel octet : le SVG reste du XML
        // valide (le caractère y devient U+FFFD), le PDF garde les autres lettres.
        Dessin d{200, 60, {}};
        d.Primitives.push_back(Texte{10, 10,
                                     std::string("a\x01"
                                                 "b\x1F<&>\x7F\x00z",
                                                 10),
                                     Noir, Blanc});
        test::DossierTemporaire dossier;
        const std::string svg = dossier / "c.svg";
        EnregistreImage(d, QImage(), FormatImage::Svg, svg);
        // Du XML sans faute ; Qt coupe le texte en morceaux, chaque lettre y est.
        QXmlStreamReader xml(QByteArray::fromStdString(test::LitTout(svg)));
        QString lu;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
                lu += xml.readElementText();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        for (const QChar c : QStringLiteral("abz<&>")) {
            QVERIFY(lu.contains(c));
        }
        QCOMPARE(lu.count(QChar(0xFFFD)), 3);
        const std::string pdf = dossier / "c.pdf";
        EnregistreImage(d, QImage(), FormatImage::Pdf, pdf);
        QVERIFY(!MotsPdf(pdf).empty());
        QVERIFY(!Lance(QStringLiteral("rsvg-convert"), {Q(svg)}).isEmpty());
    }

    void exporterDepuisLaFenetreGraphique() {
        test::DossierTemporaire dossier;
        dossier.Entre();
        auto montage = test::PetitResultat("T");
        montage->etat.BaseFichier = dossier / "Essai";
        std::vector<std::string> messages;
        montage->ctx.afficheProgression = [&messages](const std::string& t) {
            messages.push_back(t);
        };
        TGraphResultat graphe(montage->ctx);
        graphe.NouveauResultat();
        QVERIFY(QTest::qWaitForWindowExposed(&graphe));
        QAction* exporter = graphe.menuBar()->actions().value(3);
        QVERIFY(exporter != nullptr);
        QCOMPARE(exporter->objectName(), QStringLiteral("Exporter1"));
        auto& dialogues = montage->dialogues;

        // Chaque type, choisi par l'extension du nom rendu par la boîte.
        const struct {
            const char* extension;
            std::string debut;
        } types[] = {{"png", "\x89PNG"}, {"svg", "<?xml"}, {"pdf", "%PDF-"}};
        for (const auto& t : types) {
            const std::string chemin = dossier / (std::string("Image é.") + t.extension);
            dialogues.Exportations.push_back(chemin);
            exporter->trigger();
            QCOMPARE(dialogues.Textes("Exporter").back(), dossier / "Essai.png");
            QCOMPARE(test::LitTout(chemin).substr(0, t.debut.size()), t.debut);
            QCOMPARE(messages.back(), "Image exportée : "_cp + Utf8VersCp1252(chemin));
            QCOMPARE(montage->etat.PanneauMessages, messages.back());
        }
        QCOMPARE(QImage(Q(dossier / "Image é.png")).convertToFormat(QImage::Format_RGB32),
                 graphe.ImageGraphe().convertToFormat(QImage::Format_RGB32));
        const Dessin dessin = ConstruitDessin(montage->ctx, graphe.DispositionCourante());
        QCOMPARE(TextesSvg(dossier / "Image é.svg").size(),
                 std::size_t(std::count_if(dessin.Primitives.begin(), dessin.Primitives.end(),
                                           [](const Primitive& p) { return p.index() == 2; })));

        // La page choisie dans la boîte : le PDF sur une page A4.
        dialogues.Page = "a4";
        dialogues.Exportations.push_back(dossier / "Page.pdf");
        exporter->trigger();
        QVERIFY(QString::fromUtf8(Lance(QStringLiteral("pdfinfo"), {Q(dossier / "Page.pdf")}))
                    .contains(QStringLiteral("(A4)")));
        dialogues.Page.clear();

        // Annulé, ou un nom d'un autre type : rien n'est écrit ni annoncé.
        const std::size_t annonces = messages.size();
        dialogues.Exportations.push_back(std::nullopt);
        exporter->trigger();
        dialogues.Exportations.push_back(dossier / "Image.gif");
        exporter->trigger();
        QCOMPARE(
            dialogues.Textes("Avertissement"),
            std::vector<std::string>{
                "Le nom du fichier doit finir par .png, .svg ou .pdf : rien n'a été écrit."_cp});
        QVERIFY(!std::filesystem::exists(dossier / "Image.gif"));

        // Échec d'écriture : l'erreur nomme le fichier, l'ancien reste entier, aucun
        // temporaire ne traîne, rien n'est annoncé.
        std::filesystem::create_directory(dossier / "dossier.svg");
        dialogues.Exportations.push_back(dossier / "dossier.svg");
        exporter->trigger();
        dialogues.Exportations.push_back(dossier / "absent/Image.pdf");
        exporter->trigger();
        const std::vector<std::string> erreurs = dialogues.Textes("Erreur");
        QCOMPARE(erreurs.size(), std::size_t(2));
        QVERIFY(erreurs[0].find(dossier / "dossier.svg") != std::string::npos);
        QVERIFY(erreurs[1].find(dossier / "absent/Image.pdf") != std::string::npos);
        QVERIFY(std::filesystem::is_directory(dossier / "dossier.svg"));
        QCOMPARE(messages.size(), annonces);
        for (const auto& f : std::filesystem::directory_iterator(dossier.Chemin())) {
            QVERIFY2(f.path().filename().string().rfind(".zelpa98-", 0) != 0, f.path().c_str());
        }
        QVERIFY(dialogues.ToutConsomme());
    }

    void figuresDepuisLaFenetreGraphique() {
        // Le menu « Figures » vient après les autres ; chaque figure s'écrit dans le format
        // du nom rendu par la boîte, proposée sous BASE-ford.png ou BASE-seriographe.png.
        test::DossierTemporaire dossier;
        dossier.Entre();
        auto montage = test::PetitResultat("T");
        montage->etat.BaseFichier = dossier / "Essai";
        // Les valeurs brutes que les figures lisent (le montage ne pose que les normalisées).
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 3; ++j) {
                montage->grille.EcritCellule(j + 1, i, std::to_string(i + j));
            }
        }
        TGraphResultat graphe(montage->ctx);
        graphe.NouveauResultat();
        const QList<QAction*> menus = graphe.menuBar()->actions();
        QCOMPARE(menus.back()->objectName(), QStringLiteral("Figures1"));
        const QList<QAction*> articles = menus.back()->menu()->actions();
        QCOMPARE(articles.size(), qsizetype(3));
        auto& dialogues = montage->dialogues;
        const struct {
            int article;
            const char* nom;
            const char* propose;
            std::string debut;
        } cas[] = {{0, "f.png", "Essai-ford.png", "\x89PNG"},
                   {0, "f.svg", "Essai-ford.png", "<?xml"},
                   {1, "s.pdf", "Essai-seriographe.png", "%PDF-"},
                   {2, "c.svg", "Essai-carte.png", "<?xml"}};
        for (const auto& c : cas) {
            dialogues.Exportations.push_back(dossier / c.nom);
            articles[c.article]->trigger();
            QCOMPARE(dialogues.Textes("Erreur"), std::vector<std::string>{});
            QCOMPARE(dialogues.Textes("Exporter").back(), dossier / c.propose);
            QCOMPARE(test::LitTout(dossier / c.nom).substr(0, c.debut.size()), c.debut);
        }
        QVERIFY(dialogues.Textes("Erreur").empty());
        QVERIFY(dialogues.ToutConsomme());
    }

    void exporterSansResultat() {
        test::DossierTemporaire dossier;
        dossier.Entre();
        auto montage = test::PetitResultat("");
        TGraphResultat graphe(montage->ctx);
        graphe.NouveauResultat();
        graphe.Exporter1Click();
        QCOMPARE(montage->dialogues.Textes("Avertissement").size(), std::size_t(1));
        QVERIFY(montage->dialogues.Textes("Exporter").empty());
    }

    void boiteDExportation() {
        test::DossierTemporaire dossier;
        const auto boite = BoiteExporterImage(nullptr, dossier / "Tombes.png");
        QCOMPARE(boite->windowTitle(), QStringLiteral("Exporter l'image"));
        QVERIFY(boite->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(boite->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(boite->nameFilters(),
                 (QStringList{"Image PNG (*.png)", "Image SVG (*.svg)", "Document PDF (*.pdf)"}));
        QCOMPARE(boite->selectedNameFilter(), QStringLiteral("Image PNG (*.png)"));
        QCOMPARE(boite->defaultSuffix(), QStringLiteral("png"));
        QCOMPARE(boite->directory().absolutePath(), Q(dossier.Chemin()));
        auto* nom = boite->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = boite->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(nom != nullptr && types != nullptr);
        QCOMPARE(nom->text(), QStringLiteral("Tombes.png"));
        // Le type PDF choisi : le nom et l'extension ajoutée d'office suivent.
        types->setCurrentIndex(2);
        emit types->activated(2);
        emit types->textActivated(types->itemText(2));
        QCOMPARE(boite->defaultSuffix(), QStringLiteral("pdf"));
        QCOMPARE(nom->text(), QStringLiteral("Tombes.pdf"));
        // Proposé en SVG : le type SVG d'emblée.
        QCOMPARE(BoiteExporterImage(nullptr, dossier / "a.svg")->selectedNameFilter(),
                 QStringLiteral("Image SVG (*.svg)"));
        // La page : la taille de l'image d'abord, ou celle de l'exportation précédente.
        auto* page = boite->findChild<QComboBox*>(QStringLiteral("pageCombo"));
        QVERIFY(page != nullptr);
        QCOMPARE(page->count(), 4);
        QCOMPARE(PageDeLaBoite(*boite), std::string());
        page->setCurrentIndex(3);
        QCOMPARE(PageDeLaBoite(*boite), std::string("letter"));
        QCOMPARE(PageDeLaBoite(*BoiteExporterImage(nullptr, dossier / "a.pdf", "a3")),
                 std::string("a3"));
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Les rendus des grandes matrices dépassent la limite de lecture de Qt (128 Mo).
    QImageReader::setAllocationLimit(1024);
    TestExportImage t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_export_image.moc"
