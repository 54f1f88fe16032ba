#include "gui/peintre_qt.hpp"

#include <QBuffer>
#include <QCoreApplication>

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/contexte.hpp"
#include "core/editor/etat.hpp"
#include "core/editor/grille.hpp"
#include "core/editor/trace.hpp"
#include "core/engine/espace_travail.hpp"
#include "core/erreurs.hpp"
#include "core/fichiers.hpp"
#include "core/results/bmp.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"
#include "gui/export_image.hpp"
#include "gui/fenetre_profil.hpp"
#include "gui/polices.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

QRgb VersQRgb(const Couleur& c) {
    return qRgb(c.r, c.v, c.b);
}

// Couleurs du dessin dans l'ordre de leur première apparition, le blanc du fond d'abord ;
// vide au-delà de 256.
std::vector<QRgb> TableDesCouleurs(const Dessin& dessin) {
    std::vector<QRgb> table{qRgb(255, 255, 255)};
    auto ajoute = [&table](const Couleur& c) {
        const QRgb v = VersQRgb(c);
        if (std::find(table.begin(), table.end(), v) == table.end()) {
            table.push_back(v);
        }
    };
    for (const Primitive& p : dessin.Primitives) {
        if (const auto* b = std::get_if<Bloc>(&p)) {
            ajoute(b->couleur);
        } else if (const auto* t = std::get_if<Trait>(&p)) {
            ajoute(t->couleur);
        } else {
            const auto& x = std::get<Texte>(p);
            ajoute(x.encre);
            ajoute(x.fond);
        }
        if (table.size() > 256) {
            return {};
        }
    }
    return table;
}

// Texte rendu une fois : sa boîte (avance × hauteur de la police) et les pixels d'encre,
// relatifs au coin haut gauche (ils peuvent déborder de la boîte). Sans lissage, un
// pixel est encre ou fond : le rendu ne dépend ni de la position ni des couleurs.
struct TexteRendu {
    int largeur = 0;
    int hauteur = 0;
    std::vector<QPoint> encre;
};

class Rendus {
  public:
    explicit Rendus(const QFont& police) : police_(police), metriques_(police) {}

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

  private:
    QFont police_;
    QFontMetrics metriques_;
    std::unordered_map<std::string, TexteRendu> rendus_;
};

