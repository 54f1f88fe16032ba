// Ce que la fenêtre retient d'une séance à l'autre (derniers fichiers, fenêtres, options),
// le dépôt d'un fichier sur la fenêtre, les exemples livrés et la sélection au clavier.
// Chaque montage a ses propres réglages, dans un dossier neuf.
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "core/analysis/options_analyse.hpp"
#include "gui/exemples.hpp"
#include "gui/reglages.hpp"
#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

QModelIndex Case(const VueGrille& v, int colonne, int ligne) {
    return v.model()->index(ligne, colonne);
}

std::string Copie(MontageFenetre& b, const char* jeu, const std::string& nom) {
    const std::string chemin = b.dossier / nom;
    std::filesystem::copy_file(std::string(ZELPA_FIXTURES) + "/reels/" + jeu, chemin);
    return chemin;
}

void Ouvre(MontageFenetre& b, const std::string& chemin) {
    b.dialogues.Ouvertures.push_back(chemin);
    b.Declenche("Ouvrir1");
}

// Les chemins des articles « derniers fichiers » du menu Fichier, dans l'ordre.
QStringList Recents(const MontageFenetre& b) {
    QStringList r;
    for (int i = 1;; ++i) {
        QAction* a = b.Action(qPrintable(QStringLiteral("Recent%1").arg(i)));
        if (a == nullptr) {
            return r;
        }
        r << a->text().section(QLatin1Char(' '), 1);
    }
}

// Fin de séance puis nouvelle séance, avec les mêmes réglages et le même dossier.
void Redemarre(MontageFenetre& b) {
    if (!b.Etat().MatriceEnregistree) {
        b.dialogues.Reponses.push_back(false);  // quitter sans enregistrer
    }
    b.Fenetre().close();
    b.programme.reset();
    b.programme = std::make_unique<Programme>(b.dialogues, FormatRegional{}, HorlogeFixe());
    b.Fenetre().show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.Fenetre()));
}

// Un dépôt de fichiers sur la fenêtre, comme le bureau l'envoie.
bool Depose(MontageFenetre& b, const QStringList& chemins) {
    auto donnees = std::make_unique<QMimeData>();
    QList<QUrl> adresses;
    for (const QString& c : chemins) {
        adresses << QUrl::fromLocalFile(c);
    }
    donnees->setUrls(adresses);
    const QPoint ici = b.Fenetre().rect().center();
    QDragEnterEvent entree(ici, Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b.Fenetre(), &entree);
    if (!entree.isAccepted()) {
        return false;
    }
    QDropEvent depot(QPointF(ici), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&b.Fenetre(), &depot);
    return true;
}

}  // namespace

class TestConfortFenetre : public QObject {
    Q_OBJECT
  private slots:
    void SecondeSeanceListeLeFichierDeLaPremiere();
    void HuitDerniersFichiersDuPlusRecent();
    void FichierDisparuRetireAvecUnMessage();
    void FenetreEtOptionsRetenuesJournalInchange();
    void DepotOuvreCommeOuvrir();
    void DepotDUnTableauPoseLesQuestionsDeLImportation();
    void DepotDUnAutreFichierRefuse();
    void ExempleOuvertEnCopie();
    void NomsProposesDApresLeNomDeBase();
    void ExportationReprendDossierEtFormat();
    void MajFlecheEtendLaSelectionEditeurOuvert();
};

void TestConfortFenetre::SecondeSeanceListeLeFichierDeLaPremiere() {
    MontageFenetre b;
    QVERIFY(Recents(b).isEmpty());
    const std::string chemin = Copie(b, "zoo.zlp", "zoo.zlp");
    Ouvre(b, chemin);
    QCOMPARE(Recents(b), QStringList{QString::fromStdString(chemin)});
    Redemarre(b);
    QCOMPARE(Recents(b), QStringList{QString::fromStdString(chemin)});
    // L'article ouvre le fichier comme Ouvrir : la même ligne de journal.
    const std::string journal = b.Journal();
    const std::size_t boites = b.dialogues.Journal.size();
    b.Declenche("Recent1");
    QCOMPARE(b.Cellules().NbObjets(), 101);
    QCOMPARE_TEXTE(b.Journal(), journal + Ligne(" : Ouverture du fichier " + chemin));
    QCOMPARE(b.dialogues.Journal.size(), boites);  // aucune boîte de choix
    // Le premier enregistrement d'une matrice neuve l'ajoute aussi.
    b.Declenche("Nouveau1");
    b.dialogues.Enregistrements.push_back(b.dossier / "neuve.zlp");
    b.Declenche("Enregistrersous1");
    QCOMPARE(Recents(b).value(0), QString::fromStdString(b.dossier / "neuve.zlp"));
}

