#include "core/analysis/chaine_analyse.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <numeric>

#include "core/analysis/correspondances.hpp"
#include "core/analysis/distances_choisies.hpp"
#include "core/analysis/methodes.hpp"
#include "core/dialogues.hpp"
#include "core/ecriture_sure.hpp"
#include "core/engine/chaine.hpp"
#include "core/engine/fils_de_travail.hpp"
#include "core/engine/nombres.hpp"
#include "core/engine/seriation_chemins.hpp"
#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "core/traduction.hpp"

namespace zelpa {

namespace {

VueDistances VueCote(const EspaceTravail& e, bool objets) {
    return {objets ? e.LigneDistObjets(0) : e.LigneDistCaracteres(0), EspaceTravail::Cote};
}

bool HorsComparaison(const OptionsAnalyse& options, const Methode& m) {
    return std::find(options.HorsComparaison.begin(), options.HorsComparaison.end(),
                     m.Identifiant) != options.HorsComparaison.end();
}

// Les mesures des données et du meilleur chemin, avant qu'un autre ordre ne le remplace.
void MesuresAvant(const MesureurOrdres& mesureur, const std::int32_t* chemin, AnalyseCote& cote) {
    std::vector<std::int32_t> donnees(static_cast<std::size_t>(mesureur.N()) + 1);
    std::iota(donnees.begin(), donnees.end(), 0);
    cote.Mesures.emplace_back("donnees", mesureur.Mesure(donnees.data()));
    cote.Mesures.emplace_back("chemin", mesureur.Mesure(chemin));
}

const std::string Egaux(32, '=');
const std::string Tirets(32, '-');

void Ligne(std::string& texte, const std::string& ligne) {
    texte += ligne;
    texte += FinDeLigne;
}

std::string NomOrdre(const std::string& cle) {
    if (cle == "donnees") {
        return "données"_cp;
    }
    for (const Methode& m : Methodes()) {
        if (m.Cle == cle) {
            return Utf8VersCp1252(m.Resultats);
        }
    }
    return cle;
}

// Une décimale : arrondie d'abord, les deux derniers chiffres des trois décimales sont nuls.
std::string Pourcent(Reel p) {
    const std::string texte = FormatFixe3(std::round(p * 10) / 10);
    return texte.substr(0, texte.size() - 2) + " %";
}

}  // namespace

bool ChaineAnalyse(Contexte& ctx, char lettre, const OptionsAnalyse& options,
                   ResultatsAnalyse& resultats, SuiviSoutien* suivi) {
    resultats = ResultatsAnalyse{};
    resultats.Options = options;
    ctx.espace.SoutienObjets.clear();
    ctx.espace.SoutienCaracteres.clear();
    if (options.Defaut()) {
        return ChaineRangement(ctx, lettre);
    }
    const Methode& methode = MethodeDe(options.Methode);
    const bool objetsRanges = lettre != 'C';
    const bool caracteresRanges = lettre != 'O';
    // Une méthode du tableau lit les valeurs brutes : refus avant tout changement.
    std::optional<OrdresTableau> ordresTableau;
    if (methode.ParTableau != nullptr) {
        ordresTableau = methode.ParTableau(TableauDeLaGrille(ctx.grille));
    }
    // Les contraintes aussi, avant tout changement.
    std::vector<std::pair<int, int>> paires;
    if (!options.Contraintes.empty()) {
        // La comparaison montre quelles méthodes les respectent : la méthode choisie peut
        // alors ne pas les suivre.
        if (!SuitLesContraintes(options.Methode.Identifiant) && !options.Comparer) {
            throw Erreur(
                "les contraintes d'ordre ne sont suivies que par les méthodes 2opt et ar"_cp);
        }
        if (lettre == 'C') {
            throw Erreur("les contraintes d'ordre portent sur les objets : rangement O ou T"_cp);
        }
        if (const auto cycle = CycleDesPaires(options.Contraintes); !cycle.empty()) {
            std::string texte;
            for (const std::string& nom : cycle) {
                texte += ExtraitPourMessage(nom) + " avant "_cp;
            }
            throw Erreur("les contraintes d'ordre forment un cycle : "_cp + texte +
                         ExtraitPourMessage(cycle.front()));
        }
        paires = PairesDeLaGrille(ctx.grille, options.Contraintes);
        ctx.trace.EcritTrace(" : contraintes d'ordre : "_cp + std::to_string(paires.size()) +
                             " paires");
    }
    // Les autres méthodes du tableau, pour la comparaison : un refus ne vaut que pour elles.
    // Chacune sur un fil : elles ne lisent que le tableau.
    std::vector<std::optional<OrdresTableau>> ordresComparaison(Methodes().size());
    std::vector<std::string> refusComparaison(Methodes().size());
    if (options.Comparer) {
        std::optional<TableauCorrespondances> tableau;
        std::string refusTableau;
        std::vector<std::size_t> aFaire;
        for (std::size_t k = 0; k < Methodes().size(); ++k) {
            const Methode& m = Methodes()[k];
            if (m.ParTableau == nullptr || HorsComparaison(options, m)) {
                continue;
            }
            if (&m == &methode) {
                ordresComparaison[k] = ordresTableau;
                continue;
            }
            if (!tableau && refusTableau.empty()) {
                try {
                    tableau = TableauDeLaGrille(ctx.grille);
                } catch (const Erreur& e) {
                    refusTableau = e.what();
                }
            }
            if (tableau) {
                aFaire.push_back(k);
            } else {
                refusComparaison[k] = refusTableau;
            }
        }
        RepartitTaches(
            static_cast<int>(aFaire.size()), CoeursDisponibles(),
            [&](int t, int) {
                const std::size_t k = aFaire[static_cast<std::size_t>(t)];
                try {
                    ordresComparaison[k] = Methodes()[k].ParTableau(*tableau);
                } catch (const Erreur& e) {
                    refusComparaison[k] = e.what();
                }
            },
            [](int) {});
    }
    // Une autre distance lit elle aussi les valeurs brutes.
    std::vector<Reel> distancesObjets;
    std::vector<Reel> distancesCaracteres;
    if (options.Distance != DistanceChoisie::Manhattan) {
        if (objetsRanges) {
            distancesObjets = CalculeDistances(options.Distance,
                                               ValeursBrutes(ctx.grille, true, options.Distance));
        }
        if (caracteresRanges) {
            distancesCaracteres = CalculeDistances(
                options.Distance, ValeursBrutes(ctx.grille, false, options.Distance));
        }
    }
    std::optional<ReferenceCote> referenceObjets;
    std::optional<ReferenceCote> referenceCaracteres;
    if (options.Reference) {
        // Un côté dont aucun nom n'est dans la référence n'en a pas : ni corrélation, ni
        // noms manquants (une référence des seules tombes ne dit rien des types).
        std::vector<std::string> absents;
        for (const bool objets : {true, false}) {
            if (!(objets ? objetsRanges : caracteresRanges)) {
                continue;
            }
            ReferenceCote r = ReferenceDuCote(*options.Reference, ctx.grille, objets);
            if (r.Trouve) {
                absents.insert(absents.end(), r.Absents.begin(), r.Absents.end());
                (objets ? referenceObjets : referenceCaracteres) = std::move(r);
            }
        }
        resultats.AvertissementReference =
            AvertissementReference(NomsHorsDonnees(*options.Reference, ctx.grille), absents);
    }

    // Les rangs des distances de chaque côté, calculés une fois pour tous les ordres mesurés.
    std::optional<MesureurOrdres> mesureurObjets;
    std::optional<MesureurOrdres> mesureurCaracteres;
    const auto mesureur = [&](bool objets, VueDistances d, int N) -> const MesureurOrdres& {
        std::optional<MesureurOrdres>& m = objets ? mesureurObjets : mesureurCaracteres;
        if (!m) {
            m.emplace(d, N);
        }
        return *m;
    };

    AutreOrdre autre;
    if (options.Distance != DistanceChoisie::Manhattan) {
        autre.Distances = [&](Contexte& c, bool objets, int N) {
            const std::vector<Reel>& m = objets ? distancesObjets : distancesCaracteres;
            const auto pas = static_cast<std::size_t>(N) + 1;
            Reel maximum = 0;
            for (int a = 1; a <= N; ++a) {
                Reel* ligne =
                    objets ? c.espace.LigneDistObjets(a) : c.espace.LigneDistCaracteres(a);
                for (int b = 1; b <= N; ++b) {
                    ligne[b] = m[static_cast<std::size_t>(a) * pas + static_cast<std::size_t>(b)];
                    maximum = std::max(maximum, ligne[b]);
                }
            }
            (objets ? c.espace.DistMaxObjets : c.espace.DistMaxCaracteres) = maximum;
            c.trace.EcritTrace(" : distance choisie : "_cp +
                               DistanceDe(options.Distance).Identifiant +
                               (objets ? " entre objets" : " entre caractères"_cp));
        };
    }
    autre.Libelle = Utf8VersCp1252(methode.Journal);
    autre.Ordre = [&](bool objets, VueDistances d, int N, const std::int32_t* chemin) {
        AnalyseCote& cote = objets ? resultats.Objets : resultats.Caracteres;
        const std::optional<ReferenceCote>& reference =
            objets ? referenceObjets : referenceCaracteres;
        cote.Range = true;
        cote.N = N;
        if (options.Mesures) {
            MesuresAvant(mesureur(objets, d, N), chemin, cote);
        }
        if (reference) {
            cote.Reference.emplace_back("chemin", CorrelationOrdre(*reference, chemin, N));
        }
        if (options.Comparer) {
            // Dans la fenêtre, la comparaison (le recuit surtout) dure quelques secondes sur
            // de grandes données, après le 100 % du rangement : elle se nomme.
            if (ctx.afficheProgression) {
                ctx.afficheProgression(
                    objets ? Traduit("Moteur", "Compare les méthodes (objets)…")
                           : Traduit("Moteur", "Compare les méthodes (caractères)…"));
            }
            const MesureurOrdres& mesures = mesureur(objets, d, N);
            std::vector<std::size_t> lignes;
            for (std::size_t k = 0; k < Methodes().size(); ++k) {
                if (!HorsComparaison(options, Methodes()[k])) {
                    lignes.push_back(k);
                }
            }
            // Une ligne par tâche, chacune à sa place : le tableau ne dépend pas du nombre
            // de fils. Une erreur d'une ligne est relancée après toutes, la première dans
            // l'ordre de la table, comme un calcul ligne après ligne l'aurait levée. Le
            // recuit, de loin la plus longue, part en premier : les autres se font à côté.
            cote.Comparaison.assign(lignes.size(), {});
            std::vector<std::exception_ptr> pannes(lignes.size());
            std::vector<std::size_t> depart(lignes.size());
            std::iota(depart.begin(), depart.end(), std::size_t{0});
            std::stable_partition(depart.begin(), depart.end(), [&](std::size_t r) {
                return Methodes()[lignes[r]].Identifiant == "ar";
            });
            RepartitTaches(
                static_cast<int>(lignes.size()), CoeursDisponibles(),
                [&](int t, int) {
                    const std::size_t r = depart[static_cast<std::size_t>(t)];
                    const std::size_t k = lignes[r];
                    const Methode& m = Methodes()[k];
                    LigneComparaison ligne{std::string(m.Identifiant),
                                           std::string(m.Cle),
                                           refusComparaison[k],
                                           {},
                                           std::nullopt,
                                           std::nullopt};
                    try {
                        if (ligne.Erreur.empty()) {
                            const EntreeOrdre entree{d, N, chemin, options.GraineMethode};
                            std::vector<std::int32_t> ordre =
                                EstLeMeilleurChemin(m) || !RangeLeCote(m, objets)
                                    ? std::vector<std::int32_t>(chemin, chemin + N + 1)
                                    : OrdreDuCote(
                                          m, entree, objets,
                                          ordresComparaison[k] ? &*ordresComparaison[k] : nullptr);
                            if (objets && !paires.empty()) {
                                if (SuitLesContraintes(m.Identifiant) && RangeLeCote(m, objets)) {
                                    ContraintOrdre(d, N, ordre.data(), paires,
                                                   m.Identifiant == "2opt");
                                }
                                ligne.Contraintes = std::pair<int, int>(
                                    PairesRespecteesAuMieux(N, ordre.data(), paires),
                                    static_cast<int>(paires.size()));
                            }
                            ligne.Mesures = mesures.Mesure(ordre.data(), 1);
                            if (reference) {
                                ligne.Reference = CorrelationOrdre(*reference, ordre.data(), N);
                            }
                        }
                    } catch (const std::bad_alloc&) {
                        throw;  // refaite sur le fil appelant
                    } catch (...) {
                        pannes[r] = std::current_exception();
                    }
                    cote.Comparaison[r] = std::move(ligne);
                },
                [](int) {});
            for (const std::exception_ptr& p : pannes) {
                if (p) {
                    std::rethrow_exception(p);
                }
            }
        }
        if (EstLeMeilleurChemin(methode) || !RangeLeCote(methode, objets)) {
            return std::vector<std::int32_t>{};
        }
        // De même la méthode choisie, après le meilleur chemin (le recuit : 1,7 s à 500).
        if (ctx.afficheProgression) {
            ctx.afficheProgression((objets ? Traduit("Moteur", "Range objets : ")
                                           : Traduit("Moteur", "Range caractères : ")) +
                                   Utf8VersCp1252(LibelleSansRaccourci(methode)) + "…"_cp);
        }
        const EntreeOrdre entree{d, N, chemin, options.GraineMethode};
        std::vector<std::int32_t> ordre =
            OrdreDuCote(methode, entree, objets, ordresTableau ? &*ordresTableau : nullptr);
        if (objets && !paires.empty() && SuitLesContraintes(options.Methode.Identifiant)) {
            resultats.Contraintes = ContraintOrdre(d, N, ordre.data(), paires,
                                                   options.Methode == MethodeRangement::DeuxOpt);
        }
        return ordre;
    };
    const ApresRangement apres = [&](Contexte& c, bool objets, int N) {
        AnalyseCote& cote = objets ? resultats.Objets : resultats.Caracteres;
        const std::optional<ReferenceCote>& reference =
            objets ? referenceObjets : referenceCaracteres;
        const bool autreOrdre = !EstLeMeilleurChemin(methode) && RangeLeCote(methode, objets);
        const EspaceTravail& e = c.espace;
        const auto& ordre = objets ? e.OrdreObjets : e.OrdreCaracteres;
        if (options.Mesures && autreOrdre && N >= 1) {
            cote.Mesures.emplace_back(std::string(methode.Cle),
                                      mesureur(objets, VueCote(e, objets), N).Mesure(ordre.data()));
        }
        if (reference && autreOrdre) {
            cote.Reference.emplace_back(std::string(methode.Cle),
                                        CorrelationOrdre(*reference, ordre.data(), N));
        }
        if (options.Replicats > 0) {
            cote.Soutien = SoutienCoupures(c, objets, N, options, suivi);
        }
        if (objets && options.Randomisations > 0) {
            resultats.Signification = SignificationDeLOrdre(c, N, options, suivi);
        }
    };
    if (!resultats.AvertissementReference.empty()) {
        ctx.dialogues.Avertissement(resultats.AvertissementReference);
    }
    if (!EstLeMeilleurChemin(methode)) {
        ctx.trace.EcritTrace(" : méthode de rangement : "_cp + Utf8VersCp1252(methode.Journal));
    }
    if (options.Replicats > 0) {
        // La graine au journal : de quoi refaire le même tirage.
        ctx.trace.EcritTrace(" : soutien des coupures : "_cp + std::to_string(options.Replicats) +
                             " réplicats, graine "_cp + std::to_string(options.Graine));
    }
    if (options.Randomisations > 0) {
        ctx.trace.EcritTrace(" : signification de l'ordre : "_cp +
                             std::to_string(options.Randomisations) + " randomisations, graine " +
                             std::to_string(options.GraineSignification));
    }
    // Les sections d'analyse sont écrites avec le reste des résultats, d'un seul bloc :
    // un échec laisse l'ancien fichier entier.
    const SuiteResultats sections = [&resultats](const Contexte& c) {
        return SectionsAnalyse(c, resultats);
    };
    if (!ChaineRangement(ctx, lettre, autre, apres, sections)) {
        return false;
    }
    for (const bool objets : {true, false}) {
        const AnalyseCote& cote = objets ? resultats.Objets : resultats.Caracteres;
        if (cote.Range && options.Replicats > 0) {
            auto& s = objets ? ctx.espace.SoutienObjets : ctx.espace.SoutienCaracteres;
            s.assign(static_cast<std::size_t>(EspaceTravail::Cote), -1);
            for (std::size_t k = 0; k < cote.Soutien.size(); ++k) {
                if (cote.Soutien[k]) {
                    s[k + 1] = *cote.Soutien[k];
                }
            }
        }
    }
    return true;
}

std::string SectionsAnalyse(const Contexte& ctx, const ResultatsAnalyse& resultats) {
    std::string texte;
    const auto cotes = {std::pair<bool, const AnalyseCote*>{true, &resultats.Objets},
                        std::pair<bool, const AnalyseCote*>{false, &resultats.Caracteres}};
    // Colonnes de largeur fixe : la fenêtre texte montre le fichier en police à chasse fixe.
    // Un nombre plus large que sa colonne (poids de 1E12) la déborde, mais garde un blanc
    // devant lui pour ne pas se coller à la précédente.
    const auto colonne = [](const std::string& t, std::size_t largeur = 15) {
        return t.size() < largeur ? CadreDroite(t, largeur) : " " + t;
    };
    const auto gauche = [](std::string t, std::size_t largeur) {
        t.resize(std::max(t.size(), largeur), ' ');
        return t;
    };
    // Chaque section finit par une ligne de « = » ; elle n'en ouvre une que si le texte
    // d'avant n'en finit pas déjà (le mode O finit sur la dernière position).
    bool finiParEgaux = ctx.espace.ModeRangement != "O";
    const auto ouvre = [&](const std::string& titre) {
        if (!finiParEgaux) {
            Ligne(texte, Egaux);
        }
        Ligne(texte, titre);
        Ligne(texte, Tirets);
        finiParEgaux = true;
    };
    const OptionsAnalyse& options = resultats.Options;
    if (options.Distance != DistanceChoisie::Manhattan) {
        ouvre("Distance");
        Ligne(texte, std::string(DistanceDe(options.Distance).Identifiant) + " : " +
                         Utf8VersCp1252(DistanceDe(options.Distance).Libelle));
        Ligne(texte, Egaux);
    }
    // Corrélations signées ; « ? » quand elles ne se calculent pas (suite constante...).
    const auto correlation = [&](Reel r, std::size_t largeur) {
        return colonne(std::isnan(r) ? std::string("?") : FormatFixe3(r), largeur);
    };
    if (resultats.Options.Mesures) {
        ouvre("Mesures de qualité"_cp);
        for (const auto& [objets, cote] : cotes) {
            if (!cote->Range) {
                continue;
            }
            Ligne(texte, objets ? "Objets" : "Caractères"_cp);
            Ligne(texte, gauche("Ordre", 16) + colonne("Longueur") + colonne("Événements AR"_cp) +
                             colonne("Déviation AR"_cp) + colonne("Gradient brut") +
                             colonne("Gradient pondéré"_cp, 18));
            for (const auto& [cle, m] : cote->Mesures) {
                Ligne(texte, gauche(NomOrdre(cle), 16) + colonne(FormatFixe3(m.Longueur)) +
                                 colonne(std::to_string(m.ArEvenements)) +
                                 colonne(FormatFixe3(m.ArDeviation)) +
                                 colonne(std::to_string(m.GradientBrut)) +
                                 colonne(FormatFixe3(m.GradientPondere), 18));
            }
        }
        Ligne(texte, Egaux);
    }
    if (options.Reference) {
        ouvre("Comparaison avec la référence"_cp);
        Ligne(texte, "Référence : "_cp + (options.Reference->DesDonnees
                                              ? "ordre des données"_cp
                                              : Utf8VersCp1252(options.Reference->Nom)));
        for (const auto& [objets, cote] : cotes) {
            if (!cote->Range || cote->Reference.empty()) {
                continue;
            }
            Ligne(texte, objets ? "Objets" : "Caractères"_cp);
            Ligne(texte, gauche("Ordre", 16) + colonne("Comparés"_cp, 10) +
                             colonne("Spearman", 12) + colonne("Kendall", 12));
            for (const auto& [cle, c] : cote->Reference) {
                Ligne(texte, gauche(NomOrdre(cle), 16) + colonne(std::to_string(c.Comptes), 10) +
                                 correlation(c.Spearman, 12) + correlation(c.Kendall, 12));
            }
        }
        Ligne(texte, Egaux);
    }
    if (options.Comparer) {
        ouvre("Comparaison des méthodes"_cp);
        for (const auto& [objets, cote] : cotes) {
            if (!cote->Range) {
                continue;
            }
            Ligne(texte, objets ? "Objets" : "Caractères"_cp);
            std::string titre = gauche("Méthode"_cp, 16) + colonne("Longueur") +
                                colonne("Événements AR"_cp) + colonne("Déviation AR"_cp) +
                                colonne("Gradient brut") + colonne("Gradient pondéré"_cp, 18);
            if (!cote->Reference.empty()) {
                titre += colonne("Spearman", 12) + colonne("Kendall", 12);
            }
            // Paires des contraintes respectées : seulement quand il y en a (côté objets).
            const bool contraintes =
                std::any_of(cote->Comparaison.begin(), cote->Comparaison.end(),
                            [](const LigneComparaison& l) { return l.Contraintes.has_value(); });
            if (contraintes) {
                titre += colonne("Contraintes", 13);
            }
            Ligne(texte, titre);
            for (const LigneComparaison& l : cote->Comparaison) {
                if (!l.Erreur.empty()) {
                    Ligne(texte, gauche(l.Identifiant, 16) + l.Erreur);
                    continue;
                }
                const MesuresQualite& m = l.Mesures;
                std::string ligne = gauche(l.Identifiant, 16) + colonne(FormatFixe3(m.Longueur)) +
                                    colonne(std::to_string(m.ArEvenements)) +
                                    colonne(FormatFixe3(m.ArDeviation)) +
                                    colonne(std::to_string(m.GradientBrut)) +
                                    colonne(FormatFixe3(m.GradientPondere), 18);
                if (l.Reference) {
                    ligne += correlation(l.Reference->Spearman, 12) +
                             correlation(l.Reference->Kendall, 12);
                }
                if (l.Contraintes) {
                    ligne += colonne(std::to_string(l.Contraintes->first) + "/" +
                                         std::to_string(l.Contraintes->second),
                                     13);
                }
                Ligne(texte, ligne);
            }
        }
        Ligne(texte, Egaux);
    }
    if (resultats.Options.Replicats > 0) {
        ouvre("Soutien des coupures");
        Ligne(texte, std::to_string(resultats.Options.Replicats) + " réplicats, graine "_cp +
                         std::to_string(resultats.Options.Graine));
        const EspaceTravail& e = ctx.espace;
        for (const auto& [objetsLie, cote] : cotes) {
            if (!cote->Range) {
                continue;
            }
            // Copie : clang 14 refuse qu'un lambda capture une liaison structurée.
            const auto objets = objetsLie;
            const auto nom = [&](int el) -> const std::string& {
                return objets ? ctx.grille.Cellule(el + 1, 0) : ctx.grille.Cellule(1, el);
            };
            std::size_t largeur = 6;
            for (int p = 1; p <= cote->N; ++p) {
                largeur = std::max(largeur, nom(p).size() + 2);
            }
            Ligne(texte, objets ? "Objets" : "Caractères"_cp);
            Ligne(texte, "n°  "_cp + gauche("entre", largeur) + gauche("et", largeur) + "soutien");
            const auto& ordre = objets ? e.OrdreObjets : e.OrdreCaracteres;
            const auto& coupures = objets ? e.CoupuresObjets : e.CoupuresCaracteres;
            // Par numéro de préférence : la plus longue coupure d'abord.
            for (int r = 1; r < cote->N; ++r) {
                const int k = coupures[static_cast<std::size_t>(r)];
                const auto& s = cote->Soutien[static_cast<std::size_t>(k - 1)];
                if (s) {
                    Ligne(texte,
                          CadreDroite(std::to_string(r), 3) + ' ' + gauche(nom(ordre[k]), largeur) +
                              gauche(nom(ordre[k + 1]), largeur) + CadreDroite(Pourcent(*s), 7));
                }
            }
        }
        Ligne(texte, Egaux);
    }
    if (const auto& b = resultats.Contraintes) {
        ouvre("Contraintes d'ordre");
        Ligne(texte, std::to_string(b->Paires) + " paires, toutes respectées"_cp);
        Ligne(texte, "L'ordre trouvé en respectait "_cp + std::to_string(b->RespecteesAvant) +
                         (b->Inverse ? ", lu à rebours"_cp : std::string()));
        Ligne(texte, Egaux);
    }
    if (resultats.Options.Randomisations > 0) {
        ouvre("Signification de l'ordre");
        Ligne(texte, std::to_string(resultats.Options.Randomisations) + " randomisations, graine " +
                         std::to_string(resultats.Options.GraineSignification));
        if (const auto& s = resultats.Signification) {
            const auto rangee = [&](const std::string& libelle, const std::string& valeur) {
                Ligne(texte, gauche(libelle, 26) + valeur);
            };
            rangee("Modes observés"_cp, std::to_string(s->Observe));
            rangee("Modes attendus", std::to_string(s->Attendu));
            rangee("Modes au plus", std::to_string(s->Maximum));
            rangee("Coefficient de sériation"_cp,
                   s->Coefficient ? FormatFixe3(*s->Coefficient) : "sans valeur");
            rangee("p", FormatFixe3(s->P));
        } else {
            Ligne(texte, "Sans objet : les objets ne sont pas rangés"_cp);
        }
        Ligne(texte, Egaux);
    }
    return texte;
}

}  // namespace zelpa