// Pavés, traits et textes écrits directement dans les lignes de l'image : ce que
// QPainter::fillRect et drawText y mettraient, sans leur coût par appel sur un
// demi-million de cases. `Pixel` : index de la table (8 bits) ou QRgb (32 bits).
template <typename Pixel>
class Peintre {
  public:
    Peintre(QImage& image, const std::vector<QRgb>& table, Rendus& rendus)
        : largeur_(image.width()),
          hauteur_(image.height()),
          pixels_(reinterpret_cast<Pixel*>(image.bits())),
          parLigne_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel))),
          table_(table),
          rendus_(rendus) {}

    void operator()(const Bloc& b) { Remplit(b.x1, b.y1, b.x2, b.y2, Valeur(b.couleur)); }

    void operator()(const Trait& t) {
        const Pixel c = Valeur(t.couleur);
        if (t.y1 == t.y2) {
            // Dernier point exclu, dans un sens comme dans l'autre.
            const int debut = t.x1 <= t.x2 ? t.x1 : t.x2 + 1;
            Remplit(debut, t.y1, debut + std::abs(t.x2 - t.x1), t.y1 + 1, c);
        } else if (t.x1 == t.x2) {
            const int debut = t.y1 <= t.y2 ? t.y1 : t.y2 + 1;
            Remplit(t.x1, debut, t.x1 + 1, debut + std::abs(t.y2 - t.y1), c);
        } else {
            // L'image n'en a pas ; pas à pas le long du grand côté, dernier point exclu.
            const int n = std::max(std::abs(t.x2 - t.x1), std::abs(t.y2 - t.y1));
            for (int k = 0; k < n; ++k) {
                const int x = t.x1 + static_cast<int>(std::lround(double(t.x2 - t.x1) * k / n));
                const int y = t.y1 + static_cast<int>(std::lround(double(t.y2 - t.y1) * k / n));
                Point(x, y, c);
            }
        }
    }

    void operator()(const Texte& t) {
        const TexteRendu& rendu = rendus_.Rendu(t.texte);
        if (t.opaque) {
            Remplit(t.x, t.y, t.x + rendu.largeur, t.y + rendu.hauteur, Valeur(t.fond));
        }
        const Pixel encre = Valeur(t.encre);
        for (const QPoint& q : rendu.encre) {
            Point(t.x + q.x(), t.y + q.y(), encre);
        }
    }

  private:
    Pixel Valeur(const Couleur& c) const {
        const QRgb v = VersQRgb(c);
        if constexpr (sizeof(Pixel) == 1) {
            // Une douzaine de couleurs en pratique : la recherche linéaire suffit.
            return static_cast<Pixel>(std::find(table_.begin(), table_.end(), v) - table_.begin());
        } else {
            return v;
        }
    }

    void Point(int x, int y, Pixel c) {
        if (x >= 0 && y >= 0 && x < largeur_ && y < hauteur_) {
            pixels_[static_cast<qsizetype>(y) * parLigne_ + x] = c;
        }
    }

    // Pavé x1 ≤ x < x2, y1 ≤ y < y2, coupé aux bords de l'image.
    void Remplit(int x1, int y1, int x2, int y2, Pixel c) {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, largeur_);
        y2 = std::min(y2, hauteur_);
        if (x2 <= x1) {
            return;
        }
        for (int y = y1; y < y2; ++y) {
            RemplitLigne(pixels_ + static_cast<qsizetype>(y) * parLigne_ + x1, x2 - x1, c);
        }
    }

    // Les cases font 10 pixels de large : un appel à memset par ligne de case coûterait
    // plus que l'écriture elle-même.
    static void RemplitLigne(Pixel* p, int n, Pixel c) {
        if constexpr (sizeof(Pixel) == 1) {
            if (n >= 64) {
                std::memset(p, c, static_cast<std::size_t>(n));
                return;
            }
            const std::uint64_t motif = 0x0101010101010101ULL * c;
            for (; n >= 8; n -= 8, p += 8) {
                std::memcpy(p, &motif, 8);
            }
            if (n & 4) {
                std::memcpy(p, &motif, 4);
                p += 4;
            }
            if (n & 2) {
                std::memcpy(p, &motif, 2);
                p += 2;
            }
            if (n & 1) {
                *p = c;
            }
        } else {
            std::fill(p, p + n, c);
        }
    }

    int largeur_;
    int hauteur_;
    Pixel* pixels_;
    qsizetype parLigne_;
    const std::vector<QRgb>& table_;
    Rendus& rendus_;
};

template <typename Pixel>
void PeintAvec(const Dessin& dessin, QImage& image, const std::vector<QRgb>& table) {
    Rendus rendus(PoliceImage());
    Peintre<Pixel> peintre(image, table, rendus);
    for (const Primitive& primitive : dessin.Primitives) {
        std::visit(peintre, primitive);
    }
}

}  // namespace

std::string MessageMemoireImage(int largeur, int hauteur) {
    return Remplace(DepuisQString(QCoreApplication::translate(
                        "zelpa::PeintreQt", "mémoire insuffisante pour l'image de %1 x %2 pixels")),
                    {std::to_string(largeur), std::to_string(hauteur)});
}

QFont PoliceImage() {
    QFont police = PoliceSansEmpattement(13);
    police.setStyleStrategy(QFont::NoAntialias);
    police.setHintingPreference(QFont::PreferFullHinting);
    police.setKerning(false);
    return police;
}

void PeintDessin(const Dessin& dessin, QImage& image) {
    const QSize taille(std::max(dessin.Largeur, 0), std::max(dessin.Hauteur, 0));
    const std::vector<QRgb> table = TableDesCouleurs(dessin);
    const QImage::Format format = table.empty() ? QImage::Format_RGB32 : QImage::Format_Indexed8;
    if (image.size() != taille || image.format() != format) {
        image = QImage();  // libère l'ancienne avant d'allouer la nouvelle
        image = QImage(taille, format);
    }
    if (image.isNull()) {
        if (taille.isEmpty()) {
            return;
        }
        // QImage rend une image nulle quand la mémoire manque : refusé ici, avant tout
        // autre grand besoin, il reste de quoi montrer le message.
        throw Erreur(MessageMemoireImage(taille.width(), taille.height()));
    }
    if (format == QImage::Format_Indexed8) {
        image.setColorTable(QList<QRgb>(table.begin(), table.end()));
        image.fill(0u);  // le blanc, première couleur de la table
        PeintAvec<std::uint8_t>(dessin, image, table);
    } else {
        image.fill(Qt::white);
        PeintAvec<QRgb>(dessin, image, table);
    }
}