void TestConfortFenetre::HuitDerniersFichiersDuPlusRecent() {
    MontageFenetre b;
    QStringList ouverts;
    for (int i = 0; i < 10; ++i) {
        const std::string chemin = Copie(b, "townships.zlp", "t" + std::to_string(i) + ".zlp");
        Ouvre(b, chemin);
        ouverts.prepend(QString::fromStdString(chemin));
    }
    Ouvre(b, ouverts[3].toStdString());  // rouvert : remonte en tête, sans doublon
    ouverts.move(3, 0);
    QCOMPARE(Recents(b), ouverts.mid(0, NombreFichiersRecents));
}

void TestConfortFenetre::FichierDisparuRetireAvecUnMessage() {
    MontageFenetre b;
    const std::string a = Copie(b, "zoo.zlp", "a.zlp");
    const std::string c = Copie(b, "zoo.zlp", "c.zlp");
    Ouvre(b, a);
    Ouvre(b, c);
    b.Declenche("Nouveau1");
    std::filesystem::remove(a);
    const std::string journal = b.Journal();
    const std::uint64_t version = b.Cellules().Version();
    b.Declenche("Recent2");
    QCOMPARE(b.dialogues.Textes("Avertissement").size(), std::size_t{1});
    QCOMPARE_TEXTE(
        b.dialogues.Textes("Avertissement")[0],
        "Le fichier " + a + " n'existe plus : il est retiré de la liste des derniers fichiers."_cp);
    QCOMPARE(Recents(b), QStringList{QString::fromStdString(c)});
    QCOMPARE(b.Cellules().Version(), version);
    QCOMPARE_TEXTE(b.Journal(), journal);
}

// La taille et la place de la fenêtre et les options d'analyse reviennent à la séance
// suivante ; le journal de la seconde séance est celui de la première.
void TestConfortFenetre::FenetreEtOptionsRetenuesJournalInchange() {
    MontageFenetre b;
    const std::string premier = b.Journal();
    b.Fenetre().resize(900, 600);
    QTRY_COMPARE(b.Fenetre().size(), QSize(900, 600));
    // Ce que la boîte d'options enregistre quand on l'accepte.
    OptionsAnalyse options;
    options.Methode = MethodeRangement::DeuxOpt;
    options.Replicats = 250;
    options.Graine = 12345678901234ULL;
    options.FichierContraintes = "/nulle/part/strates é.csv";
    EcritOptions(options, true);
    Redemarre(b);
    QCOMPARE(b.Fenetre().size(), QSize(900, 600));
    QVERIFY(b.Fenetre().Options().Methode == MethodeRangement::DeuxOpt);
    QCOMPARE(b.Fenetre().Options().Replicats, 250);
    QCOMPARE(b.Fenetre().Options().Graine, std::uint64_t{12345678901234ULL});
    // Le chemin seul est retenu, même absent : le rangement le relira et le dira.
    QCOMPARE(b.Fenetre().Options().FichierContraintes, options.FichierContraintes);
    QVERIFY(!b.Fenetre().Options().Mesures);
    QVERIFY(b.Fenetre().ProfilDemande());
    QCOMPARE_TEXTE(b.Journal(), premier);
    // Un réglage illisible laisse l'option de départ.
    QSettings(QStringLiteral("zelpa98"), QStringLiteral("zelpa98"))
        .setValue(QStringLiteral("options/replicats"), QStringLiteral("beaucoup"));
    Redemarre(b);
    QCOMPARE(b.Fenetre().Options().Replicats, 0);
}

