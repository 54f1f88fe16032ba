// L'interface en anglais : chaque menu, panneau, titre, boîte et message, l'image et la
// sortie du traitement par lots passent par la traduction, sans texte français restant ;
// les fichiers écrits (résultats, journal, RTF) restent ceux du programme en français.
// Les textes vérifiés sont listés dans la sortie du test.
#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <set>
#include <sstream>
#include <tuple>
#include <variant>

#include "app/lot.hpp"
#include "core/analysis/options_analyse.hpp"
#include "core/contexte.hpp"
#include "core/exchange/commandes_echange.hpp"
#include "core/exchange/matrice_csv.hpp"
#include "core/exchange/tableau_csv.hpp"
#include "core/image/dessin.hpp"
#include "core/image/survol.hpp"
#include "core/traduction.hpp"
#include "gui/boite_importation.hpp"
#include "gui/dialogue_options.hpp"
#include "gui/dialogues_qt.hpp"
#include "gui/fenetre_profil.hpp"
#include "gui/peinture_image.hpp"
#include "gui/suivi_qt.hpp"
#include "gui/texte_qt.hpp"
#include "gui/traduction_qt.hpp"
#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

const std::string Exemple = std::string(ZELPA_FIXTURES) + "/files/exemple.zlp";
// 4 objets, 4 caractères en deux blocs : A, B contre C, D et c1, c2 contre c3, c4.
const std::string DeuxGroupes =
    "4\r\n4\r\nA\r\nB\r\nC\r\nD\r\nc1\r\nc2\r\nc3\r\nc4\r\n1\r\n1\r\n1\r\n1\r\n"
    "0\r\n0\r\n9\r\n9\r\n0\r\n0\r\n9\r\n9\r\n9\r\n9\r\n0\r\n0\r\n9\r\n9\r\n0\r\n0\r\n";

// Les textes français du .ts dont la traduction diffère : ce qu'un texte anglais ne doit
// plus contenir. Un modèle « ... %1 ... » donne ses morceaux entre les arguments.
struct TextesFrancais {
    std::set<QString> entiers;   // égalité avec le texte montré
    std::set<QString> morceaux;  // contenus dans le texte montré (6 caractères et plus)
};

QString SansAccelerateur(QString texte) {
    texte.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texte.remove(QLatin1Char('&'));
    texte.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texte;
}

TextesFrancais LitTextesFrancais() {
    TextesFrancais f;
    QFile fichier(QStringLiteral(ZELPA_TS));
    if (!fichier.open(QIODevice::ReadOnly)) {
        qFatal("%s introuvable", ZELPA_TS);
    }
    QXmlStreamReader xml(&fichier);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString traduction = xml.readElementText();
            if (SansAccelerateur(traduction) == SansAccelerateur(source)) {
                continue;  // « Information », « Obj », « &Options... » : pareils en anglais
            }
            const QString sans = SansAccelerateur(source).trimmed();
            f.entiers.insert(sans);
            for (const QString& ligne : sans.split(QLatin1Char('\n'))) {
                for (const QString& m : ligne.split(QRegularExpression(QStringLiteral("%[1-9]")))) {
                    // Un morceau resté tel quel dans la traduction (« --help ») n'est pas français.
                    if (m.trimmed().size() >= 6 && !traduction.contains(m.trimmed())) {
                        f.morceaux.insert(m.trimmed());
                    }
                }
            }
        }
    }
    return f;
}

// Lettres qu'un texte anglais de l'interface ne contient pas.
const QRegularExpression Accents(QStringLiteral("[éèêëàâçùûüôîïœÉÈÊÀÂÇÙÛÔÎ«»]"));

class Verificateur {
  public:
    Verificateur() : francais_(LitTextesFrancais()) {}

    // Vide si `texte` est anglais, sinon la raison.
    QString Faute(const QString& brut) const {
        const QString texte = SansAccelerateur(brut).trimmed();
        if (texte.contains(Accents)) {
            return QStringLiteral("lettre française");
        }
        if (francais_.entiers.count(texte) != 0) {
            return QStringLiteral("texte source non traduit");
        }
        for (const QString& m : francais_.morceaux) {
            if (texte.contains(m)) {
                return QStringLiteral("contient « %1 »").arg(m);
            }
        }
        return {};
    }

