#include "gui/export_image.hpp"

#include <png.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "core/ecriture_sure.hpp"
#include "core/engine/fils_de_travail.hpp"
#include "core/erreurs.hpp"
#include "core/image/bmp.hpp"
#include "core/image/fusion_blocs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"
#include "gui/peinture_image.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

QColor VersQColor(const Couleur& c) {
    return QColor(c.r, c.v, c.b);
}

[[noreturn]] void LeveExport(const char* format) {
    throw ErreurEntreeSortie(
        Remplace(DepuisQString(QCoreApplication::translate("zelpa::ExportImage",
                                                           "Qt n'a pas pu produire l'image en %1")),
                 {format}));
}

std::string VersString(const QByteArray& octets) {
    return std::string(octets.constData(), static_cast<std::size_t>(octets.size()));
}

// Le rectangle qui contient à coup sûr ce qu'un texte peint, dans les deux polices, élargi
// de `marge` pixels (le lissage d'un lecteur).
Bloc EmpriseVectorielle(const QFontMetrics& image, const QFontMetricsF& vecteur, const Texte& t,
                        int marge = 2) {
    const QString s = VersQString(t.texte);
    QRect zone(t.x, t.y, image.horizontalAdvance(s), image.height());
    zone |= image.boundingRect(s).translated(t.x, t.y + image.ascent());
    zone |= vecteur.boundingRect(s).toAlignedRect().translated(t.x, t.y + image.ascent());
    zone |=
        QRect(t.x, t.y, static_cast<int>(std::ceil(vecteur.horizontalAdvance(s))), image.height());
    zone.adjust(-marge, -marge, marge, marge);
    return Bloc{zone.left(), zone.top(), zone.right() + 1, zone.bottom() + 1, t.encre};
}

// Des cases toutes de même taille, posées à pas constants : une image d'un pixel par case
// (par place de la grille), que le lecteur agrandit du pas sans lissage, les interstices
// repeints en blanc par-dessus. Bien plus petite et plus vite écrite et lue que les pixels.
struct GrilleCases {
    // Une primitive peinte avant la matrice et vue dans ses interstices : repeinte là seulement.
    struct Dessous {
        Primitive primitive;
        std::vector<QRect> interstices;
    };
    QImage cases;  // RGB32 : le moteur PDF de Qt 6.4 écrit toute image en RVB
    int x0 = 0;
    int y0 = 0;
    int pasX = 0;
    int pasY = 0;
    int largeur = 0;  // d'une case, au plus le pas
    int hauteur = 0;
    QRect zone;                      // de la première case au bout de la dernière
    std::vector<QRect> interstices;  // entre les colonnes, puis entre les rangées
    bool pleine = true;              // une case à chaque place
    std::vector<Dessous> dessous;
};

// Une part du document, dans l'ordre de peinture : des primitives vectorielles, ou un bloc
// de pavés posé en pixels (fond transparent : ce qui est dessous reste vu) à `coin`, ou
// pour le PDF sa grille quand ses cases en forment une.
struct Morceau {
    std::vector<Primitive> primitives;
    QImage pixels;
    QPoint coin;
    std::optional<GrilleCases> grille;
};