void TestConfortFenetre::DepotOuvreCommeOuvrir() {
    MontageFenetre b;
    const std::string chemin = Copie(b, "munsingen.zlp", "m.zlp");
    b.Cellules().EcritCellule(2, 1, "1");  // modifiée : Ouvrir ne demande rien, le dépôt non plus
    const std::string journal = b.Journal();
    QVERIFY(Depose(b, {QString::fromStdString(chemin)}));
    QCOMPARE(b.Cellules().NbObjets(), 59);
    QCOMPARE(QString::fromStdString(b.Etat().CheminDonnees), QString::fromStdString(chemin));
    QVERIFY(b.Etat().MatriceEnregistree);
    QCOMPARE_TEXTE(b.Journal(), journal + Ligne(" : Ouverture du fichier " + chemin));
    QVERIFY(b.dialogues.Journal.empty());
    QCOMPARE(Recents(b).value(0), QString::fromStdString(chemin));
    QVERIFY(!b.Action("Annuler1")->isEnabled());  // comme Ouvrir : une histoire neuve
    // Un fichier refusé par la lecture : la même boîte qu'Ouvrir, rien ne change.
    const std::string abime = b.dossier / "abime.zlp";
    EcritTout(abime, "x\r\n");
    Ouvre(b, abime);
    const DialoguesScriptes::Appel parOuvrir = b.dialogues.Journal.back();
    QVERIFY(parOuvrir.genre != "Ouvrir");
    const std::size_t boites = b.dialogues.Journal.size();
    QVERIFY(Depose(b, {QString::fromStdString(abime)}));
    QCOMPARE(b.Cellules().NbObjets(), 59);
    QCOMPARE(b.dialogues.Journal.size(), boites + 1);
    QCOMPARE(QString::fromStdString(b.dialogues.Journal.back().genre),
             QString::fromStdString(parOuvrir.genre));
    QCOMPARE_TEXTE(b.dialogues.Journal.back().texte, parOuvrir.texte);
}

void TestConfortFenetre::DepotDUnTableauPoseLesQuestionsDeLImportation() {
    MontageFenetre b;
    const std::string csv = b.dossier / "m.csv";
    EcritTout(csv, "Poids;Noms;A;B\r\n1;c1;0.5;NA\r\n");
    b.dialogues.Importations.push_back(std::nullopt);  // annulée : rien ne change
    QVERIFY(Depose(b, {QString::fromStdString(csv)}));
    QCOMPARE(b.Cellules().NbObjets(), 8);
    b.dialogues.Importations.push_back(false);
    QVERIFY(Depose(b, {QString::fromStdString(csv)}));
    QCOMPARE(b.dialogues.Textes("Importation").size(), std::size_t{2});
    QCOMPARE(b.Cellules().NbObjets(), 2);
    QVERIFY(b.Etat().DonneesImportees);
    // Comme l'importation du menu : une étape qu'on annule.
    b.Declenche("Annuler1");
    QCOMPARE(b.Cellules().NbObjets(), 8);
    // Un classeur déposé : la boîte du classeur, avec sa liste de feuilles.
    b.dialogues.ImportationsClasseur.push_back(Dialogues::ChoixClasseur{false, 0});
    QVERIFY(Depose(
        b, {QString::fromStdString(std::string(ZELPA_FIXTURES) + "/classeurs/matrice.xlsx")}));
    QCOMPARE(b.dialogues.FeuillesMontrees.size(), std::size_t{1});
    QCOMPARE(b.Cellules().NbObjets(), 4);
    QCOMPARE(b.Cellules().Cellule(2, 1), std::string("0,625"));
    QVERIFY(b.dialogues.ToutConsomme());
}