    void Verifie(const QString& texte, const QString& ou) {
        verifies_ << ou + QStringLiteral(" : ") + texte;
        const QString faute = Faute(texte);
        if (!faute.isEmpty()) {
            fautes_ << ou + QStringLiteral(" : « ") + texte + QStringLiteral(" » : ") + faute;
        }
    }
    void Verifie(const std::string& cp1252, const QString& ou) {
        Verifie(QString::fromStdString(Cp1252VersUtf8(cp1252)), ou);
    }

    // Liste des textes vérifiés dans la sortie du test, puis l'échec s'il y a des fautes.
    void Conclut(const char* quoi) const {
        qInfo().noquote() << quoi << ":" << verifies_.size() << "textes vérifiés\n  "
                          << verifies_.join(QStringLiteral("\n  "));
        QVERIFY2(!verifies_.isEmpty(), quoi);
        QVERIFY2(fautes_.isEmpty(), qPrintable(fautes_.join(QLatin1Char('\n'))));
    }

    const TextesFrancais& Francais() const { return francais_; }

  private:
    TextesFrancais francais_;
    QStringList verifies_;
    QStringList fautes_;
};

// Menus d'une barre, récursivement ; chaque menu vérifie ses lettres Alt : une par article,
// jamais deux fois la même.
void VerifieMenus(Verificateur& v, const QList<QAction*>& actions, const QString& ou) {
    std::set<QChar> lettres;
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            continue;
        }
        v.Verifie(a->text(), ou);
        const qsizetype et = a->text().indexOf(QLatin1Char('&'));
        QVERIFY2(et >= 0 && et + 1 < a->text().size(),
                 qPrintable(ou + " sans lettre : " + a->text()));
        const QChar lettre = a->text().at(et + 1).toLower();
        QVERIFY2(lettres.insert(lettre).second,
                 qPrintable(ou + " : lettre « " + lettre + " » deux fois (" + a->text() + ")"));
        if (QMenu* sous = a->menu()) {
            VerifieMenus(v, sous->actions(), ou + " > " + SansAccelerateur(a->text()));
        }
    }
}

// Lettres Alt d'une boîte : boutons et étiquettes de champs, jamais deux fois la même.
void VerifieLettres(QWidget& boite, const QString& ou) {
    std::set<QChar> lettres;
    QStringList textes;
    for (QAbstractButton* b : boite.findChildren<QAbstractButton*>()) {
        textes << b->text();
    }
    for (QLabel* l : boite.findChildren<QLabel*>()) {
        textes << l->text();
    }
    for (const QString& t : textes) {
        const qsizetype et = t.indexOf(QLatin1Char('&'));
        if (et >= 0 && et + 1 < t.size() && t.at(et + 1) != QLatin1Char('&')) {
            QVERIFY2(lettres.insert(t.at(et + 1).toLower()).second,
                     qPrintable(ou + " : lettre de « " + t + " » déjà prise"));
        }
    }
}

void VerifieFenetre(Verificateur& v, QMainWindow& fenetre) {
    const QString nom = fenetre.objectName();
    v.Verifie(fenetre.windowTitle(), nom + " titre");
    VerifieMenus(v, fenetre.menuBar()->actions(), nom + " menu");
}

// Tout ce qui est montré d'une boîte : titre, texte, étiquettes, boutons, filtres.
void VerifieBoite(Verificateur& v, QWidget& boite, const QString& ou) {
    v.Verifie(boite.windowTitle(), ou + " titre");
    if (auto* m = qobject_cast<QMessageBox*>(&boite)) {
        v.Verifie(m->text(), ou + " texte");
    }
    for (QLabel* l : boite.findChildren<QLabel*>()) {
        if (!l->text().isEmpty()) {
            v.Verifie(l->text(), ou + " étiquette");
        }
    }
    for (QAbstractButton* b : boite.findChildren<QAbstractButton*>()) {
        if (!b->text().isEmpty()) {
            v.Verifie(b->text(), ou + " bouton");
        }
    }
    if (auto* f = qobject_cast<QFileDialog*>(&boite)) {
        for (const QString& filtre : f->nameFilters()) {
            v.Verifie(filtre, ou + " filtre");
        }
    }
}

}  // namespace