bool SeTouchent(const Bloc& a, const Bloc& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Les pavés de `p` aux indices `blocs`, tous dans `zone`, dans une image 8 bits de la zone :
// le fond est blanc et opaque quand rien n'est peint dessous (`opaque`), transparent sinon.
// Nulle s'il y faudrait plus de 255 couleurs.
Morceau BlocEnPixels(const std::vector<Primitive>& p, const std::vector<std::size_t>& blocs,
                     const Bloc& zone, bool opaque) {
    Morceau m;
    m.coin = QPoint(zone.x1, zone.y1);
    m.pixels = QImage(zone.x2 - zone.x1, zone.y2 - zone.y1, QImage::Format_Indexed8);
    if (m.pixels.isNull()) {
        throw Erreur(MessageMemoireImage(zone.x2 - zone.x1, zone.y2 - zone.y1));
    }
    m.pixels.fill(0);
    QList<QRgb> table{opaque ? qRgb(255, 255, 255) : qRgba(0, 0, 0, 0)};
    for (const std::size_t k : blocs) {
        const Bloc& b = std::get<Bloc>(p[k]);
        const QRgb c = qRgb(b.couleur.r, b.couleur.v, b.couleur.b);
        qsizetype i = table.indexOf(c);
        if (i < 0) {
            if (table.size() == 256) {
                return {};
            }
            table.push_back(c);
            i = table.size() - 1;
        }
        for (int y = b.y1 - zone.y1; y < b.y2 - zone.y1; ++y) {
            std::memset(m.pixels.scanLine(y) + (b.x1 - zone.x1), static_cast<int>(i),
                        static_cast<std::size_t>(b.x2 - b.x1));
        }
    }
    m.pixels.setColorTable(table);
    return m;
}

// Les abscisses (ou ordonnées) distinctes des coins, triées, à pas constant : le pas, ou
// 0 si elles n'en ont pas.
int PasConstant(std::vector<int>& coins, int taille) {
    std::sort(coins.begin(), coins.end());
    coins.erase(std::unique(coins.begin(), coins.end()), coins.end());
    if (coins.size() < 2) {
        return taille;
    }
    const int pas = coins[1] - coins[0];
    for (std::size_t k = 2; k < coins.size(); ++k) {
        if (coins[k] - coins[k - 1] != pas) {
            return 0;
        }
    }
    return pas >= taille ? pas : 0;
}

// Un pas d'au moins 4 pixels : poppler n'agrandit sans lissage qu'à partir de 4 fois.
constexpr int PasMinimalGrille = 4;

// La grille des pavés `blocs` (fond blanc opaque), ou std::nullopt s'ils n'en forment pas
// une : tailles différentes, pas irrégulier ou trop petit.
std::optional<GrilleCases> GrilleDe(const std::vector<Primitive>& p,
                                    const std::vector<std::size_t>& blocs) {
    if (blocs.empty()) {
        return std::nullopt;
    }
    const Bloc& premier = std::get<Bloc>(p[blocs.front()]);
    GrilleCases g;
    g.largeur = premier.x2 - premier.x1;
    g.hauteur = premier.y2 - premier.y1;
    std::vector<int> xs;
    std::vector<int> ys;
    xs.reserve(blocs.size());
    ys.reserve(blocs.size());
    for (const std::size_t k : blocs) {
        const Bloc& b = std::get<Bloc>(p[k]);
        if (b.x2 - b.x1 != g.largeur || b.y2 - b.y1 != g.hauteur) {
            return std::nullopt;
        }
        xs.push_back(b.x1);
        ys.push_back(b.y1);
    }
    g.pasX = PasConstant(xs, g.largeur);
    g.pasY = PasConstant(ys, g.hauteur);
    if (g.pasX < PasMinimalGrille || g.pasY < PasMinimalGrille) {
        return std::nullopt;
    }
    g.x0 = xs.front();
    g.y0 = ys.front();
    g.cases =
        QImage(static_cast<int>(xs.size()), static_cast<int>(ys.size()), QImage::Format_RGB32);
    if (g.cases.isNull()) {
        return std::nullopt;
    }
    g.cases.fill(Qt::white);
    const int n = g.cases.width();
    const int m = g.cases.height();
    // Dans l'ordre de peinture : une case peinte deux fois garde la dernière couleur.
    std::vector<bool> occupees(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    for (const std::size_t k : blocs) {
        const Bloc& b = std::get<Bloc>(p[k]);
        const int i = (b.x1 - g.x0) / g.pasX;
        const int j = (b.y1 - g.y0) / g.pasY;
        reinterpret_cast<QRgb*>(g.cases.scanLine(j))[i] =
            qRgb(b.couleur.r, b.couleur.v, b.couleur.b);
        occupees[static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + i] = true;
    }
    g.pleine = std::all_of(occupees.begin(), occupees.end(), [](bool o) { return o; });
    g.zone = QRect(g.x0, g.y0, (n - 1) * g.pasX + g.largeur, (m - 1) * g.pasY + g.hauteur);
    if (g.pasX > g.largeur) {
        for (int i = 0; i + 1 < n; ++i) {
            g.interstices.emplace_back(g.x0 + i * g.pasX + g.largeur, g.y0, g.pasX - g.largeur,
                                       g.zone.height());
        }
    }
    if (g.pasY > g.hauteur) {
        for (int j = 0; j + 1 < m; ++j) {
            g.interstices.emplace_back(g.x0, g.y0 + j * g.pasY + g.hauteur, g.zone.width(),
                                       g.pasY - g.hauteur);
        }
    }
    return g;
}

// Le rectangle où une primitive peut peindre.
Bloc EmpriseDe(const Primitive& p, const EmpriseTexte& emprise) {
    if (const auto* b = std::get_if<Bloc>(&p)) {
        return *b;
    }
    if (const auto* t = std::get_if<Trait>(&p)) {
        return Bloc{std::min(t->x1, t->x2), std::min(t->y1, t->y2), std::max(t->x1, t->x2) + 1,
                    std::max(t->y1, t->y2) + 1, t->couleur};
    }
    return emprise(std::get<Texte>(p));
}

// Les primitives 0..debut qui peignent sous les interstices de la grille `g`, à y repeindre :
// faux si une place est vide (elle laisserait voir le dessous) ou si l'une d'elles en touche
// trop (la découpe coûterait plus que les pixels).
bool RepeintDessous(GrilleCases& g, const std::vector<Primitive>& p, std::size_t debut,
                    const EmpriseTexte& emprise) {
    constexpr std::size_t MaxInterstices = 64;
    if (!g.pleine) {
        return false;
    }
    for (std::size_t k = 0; k < debut; ++k) {
        const Bloc e = EmpriseDe(p[k], emprise);
        const QRect r(e.x1, e.y1, e.x2 - e.x1, e.y2 - e.y1);
        if (!r.intersects(g.zone)) {
            continue;
        }
        GrilleCases::Dessous d{p[k], {}};
        for (const QRect& i : g.interstices) {
            if (i.intersects(r)) {
                d.interstices.push_back(i & r);
            }
        }
        if (d.interstices.size() > MaxInterstices) {
            return false;
        }
        if (!d.interstices.empty()) {
            g.dessous.push_back(std::move(d));
        }
    }
    return true;
}

// La matrice `partie` en un bloc de pixels (ses cases, en grille pour le PDF si elles en
// forment une) suivi de ce qui est peint parmi elles, si rien de cela ne touche une case
// peinte après lui (l'ordre de peinture n'y change alors rien) ; std::nullopt sinon, ou si
// elle n'a pas plus de SeuilBlocImage cases.
std::optional<std::pair<Morceau, std::vector<Primitive>>> MatriceEnPixels(
    const Dessin& dessin, const PartieMatrice& partie, const EmpriseTexte& emprise, bool pdf) {
    const std::vector<Primitive>& p = dessin.Primitives;
    const Bloc& zone = partie.zone;
    if (zone.x2 <= zone.x1 || zone.y2 <= zone.y1) {
        return std::nullopt;
    }
    std::vector<std::size_t> blocs;
    std::vector<Primitive> dessus;
    std::vector<Bloc> emprises;    // celles de `dessus`
    Bloc tout{0, 0, 0, 0, Blanc};  // leur réunion : le plus souvent, une case n'y est pas
    for (std::size_t k = partie.debut; k < partie.fin; ++k) {
        const auto* b = std::get_if<Bloc>(&p[k]);
        if (b != nullptr && (b->x2 <= b->x1 || b->y2 <= b->y1)) {
            continue;
        }
        if (b != nullptr && b->x1 >= zone.x1 && b->y1 >= zone.y1 && b->x2 <= zone.x2 &&
            b->y2 <= zone.y2) {
            if (SeTouchent(*b, tout) &&
                std::any_of(emprises.begin(), emprises.end(),
                            [b](const Bloc& e) { return SeTouchent(*b, e); })) {
                return std::nullopt;
            }
            blocs.push_back(k);
            continue;
        }
        const Bloc e = EmpriseDe(p[k], emprise);
        tout = emprises.empty() ? e
                                : Bloc{std::min(tout.x1, e.x1), std::min(tout.y1, e.y1),
                                       std::max(tout.x2, e.x2), std::max(tout.y2, e.y2), Blanc};
        emprises.push_back(e);
        dessus.push_back(p[k]);
    }
    if (blocs.size() <= SeuilBlocImage) {
        return std::nullopt;
    }
    // Opaque (sans masque, plus vite écrit et lu) si rien de peint avant ne tombe dans la
    // zone : les lettres des noms s'arrêtent juste au-dessus (sans la marge du lissage).
    const QFontMetrics image(PoliceImage());
    const QFontMetricsF vecteur(PoliceVectorielle());
    bool opaque = true;
    for (std::size_t k = 0; k < partie.debut && opaque; ++k) {
        const auto* t = std::get_if<Texte>(&p[k]);
        opaque = !SeTouchent(
            t != nullptr ? EmpriseVectorielle(image, vecteur, *t, 0) : EmpriseDe(p[k], emprise),
            zone);
    }
    if (pdf) {
        std::optional<GrilleCases> grille = GrilleDe(p, blocs);
        if (grille && !opaque && !RepeintDessous(*grille, p, partie.debut, emprise)) {
            grille.reset();
        }
        if (grille) {
            Morceau m;
            m.grille = std::move(grille);
            return std::pair{std::move(m), std::move(dessus)};
        }
    }
    Morceau m = BlocEnPixels(p, blocs, zone, opaque);
    if (m.pixels.isNull()) {
        return std::nullopt;
    }
    return std::pair{std::move(m), std::move(dessus)};
}

// Le dessin découpé pour SVG et PDF. Une matrice de plus de SeuilBlocImage cases devient un
// bloc en pixels, ou pour le PDF (`pdf`) une grille d'un pixel par case (sauf `vectoriel`) ;
// le reste est fusionné entre deux, sans emprise des textes : la fusion n'y sait pas ce
// que les blocs en pixels ont déjà peint.
std::vector<Morceau> Morceaux(const Dessin& dessin, bool vectoriel, bool pdf) {
    const std::vector<Primitive>& p = dessin.Primitives;
    std::vector<Morceau> morceaux;
    if (!vectoriel) {
        const QFontMetrics image(PoliceImage());
        const QFontMetricsF vecteur(PoliceVectorielle());
        const EmpriseTexte emprise = [&image, &vecteur](const Texte& t) {
            return EmpriseVectorielle(image, vecteur, t);
        };
        std::vector<Primitive> enAttente;  // vectorielles, depuis le dernier bloc de pixels
        const auto vecteurs = [&] {
            if (!enAttente.empty()) {
                Dessin part{dessin.Largeur, dessin.Hauteur, std::move(enAttente), {}};
                morceaux.push_back({FusionneBlocs(part), {}, {}, {}});
                enAttente.clear();
            }
        };
        std::size_t k = 0;
        for (const PartieMatrice& partie : dessin.Matrices) {
            if (partie.debut < k || partie.fin > p.size()) {
                continue;
            }
            auto enPixels = MatriceEnPixels(dessin, partie, emprise, pdf);
            if (!enPixels) {
                continue;
            }
            enAttente.insert(enAttente.end(), p.begin() + static_cast<std::ptrdiff_t>(k),
                             p.begin() + static_cast<std::ptrdiff_t>(partie.debut));
            vecteurs();
            morceaux.push_back(std::move(enPixels->first));
            enAttente = std::move(enPixels->second);
            k = partie.fin;
        }
        if (!morceaux.empty()) {
            enAttente.insert(enAttente.end(), p.begin() + static_cast<std::ptrdiff_t>(k), p.end());
            vecteurs();
            return morceaux;
        }
    }
    morceaux.push_back({PrimitivesVectorielles(dessin), {}, {}, {}});
    return morceaux;
}

// ---- SVG ----------------------------------------------------------------------------

void AjouteEntier(std::string& s, long long n) {
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, n);
    s.append(tampon, r.ptr);
}

// Un réel sans exposant, point décimal quelle que soit la locale, au plus 4 décimales.
void AjouteReel(std::string& s, double v) {
    char tampon[48];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, std::round(v * 1e4) / 1e4,
                                 std::chars_format::fixed);
    s.append(tampon, r.ptr);
}

