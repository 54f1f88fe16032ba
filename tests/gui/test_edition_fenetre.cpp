// L'édition dans la fenêtre : l'éditeur toujours affiché, les commandes des menus Fichier,
// Données et Affichage, les verrous, et la frontière d'erreur.
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <optional>

#include "gui/modele_grille.hpp"
#include "gui/texte_qt.hpp"
#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

// Plays a user's editing session on a real window: keys, mouse and menu commands go in, and the
// cells, status panels, journal and scripted dialogues are read back. Around each test, init
// builds a new MontageFenetre and cleanup checks that its queued answers were used before
// destroying it. The journal serves as a counter: comparing its full text shows how many times a
// change was recorded, and that nothing was recorded when nothing changed. Commands that ask for a
// value need their answer queued beforehand. The two startup tests replace the shared fixture with
// one prepared in a damaged folder.
const std::string Modif = " : modification de la grille";

// Column first, as in Cellule(); the Qt model takes the row first, so the arguments are swapped
// here.
QModelIndex Case(const VueGrille& v, int colonne, int ligne) {
    return v.model()->index(ligne, colonne);
}

}  // namespace

class TestEditionFenetre : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void FrappeRemiseAChaqueChangementPasEnQuittantLaCellule();
    void EntreeTabEtSourisGardentLEditeurAffiche();
    void CaractereHorsWindows1252DevientPointDInterrogation();
    void CaseTresLongueIntacteEnLaQuittant();
    void CollerPlusieursLignesNeGardeQueLaPremiere_data();
    void CollerPlusieursLignesNeGardeQueLaPremiere();
    void NouveauRemetCinqSurCinq();
    void NombreDObjetsEtDeCaracteres_data();
    void NombreDObjetsEtDeCaracteres();
    void ReduirePuisAgrandirRetrouveLesTextes();
    void AjusterLargeurSuitDansLaVue();
    void VerrouillagesDeuxFoisChacun();
    void CellulesFixesRestentEnVueEtPeintesEnCouleurFixe();
    void JournalEffaceErreurMontreePuisNouveauLeRecree();
    void DossierCourantDisparuAuDemarrage();
    void DossierCourantEnLectureSeuleAuDemarrage();

  private:
    // Rebuilt for each test. A test that releases it must put a new one back before it ends, since
    // cleanup dereferences it.
    std::unique_ptr<MontageFenetre> montage_;
};

void TestEditionFenetre::init() {
    montage_ = std::make_unique<MontageFenetre>();
}

void TestEditionFenetre::cleanup() {
    // An answer left in the queue means that an expected box was never shown. On failure QVERIFY2
    // returns before the reset, and the next init then replaces the old fixture.
    QVERIFY2(montage_->dialogues.ToutConsomme(), "réponses scriptées non utilisées");
    montage_.reset();
}

void TestEditionFenetre::FrappeRemiseAChaqueChangementPasEnQuittantLaCellule() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    // Set by hand so that the check after the typing proves that the typing itself cleared it.
    b.Etat().MatriceEnregistree = true;
    v.setCurrentIndex(Case(v, 3, 2));  // quitte (0, 0) inchangée : pas de remise
    QCOMPARE_TEXTE(b.Journal(), Creation());
    QLineEdit* e = b.Editeur();
    QVERIFY(e != nullptr);
    QCOMPARE(e->text(), QStringLiteral("?"));
    // Le texte de la case est sélectionné à l'ouverture : la frappe le remplace.
    QTest::keyClicks(e, "0,5");
    // The cell is read while the editor is still open: the text arrives there at each key, without
    // waiting for the cell to be left.
    QCOMPARE(b.Cellules().Cellule(3, 2), std::string("0,5"));
    QVERIFY(!b.Etat().MatriceEnregistree);
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(b.Cellules().Cellule(3, 2), std::string("0,"));
    // Couper puis coller : une remise chacun.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
    // Cutting the whole text leaves an empty cell; the "?" it held at first does not come back.
    QCOMPARE(b.Cellules().Cellule(3, 2), std::string());
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.Cellules().Cellule(3, 2), std::string("0,"));
    std::string attendu = Creation();
    // Three typed characters, one backspace, one cut and one paste: six changes, so six lines.
    for (int i = 0; i < 3 + 1 + 2; ++i) {
        attendu += Ligne(Modif);
    }
    QCOMPARE_TEXTE(b.Journal(), attendu);
    // Quitter la case ne remet pas un texte déjà remis ; une touche qui ne change rien
    // n'en remet pas non plus.
    QTest::keyClick(e, Qt::Key_Left);
    v.setCurrentIndex(Case(v, 4, 2));
    QCOMPARE_TEXTE(b.Journal(), attendu);
    QCOMPARE(b.Cellules().Cellule(3, 2), std::string("0,"));
    QCOMPARE(b.Cellules().Cellule(4, 2), std::string("?"));
    QVERIFY(b.dialogues.Journal.empty());
}

