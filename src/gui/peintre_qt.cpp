#include "gui/peintre_qt.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include "core/contexte.hpp"
#include "core/ecriture_sure.hpp"
#include "core/editor/etat.hpp"
#include "core/erreurs.hpp"
#include "core/image/dessin.hpp"
#include "core/image/figures.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"
#include "gui/fenetre_profil.hpp"
#include "gui/peinture_image.hpp"
#include "gui/texte_qt.hpp"

namespace zelpa {

namespace {

// Le profil en PNG garde le codage de Qt par défaut (celui de « Enregistrer » de sa
// fenêtre), pas la compression rapide des grandes images.
void EcritProfilPng(const QImage& image, const std::string& chemin,
                    const std::string& donneesProtegees) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG")) {
        throw ErreurEntreeSortie(Remplace(
            DepuisQString(QCoreApplication::translate(
                "zelpa::PeintreQt", "Le profil des écarts n'a pas pu être codé en PNG : %1")),
            {Utf8VersCp1252(chemin)}));
    }
    RemplaceFichierSur(
        chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
        donneesProtegees);
}

}  // namespace

void PeintreQt::Enregistre(Contexte& ctx, SujetImage sujet, const std::vector<FormatImage>& formats,
                           const std::string& base, const OptionsImage& options) const {
    const std::string& protege = ctx.etat.CheminDonnees;
    if (sujet == SujetImage::Profil) {
        const QImage image = ImageProfils(ctx);
        for (const FormatImage f : formats) {
            const std::string chemin = base + "." + ExtensionImage(f);
            if (f == FormatImage::Png) {
                EcritProfilPng(image, chemin, protege);
            } else {
                EnregistreImage(image, f, chemin, protege, options);
            }
        }
        return;
    }
    const Dessin dessin = [&] {
        switch (sujet) {
            case SujetImage::Ford:
            case SujetImage::Seriographe:
            case SujetImage::Carte:
                return DessinDeFigure(ctx, sujet, options.ordreSurLaCarte);
            case SujetImage::Resultat:
            case SujetImage::Profil:
                break;
        }
        return ConstruitDessin(ctx, CalculeDisposition(ctx));
    }();
    // Les pixels ne sont peints que pour un format de pixels, et une seule fois.
    QImage image;
    for (const FormatImage f : formats) {
        if (!DecritFormat(f).vectoriel && image.isNull()) {
            PeintDessin(dessin, image, textes_);
        }
        EnregistreImage(dessin, image, f, base + "." + ExtensionImage(f), protege, options);
    }
}

}  // namespace zelpa