void TestConfortFenetre::DepotDUnAutreFichierRefuse() {
    MontageFenetre b;
    const std::string texte = b.dossier / "notes.txt";
    EcritTout(texte, "rien\n");
    const std::string journal = b.Journal();
    QVERIFY(Depose(b, {QString::fromStdString(texte)}));
    QCOMPARE(b.dialogues.Textes("Avertissement").size(), std::size_t{1});
    QCOMPARE_TEXTE(b.dialogues.Textes("Avertissement")[0],
                   texte +
                       " n'est ni un fichier de données (.zlp) ni un tableau (.csv, .tsv, "
                       "classeurs .xlsx, .xls, .ods) : il n'est pas ouvert."_cp);
    QCOMPARE_TEXTE(b.Journal(), journal);
    QCOMPARE(b.Cellules().NbObjets(), 8);
    // Une adresse qui n'est pas un fichier local n'est pas même acceptée au survol.
    auto donnees = std::make_unique<QMimeData>();
    donnees->setUrls({QUrl(QStringLiteral("https://example.org/a.zlp"))});
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, donnees.get(), Qt::LeftButton,
                           Qt::NoModifier);
    QCoreApplication::sendEvent(&b.Fenetre(), &entree);
    QVERIFY(!entree.isAccepted());
}

// Un exemple s'ouvre comme Ouvrir, mais Enregistrer demande un nom : le fichier livré
// reste tel quel, et il n'entre pas dans les derniers fichiers.
void TestConfortFenetre::ExempleOuvertEnCopie() {
    MontageFenetre b;
    QVERIFY(!DossierExemples().isEmpty());
    for (const Exemple& e : Exemples()) {
        QAction* a = b.Action(qPrintable(QStringLiteral("Exemple_") + e.fichier));
        QVERIFY2(a != nullptr && a->isEnabled(), e.fichier);
    }
    const std::string livre =
        (QDir(DossierExemples()).filePath(QStringLiteral("munsingen.zlp"))).toStdString();
    const std::string avant = LitTout(livre);
    const auto livres = [] {
        QStringList noms = QDir(DossierExemples()).entryList(QDir::Files, QDir::Name);
        return noms;
    };
    const QStringList avantRangement = livres();
    b.Declenche("Exemple_munsingen.zlp");
    QCOMPARE(b.Cellules().NbObjets(), 59);
    QCOMPARE(b.Cellules().NbCaracteres(), 70);
    QVERIFY(b.Etat().MatriceEnregistree);
    QVERIFY(b.Etat().CheminDonnees != livre);
    // Le rangement écrit ses résultats à côté de la copie, rien dans le dossier livré.
    b.Declenche("Tout1");
    QVERIFY(std::filesystem::exists(b.Etat().BaseFichier + ".rst"));
    QCOMPARE(livres(), avantRangement);
    b.dialogues.Enregistrements.push_back(std::nullopt);
    b.Declenche("Enregistrer1");
    QCOMPARE(b.dialogues.Textes("Enregistrer").size(), std::size_t{1});
    // Le nom proposé : celui de l'exemple, dans le dossier courant.
    QCOMPARE(QString::fromStdString(b.dialogues.DossiersProposes.back()),
             QString::fromStdString(b.dossier / "munsingen.zlp"));
    const std::string copie = b.dossier / "ma_copie.zlp";
    b.dialogues.Enregistrements.push_back(copie);
    b.Declenche("Enregistrer1");
    QCOMPARE(LitTout(copie), avant);
    QCOMPARE(LitTout(livre), avant);
    QCOMPARE(Recents(b), QStringList{QString::fromStdString(copie)});
    // Le comptage des lettres : un tableau de comptes entiers.
    b.Declenche("Exemple_auteurs.zlp");
    QCOMPARE(b.Cellules().NbObjets(), 12);
    QCOMPARE(b.Cellules().Cellule(2, 1), std::string("550"));
}