void TestEditionFenetre::EntreeTabEtSourisGardentLEditeurAffiche() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    v.setCurrentIndex(Case(v, 2, 0));
    QLineEdit* e = b.Editeur();
    QVERIFY(e != nullptr);
    QTest::keyClicks(e, "Lance");
    // Entrée remet le texte (en différé) et l'éditeur reste affiché sur la case.
    const std::string tape = b.Journal();
    // Five letters typed, five lines.
    QCOMPARE(tape,
             Creation() + Ligne(Modif) + Ligne(Modif) + Ligne(Modif) + Ligne(Modif) + Ligne(Modif));
    // Entrée ne remet rien de plus : le texte de la case est déjà celui de l'éditeur.
    QTest::keyClick(e, Qt::Key_Return);
    // The editor may be closed and reopened through the event loop, so the test waits for it and
    // asks for it again from here on; the pointer e may no longer be valid.
    QTRY_VERIFY(b.Editeur() != nullptr);
    QCOMPARE_TEXTE(b.Journal(), tape);
    QCOMPARE(v.currentIndex(), Case(v, 2, 0));
    QCOMPARE(b.Editeur()->text(), QStringLiteral("Lance"));
    QCOMPARE(b.Cellules().Cellule(2, 0), std::string("Lance"));

    // Échap ferme l'éditeur de Qt : il est rouvert aussitôt, sans remise de texte.
    const std::string apresEntree = b.Journal();
    QTest::keyClick(b.Editeur(), Qt::Key_Escape);
    QTRY_VERIFY(b.Editeur() != nullptr);
    QCOMPARE(b.Editeur()->text(), QStringLiteral("Lance"));
    QCOMPARE_TEXTE(b.Journal(), apresEntree);

    // Tab passe à la case suivante ; en fin de ligne, à la première de la ligne suivante.
    const std::string avant = b.Journal();
    // Column 2 holds Objet_1, so one step to the right shows Objet_2. Leaving "Lance" adds nothing
    // to the journal, as the cell already has that text.
    QTest::keyClick(b.Editeur(), Qt::Key_Tab);
    QTRY_COMPARE(v.currentIndex(), Case(v, 3, 0));
    QTRY_VERIFY(b.Editeur() != nullptr);
    QCOMPARE(b.Editeur()->text(), QStringLiteral("Objet_2"));
    QCOMPARE_TEXTE(b.Journal(), avant);
    // The starting grid has 10 columns, so column 9 is the last and Tab goes on to (0, 1).
    v.setCurrentIndex(Case(v, 9, 0));
    QTest::keyClick(b.Editeur(), Qt::Key_Tab);
    QTRY_COMPARE(v.currentIndex(), Case(v, 0, 1));

    // Les flèches haut et bas mènent aux cases voisines, sans remise des cases inchangées.
    const std::string avantFleches = b.Journal();
    QTest::keyClick(b.Editeur(), Qt::Key_Down);
    QTRY_COMPARE(v.currentIndex(), Case(v, 0, 2));
    QTRY_VERIFY(b.Editeur() != nullptr);
    QTest::keyClick(b.Editeur(), Qt::Key_Up);
    QTRY_COMPARE(v.currentIndex(), Case(v, 0, 1));
    QTRY_VERIFY(b.Editeur() != nullptr);
    QCOMPARE_TEXTE(b.Journal(), avantFleches);

    // Un clic sur une autre case y porte l'éditeur.
    const QModelIndex cible = Case(v, 6, 4);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(cible).center());
    QTRY_COMPARE(v.currentIndex(), cible);
    QTRY_VERIFY(b.Editeur() != nullptr);
    // Both centres are in viewport coordinates, since Qt makes cell editors children of the
    // viewport. The check would catch an editor left over the previous cell.
    QCOMPARE(b.Editeur()->geometry().center(), v.visualRect(cible).center());

    // Tirer la souris d'une case à une autre sélectionne le rectangle ; l'éditeur revient
    // au relâchement.
    const QPoint depart = v.visualRect(Case(v, 3, 1)).center();
    const QPoint arrivee = v.visualRect(Case(v, 5, 4)).center();
    QTest::mousePress(v.viewport(), Qt::LeftButton, {}, depart);
    // Two moves, one halfway and one at the end, imitate a drag. The events are built by hand so
    // that they carry the left button as held down; without it they would be a plain hover.
    for (const QPoint& p : {(depart + arrivee) / 2, arrivee}) {
        QMouseEvent glisse(QEvent::MouseMove, p, v.viewport()->mapToGlobal(p), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.viewport(), &glisse);
    }
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, arrivee);
    // Columns 3 to 5 and rows 1 to 4, both ends included: 3 × 4 = 12 cells.
    QCOMPARE(v.selectionModel()->selectedIndexes().size(), 3 * 4);
    QVERIFY(v.selectionModel()->isSelected(Case(v, 4, 2)));
    QTRY_VERIFY(b.Editeur() != nullptr);
}