class TestAnglais : public QObject {
    Q_OBJECT
  private slots:
    void LeVerificateurVoitLeFrancais();
    void FenetresMenusEtImage();
    void MessagesDesCommandes();
    void BoitesDeQt();
    void TraitementParLots();
    void AideDansLesDeuxLangues();
    void LesFichiersRestentFrancais();
    void ExportationsPourUnTableurAnglais();
    void EnTetesEtNomsParDefautEnAnglais();
    void LibellesDeLImageHorsDeLaLegende();
};

// Le contrôle lui-même : un texte source laissé tel quel, ou un morceau de modèle, est vu.
void TestAnglais::LeVerificateurVoitLeFrancais() {
    const Verificateur v;
    QVERIFY(!v.Faute(QStringLiteral("&Fichier")).isEmpty());
    QVERIFY(!v.Faute(QStringLiteral("Car")).isEmpty());
    QVERIFY(!v.Faute(QStringLiteral("Le caractère c2 n'a pas de variation numérique")).isEmpty());
    QVERIFY(!v.Faute(QStringLiteral("Vous devez donner un nombre ENTIER")).isEmpty());
    QVERIFY(v.Faute(QStringLiteral("&File")).isEmpty());
    QVERIFY(v.Faute(QStringLiteral("Information")).isEmpty());
    QVERIFY(v.Francais().entiers.size() > 100);
}

