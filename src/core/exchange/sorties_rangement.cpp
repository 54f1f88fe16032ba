#include "core/exchange/sorties_rangement.hpp"

#include <array>
#include <functional>
#include <tuple>

#include "core/erreurs.hpp"
#include "core/exchange/analyse_json.hpp"
#include "core/exchange/matrice_rangee.hpp"
#include "core/exchange/resultats_json.hpp"
#include "core/files/export_rtf.hpp"
#include "core/image/figures.hpp"
#include "core/texte1252.hpp"

namespace zelpa {

namespace {

// Ce qu'une sortie reçoit pour s'écrire ; elle ajoute à `ecrits` les chemins qu'elle écrit.
struct TravailSortie {
    Contexte& ctx;
    const ResultatsAnalyse& analyse;
    const SortiesDemandees& sorties;
    const PeintreImage* peintre;
    std::vector<std::string>& ecrits;

    const PeintreImage& Peintre() const {
        if (peintre == nullptr) {
            // Le lot et les fenêtres passent toujours un peintre quand une image est demandée.
            throw Erreur("aucun peintre pour l'image des résultats");
        }
        return *peintre;
    }
};

struct RangeeSortie {
    bool (*demandee)(const SortiesDemandees&);
    void (*ecrit)(const TravailSortie&);
};

void EcritRtf(const TravailSortie& t) {
    ExporterRTF1Click(t.ctx);
    t.ecrits.push_back(t.ctx.etat.BaseFichier + ".rtf");
}

void EcritImages(const TravailSortie& t) {
    const std::string& base = t.ctx.etat.BaseFichier;
    t.Peintre().Enregistre(t.ctx, SujetImage::Resultat, t.sorties.Images, base,
                           t.sorties.OptionsImages);
    for (const FormatImage f : t.sorties.Images) {
        t.ecrits.push_back(base + "." + ExtensionImage(f));
    }
}

void EcritProfil(const TravailSortie& t) {
    const std::string base = t.ctx.etat.BaseFichier + "-profil";
    // Le PNG toujours, puis les autres formats de l'image.
    std::vector<FormatImage> formats{FormatImage::Png};
    for (const FormatImage f : t.sorties.FormatsProfil) {
        if (f != FormatImage::Png) {
            formats.push_back(f);
        }
    }
    t.Peintre().Enregistre(t.ctx, SujetImage::Profil, formats, base, t.sorties.OptionsImages);
    for (const FormatImage f : formats) {
        t.ecrits.push_back(base + "." + ExtensionImage(f));
    }
}

void EcritFigures(const TravailSortie& t) {
    const std::vector<FormatImage> formats =
        t.sorties.Images.empty() ? std::vector<FormatImage>{FormatImage::Png} : t.sorties.Images;
    for (const auto& [demandee, sujet, suffixe] :
         {std::tuple{t.sorties.Ford, SujetImage::Ford, "-ford"},
          std::tuple{t.sorties.Seriographe, SujetImage::Seriographe, "-seriographe"},
          std::tuple{t.sorties.Carte, SujetImage::Carte, "-carte"}}) {
        if (!demandee) {
            continue;
        }
        const std::string base = t.ctx.etat.BaseFichier + suffixe;
        OptionsImage options = t.sorties.OptionsImages;
        options.ordreSurLaCarte = OrdreSurLaCarte(t.analyse.Options.Methode);
        t.Peintre().Enregistre(t.ctx, sujet, formats, base, options);
        for (const FormatImage f : formats) {
            t.ecrits.push_back(base + "." + ExtensionImage(f));
        }
    }
}

// Les nombres d'une figure : les noms dans l'ordre dessiné, une rangée par objet.
DocumentJson JsonFigure(const TableauFigure& tableau,
                        const std::vector<std::vector<double>>& valeurs) {
    DocumentJson d;
    d["objets"] = DocumentJson::array();
    for (const std::string& nom : tableau.objets) {
        d["objets"].push_back(Cp1252VersUtf8(nom));
    }
    d["caracteres"] = DocumentJson::array();
    for (const std::string& nom : tableau.caracteres) {
        d["caracteres"].push_back(Cp1252VersUtf8(nom));
    }
    d["valeurs"] = valeurs;
    return d;
}

void EcritJson(const TravailSortie& t) {
    DocumentJson document = DocumentResultats(t.ctx);
    AjouteAnalyseJson(document, t.analyse);
    if (t.sorties.Ford || t.sorties.Seriographe) {
        const TableauFigure tableau = TableauDesFigures(t.ctx);
        if (t.sorties.Ford) {
            document["ford"] = JsonFigure(tableau, tableau.pourcentages);
        }
        if (t.sorties.Seriographe) {
            document["eppm"] = JsonFigure(tableau, tableau.eppm);
        }
    }
    if (t.sorties.Carte) {
        const CarteFigure carte = CarteDesFigures(t.ctx);
        const auto points = [](const std::vector<std::pair<double, double>>& v) {
            DocumentJson a = DocumentJson::array();
            for (const auto& [x, y] : v) {
                a.push_back({x, y});
            }
            return a;
        };
        DocumentJson c;
        c["objets"] = points(carte.pointsObjets);
        c["caracteres"] = points(carte.pointsCaracteres);
        c["inertie"] = {carte.part1, carte.part2};
        document["carte"] = c;
    }
    t.ecrits.push_back(EcritResultatsJson(t.ctx, document, t.sorties.Base));
}

void EcritCsv(const TravailSortie& t) {
    t.ecrits.push_back(EcritMatriceRangee(t.ctx, t.sorties.Base));
}

void EcritXlsx(const TravailSortie& t) {
    t.ecrits.push_back(EcritMatriceRangeeXlsx(t.ctx, t.sorties.Base));
}

// Dans l'ordre où le lot les a toujours écrites et annoncées.
const std::array<RangeeSortie, 7> Sorties{{
    {[](const SortiesDemandees& s) { return s.Rtf; }, EcritRtf},
    {[](const SortiesDemandees& s) { return !s.Images.empty(); }, EcritImages},
    {[](const SortiesDemandees& s) { return s.Profil; }, EcritProfil},
    {[](const SortiesDemandees& s) { return s.Ford || s.Seriographe || s.Carte; }, EcritFigures},
    {[](const SortiesDemandees& s) { return s.Json; }, EcritJson},
    {[](const SortiesDemandees& s) { return s.Csv; }, EcritCsv},
    {[](const SortiesDemandees& s) { return s.Xlsx; }, EcritXlsx},
}};

}  // namespace

std::vector<std::string> EcritSortiesRangement(Contexte& ctx, const ResultatsAnalyse& analyse,
                                               const SortiesDemandees& sorties,
                                               const PeintreImage* peintre) {
    std::vector<std::string> ecrits;
    const TravailSortie travail{ctx, analyse, sorties, peintre, ecrits};
    for (const RangeeSortie& s : Sorties) {
        if (s.demandee(sorties)) {
            s.ecrit(travail);
        }
    }
    return ecrits;
}

std::optional<std::vector<std::string>> RangeEtEcrit(
    Contexte& ctx, char lettre, const OptionsAnalyse& options, const SortiesDemandees& sorties,
    const PeintreImage* peintre, ResultatsAnalyse& analyse, SuiviSoutien* suivi) {
    if (!ChaineAnalyse(ctx, lettre, options, analyse, suivi)) {
        return std::nullopt;
    }
    std::vector<std::string> ecrits{ctx.espace.FichierResultats};
    for (std::string& chemin : EcritSortiesRangement(ctx, analyse, sorties, peintre)) {
        ecrits.push_back(std::move(chemin));
    }
    return ecrits;
}

}  // namespace zelpa