void TestEditionFenetre::CaractereHorsWindows1252DevientPointDInterrogation() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    v.setCurrentIndex(Case(v, 1, 3));
    QLineEdit* e = b.Editeur();
    QVERIFY(e != nullptr);
    e->selectAll();
    // The letters are carried by the text of the event, not by a key code, as an input method
    // would deliver them. The first two exist in Windows-1252 and the third does not; it still
    // counts as a change, hence three journal lines.
    for (const QString& lettre : {QStringLiteral("é"), QStringLiteral("€"), QStringLiteral("中")}) {
        QKeyEvent frappe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, lettre);
        QCoreApplication::sendEvent(e, &frappe);
    }
    QCOMPARE_TEXTE(b.Journal(), Creation() + Ligne(Modif) + Ligne(Modif) + Ligne(Modif));
    QCOMPARE(b.Cellules().Cellule(1, 3), "é€"_cp + "?");
}

void TestEditionFenetre::CaseTresLongueIntacteEnLaQuittant() {
    // Un texte plus long que le plafond ordinaire d'un champ de saisie (32767).
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    const std::string long40000(40000, '7');
    // Written straight into the cells, then shown by Actualise, so the long text reaches the
    // editor by being loaded and not by being typed.
    b.Cellules().EcritCellule(3, 2, long40000);
    v.Actualise();
    v.setCurrentIndex(Case(v, 3, 2));
    QVERIFY(b.Editeur() != nullptr);
    QCOMPARE(b.Editeur()->text().size(), 40000);
    // Leaving the cell is the dangerous moment: an editor that had cut the text at its limit could
    // write the short version back over the 40000 characters.
    v.setCurrentIndex(Case(v, 4, 2));
    QCOMPARE(b.Cellules().Cellule(3, 2), long40000);
}

void TestEditionFenetre::CollerPlusieursLignesNeGardeQueLaPremiere_data() {
    QTest::addColumn<QString>("avant");
    QTest::addColumn<int>("curseur");  // -1 : tout le texte sélectionné
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QString>("apres");
    // Checked as well as the text, because a paste cut after the fact could leave the right text
    // with the cursor in the wrong place.
    QTest::addColumn<int>("curseurApres");
    // Curseur placé dans le texte : la frappe collée reste dans la case (une case prise
    // entière, texte tout sélectionné ou vide, reçoit le bloc : test_echanges_fenetre).
    QTest::newRow("curseur en tête") << "?" << 0 << "1,5\r\n2,5\r\n"
                                     << "1,5?" << 3;
    QTest::newRow("au milieu") << "abc" << 1 << "X\nY"
                               << "aXbc" << 2;
    // The first line of the pasted text is empty, so nothing is inserted and the cursor does not
    // move.
    QTest::newRow("saut en tête") << "abc" << 3 << "\r\nZ"
                                  << "abc" << 3;
    // A carriage return alone ends the line too, so "2" is dropped.
    QTest::newRow("retour seul") << "z" << 1 << "1\r2"
                                 << "z1" << 2;
    // A tab is no line break: with the cursor inside the text it stays in the cell as a character
    // and does not start a new column.
    QTest::newRow("une seule ligne") << "ab" << 2 << "c\td"
                                     << "abc\td" << 5;
    // Un retour lu d'un fichier, avant le curseur : il reste.
    QTest::newRow("retour déjà là") << "a\rb" << 3 << "X"
                                    << "a\rbX" << 4;
    // The cut applies to the pasted text alone. Cutting the whole field at its first return would
    // leave "a" instead of "a\rbX".
    QTest::newRow("retour déjà là, saut collé") << "a\rb" << 3 << "X\nY"
                                                << "a\rbX" << 4;
}

void TestEditionFenetre::CollerPlusieursLignesNeGardeQueLaPremiere() {
    // Une case sur plusieurs lignes décalerait toutes les valeurs du fichier de données.
    QFETCH(QString, avant);
    QFETCH(int, curseur);
    QFETCH(QString, colle);
    QFETCH(QString, apres);
    QFETCH(int, curseurApres);
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    // Cell first, view next, current cell last: the editor opened on arrival must load the new
    // text.
    b.Cellules().EcritCellule(3, 2, DepuisQString(avant));
    v.Actualise();
    v.setCurrentIndex(Case(v, 3, 2));
    QLineEdit* e = b.Editeur();
    QVERIFY(e != nullptr);
    QCOMPARE(e->text(), avant);
    if (curseur < 0) {
        e->selectAll();
    } else {
        // Placing the cursor also drops the selection made on opening; otherwise the paste would
        // replace the text instead of being inserted in it.
        e->setCursorPosition(curseur);
    }
    const std::string journal = b.Journal();
    QGuiApplication::clipboard()->setText(colle);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e->text(), apres);
    QCOMPARE(e->cursorPosition(), curseurApres);
    QCOMPARE(b.Cellules().Cellule(3, 2), DepuisQString(apres));
    // Un collage qui laisse le texte tel quel (saut de ligne en tête) ne remet rien.
    QCOMPARE_TEXTE(b.Journal(), apres == avant ? journal : journal + Ligne(Modif));
}