void AjouteCouleur(std::string& s, const Couleur& c) {
    static constexpr char Hex[] = "0123456789abcdef";
    s += '#';
    for (const int v : {c.r, c.v, c.b}) {
        s += Hex[(v >> 4) & 15];
        s += Hex[v & 15];
    }
}

// Le texte d'une case (Windows-1252) en contenu XML : & < > échappés, et les caractères de
// commande, que le XML n'admet pas (hors tabulation et fins de ligne), en U+FFFD : un nom
// qui en contient rendrait tout le SVG illisible.
void AjouteTexteXml(std::string& s, const std::string& cp1252) {
    for (const char c : cp1252) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            s += "\xEF\xBF\xBD";
        } else if (c == '&') {
            s += "&amp;";
        } else if (c == '<') {
            s += "&lt;";
        } else if (c == '>') {
            s += "&gt;";
        } else if (u < 0x80) {
            s += c;
        } else {
            s += Cp1252VersUtf8(std::string_view(&c, 1));
        }
    }
}

void AjouteRect(std::string& s, int x, int y, int l, int h) {
    s += "<rect x=\"";
    AjouteEntier(s, x);
    s += "\" y=\"";
    AjouteEntier(s, y);
    s += "\" width=\"";
    AjouteEntier(s, l);
    s += "\" height=\"";
    AjouteEntier(s, h);
    s += "\"/>\n";
}

