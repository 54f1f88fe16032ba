#include "gui/peintre_qt.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "core/contexte.hpp"
#include "core/results/bmp.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

QColor VersQColor(const Couleur& c) {
    return QColor(c.r, c.v, c.b);
}

QRgb VersQRgb(const Couleur& c) {
    return qRgb(c.r, c.v, c.b);
}

// Texte rendu une fois : sa boîte (avance × hauteur de la police) et les pixels d'encre,
// relatifs au coin haut gauche (ils peuvent déborder de la boîte). Sans lissage, un
// pixel est encre ou fond : le rendu ne dépend ni de la position ni des couleurs.
struct TexteRendu {
    int largeur = 0;
    int hauteur = 0;
    std::vector<QPoint> encre;
};

class Peintre {
  public:
    Peintre(QImage& image, const QFont& police)
        : image_(image),
          police_(police),
          metriques_(police, &image),
          pixels_(reinterpret_cast<QRgb*>(image.bits())),
          parLigne_(image.bytesPerLine() / 4) {}

    void operator()(const Bloc& b) { Remplit(b.x1, b.y1, b.x2, b.y2, VersQRgb(b.couleur)); }

    void operator()(const Trait& t) {
        const QRgb c = VersQRgb(t.couleur);
        if (t.y1 == t.y2) {
            // Dernier point exclu, dans un sens comme dans l'autre.
            const int debut = t.x1 <= t.x2 ? t.x1 : t.x2 + 1;
            Remplit(debut, t.y1, debut + std::abs(t.x2 - t.x1), t.y1 + 1, c);
        } else if (t.x1 == t.x2) {
            const int debut = t.y1 <= t.y2 ? t.y1 : t.y2 + 1;
            Remplit(t.x1, debut, t.x1 + 1, debut + std::abs(t.y2 - t.y1), c);
        } else {
            QPainter p(&image_);
            p.setPen(VersQColor(t.couleur));
            p.drawLine(t.x1, t.y1, t.x2, t.y2);
        }
    }

    void operator()(const Texte& t) {
        const TexteRendu& rendu = Rendu(t.texte);
        if (t.opaque) {
            Remplit(t.x, t.y, t.x + rendu.largeur, t.y + rendu.hauteur, VersQRgb(t.fond));
        }
        const QRgb encre = VersQRgb(t.encre);
        for (const QPoint& q : rendu.encre) {
            const int x = t.x + q.x();
            const int y = t.y + q.y();
            if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
                pixels_[static_cast<qsizetype>(y) * parLigne_ + x] = encre;
            }
        }
    }

  private:
    // Pavé x1 ≤ x < x2, y1 ≤ y < y2, coupé aux bords de l'image.
    void Remplit(int x1, int y1, int x2, int y2, QRgb c) {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, image_.width());
        y2 = std::min(y2, image_.height());
        for (int y = y1; y < y2; ++y) {
            QRgb* ligne = pixels_ + static_cast<qsizetype>(y) * parLigne_;
            std::fill(ligne + x1, ligne + std::max(x1, x2), c);
        }
    }

    // Le texte est dessiné une fois, noir sur blanc, avec la marge de ses débordements.
    const TexteRendu& Rendu(const std::string& texte) {
        auto [it, nouveau] = rendus_.try_emplace(texte);
        if (!nouveau) {
            return it->second;
        }
        TexteRendu& r = it->second;
        const QString s = VersQString(texte);
        r.largeur = metriques_.horizontalAdvance(s);
        r.hauteur = metriques_.height();
        constexpr int Marge = 16;
        QImage gabarit(r.largeur + 2 * Marge, r.hauteur + 2 * Marge, QImage::Format_RGB32);
        gabarit.fill(Qt::white);
        {
            QPainter p(&gabarit);
            p.setFont(police_);
            p.setPen(Qt::black);
            p.drawText(QPoint(Marge, Marge + metriques_.ascent()), s);
        }
        for (int y = 0; y < gabarit.height(); ++y) {
            const QRgb* ligne = reinterpret_cast<const QRgb*>(gabarit.constScanLine(y));
            for (int x = 0; x < gabarit.width(); ++x) {
                if (ligne[x] != qRgb(255, 255, 255)) {
                    r.encre.emplace_back(x - Marge, y - Marge);
                }
            }
        }
        return r;
    }

    QImage& image_;
    QFont police_;
    QFontMetrics metriques_;
    QRgb* pixels_;
    qsizetype parLigne_;
    std::unordered_map<std::string, TexteRendu> rendus_;
};

}  // namespace

QFont PoliceImage() {
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPixelSize(13);
    police.setStyleStrategy(QFont::NoAntialias);
    police.setHintingPreference(QFont::PreferFullHinting);
    police.setKerning(false);
    return police;
}

void PeintDessin(const Dessin& dessin, QImage& image) {
    const QSize taille(std::max(dessin.Largeur, 0), std::max(dessin.Hauteur, 0));
    if (image.size() != taille || image.format() != QImage::Format_RGB32) {
        image = QImage();  // libère l'ancienne avant d'allouer la nouvelle
        image = QImage(taille, QImage::Format_RGB32);
    }
    image.fill(Qt::white);
    if (image.isNull()) {
        return;
    }
    // Pavés et traits écrits directement dans les lignes de l'image : c'est ce que
    // QPainter::fillRect ferait, sans son coût par appel sur un demi-million de cases.
    Peintre peintre(image, PoliceImage());
    for (const Primitive& primitive : dessin.Primitives) {
        std::visit(peintre, primitive);
    }
}

void EnregistreImageBmp(const QImage& image, const std::string& chemin) {
    const QImage rvb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    EcritBmp(chemin, rvb.width(), rvb.height(), [&rvb](int y) {
        return reinterpret_cast<const std::uint32_t*>(rvb.constScanLine(y));
    });
}

void PeintreQt::EnregistreBmp(Contexte& ctx, const std::string& chemin) const {
    const Dessin dessin = ConstruitDessin(ctx, CalculeDisposition(ctx));
    QImage image;
    PeintDessin(dessin, image);
    EnregistreImageBmp(image, chemin);
}

}  // namespace zelpa