void TestEditionFenetre::NouveauRemetCinqSurCinq() {
    MontageFenetre& b = *montage_;
    b.Cellules().EcritCellule(2, 0, "Lance");
    // The state is filled with values that differ from those of a new matrix, so that each check
    // below shows a real reset.
    b.Etat().CheminDonnees = "/tmp/x.zlp";
    b.Etat().PanneauMessages = "Sortie graphe : 100 %";
    b.Etat().MatriceEnregistree = true;
    b.Etat().EcrasementAccepte = true;
    b.Declenche("Nouveau1");
    VueGrille& v = b.Vue();
    // Two columns for weights and names plus 5 objects make 7; one row of names plus 5 characters
    // makes 6.
    QCOMPARE(v.model()->columnCount(), 7);
    QCOMPARE(v.model()->rowCount(), 6);
    QCOMPARE(Case(v, 2, 0).data().toString(), QStringLiteral("Objet_1"));
    QCOMPARE(Case(v, 6, 0).data().toString(), QStringLiteral("Objet_5"));
    QCOMPARE(Case(v, 1, 5).data().toString(), QStringLiteral("Trait_5"));
    QCOMPARE(Case(v, 0, 5).data().toString(), QStringLiteral("1,00"));
    QCOMPARE(b.Panneau(1), std::string("Data.zlp"));
    QCOMPARE(b.Panneau(3), std::string("5"));
    QCOMPARE(b.Panneau(5), std::string("5"));
    QCOMPARE(b.Panneau(6), std::string("Messages"));
    QVERIFY(b.Etat().MatriceEnregistree);
    QVERIFY(!b.Etat().EcrasementAccepte);
    // The earlier lines of the journal are kept and the reset is added after them.
    QCOMPARE(b.Journal(),
             Creation() + Encadree(" : ré-initialisation de la matrice par Fichier|Nouveau"_cp));
    QVERIFY(b.Editeur() != nullptr);
}

void TestEditionFenetre::NombreDObjetsEtDeCaracteres_data() {
    QTest::addColumn<QString>("article");
    // An empty optional stands for a cancelled box, which is not the same as an empty string
    // confirmed with OK.
    QTest::addColumn<std::optional<std::string>>("reponse");
    // Sizes of the whole grid: the number of objects plus 2 columns, the number of characters plus
    // 1 row.
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<QString>("avertissement");
    QTest::addColumn<bool>("erreur");

    const QString limiteObjets =
        QStringLiteral("Dans cette version du logiciel, le nombre d'objets est limité à 500");
    const QString limiteCaracteres =
        QStringLiteral("Dans cette version du logiciel, le nomre de caractères est limité à 500");
    const QString entier = QStringLiteral("Vous devez donner un nombre ENTIER");
    using R = std::optional<std::string>;
    // Above the limit the number is brought down to 500 and applied, with a warning: 500 + 2 = 502
    // columns. The next two rows pin the edge: 500 passes silently, 501 warns.
    QTest::newRow("objets 600") << "Colonnes1" << R("600") << 502 << 10 << limiteObjets << false;
    QTest::newRow("objets 500") << "Colonnes1" << R("500") << 502 << 10 << QString() << false;
    QTest::newRow("objets 501") << "Colonnes1" << R("501") << 502 << 10 << limiteObjets << false;
    // Three ways to leave the grid at 10 columns: text that is not a whole number gives a warning,
    // cancelling gives no message, and an empty answer gives an error.
    QTest::newRow("objets 12a") << "Colonnes1" << R("12a") << 10 << 10 << entier << false;
    QTest::newRow("objets annulé") << "Colonnes1" << R() << 10 << 10 << QString() << false;
    QTest::newRow("objets vide") << "Colonnes1" << R("") << 10 << 10 << QString() << true;
    // Zero is accepted: the two columns of weights and names remain.
    QTest::newRow("objets 0") << "Colonnes1" << R("0") << 2 << 10 << QString() << false;
    // Leading zeros are ignored in the number: 7 + 2 = 9 columns.
    QTest::newRow("objets 007") << "Colonnes1" << R("007") << 9 << 10 << QString() << false;
    QTest::newRow("caractères 600")
        << "Lignes1" << R("600") << 10 << 501 << limiteCaracteres << false;
    QTest::newRow("caractères 500") << "Lignes1" << R("500") << 10 << 501 << QString() << false;
    QTest::newRow("caractères 501")
        << "Lignes1" << R("501") << 10 << 501 << limiteCaracteres << false;
    QTest::newRow("caractères 12a") << "Lignes1" << R("12a") << 10 << 10 << entier << false;
    QTest::newRow("caractères annulé") << "Lignes1" << R() << 10 << 10 << QString() << false;
    QTest::newRow("caractères vide") << "Lignes1" << R("") << 10 << 10 << QString() << true;
    // 4294967296 is 2 to the power 32. It ends in an error and leaves the grid as it was, instead
    // of being brought down to 500 like 600 or wrapping round to 0.
    QTest::newRow("caractères au-delà de 32 bits")
        << "Lignes1" << R("4294967296") << 10 << 10 << QString() << true;
    // With no character left, the row of object names is still there, hence 1.
    QTest::newRow("caractères 0") << "Lignes1" << R("0") << 10 << 1 << QString() << false;
    QTest::newRow("caractères 007") << "Lignes1" << R("007") << 10 << 8 << QString() << false;
}