// Les mesures des textes, prises sur le fil appelant (les polices de Qt ne se partagent pas
// entre fils) : la largeur de la boîte d'un texte opaque et l'ascendant.
struct MesuresTextes {
    int ascendant = 0;
    int hauteur = 0;
    std::vector<int> largeurs;  // par primitive ; celles des textes seulement ont un sens
};

MesuresTextes Mesure(const std::vector<Primitive>& p) {
    const QFontMetrics metriques(PoliceImage());
    const QFontMetricsF vecteur(PoliceVectorielle());
    MesuresTextes m{metriques.ascent(), metriques.height(), std::vector<int>(p.size(), 0)};
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (const auto* t = std::get_if<Texte>(&p[k]); t != nullptr && t->opaque) {
            const QString s = VersQString(t->texte);
            // Sans crénage des pixels, les lettres avancent un peu plus : la boîte s'allonge
            // d'autant pour que le texte n'en sorte pas.
            m.largeurs[k] = std::max(metriques.horizontalAdvance(s),
                                     static_cast<int>(std::ceil(vecteur.horizontalAdvance(s))));
        }
    }
    return m;
}

// Les primitives debut..fin en éléments SVG. Les pavés qui se suivent de même couleur
// partagent un groupe ; un groupe ne passe jamais d'une part à l'autre, pour que le
// document ne dépende que du dessin, pas du nombre de fils.
std::string PartieSvg(const std::vector<Primitive>& p, const MesuresTextes& m, std::size_t debut,
                      std::size_t fin) {
    std::string s;
    s.reserve((fin - debut) * 48);
    const Couleur* groupe = nullptr;
    const auto fermeGroupe = [&] {
        if (groupe != nullptr) {
            s += "</g>\n";
            groupe = nullptr;
        }
    };
    for (std::size_t k = debut; k < fin; ++k) {
        if (const auto* b = std::get_if<Bloc>(&p[k])) {
            if (groupe == nullptr || !(*groupe == b->couleur)) {
                fermeGroupe();
                s += "<g fill=\"";
                AjouteCouleur(s, b->couleur);
                s += "\">\n";
                groupe = &b->couleur;
            }
            AjouteRect(s, b->x1, b->y1, b->x2 - b->x1, b->y2 - b->y1);
            continue;
        }
        fermeGroupe();
        if (const auto* t = std::get_if<Trait>(&p[k])) {
            // Sur le milieu des pixels, bouts coupés net, dernier point exclu.
            double x1 = t->x1 + 0.5;
            double y1 = t->y1 + 0.5;
            double x2 = t->x2 + 0.5;
            double y2 = t->y2 + 0.5;
            if (t->y1 == t->y2) {
                x1 = t->x1 <= t->x2 ? t->x1 : t->x2 + 1;
                x2 = x1 + std::abs(t->x2 - t->x1);
            } else if (t->x1 == t->x2) {
                y1 = t->y1 <= t->y2 ? t->y1 : t->y2 + 1;
                y2 = y1 + std::abs(t->y2 - t->y1);
            }
            s += "<polyline fill=\"none\" stroke=\"";
            AjouteCouleur(s, t->couleur);
            s += "\" stroke-width=\"1\" stroke-linecap=\"butt\" points=\"";
            AjouteReel(s, x1);
            s += ',';
            AjouteReel(s, y1);
            s += ' ';
            AjouteReel(s, x2);
            s += ',';
            AjouteReel(s, y2);
            s += "\"/>\n";
            continue;
        }
        const auto& t = std::get<Texte>(p[k]);
        if (t.opaque) {
            s += "<rect fill=\"";
            AjouteCouleur(s, t.fond);
            s += "\" x=\"";
            AjouteEntier(s, t.x);
            s += "\" y=\"";
            AjouteEntier(s, t.y);
            s += "\" width=\"";
            AjouteEntier(s, m.largeurs[k]);
            s += "\" height=\"";
            AjouteEntier(s, m.hauteur);
            s += "\"/>\n";
        }
        s += "<text fill=\"";
        AjouteCouleur(s, t.encre);
        s += "\" xml:space=\"preserve\" x=\"";
        AjouteEntier(s, t.x);
        s += "\" y=\"";
        AjouteEntier(s, static_cast<long long>(t.y) + m.ascendant);
        s += "\">";
        AjouteTexteXml(s, t.texte);
        s += "</text>\n";
    }
    fermeGroupe();
    return s;
}