QImage PartieRvb(const QImage& image, const QRect& zone) {
    if (image.format() != QImage::Format_Indexed8) {
        return image.copy(zone).convertToFormat(QImage::Format_RGB32);
    }
    QImage partie(zone.size(), QImage::Format_RGB32);
    const QList<QRgb> table = image.colorTable();
    for (int y = 0; y < zone.height(); ++y) {
        const uchar* source = image.constScanLine(zone.y() + y) + zone.x();
        QRgb* cible = reinterpret_cast<QRgb*>(partie.scanLine(y));
        for (int x = 0; x < zone.width(); ++x) {
            cible[x] = table[source[x]];
        }
    }
    return partie;
}

void EnregistreImageBmp(const QImage& image, const std::string& chemin,
                        const std::string& donneesProtegees) {
    // Une image nulle n'a pas pu être peinte : jamais un bitmap vide à sa place.
    if (image.isNull()) {
        throw Erreur(DepuisQString(QCoreApplication::translate(
            "zelpa::PeintreQt", "aucune image à enregistrer : elle n'a pas pu être dessinée")));
    }
    if (image.format() == QImage::Format_Indexed8) {
        // Ligne par ligne par la table : jamais l'image entière en 32 bits.
        const QList<QRgb> table = image.colorTable();
        std::vector<std::uint32_t> ligne(static_cast<std::size_t>(image.width()));
        EcritBmp(
            chemin, image.width(), image.height(),
            [&](int y) {
                const uchar* source = image.constScanLine(y);
                for (std::size_t x = 0; x < ligne.size(); ++x) {
                    ligne[x] = table[source[x]];
                }
                return ligne.data();
            },
            donneesProtegees);
        return;
    }
    const QImage rvb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    EcritBmp(
        chemin, rvb.width(), rvb.height(),
        [&rvb](int y) { return reinterpret_cast<const std::uint32_t*>(rvb.constScanLine(y)); },
        donneesProtegees);
}

void PeintreQt::EnregistreBmp(Contexte& ctx, const std::string& chemin) const {
    const Dessin dessin = ConstruitDessin(ctx, CalculeDisposition(ctx));
    QImage image;
    PeintDessin(dessin, image);
    EnregistreImageBmp(image, chemin, ctx.etat.CheminDonnees);
}

void PeintreQt::EnregistreImages(Contexte& ctx, const std::string& base,
                                 const std::vector<FormatImage>& formats) const {
    const Dessin dessin = ConstruitDessin(ctx, CalculeDisposition(ctx));
    // Les pixels ne sont peints que pour un format de pixels, et une seule fois.
    QImage image;
    for (const FormatImage f : formats) {
        if ((f == FormatImage::Bmp || f == FormatImage::Png) && image.isNull()) {
            PeintDessin(dessin, image);
        }
        EnregistreImage(dessin, image, f, base + "." + ExtensionImage(f), ctx.etat.CheminDonnees);
    }
}

void PeintreQt::EnregistreProfil(Contexte& ctx, const std::string& chemin) const {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!ImageProfils(ctx).save(&tampon, "PNG")) {
        throw ErreurEntreeSortie(Remplace(
            DepuisQString(QCoreApplication::translate(
                "zelpa::PeintreQt", "Le profil des écarts n'a pas pu être codé en PNG : %1")),
            {Utf8VersCp1252(chemin)}));
    }
    RemplaceFichierSur(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

void PeintreQt::EnregistreProfils(Contexte& ctx, const std::string& base,
                                  const std::vector<FormatImage>& formats) const {
    const QImage image = ImageProfils(ctx);
    for (const FormatImage f : formats) {
        EnregistrePixels(image, f, base + "." + ExtensionImage(f), ctx.etat.CheminDonnees);
    }
}

}  // namespace zelpa