void TestEditionFenetre::NombreDObjetsEtDeCaracteres() {
    QFETCH(QString, article);
    QFETCH(std::optional<std::string>, reponse);
    QFETCH(int, colonnes);
    QFETCH(int, lignes);
    QFETCH(QString, avertissement);
    QFETCH(bool, erreur);
    MontageFenetre& b = *montage_;
    const bool objets = article == QStringLiteral("Colonnes1");
    b.dialogues.Saisies.push_back(reponse);
    b.Declenche(article.toLatin1().constData());

    // The last field is the value proposed in the box, the current count: 10 columns less 2 gives
    // 8 objects, 10 rows less 1 gives 9 characters.
    const std::string saisie =
        objets ? "Nombre d'objets|Donner le nouveau nombre d'objets :|8"
               : "Nombre de caractères|Donner le nouveau nombre de caractères :|9"_cp;
    QCOMPARE(b.dialogues.Textes("Saisie"), std::vector<std::string>{saisie});
    QCOMPARE(b.dialogues.Textes("Avertissement").size(), avertissement.isEmpty() ? 0u : 1u);
    if (!avertissement.isEmpty()) {
        // The scripted dialogues record Windows-1252 text, so the expected QString is converted
        // before comparing.
        QCOMPARE(b.dialogues.Textes("Avertissement").front(),
                 Utf8VersCp1252(avertissement.toStdString()));
    }
    QCOMPARE(b.dialogues.Textes("Erreur").size(), erreur ? 1u : 0u);
    QCOMPARE(b.Vue().model()->columnCount(), colonnes);
    QCOMPARE(b.Vue().model()->rowCount(), lignes);
    // Les comptes suivent à la peinture suivante.
    b.Peint();
    // The waiting comparison lets the paint happen; the second panel is then read at once.
    QTRY_COMPARE(b.Panneau(3), std::to_string(colonnes - 2));
    QCOMPARE(b.Panneau(5), std::to_string(lignes - 1));

    std::string journal = Creation();
    if (!erreur) {
        // The journal records the answer as typed, not the number applied: "600" although 500 is
        // used, "12a" although it is refused. Cancelling records the current count, and an error
        // records nothing.
        const std::string tape = reponse.value_or(objets ? "8" : "9");
        journal += Ligne((objets ? " : le nombre d'objets est porté à "_cp
                                 : " : le nombre de caractères est porté à "_cp) +
                         tape);
    }
    QCOMPARE_TEXTE(b.Journal(), journal);
}

void TestEditionFenetre::ReduirePuisAgrandirRetrouveLesTextes() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    v.setCurrentIndex(Case(v, 7, 3));
    QTest::keyClicks(b.Editeur(), "0,25");
    // Taken in order by the four commands that follow: 3 objects, 2 characters, then back to 8 and
    // 9.
    b.dialogues.Saisies = {"3", "2", "8", "9"};
    b.Declenche("Colonnes1");
    b.Declenche("Lignes1");
    // At 5 columns and 3 rows, cell (7, 3) is outside the grid; its "0,25" must survive until the
    // grid grows again.
    QCOMPARE(v.model()->columnCount(), 5);
    QCOMPARE(v.model()->rowCount(), 3);
    b.Declenche("Colonnes1");
    b.Declenche("Lignes1");
    QCOMPARE(v.model()->columnCount(), 10);
    QCOMPARE(v.model()->rowCount(), 10);
    QCOMPARE(Case(v, 7, 0).data().toString(), QStringLiteral("Objet_6"));
    QCOMPARE(Case(v, 1, 9).data().toString(), QStringLiteral("Trait_9"));
    QCOMPARE(Case(v, 7, 3).data().toString(), QStringLiteral("0,25"));
    // La grille plus grande que jamais : des cases vides, pas les valeurs par défaut.
    b.dialogues.Saisies = {"10"};
    b.Declenche("Colonnes1");
    QCOMPARE(Case(v, 11, 0).data().toString(), QString());
    QCOMPARE(Case(v, 11, 4).data().toString(), QString());
    QVERIFY(b.Editeur() != nullptr);
}