// L'en-tête : la taille du document (en pixels, ou celle de la page en millimètres), sa
// boîte de vue en pixels de l'image, titre et description.
std::string TeteSvg(int largeur, int hauteur, PageImage page, const QString& description) {
    // La page, en pixels de l'image : x, y, largeur, hauteur de la boîte de vue et du papier.
    const MiseEnPage m =
        page == PageImage::Image ? MiseEnPage{.echelle = 1} : PlaceSurPage(largeur, hauteur, page);
    const std::array papier{-m.xMm / m.echelle, -m.yMm / m.echelle, m.largeurMm / m.echelle,
                            m.hauteurMm / m.echelle};
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
    if (page == PageImage::Image) {
        AjouteEntier(s, largeur);
        s += "\" height=\"";
        AjouteEntier(s, hauteur);
        s += "\"\n viewBox=\"0 0 ";
        AjouteEntier(s, largeur);
        s += ' ';
        AjouteEntier(s, hauteur);
    } else {
        AjouteReel(s, m.largeurMm);
        s += "mm\" height=\"";
        AjouteReel(s, m.hauteurMm);
        s += "mm\"\n viewBox=\"";
        AjouteReel(s, papier[0]);
        s += ' ';
        AjouteReel(s, papier[1]);
        s += ' ';
        AjouteReel(s, papier[2]);
        s += ' ';
        AjouteReel(s, papier[3]);
    }
    s += "\"\n xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "version=\"1.2\" baseProfile=\"tiny\">\n<title>Zelpa98</title>\n<desc>";
    AjouteTexteXml(s, DepuisQString(description));
    s += "</desc>\n";
    if (page != PageImage::Image) {
        // Le papier : blanc aussi dans les marges.
        s += "<rect fill=\"#ffffff\" x=\"";
        AjouteReel(s, papier[0]);
        s += "\" y=\"";
        AjouteReel(s, papier[1]);
        s += "\" width=\"";
        AjouteReel(s, papier[2]);
        s += "\" height=\"";
        AjouteReel(s, papier[3]);
        s += "\"/>\n";
    }
    return s;
}

void AjouteImageSvg(std::string& s, const QRect& zone, const std::string& png) {
    s += "<image x=\"";
    AjouteEntier(s, zone.x());
    s += "\" y=\"";
    AjouteEntier(s, zone.y());
    s += "\" width=\"";
    AjouteEntier(s, zone.width());
    s += "\" height=\"";
    AjouteEntier(s, zone.height());
    s += "\" image-rendering=\"optimizeSpeed\" preserveAspectRatio=\"none\" "
         "xlink:href=\"data:image/png;base64,";
    const QByteArray base64 =
        QByteArray::fromRawData(png.data(), static_cast<qsizetype>(png.size())).toBase64();
    s.append(base64.constData(), static_cast<std::size_t>(base64.size()));
    s += "\"/>\n";
}

