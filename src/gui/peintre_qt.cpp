#include "gui/peintre_qt.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "core/contexte.hpp"
#include "core/results/bmp.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

QColor VersQColor(const Couleur& c) {
    return QColor(c.r, c.v, c.b);
}

struct Peintre {
    QPainter& p;
    QFontMetrics metriques;

    void operator()(const Bloc& b) const {
        p.fillRect(QRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1), VersQColor(b.couleur));
    }

    void operator()(const Trait& t) const {
        const QColor c = VersQColor(t.couleur);
        if (t.y1 == t.y2) {
            const int debut = t.x1 <= t.x2 ? t.x1 : t.x2 + 1;
            p.fillRect(QRect(debut, t.y1, std::abs(t.x2 - t.x1), 1), c);
        } else if (t.x1 == t.x2) {
            const int debut = t.y1 <= t.y2 ? t.y1 : t.y2 + 1;
            p.fillRect(QRect(t.x1, debut, 1, std::abs(t.y2 - t.y1)), c);
        } else {
            p.setPen(c);
            p.drawLine(t.x1, t.y1, t.x2, t.y2);
        }
    }

    void operator()(const Texte& t) const {
        const QString s = VersQString(t.texte);
        if (t.opaque) {
            p.fillRect(QRect(t.x, t.y, metriques.horizontalAdvance(s), metriques.height()),
                       VersQColor(t.fond));
        }
        p.setPen(VersQColor(t.encre));
        p.drawText(QPoint(t.x, t.y + metriques.ascent()), s);
    }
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
    QPainter p(&image);
    const QFont police = PoliceImage();
    p.setFont(police);
    const Peintre peintre{p, QFontMetrics(police, &image)};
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