void TestEditionFenetre::AjusterLargeurSuitDansLaVue() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    // Ten objects make 12 columns, so the last one, 11, has never held any text.
    b.dialogues.Saisies = {"10"};
    b.Declenche("Colonnes1");
    const std::string avant = b.Journal();
    b.Declenche("Ajusterlargeurcolonne1");
    // Each width is that of the longest text at 8 pixels per character, plus the line: "Poids"
    // beats "1,00", hence 5 × 8. A column without text keeps the width of one character.
    QCOMPARE(v.columnWidth(0), 5 * 8 + VueGrille::Trait);   // « Poids »
    QCOMPARE(v.columnWidth(1), 7 * 8 + VueGrille::Trait);   // « Trait_9 »
    QCOMPARE(v.columnWidth(2), 7 * 8 + VueGrille::Trait);   // « Objet_1 »
    QCOMPARE(v.columnWidth(11), 1 * 8 + VueGrille::Trait);  // colonne vide
    QCOMPARE_TEXTE(b.Journal(), avant);
}

void TestEditionFenetre::VerrouillagesDeuxFoisChacun() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    // Placed in a column about to be locked, so that the lock has to move it out.
    v.setCurrentIndex(Case(v, 1, 0));
    const std::string avant = b.Journal();  // (0, 0) quittée inchangée : pas de remise
    QCOMPARE_TEXTE(avant, Creation());

    b.Declenche("Verrouillernomsdecaractres1");
    QVERIFY(b.Etat().CaracteresVerrouilles);
    QVERIFY(v.verticalHeader()->isVisible());
    // The locked columns 0 and 1 are hidden in the body and drawn by the vertical header instead,
    // whose width is therefore that of two columns.
    QCOMPARE(v.verticalHeader()->width(), 2 * (40 + VueGrille::Trait));
    QVERIFY(v.isColumnHidden(0) && v.isColumnHidden(1) && !v.isColumnHidden(2));
    QCOMPARE(Case(v, 1, 3).flags(), Qt::NoItemFlags);
    // La cellule courante est sortie des colonnes fixes, l'éditeur avec elle.
    QCOMPARE(v.currentIndex(), Case(v, 2, 0));
    QVERIFY(b.Editeur() != nullptr);
    QCOMPARE(b.Editeur()->text(), QStringLiteral("Objet_1"));

    b.Declenche("Verrouillernomsdobjets1");
    QVERIFY(b.Etat().ObjetsVerrouilles);
    QVERIFY(v.horizontalHeader()->isVisible());
    QCOMPARE(v.horizontalHeader()->height(), 24 + VueGrille::Trait);
    QVERIFY(v.isRowHidden(0) && !v.isRowHidden(1));
    // Row 0 is now locked as well, so the current cell moves down from (2, 0) to the first free
    // cell.
    QCOMPARE(v.currentIndex(), Case(v, 2, 1));
    // Tout sélectionner ne prend aucune cellule fixe.
    v.selectAll();
    for (const QModelIndex& i : v.selectionModel()->selectedIndexes()) {
        QVERIFY(i.row() >= 1 && i.column() >= 2);
    }
    // Une cellule fixe ne se modifie pas, même par le modèle.
    QVERIFY(!v.model()->setData(Case(v, 0, 1), QStringLiteral("x")));

    // The same commands act as switches: a second call undoes the first, and the journal records
    // the unlocking in its own words.
    b.Declenche("Verrouillernomsdecaractres1");
    b.Declenche("Verrouillernomsdobjets1");
    QVERIFY(!b.Etat().CaracteresVerrouilles && !b.Etat().ObjetsVerrouilles);
    QVERIFY(v.verticalHeader()->isHidden() && v.horizontalHeader()->isHidden());
    QVERIFY(!v.isColumnHidden(0) && !v.isRowHidden(0));
    QVERIFY(Case(v, 0, 0).flags() & Qt::ItemIsEditable);

    QCOMPARE_TEXTE(b.Journal(), avant + Encadree(" : verrouillage des noms de caractères"_cp) +
                                    Encadree(" : verrouillage des noms d'objets") +
                                    Encadree(" : déverrouillage des noms de caractères"_cp) +
                                    Encadree(" : déverrouillage des noms d'objets"_cp));
    // Les libellés ne changent pas avec l'état.
    QCOMPARE(b.Action("Verrouillernomsdobjets1")->text(),
             QStringLiteral("Verrouiller/déverrouiller objet&s"));
    QVERIFY(!b.Action("Verrouillernomsdobjets1")->isCheckable());

    // Sans objet ni caractère, l'indicateur seul décide : tout devient fixe.
    b.dialogues.Saisies = {"0", "0"};
    b.Declenche("Colonnes1");
    b.Declenche("Lignes1");
    b.Declenche("Verrouillernomsdecaractres1");
    b.Declenche("Verrouillernomsdobjets1");
    QVERIFY(v.isColumnHidden(0) && v.isColumnHidden(1) && v.isRowHidden(0));
    QVERIFY(!v.currentIndex().isValid());
    QVERIFY(b.Editeur() == nullptr);
    QVERIFY(b.dialogues.Textes("Erreur").empty());
}