// `ligne` en PNG d'une ligne par libpng : gris 8 bits sans `couleurs`, indexée sinon. Le
// filtre « différence avec le pixel de gauche » rend nuls les pixels d'une case après le
// premier ; Qt ne laisse choisir ni filtre ni niveau.
std::string PngUneLigne(const std::vector<png_byte>& ligne, const std::vector<png_color>* couleurs,
                        const std::vector<png_byte>& alphas) {
    std::string sortie;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    // libpng signale ses erreurs par longjmp : aucun objet à détruire n'est créé après.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        LeveExport("PNG");
    }
    png_set_write_fn(
        png, &sortie,
        [](png_structp p, png_bytep octets, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(octets), n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(ligne.size()), 1, 8,
                 couleurs == nullptr ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (couleurs != nullptr) {
        png_set_PLTE(png, info, couleurs->data(), static_cast<int>(couleurs->size()));
        if (std::any_of(alphas.begin(), alphas.end(), [](png_byte a) { return a != 255; })) {
            png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        }
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_row(png, ligne.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return sortie;
}

// La ligne `y` d'un bloc de cases en PNG : 8 bits gris quand elle n'a que des gris opaques
// (les classes, hors « ? » et erreurs), indexée sinon.
std::string PngDeLigne(const QImage& image, int y) {
    const QList<QRgb> table = image.colorTable();
    std::vector<png_color> couleurs;
    std::vector<png_byte> alphas;
    std::vector<bool> grises;
    for (const QRgb c : table) {
        couleurs.push_back({static_cast<png_byte>(qRed(c)), static_cast<png_byte>(qGreen(c)),
                            static_cast<png_byte>(qBlue(c))});
        alphas.push_back(static_cast<png_byte>(qAlpha(c)));
        grises.push_back(qAlpha(c) == 255 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
    }
    const auto l = static_cast<std::size_t>(image.width());
    std::vector<png_byte> ligne(image.constScanLine(y), image.constScanLine(y) + l);
    if (!std::all_of(ligne.begin(), ligne.end(),
                     [&grises](png_byte c) { return c < grises.size() && grises[c]; })) {
        return PngUneLigne(ligne, &couleurs, alphas);
    }
    for (png_byte& c : ligne) {
        c = couleurs[c].red;
    }
    return PngUneLigne(ligne, nullptr, alphas);
}

// Le bloc en bandes : chaque suite de lignes de pixels identiques devient une image d'une
// ligne étirée sur leur hauteur ; les lignes de fond seul (blanc, ou rien) sont omises.
// Étirée en hauteur, une ligne unique garde ses valeurs quel que soit le lissage du
// lecteur, et en largeur elle reste à un pixel pour un : les mêmes pixels qu'une image du
// bloc entier, pour une fraction du décodage (rsvg-convert lisse toujours en agrandissant,
// même en « optimizeSpeed »).
void AjouteBandesSvg(std::string& s, const QImage& pixels, QPoint coin) {
    const int l = pixels.width();
    const auto octets = static_cast<std::size_t>(l);
    int y = 0;
    while (y < pixels.height()) {
        const uchar* ligne = pixels.constScanLine(y);
        int fin = y + 1;
        while (fin < pixels.height() &&
               std::memcmp(pixels.constScanLine(fin), ligne, octets) == 0) {
            ++fin;
        }
        if (std::any_of(ligne, ligne + l, [](uchar c) { return c != 0; })) {
            AjouteImageSvg(s, QRect(coin.x(), coin.y() + y, l, fin - y), PngDeLigne(pixels, y));
        }
        y = fin;
    }
}

// Parts d'au plus ce nombre de primitives : assez pour qu'un fil y gagne, assez peu pour
// que les fils se partagent un grand dessin.
constexpr std::size_t PrimitivesParPartie = 32768;

// ---- PDF ----------------------------------------------------------------------------

// Les primitives comme le peintre d'image les place : boîtes de texte de la largeur et de
// la hauteur mesurées sur la police de l'image, ligne de base à son ascendant ; traits sur
// le milieu des pixels, bouts coupés net.
void PeintVectoriel(QPainter& p, const std::vector<Primitive>& primitives) {
    const QFontMetrics metriques(PoliceImage());
    const QFont police = PoliceVectorielle();
    const QFontMetricsF metriquesVecteur(police);
    p.setFont(police);
    std::vector<QRect> rectangles;
    const Couleur* couleurRectangles = nullptr;
    const auto videRectangles = [&] {
        if (!rectangles.empty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(VersQColor(*couleurRectangles));
            p.drawRects(rectangles.data(), static_cast<int>(rectangles.size()));
            rectangles.clear();
        }
    };
    for (const Primitive& primitive : primitives) {
        if (const auto* b = std::get_if<Bloc>(&primitive)) {
            if (couleurRectangles != nullptr && !(*couleurRectangles == b->couleur)) {
                videRectangles();
            }
            couleurRectangles = &b->couleur;
            rectangles.emplace_back(b->x1, b->y1, b->x2 - b->x1, b->y2 - b->y1);
            continue;
        }
        videRectangles();
        if (const auto* t = std::get_if<Trait>(&primitive)) {
            QPen stylo(VersQColor(t->couleur), 1.0);
            stylo.setCapStyle(Qt::FlatCap);
            p.setPen(stylo);
            if (t->y1 == t->y2) {
                const int debut = t->x1 <= t->x2 ? t->x1 : t->x2 + 1;
                const int fin = debut + std::abs(t->x2 - t->x1);
                p.drawLine(QPointF(debut, t->y1 + 0.5), QPointF(fin, t->y1 + 0.5));
            } else if (t->x1 == t->x2) {
                const int debut = t->y1 <= t->y2 ? t->y1 : t->y2 + 1;
                const int fin = debut + std::abs(t->y2 - t->y1);
                p.drawLine(QPointF(t->x1 + 0.5, debut), QPointF(t->x1 + 0.5, fin));
            } else {
                p.drawLine(QPointF(t->x1 + 0.5, t->y1 + 0.5), QPointF(t->x2 + 0.5, t->y2 + 0.5));
            }
            continue;
        }
        const auto& x = std::get<Texte>(primitive);
        const QString s = VersQString(x.texte);
        if (x.opaque) {
            const int largeur =
                std::max(metriques.horizontalAdvance(s),
                         static_cast<int>(std::ceil(metriquesVecteur.horizontalAdvance(s))));
            p.fillRect(QRect(x.x, x.y, largeur, metriques.height()), VersQColor(x.fond));
        }
        p.setPen(VersQColor(x.encre));
        p.drawText(QPointF(x.x, x.y + metriques.ascent()), s);
    }
    videRectangles();
}

// La grille de cases agrandie du pas sans lissage (Qt n'écrit pas /Interpolate), coupée au
// bord de la dernière case, ses interstices repeints en blanc, puis ce qui y était vu
// dessous repeint dans ces seuls interstices.
void PeintGrille(QPainter& p, const GrilleCases& g) {
    p.save();
    p.setClipRect(g.zone, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(g.x0, g.y0, g.cases.width() * g.pasX, g.cases.height() * g.pasY), g.cases);
    if (!g.interstices.empty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRects(g.interstices.data(), static_cast<int>(g.interstices.size()));
    }
    for (const GrilleCases::Dessous& d : g.dessous) {
        p.save();
        QRegion region;
        for (const QRect& r : d.interstices) {
            region += r;
        }
        p.setClipRegion(region, Qt::IntersectClip);
        PeintVectoriel(p, {d.primitive});
        p.restore();
    }
    p.restore();
}

// Qt arrondit la page au point entier et place l'image sous son bord haut arrondi : la
// boîte de la page est remise à la taille exacte (en points, 3/4 de pixel), bord haut
// gardé. Même nombre d'octets, complété d'espaces : la table des renvois reste juste.
void PageExacte(QByteArray& pdf, int largeur, int hauteur, const QSize& pagePoints) {
    char ancien[96];
    std::snprintf(ancien, sizeof ancien, "/MediaBox [0 0 %d.000000 %d.000000]", pagePoints.width(),
                  pagePoints.height());
    const qsizetype position = pdf.indexOf(ancien);
    if (position < 0) {
        LeveExport("PDF");
    }
    const double l = 0.75 * largeur;
    const double h = 0.75 * hauteur;
    // Point décimal quelle que soit la locale du processus (snprintf suivrait LC_NUMERIC).
    QByteArray remplacement =
        "/MediaBox [0 " + QByteArray::number(pagePoints.height() - h, 'f', 2) + " " +
        QByteArray::number(l, 'f', 2) + " " + QByteArray::number(pagePoints.height()) + "]";
    const qsizetype n = remplacement.size();
    const qsizetype longueur = static_cast<qsizetype>(std::strlen(ancien));
    if (n > longueur) {
        LeveExport("PDF");
    }
    remplacement.insert(remplacement.size() - 1, QByteArray(longueur - n, ' '));
    pdf.replace(position, longueur, remplacement);
}

QPageSize TaillePage(PageImage page) {
    switch (page) {
        case PageImage::A3:
            return QPageSize(QPageSize::A3);
        case PageImage::Lettre:
            return QPageSize(QPageSize::Letter);
        case PageImage::A4:
        case PageImage::Image:
            break;
    }
    return QPageSize(QPageSize::A4);
}

// Une page PDF où l'image de largeur x hauteur pixels (96 ppp) est peinte par `peint` :
// à sa taille, ou ajustée à la page demandée.
std::string PagePdf(int largeur, int hauteur, const QString& titre, PageImage pageImage,
                    const std::function<void(QPainter&)>& peint) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QSize pagePoints;
    {
        QPdfWriter ecrivain(&tampon);
        ecrivain.setCreator(QStringLiteral("Zelpa98"));
        ecrivain.setTitle(titre);
        ecrivain.setResolution(96);
        // Marges nulles d'abord : une petite page ne tient pas dans les marges par défaut.
        ecrivain.setPageMargins(QMarginsF(0, 0, 0, 0));
        const MiseEnPage mise = PlaceSurPage(largeur, hauteur, pageImage);
        if (pageImage == PageImage::Image) {
            const QPageSize page(QSizeF(0.75 * largeur, 0.75 * hauteur), QPageSize::Point,
                                 QString(), QPageSize::ExactMatch);
            if (!ecrivain.setPageSize(page)) {
                LeveExport("PDF");
            }
        } else {
            if (!ecrivain.setPageSize(TaillePage(pageImage))) {
                LeveExport("PDF");
            }
            ecrivain.setPageOrientation(mise.largeurMm > mise.hauteurMm ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
        }
        pagePoints = ecrivain.pageLayout().fullRectPoints().size();
        QPainter p;
        if (!p.begin(&ecrivain)) {
            LeveExport("PDF");
        }
        // Les blocs en pixels gardent leurs pixels (sans la compression JPEG de Qt).
        p.setRenderHint(QPainter::LosslessImageRendering);
        if (pageImage != PageImage::Image) {
            const double pixelsParMm = 96.0 / 25.4;
            p.translate(mise.xMm * pixelsParMm, mise.yMm * pixelsParMm);
            p.scale(mise.echelle * pixelsParMm, mise.echelle * pixelsParMm);
        }
        peint(p);
        p.end();
    }
    QByteArray pdf = tampon.data();
    if (pageImage == PageImage::Image) {
        PageExacte(pdf, largeur, hauteur, pagePoints);
    }
    return VersString(pdf);
}

std::string PixelsSvg(const QImage& image, const OptionsImage& options) {
    std::string s = TeteSvg(image.width(), image.height(), options.page,
                            QCoreApplication::translate("zelpa::ExportImage", "Profil des écarts"));
    AjouteImageSvg(s, image.rect(), ImagePng(image));
    s += "</svg>\n";
    return s;
}

std::string PixelsPdf(const QImage& image, const OptionsImage& options) {
    return PagePdf(image.width(), image.height(),
                   QCoreApplication::translate("zelpa::ExportImage", "Profil des écarts"),
                   options.page, [&](QPainter& p) { p.drawImage(QPoint(0, 0), image); });
}

}  // namespace

MiseEnPage PlaceSurPage(int largeur, int hauteur, PageImage page) {
    const double l = std::max(largeur, 1);
    const double h = std::max(hauteur, 1);
    if (page == PageImage::Image) {
        const double e = 25.4 / 96.0;
        return {l * e, h * e, e, 0, 0};
    }
    double petit = 210;
    double grand = 297;
    if (page == PageImage::A3) {
        petit = 297;
        grand = 420;
    } else if (page == PageImage::Lettre) {
        petit = 215.9;
        grand = 279.4;
    }
    constexpr double Marge = 10;
    // L'orientation où l'image est la plus grande ; à égalité, en hauteur.
    const double echelleHauteur = std::min((petit - 2 * Marge) / l, (grand - 2 * Marge) / h);
    const double echelleLargeur = std::min((grand - 2 * Marge) / l, (petit - 2 * Marge) / h);
    const bool paysage = echelleLargeur > echelleHauteur;
    const double pl = paysage ? grand : petit;
    const double ph = paysage ? petit : grand;
    const double e = paysage ? echelleLargeur : echelleHauteur;
    return {pl, ph, e, (pl - l * e) / 2, (ph - h * e) / 2};
}

std::vector<Primitive> PrimitivesVectorielles(const Dessin& dessin) {
    const QFontMetrics image(PoliceImage());
    const QFontMetricsF vecteur(PoliceVectorielle());
    return FusionneBlocs(dessin, [&image, &vecteur](const Texte& t) {
        return EmpriseVectorielle(image, vecteur, t);
    });
}

QFont PoliceVectorielle() {
    const QFont image = PoliceImage();
    QFont police(QFontInfo(image).family());
    police.setPixelSize(image.pixelSize());
    police.setKerning(image.kerning());
    police.setWeight(image.weight());
    police.setStyle(image.style());
    // Sans ligatures : « fi » resterait une seule lettre pour la recherche et la copie.
    police.setStyleStrategy(QFont::PreferNoShaping);
    // Les lecteurs placent les lettres sans les caler sur les pixels.
    police.setHintingPreference(QFont::PreferNoHinting);
    return police;
}

std::string ImagePng(const QImage& image, int qualite) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "png");
    ecrivain.setQuality(qualite);
    if (!ecrivain.write(image)) {
        LeveExport("PNG");
    }
    return VersString(tampon.data());
}

// Écrit par le programme lui-même, d'après les primitives : la taille en pixels exacte, et
// les parts du document (rectangles, traits, textes, blocs en PNG) faites par la réserve de
// fils, mises bout à bout dans l'ordre.
std::string DessinSvg(const Dessin& dessin, const OptionsImage& options) {
    const std::vector<Morceau> morceaux = Morceaux(dessin, options.vectoriel, false);
    std::vector<MesuresTextes> mesures;
    mesures.reserve(morceaux.size());
    struct Tache {
        std::size_t morceau;
        std::size_t debut;
        std::size_t fin;
    };
    std::vector<Tache> taches;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        const Morceau& m = morceaux[i];
        mesures.push_back(m.pixels.isNull() ? Mesure(m.primitives) : MesuresTextes{});
        if (!m.pixels.isNull()) {
            taches.push_back({i, 0, 0});
            continue;
        }
        for (std::size_t d = 0; d < m.primitives.size(); d += PrimitivesParPartie) {
            taches.push_back({i, d, std::min(m.primitives.size(), d + PrimitivesParPartie)});
        }
    }
    std::vector<std::string> parties(taches.size());
    RepartitTaches(
        static_cast<int>(taches.size()), std::min(CoeursDisponibles(), 8),
        [&](int t, int) {
            const Tache& tache = taches[static_cast<std::size_t>(t)];
            const Morceau& m = morceaux[tache.morceau];
            if (m.pixels.isNull()) {
                parties[static_cast<std::size_t>(t)] =
                    PartieSvg(m.primitives, mesures[tache.morceau], tache.debut, tache.fin);
            } else {
                std::string s;
                AjouteBandesSvg(s, m.pixels, m.coin);
                parties[static_cast<std::size_t>(t)] = std::move(s);
            }
        },
        [](int) {});
    const QFont police = PoliceVectorielle();
    std::string svg =
        TeteSvg(dessin.Largeur, dessin.Hauteur, options.page,
                QCoreApplication::translate("zelpa::ExportImage", "Résultats graphiques"));
    svg += "<g font-family=\"";
    AjouteTexteXml(svg, DepuisQString(police.family()));
    svg += "\" font-size=\"";
    AjouteEntier(svg, police.pixelSize());
    svg += "\" font-weight=\"";
    AjouteEntier(svg, police.weight());
    svg += "\" font-style=\"";
    svg += police.style() == QFont::StyleItalic ? "italic" : "normal";
    svg += "\">\n<rect fill=\"#ffffff\" x=\"0\" y=\"0\" width=\"";
    AjouteEntier(svg, dessin.Largeur);
    svg += "\" height=\"";
    AjouteEntier(svg, dessin.Hauteur);
    svg += "\"/>\n";
    std::size_t taille = svg.size() + 16;
    for (const std::string& p : parties) {
        taille += p.size();
    }
    svg.reserve(taille);
    for (std::string& p : parties) {
        svg += p;
        std::string().swap(p);
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string DessinPdf(const Dessin& dessin, const OptionsImage& options) {
    return PagePdf(dessin.Largeur, dessin.Hauteur,
                   QCoreApplication::translate("zelpa::ExportImage", "Résultats graphiques"),
                   options.page, [&](QPainter& p) {
                       p.fillRect(QRect(0, 0, dessin.Largeur, dessin.Hauteur), Qt::white);
                       for (const Morceau& m : Morceaux(dessin, options.vectoriel, true)) {
                           if (m.grille) {
                               PeintGrille(p, *m.grille);
                           } else if (m.pixels.isNull()) {
                               PeintVectoriel(p, m.primitives);
                           } else {
                               p.drawImage(m.coin, m.pixels);
                           }
                       }
                   });
}

void EnregistreImage(const Dessin& dessin, const QImage& image, FormatImage format,
                     const std::string& chemin, const std::string& donneesProtegees,
                     const OptionsImage& options) {
    switch (format) {
        case FormatImage::Svg:
            RemplaceFichierSur(chemin, DessinSvg(dessin, options), donneesProtegees);
            return;
        case FormatImage::Pdf:
            RemplaceFichierSur(chemin, DessinPdf(dessin, options), donneesProtegees);
            return;
        case FormatImage::Bmp:
        case FormatImage::Png:
            // Les formats de pixels : l'image telle que la fenêtre la garde.
            EnregistreImage(image, format, chemin, donneesProtegees, options);
            return;
    }
}

// Toute l'image en bitmap Windows 24 bits, jamais par-dessus `donneesProtegees`.
static void EcritImageBmp(const QImage& image, const std::string& chemin,
                          const std::string& donneesProtegees);

void EnregistreImage(const QImage& image, FormatImage format, const std::string& chemin,
                     const std::string& donneesProtegees, const OptionsImage& options) {
    switch (format) {
        case FormatImage::Bmp:
            EcritImageBmp(image, chemin, donneesProtegees);
            return;
        case FormatImage::Png:
            RemplaceFichierSur(chemin, ImagePng(image), donneesProtegees);
            return;
        case FormatImage::Svg:
            RemplaceFichierSur(chemin, PixelsSvg(image, options), donneesProtegees);
            return;
        case FormatImage::Pdf:
            RemplaceFichierSur(chemin, PixelsPdf(image, options), donneesProtegees);
            return;
    }
}

static void EcritImageBmp(const QImage& image, const std::string& chemin,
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

}  // namespace zelpa