// Exporter CSV, et Enregistrer après une importation, proposent un nom tiré du nom de
// base des données ; jamais le tableau importé lui-même.
void TestConfortFenetre::NomsProposesDApresLeNomDeBase() {
    MontageFenetre b;
    const std::string csv = b.dossier / "t.csv";
    EcritTout(csv, "Poids;Noms;A;B\r\n1;c1;0.5;NA\r\n");
    b.dialogues.Tableaux.push_back(csv);
    b.dialogues.Importations.push_back(false);
    b.Declenche("ImporterCSV1");
    b.dialogues.Enregistrements.push_back(std::nullopt);
    b.Declenche("Enregistrer1");
    QCOMPARE(QString::fromStdString(b.dialogues.DossiersProposes.back()),
             QString::fromStdString(b.dossier / "t.zlp"));
    b.dialogues.Tableaux.push_back(std::nullopt);
    b.Declenche("ExporterCSV1");
    QCOMPARE(QString::fromStdString(b.dialogues.DossiersProposes.back()),
             QString::fromStdString(b.dossier / "t-export.csv"));
    const std::string zlp = b.dossier / "t.zlp";
    b.dialogues.Enregistrements.push_back(zlp);
    b.Declenche("Enregistrer1");
    QVERIFY(std::filesystem::exists(zlp));
    b.dialogues.Tableaux.push_back(std::nullopt);
    b.Declenche("ExporterCSV1");
    QCOMPARE(QString::fromStdString(b.dialogues.DossiersProposes.back()),
             QString::fromStdString(b.dossier / "t.csv"));
    // Hors importation, Enregistrer sous garde le dossier du fichier courant.
    b.dialogues.Enregistrements.push_back(std::nullopt);
    b.Declenche("Enregistrersous1");
    QCOMPARE(QString::fromStdString(b.dialogues.DossiersProposes.back()),
             QString::fromStdString(b.dossier.Chemin()));
}

// La boîte d'exportation de l'image s'ouvre dans le dossier et sur le format de la
// dernière exportation ; un dossier disparu depuis n'est plus proposé.
void TestConfortFenetre::ExportationReprendDossierEtFormat() {
    MontageFenetre b;
    const QString ici = QString::fromStdString(b.dossier.Chemin());
    const QString propose = ici + QStringLiteral("/essai.png");
    QCOMPARE(PropositionExportation(propose), propose);
    const std::string ailleurs = b.dossier / "images";
    std::filesystem::create_directory(ailleurs);
    NoteExportation(QString::fromStdString(ailleurs) + QStringLiteral("/figure.SVG"));
    QCOMPARE(PropositionExportation(propose),
             QString::fromStdString(ailleurs) + QStringLiteral("/essai.svg"));
    std::filesystem::remove(ailleurs);
    QCOMPARE(PropositionExportation(propose), ici + QStringLiteral("/essai.svg"));
    // Le nom de base garde ses points : seule l'extension change.
    QCOMPARE(PropositionExportation(ici + QStringLiteral("/v1.2.png")),
             ici + QStringLiteral("/v1.2.svg"));
}

// Maj + flèche, l'éditeur ouvert : le bloc sélectionné s'étend de case en case.
void TestConfortFenetre::MajFlecheEtendLaSelectionEditeurOuvert() {
    MontageFenetre b;
    VueGrille& v = b.Vue();
    v.setCurrentIndex(Case(v, 3, 2));
    QVERIFY(b.Editeur() != nullptr);
    QTest::keyClick(b.Editeur(), Qt::Key_Right, Qt::ShiftModifier);
    QTRY_VERIFY(b.Editeur() != nullptr);
    QTest::keyClick(b.Editeur(), Qt::Key_Right, Qt::ShiftModifier);
    QTRY_VERIFY(b.Editeur() != nullptr);
    QTest::keyClick(b.Editeur(), Qt::Key_Down, Qt::ShiftModifier);
    QTRY_VERIFY(b.Editeur() != nullptr);
    const QModelIndexList choisies = v.selectionModel()->selectedIndexes();
    QCOMPARE(choisies.size(), 6);
    for (int c = 3; c <= 5; ++c) {
        for (int l = 2; l <= 3; ++l) {
            QVERIFY(v.selectionModel()->isSelected(Case(v, c, l)));
        }
    }
    QCOMPARE(v.currentIndex(), Case(v, 5, 3));
    // Sans Maj, la flèche dans l'éditeur reste celle du texte.
    QLineEdit* e = b.Editeur();
    e->setText(QStringLiteral("12"));
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_Right);
    QCOMPARE(e->cursorPosition(), 1);
    QCOMPARE(v.currentIndex(), Case(v, 5, 3));
}

QTEST_MAIN(TestConfortFenetre)
#include "test_confort_fenetre.moc"