void TestEditionFenetre::CellulesFixesRestentEnVueEtPeintesEnCouleurFixe() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    // Large enough to scroll both ways: 42 columns and 41 rows, whose last cell is (41, 40).
    b.dialogues.Saisies = {"40", "40"};
    b.Declenche("Colonnes1");
    b.Declenche("Lignes1");
    b.Declenche("Verrouillernomsdecaractres1");
    b.Declenche("Verrouillernomsdobjets1");
    v.scrollTo(Case(v, 41, 40));
    QVERIFY(v.verticalScrollBar()->value() > 0);
    QVERIFY(v.horizontalScrollBar()->value() > 0);
    // Lets the pending layout and paint events run before positions and pixels are read.
    QCoreApplication::processEvents();

    // Les en-têtes restent collés au bord ; ils montrent la ligne ou la colonne visible.
    QCOMPARE(v.verticalHeader()->x(), v.frameWidth());
    QCOMPARE(v.horizontalHeader()->y(), v.frameWidth());
    // The row at the top of the scrolled body must be the one that the header shows at the same
    // height; a header that scrolled on its own would label the wrong rows.
    const int premiereLigne = v.rowAt(1);
    QVERIFY(premiereLigne > 1);
    QCOMPARE(v.verticalHeader()->logicalIndexAt(1), premiereLigne);

    const QImage image = v.grab().toImage();
    const QColor fixe = v.palette().color(QPalette::Active, QPalette::Button);
    const QColor fond = v.palette().color(QPalette::Active, QPalette::Base);
    // If the theme gave both the same colour, the pixel checks below would prove nothing.
    QVERIFY(fixe != fond);
    // Points pris hors des textes et des traits : une case ordinaire au milieu de la vue,
    // la case fixe de sa ligne (colonne des poids), de sa colonne (ligne des noms), le coin.
    const QRect ordinaire = v.visualRect(v.indexAt(v.viewport()->rect().center()));
    // The captured image covers the whole view, frame included, so viewport coordinates have to be
    // converted.
    const QPoint centre = v.viewport()->mapTo(&v, ordinaire.center());
    const int bord = v.frameWidth();
    QCOMPARE(image.pixelColor(centre), fond);
    // Fixed cells start right after the frame. 38 pixels in is still inside the first column,
    // which is 40 wide, and 42 further on falls in the second.
    QCOMPARE(image.pixelColor(bord + 38, centre.y()), fixe);
    QCOMPARE(image.pixelColor(centre.x(), bord + 2), fixe);
    QCOMPARE(image.pixelColor(bord + 38, bord + 2), fixe);
    QCOMPARE(image.pixelColor(bord + 42 + 38, bord + 2), fixe);
}

void TestEditionFenetre::JournalEffaceErreurMontreePuisNouveauLeRecree() {
    MontageFenetre& b = *montage_;
    VueGrille& v = b.Vue();
    // Removed while the window is running, so the next command that writes to the journal fails
    // there.
    std::filesystem::remove(b.dossier / "Zelpa98.log");

    // La commande s'arrête à l'écriture du journal ; le changement d'avant reste.
    b.dialogues.Saisies = {"4"};
    b.Declenche("Colonnes1");
    // 4 + 2 = 6 columns: the resize takes place before the journal is written and is not undone by
    // the failure.
    QCOMPARE(v.model()->columnCount(), 6);
    const auto erreurs = b.dialogues.Textes("Erreur");
    QCOMPARE(erreurs.size(), 1u);
    QVERIFY2(erreurs[0].find("Zelpa98.log") != std::string::npos, erreurs[0].c_str());
    QVERIFY2(erreurs[0].find("introuvable") != std::string::npos, erreurs[0].c_str());
    // The failed write must not bring the file back; only Nouveau does so, further down.
    QVERIFY(!std::filesystem::exists(b.dossier / "Zelpa98.log"));

    // Une frappe : la matrice est modifiée, l'erreur montrée, l'éditeur garde le texte.
    b.Etat().MatriceEnregistree = true;
    v.setCurrentIndex(Case(v, 2, 2));
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 1u);  // la case quittée, inchangée
    QTest::keyClicks(b.Editeur(), "1");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 2u);
    QVERIFY(!b.Etat().MatriceEnregistree);
    QCOMPARE(b.Cellules().Cellule(2, 2), std::string("1"));
    QVERIFY(b.Editeur() != nullptr);
    QCOMPARE(b.Editeur()->text(), QStringLiteral("1"));

    b.Declenche("Verrouillernomsdobjets1");
    // The lock takes effect although its journal line fails, which brings the errors to three.
    QVERIFY(b.Etat().ObjetsVerrouilles);
    QVERIFY(v.isRowHidden(0));
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 3u);

    b.Declenche("Nouveau1");
    // Still three: Nouveau creates the journal again before writing to it. The text starts afresh
    // with the creation lines, the earlier ones being lost with the file.
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 3u);
    QCOMPARE(b.Journal(),
             Creation() + Encadree(" : ré-initialisation de la matrice par Fichier|Nouveau"_cp));
    QVERIFY(!v.isRowHidden(0));
    QCOMPARE(v.model()->columnCount(), 7);
}