void TestAnglais::FenetresMenusEtImage() {
    TraductionQt traduction;
    QVERIFY(traduction.ChargeAnglais());
    traduction.InstalleDansApplication();
    Verificateur v;

    // Deux groupes nets : une limite proposée de chaque côté, avec sa bulle.
    MontageFenetre m([](DossierTemporaire& d) { EcritTout(d / "groupes.zlp", DeuxGroupes); });
    m.dialogues.Ouvertures.push_back(m.dossier / "groupes.zlp");
    m.Declenche("Ouvrir1");
    m.Declenche("Tout1");
    QVERIFY(m.programme->GraphResultat->isVisible());

    VerifieFenetre(v, m.Fenetre());
    VerifieFenetre(v, *m.programme->MemoResultat);
    VerifieFenetre(v, *m.programme->GraphResultat);
    v.Verifie(m.Fenetre().Notice()->text(), QStringLiteral("notice"));
    for (int i : {0, 2, 4, 6}) {
        v.Verifie(m.Fenetre().Panneau(i)->text(), QStringLiteral("panneau %1").arg(i));
    }
    // Raccourcis habituels, dans cette langue comme en français.
    const std::pair<const char*, QKeySequence> raccourcis[] = {
        {"Nouveau1", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Ouvrir1", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Enregistrer1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Enregistrersous1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Quitter1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [nom, touches] : raccourcis) {
        QCOMPARE(m.Action(nom)->shortcut(), touches);
    }

    // Les textes de l'image, noms des données à part (ici des lettres et des nombres).
    Contexte& ctx = m.programme->ctx;
    const Dessin dessin = ConstruitDessin(ctx, CalculeDisposition(ctx));
    int textes = 0;
    for (const Primitive& p : dessin.Primitives) {
        if (const auto* t = std::get_if<Texte>(&p)) {
            v.Verifie(t->texte, QStringLiteral("image"));
            ++textes;
        }
    }
    QVERIFY(textes > 10);

    // Les bulles de l'image : une case de chaque matrice, chaque limite d'objets.
    using Genre = PointSurvole::Genre;
    const Disposition d = CalculeDisposition(ctx);
    std::vector<PointSurvole> points{{Genre::CaseInitiale, 1, 1}, {Genre::CaseRangee, 2, 2}};
    for (int p = 1; p < ctx.grille.NbObjets(); ++p) {
        points.push_back({Genre::LimiteObjets, p, 0});
    }
    points.push_back({Genre::LimiteCaracteres, 1, 0});
    for (const PointSurvole& point : points) {
        const std::string bulle = TexteSurvol(ctx, d, point);
        QVERIFY(!bulle.empty());
        for (const QString& ligne : QString::fromStdString(Cp1252VersUtf8(bulle)).split('\n')) {
            v.Verifie(ligne, QStringLiteral("bulle"));
        }
    }
    v.Conclut("Fenêtres, menus, panneaux, image");
}

void TestAnglais::MessagesDesCommandes() {
    TraductionQt traduction;
    QVERIFY(traduction.ChargeAnglais());
    traduction.InstalleDansApplication();
    Verificateur v;

    MontageFenetre m([](DossierTemporaire& d) {
        EcritTout(d / "exemple.zlp", LitTout(Exemple));
        EcritTout(d / "faux.zlp", "deux\r\n");
        EcritTout(d / "court.zlp", "2\r\n2\r\nA\r\n");
    });
    auto& d = m.dialogues;
    // Nombre d'objets : pas un entier, puis au-delà de la limite.
    d.Saisies = {std::string("abc"), std::string("9999"), std::string("9999")};
    m.Declenche("Colonnes1");
    m.Declenche("Colonnes1");
    m.Declenche("Lignes1");
    m.Declenche("Imprimer1");
    // Ouvrir : un fichier absent, un nombre faux, un fichier incomplet, puis le bon.
    d.Ouvertures = {m.dossier / "absent.zlp", m.dossier / "faux.zlp", m.dossier / "court.zlp",
                    m.dossier / "exemple.zlp"};
    for (int i = 0; i < 4; ++i) {
        m.Declenche("Ouvrir1");
    }
    // Le caractère sans variation avertit ; les fenêtres de résultats ont leur notice.
    m.Declenche("Tout1");
    m.programme->MemoResultat->findChild<QAction*>(QStringLiteral("Imprimer1"))->trigger();
    m.programme->GraphResultat->findChild<QAction*>(QStringLiteral("Imprimer1"))->trigger();
    // Enregistrer sur le fichier ouvert demande d'écraser ; quitter une matrice modifiée.
    d.Reponses = {true, false};
    m.Declenche("Enregistrer1");
    m.Cellules().EcritCellule(2, 1, "5");
    m.Etat().MatriceEnregistree = false;
    m.Declenche("Quitter1");
    // Plus de 500 objets : le rangement est refusé.
    m.Cellules().FixeNbColonnes(503);
    m.Declenche("Objets1");
    QVERIFY(d.ToutConsomme());

    std::set<std::string> genres;
    for (const auto& appel : d.Journal) {
        genres.insert(appel.genre);
        std::string texte = appel.texte;
        // Le chemin du dossier temporaire n'est pas un texte de l'interface.
        const std::string dossier = Utf8VersCp1252(m.dossier.Chemin());
        for (std::size_t k; (k = texte.find(dossier)) != std::string::npos;) {
            texte.erase(k, dossier.size());
        }
        v.Verifie(texte, QString::fromStdString(appel.genre));
    }
    QCOMPARE(genres,
             (std::set<std::string>{"Avertissement", "Erreur", "Ouvrir", "Question", "Saisie"}));
    QVERIFY(d.Journal.size() >= 12);
    v.Verifie(m.Fenetre().Panneau(6)->text(), QStringLiteral("panneau 6"));
    v.Conclut("Messages des commandes");
}

void TestAnglais::BoitesDeQt() {
    TraductionQt traduction;
    QVERIFY(traduction.ChargeAnglais());
    traduction.InstalleDansApplication();
    Verificateur v;
    VerifieBoite(v, *BoiteAvertissement(nullptr, "Warning text"), QStringLiteral("avertissement"));
    VerifieBoite(v, *BoiteErreur(nullptr, "Error text"), QStringLiteral("erreur"));
    const auto question = BoiteQuestion(nullptr, "Question text?");
    VerifieBoite(v, *question, QStringLiteral("question"));
    QCOMPARE(question->defaultButton()->text(), QStringLiteral("&Yes"));
    QCOMPARE(question->escapeButton()->text(), QStringLiteral("&No"));
    VerifieBoite(v, *BoiteSaisie(nullptr, "Number of objects", "Give:", "8"),
                 QStringLiteral("saisie"));
    VerifieBoite(v, *BoiteOuvrir(nullptr, "Choose a file... ", {}), QStringLiteral("ouvrir"));
    VerifieBoite(v, *BoiteEnregistrer(nullptr, {}), QStringLiteral("enregistrer"));
    VerifieBoite(v, *BoiteTableau(nullptr, false, {}), QStringLiteral("importer"));
    VerifieBoite(v, *BoiteTableau(nullptr, true, {}), QStringLiteral("exporter"));
    // La boîte d'importation sur un vrai tableau : son résumé vient du noyau ; objets en
    // lignes, la ligne courte est complétée (avertissement dans le résumé).
    const TableauCsv tableau = LitTableau("Poids;Noms;A;B\n1;c1;0;1\n1;c2;2\n", ';', "t.csv");
    BoiteImportation importation(nullptr, "table.csv", [&tableau](bool enLignes) {
        return MatriceCsv(tableau, enLignes, "t.csv").Apercu(10, 10);
    });
    VerifieBoite(v, importation, QStringLiteral("importation"));
    importation.ChoisitObjetsEnLignes(true);
    VerifieBoite(v, importation, QStringLiteral("importation en lignes"));
    // Celle d'un classeur, avec la liste des feuilles.
    BoiteImportation classeur(nullptr, "book.xlsx",
                              [&tableau](bool enLignes, std::size_t) {
                                  return MatriceCsv(tableau, enLignes, "book.xlsx").Apercu(10, 10);
                              },
                              {"Sheet1", "Sheet2"});
    VerifieBoite(v, classeur, QStringLiteral("importation d'un classeur"));
    VerifieBoite(v, *BoiteExporterImage(nullptr, "/tmp/x.png"), QStringLiteral("exporter l'image"));
    DialogueOptionsAnalyse options(OptionsAnalyse{}, false);
    VerifieBoite(v, options, QStringLiteral("options"));
    VerifieLettres(options, QStringLiteral("options"));
    const SuiviQt suivi(nullptr);
    VerifieBoite(v, *suivi.Boite(), QStringLiteral("soutien"));
    v.Verifie(suivi.Boite()->labelText(), QStringLiteral("soutien texte"));
    FenetreProfil profil;
    v.Verifie(profil.windowTitle(), QStringLiteral("profil titre"));
    v.Conclut("Boîtes de Qt");
}

void TestAnglais::TraitementParLots() {
    TraductionQt traduction;
    QVERIFY(traduction.ChargeAnglais());
    Verificateur v;
    DossierTemporaire dossier;
    dossier.Entre();
    EcritTout(dossier / "exemple.zlp", LitTout(Exemple));
    EcritTout(dossier / "faux.zlp", "deux\r\n");

    const auto lance = [&v](const std::vector<std::string>& arguments, int code) {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        QCOMPARE(Lot(arguments, sortie, erreurs, nullptr), code);
        for (const std::string& flux : {sortie.str(), erreurs.str()}) {
            for (const QString& ligne : QString::fromStdString(flux).split(QLatin1Char('\n'))) {
                if (!ligne.isEmpty()) {
                    v.Verifie(ligne, QStringLiteral("lot"));
                }
            }
        }
    };
    lance({"--help"}, 0);
    lance({"--bidule"}, 2);
    lance({"--rangement", "X", "a.zlp"}, 2);
    lance({"--rangement"}, 2);
    lance({"--rangement", "O", "--rangement", "C", "a.zlp"}, 2);
    lance({"--rtf"}, 2);
    lance({"--rangement", "T"}, 2);
    lance({"--image", "--rangement", "T", "exemple.zlp"}, 1);
    lance({"--rangement", "T", "exemple.zlp", "absent.zlp", "faux.zlp"}, 1);
    // Les messages des classeurs, dont ceux que dit le processus qui lit un .xls.
    const std::string classeurs = std::string(ZELPA_FIXTURES) + "/classeurs/";
    lance({"--convertir", classeurs + "saut_de_ligne.xls", "s.csv"}, 1);
    lance({"--convertir", classeurs + "hors_tampon.xls", "s.csv"}, 1);
    lance({"--convertir", "exemple.zlp", "s.ods"}, 1);
    // Les contraintes d'ordre : un cycle, une ligne incomplète, un nom absent, un double.
    EcritTout(dossier / "cycle.csv", "A;B\r\nB;A\r\n");
    EcritTout(dossier / "ligne.csv", "A;B\r\nA\r\n");
    EcritTout(dossier / "absent.csv", "A;Z\r\n");
    EcritTout(dossier / "double.zlp", "3\r\n1\r\nA\r\nA\r\nB\r\nc\r\n1\r\n1\r\n2\r\n3\r\n");
    lance({"--rangement", "O", "--methode=2opt", "--contraintes=cycle.csv", "exemple.zlp"}, 2);
    lance({"--rangement", "O", "--methode=2opt", "--contraintes=ligne.csv", "exemple.zlp"}, 2);
    lance({"--rangement", "O", "--methode=2opt", "--contraintes=absent.csv", "exemple.zlp"}, 1);
    EcritTout(dossier / "absent.csv", "A;B\r\n");
    lance({"--rangement", "O", "--methode=2opt", "--contraintes=absent.csv", "double.zlp"}, 1);
    v.Conclut("Traitement par lots");
}

// L'aide anglaise nomme les options en anglais, la française en français ; chaque nom
// listé par l'une ou l'autre est reconnu quelle que soit la langue de l'interface.
void TestAnglais::AideDansLesDeuxLangues() {
    const auto aide = [] {
        std::ostringstream sortie;
        std::ostringstream erreurs;
        Lot({"--help"}, sortie, erreurs, nullptr);
        return sortie.str();
    };
    // Les noms en tête des lignes d'options : « --rank O », « --image=FORMATS ».
    const auto noms = [](const std::string& texte) {
        std::set<std::string> n;
        std::istringstream lignes(texte);
        for (std::string ligne; std::getline(lignes, ligne);) {
            if (ligne.rfind("  --", 0) == 0) {
                n.insert(ligne.substr(2, ligne.find_first_of(" =[", 2) - 2));
            }
        }
        return n;
    };
    const std::set<std::string> francais = noms(aide());
    std::set<std::string> anglais;
    {
        TraductionQt traduction;
        QVERIFY(traduction.ChargeAnglais());
        anglais = noms(aide());
    }
    for (const char* n : {"--rank", "--convert", "--results", "--objects-in-rows", "--method",
                          "--measures", "--support", "--profile", "--language", "--image", "--rtf",
                          "--help", "--version", "--"}) {
        QVERIFY2(anglais.count(n) == 1, n);
    }
    for (const char* n : {"--rangement", "--convertir", "--resultats", "--objets-en-lignes",
                          "--methode", "--mesures", "--soutien", "--profil", "--langue"}) {
        QVERIFY2(francais.count(n) == 1, n);
        QVERIFY2(anglais.count(n) == 0, n);
    }
    QCOMPARE(anglais.size(), francais.size());
    for (const bool enAnglais : {false, true}) {
        TraductionQt traduction;
        if (enAnglais) {
            QVERIFY(traduction.ChargeAnglais());
        }
        for (const std::set<std::string>& liste : {francais, anglais}) {
            for (const std::string& n : liste) {
                std::ostringstream sortie;
                std::ostringstream erreurs;
                Lot({n, "--help"}, sortie, erreurs, nullptr);
                QVERIFY2(erreurs.str().find("option « " + n) == std::string::npos &&
                             erreurs.str().find("option “" + n) == std::string::npos,
                         erreurs.str().c_str());
            }
        }
    }
}

// Mêmes commandes en français puis en anglais : résultats, RTF et journal identiques.
void TestAnglais::LesFichiersRestentFrancais() {
    const auto produit = [](bool anglais) {
        TraductionQt traduction;
        if (anglais) {
            traduction.ChargeAnglais();
            traduction.InstalleDansApplication();
        }
        MontageFenetre m(
            [](DossierTemporaire& d) { EcritTout(d / "exemple.zlp", LitTout(Exemple)); });
        m.dialogues.Ouvertures.push_back(m.dossier / "exemple.zlp");
        m.Declenche("Ouvrir1");
        m.Declenche("Tout1");
        m.Declenche("ExporterRTF1");
        // Les fichiers nomment le dossier temporaire : seul le reste se compare.
        const std::string dossier = Utf8VersCp1252(m.dossier.Chemin());
        std::vector<std::string> fichiers{LitTout(m.dossier / "exemple.rst"),
                                          LitTout(m.dossier / "exemple.rtf"), m.Journal()};
        for (std::string& f : fichiers) {
            for (std::size_t k; (k = f.find(dossier)) != std::string::npos;) {
                f.erase(k, dossier.size());
            }
        }
        return fichiers;
    };
    const auto francais = produit(false);
    const auto anglais = produit(true);
    QCOMPARE(francais.size(), anglais.size());
    QVERIFY(!francais[0].empty());
    for (std::size_t i = 0; i < francais.size(); ++i) {
        QCOMPARE_TEXTE(anglais[i], francais[i]);
    }
    QVERIFY(francais[2].find("Ouverture du fichier") != std::string::npos);
    QVERIFY(francais[1].find("Tableau des pond\xe9rations") != std::string::npos);
}

// Sous l'anglais, le CSV exporté prend le point décimal et la virgule entre les champs, la
// matrice rangée aussi ; en français, rien ne change.
void TestAnglais::ExportationsPourUnTableurAnglais() {
    Grille grille;
    grille.FixeNbColonnes(3);
    grille.FixeNbLignes(2);
    for (const auto& [i, j, texte] :
         {std::tuple{0, 0, "Poids"}, std::tuple{1, 0, "Noms"}, std::tuple{2, 0, "o1"},
          std::tuple{0, 1, "1,00"}, std::tuple{1, 1, "c,1"}, std::tuple{2, 1, "0,625"}}) {
        grille.EcritCellule(i, j, texte);
    }
    const std::string francais("\xEF\xBB\xBFPoids;Noms;o1\r\n1,00;c,1;0,625\r\n");
    QCOMPARE(TexteExportation(grille, "x.csv", false), francais);
    {
        TraductionQt traduction;
        QVERIFY(traduction.ChargeAnglais());
        QVERIFY(ExportationAnglaise());
        QCOMPARE(TexteExportation(grille, "x.csv", false),
                 std::string("\xEF\xBB\xBFPoids,Noms,o1\r\n1.00,\"c,1\",0.625\r\n"));
    }
    QVERIFY(!ExportationAnglaise());
    QCOMPARE(TexteExportation(grille, "x.csv", false), francais);
}

// Les en-têtes de la grille et les noms d'une matrice neuve suivent la langue, et tiennent
// dans leurs cases comme les noms français ; la matrice relue d'un fichier garde ses noms.
void TestAnglais::EnTetesEtNomsParDefautEnAnglais() {
    {
        TraductionQt traduction;
        QVERIFY(traduction.ChargeAnglais());
        traduction.InstalleDansApplication();
        MontageFenetre m;
        const Grille& g = m.Cellules();
        QCOMPARE_TEXTE(g.Cellule(0, 0), "Weight");
        QCOMPARE_TEXTE(g.Cellule(1, 0), "Names");
        QCOMPARE_TEXTE(g.Cellule(2, 0), "Item_1");
        QCOMPARE_TEXTE(g.Cellule(9, 0), "Item_8");
        QCOMPARE_TEXTE(g.Cellule(1, 9), "Trait_9");
        const QFontMetrics mg(m.Vue().font());
        for (const auto& [c, l] : {std::pair{0, 0}, {1, 0}, {9, 0}, {1, 9}}) {
            const QString texte = VersQString(g.Cellule(c, l));
            QVERIFY2(mg.horizontalAdvance(texte) < g.LargeurColonne(c), qPrintable(texte));
        }
        m.Declenche("Nouveau1");
        QCOMPARE_TEXTE(g.Cellule(6, 0), "Item_5");
        m.dialogues.Ouvertures.push_back(m.dossier / "exemple.zlp");
        EcritTout(m.dossier / "exemple.zlp", LitTout(Exemple));
        m.Declenche("Ouvrir1");
        QCOMPARE_TEXTE(g.Cellule(0, 0), "Weight");
        QCOMPARE_TEXTE(g.Cellule(2, 0), "A");
    }
    MontageFenetre francais;
    QCOMPARE_TEXTE(francais.Cellules().Cellule(0, 0), "Poids");
    QCOMPARE_TEXTE(francais.Cellules().Cellule(2, 0), "Objet_1");
}

// Les libellés à droite de la légende (limites, soutien, titre du programme) ne touchent pas
// la légende, mesurés avec la police de l'image, et tiennent dans l'image : en anglais,
// même quand la matrice rangée commence au-dessus de la légende (peu d'objets, noms
// courts). En français, ils restent au début de la matrice rangée.
void TestAnglais::LibellesDeLImageHorsDeLaLegende() {
    const QFontMetrics m(PoliceImage());
    const auto boite = [&m](const Texte& t) {
        return QRect(t.x, t.y, m.horizontalAdvance(VersQString(t.texte)), m.height());
    };
    // Quatre, trois et trente objets : seuls les deux premiers chevauchaient la légende.
    std::string trente = "30\r\n2\r\n";
    for (int j = 1; j <= 30; ++j) {
        trente += "o" + std::to_string(j) + "\r\n";
    }
    trente += "x\r\ny\r\n1\r\n1\r\n";
    for (int k = 0; k < 60; ++k) {
        trente += std::to_string((k * 7) % 5) + "\r\n";
    }
    const struct {
        const char* nom;
        std::string donnees;
        int replicats;
    } cas[] = {
        {"quatre objets", DeuxGroupes, 0},
        {"quatre objets, soutien", DeuxGroupes, 20},
        {"trois objets, soutien",
         "3\r\n3\r\nA\r\nB\r\nC\r\nx\r\ny\r\nz\r\n1\r\n1\r\n1\r\n0\r\n1\r\n2\r\n2\r\n1\r\n0\r\n"
         "1\r\n3\r\n0\r\n",
         20},
        {"trente objets, soutien", trente, 20},
    };
    for (const bool anglais : {true, false}) {
        TraductionQt traduction;
        if (anglais) {
            QVERIFY(traduction.ChargeAnglais());
            traduction.InstalleDansApplication();
        }
        for (const auto& c : cas) {
            const QString ou = QString::fromUtf8(c.nom) + (anglais ? " (en)" : " (fr)");
            MontageFenetre f([&c](DossierTemporaire& d) { EcritTout(d / "d.zlp", c.donnees); },
                             false);
            f.Fenetre().Options().Replicats = c.replicats;
            f.dialogues.Ouvertures.push_back(f.dossier / "d.zlp");
            f.Declenche("Ouvrir1");
            f.Declenche("Tout1");
            QVERIFY2(f.dialogues.Textes("Erreur").empty(), qPrintable(ou));
            Contexte& ctx = f.programme->ctx;
            const Disposition d = CalculeDisposition(ctx);
            const Dessin dessin = ConstruitDessin(ctx, d);
            if (!anglais) {
                QCOMPARE(d.LibellesX, d.OrigineRangee);
                continue;
            }
            // La légende : son titre, ses cases de couleur et leurs lignes, sous les matrices.
            QRect legende;
            std::vector<QRect> libelles;
            for (const Primitive& p : dessin.Primitives) {
                if (const auto* t = std::get_if<Texte>(&p)) {
                    if (t->y < d.LegendeY) {
                        continue;
                    }
                    if (t->x == d.LegendeX || t->x == 60) {
                        legende |= boite(*t);
                    } else if (t->x == d.LibellesX || t->x == d.LibellesX + 10) {
                        libelles.push_back(boite(*t));
                    }
                } else if (const auto* b = std::get_if<Bloc>(&p);
                           b != nullptr && b->y1 >= d.LegendeY) {
                    legende |= QRect(QPoint(b->x1, b->y1), QPoint(b->x2 - 1, b->y2 - 1));
                }
            }
            QCOMPARE(libelles.size(), std::size_t(c.replicats > 0 ? 4 : 3));
            for (const QRect& l : libelles) {
                QVERIFY2(!l.intersects(legende), qPrintable(ou));
                QVERIFY2(l.right() < dessin.Largeur, qPrintable(ou));
            }
        }
    }
}

QTEST_MAIN(TestAnglais)
#include "test_anglais.moc"