void TestEditionFenetre::DossierCourantDisparuAuDemarrage() {
    // The fixture built by init is released first, so that two windows do not exist at the same
    // time.
    montage_.reset();
    {
        // Le dossier courant effacé : le journal ne peut être créé.
        MontageFenetre b([](DossierTemporaire& d) {
            const std::string perdu = d / "perdu";
            std::filesystem::create_directory(perdu);
            // Entered first and removed next: Linux lets an empty directory be removed while it is
            // the current one, and no file can be created in it afterwards.
            std::filesystem::current_path(perdu);
            std::filesystem::remove(perdu);
        });
        QVERIFY(b.Fenetre().isVisible());
        QCOMPARE(b.dialogues.Textes("Erreur").size(), 1u);
        // La grille garde ses valeurs de conception : 10 × 10 cases vides.
        VueGrille& v = b.Vue();
        QCOMPARE(v.model()->columnCount(), 10);
        QCOMPARE(v.model()->rowCount(), 10);
        for (int c = 0; c < 10; ++c) {
            for (int l = 0; l < 10; ++l) {
                QCOMPARE(Case(v, c, l).data().toString(), QString());
            }
        }
        QVERIFY(b.Editeur() != nullptr);
        // Nouveau échoue au même endroit : seuls les verrous sont remis.
        b.Etat().ObjetsVerrouilles = true;
        b.Cellules().FixeLignesFixes(1);
        b.Declenche("Nouveau1");
        QCOMPARE(b.dialogues.Textes("Erreur").size(), 2u);
        QVERIFY(!b.Etat().ObjetsVerrouilles);
        // Still 10 and not 7: the failure comes before the grid is filled again.
        QCOMPARE(v.model()->columnCount(), 10);
        QCOMPARE(b.Panneau(1), std::string("Data.zlp"));
        QCOMPARE(Case(v, 0, 0).data().toString(), QString());
    }
    // The inner fixture is already destroyed by the closing brace; cleanup needs a live one to
    // check.
    montage_ = std::make_unique<MontageFenetre>();
}

void TestEditionFenetre::DossierCourantEnLectureSeuleAuDemarrage() {
    // Permission bits do not stop root, so the expected error would not occur. Skipping before the
    // reset leaves the fixture in place for cleanup.
    if (EstRoot()) {
        QSKIP("root écrit dans un dossier en lecture seule");
    }
    montage_.reset();
    {
        MontageFenetre b([](DossierTemporaire& d) {
            // Read and execute without write: the folder can be entered and listed, but no file
            // can be created in it.
            std::filesystem::permissions(d.Chemin(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
        });
        QVERIFY(b.Fenetre().isVisible());
        const auto erreurs = b.dialogues.Textes("Erreur");
        QCOMPARE(erreurs.size(), 1u);
        QVERIFY2(erreurs[0].find("Zelpa98.log") != std::string::npos, erreurs[0].c_str());
        QCOMPARE(b.Vue().model()->index(0, 0).data().toString(), QString());
        QVERIFY(!std::filesystem::exists(b.dossier / "Zelpa98.log"));
        // Le dossier redevenu accessible : Nouveau crée le journal.
        std::filesystem::permissions(b.dossier.Chemin(), std::filesystem::perms::owner_all);
        // No restart is needed: once the folder is writable, the command creates the journal,
        // fills the grid with 5 objects and adds no error to the first.
        b.Declenche("Nouveau1");
        QCOMPARE(b.dialogues.Textes("Erreur").size(), 1u);
        QCOMPARE(b.Vue().model()->columnCount(), 7);
        QCOMPARE(b.Vue().model()->index(0, 2).data().toString(), QStringLiteral("Objet_1"));
    }
    montage_ = std::make_unique<MontageFenetre>();
}

QTEST_MAIN(TestEditionFenetre)
#include "test_edition_fenetre.moc"
