// Le menu Fichier depuis la fenêtre : Ouvrir, Enregistrer sous, Quitter et la case de
// fermeture, l'ouverture au démarrage, l'export RTF et la notice d'impression.
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QTest>
#include <filesystem>

#include "core/files/commandes_fichier.hpp"
#include "gui/texte_qt.hpp"
#include "montage_fenetre.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

// Two objects and two characters, one value per line: the counts, the object names A and B, the
// character names c1 and c2, the character weights 0,5 and 1, then the cells object by object. A
// thus holds 1 and 2, B holds 3 and "?". The tests below rely on this order to predict what a cell
// or a saved file contains.
const std::string Exemple = "2\r\n2\r\nA\r\nB\r\nc1\r\nc2\r\n0,5\r\n1\r\n1\r\n2\r\n3\r\n?\r\n";

// Takes the column first, as the grid's own cells are addressed, whereas Qt's index() wants the
// row first. Column 0 holds the weights, column 1 the character names and row 0 the object names,
// so the data start at (2, 1).
QModelIndex Case(const VueGrille& v, int colonne, int ligne) {
    return v.model()->index(ligne, colonne);
}

}  // namespace

// Each slot builds its own MontageFenetre, so no matrix, folder or journal passes from one test to
// the next. Replies to dialogues are queued before the command that needs them, because the
// command runs through its questions without stopping; what was shown is read back afterwards with
// Textes().
class TestFichierFenetre : public QObject {
    Q_OBJECT
  private slots:
    void OuvrirMontreLeFichierDansLaGrille();
    void OuvrirUnFichierAbsentMontreLErreurEtGardeLaMatrice();
    void EnregistrerSousEcritLeFichier();
    void QuitterDemandeSiLaMatriceEstModifiee();
    void CaseDeFermeturePasseParQuitter();
    void CaseDeFermetureResteOuverteSiRienNEstEnregistre();
    void JournalDisparuNEmpechePasDeFinir();
    void OuvertureAuDemarrage();
    void ExporterEtNoticeDImpression();
    void OctetsDuFichierCommeLeCodecWindows1252();
    void OuvrirGardeLesVerrousMemeSurUneMatriceVide();
    void SautDeLigneColleFichierIntact();
};

void TestFichierFenetre::OuvrirMontreLeFichierDansLaGrille() {
    MontageFenetre b;
    const std::string chemin = b.dossier / "essai.zlp";
    EcritTout(chemin, Exemple);
    // The path has to be queued before Ouvrir1 is triggered, since the scripted dialogue hands it
    // over during that call.
    b.dialogues.Ouvertures.push_back(chemin);
    b.Declenche("Ouvrir1");
    QCOMPARE(b.dialogues.Textes("Ouvrir"), std::vector<std::string>{"Choisir un fichier... "});
    VueGrille& v = b.Vue();
    // Two fixed columns plus the objects A and B make 4; the row of names plus c1 and c2 makes 3.
    QCOMPARE(v.model()->columnCount(), 4);
    QCOMPARE(v.model()->rowCount(), 3);
    QCOMPARE(Case(v, 2, 0).data().toString(), QStringLiteral("A"));
    QCOMPARE(Case(v, 1, 2).data().toString(), QStringLiteral("c2"));
    QCOMPARE(Case(v, 0, 1).data().toString(), QStringLiteral("0,5"));
    QCOMPARE(Case(v, 3, 2).data().toString(), QStringLiteral("?"));
    // Largeurs d'après Ouvrir : noms au moins 10 caractères, poids au moins 5.
    QCOMPARE(v.columnWidth(0), 5 * 8 + VueGrille::Trait);
    QCOMPARE(v.columnWidth(1), 10 * 8 + VueGrille::Trait);
    // Column 2 holds "A", "1" and "2", each one character long, so it gets 1 × 8 pixels plus the
    // line, without the minimum that applies to the two fixed columns.
    QCOMPARE(v.columnWidth(2), 1 * 8 + VueGrille::Trait);
    QCOMPARE(b.Panneau(1), chemin);
    b.Peint();
    // This panel may be filled only once events have run, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(b.Panneau(3), std::string("2"));
    QCOMPARE(b.Panneau(5), std::string("2"));
    QVERIFY(b.Etat().MatriceEnregistree);
    QVERIFY(b.Editeur() != nullptr);
    QVERIFY(b.dialogues.Textes("Erreur").empty());
    // The journal is compared whole: opening adds exactly one line after those of the start.
    QCOMPARE_TEXTE(b.Journal(), Creation() + Ligne(" : Ouverture du fichier " + chemin));
}

void TestFichierFenetre::OuvrirUnFichierAbsentMontreLErreurEtGardeLaMatrice() {
    MontageFenetre b;
    const std::string chemin = b.dossier / "absent.zlp";
    b.dialogues.Ouvertures.push_back(chemin);
    b.Declenche("Ouvrir1");
    const auto erreurs = b.dialogues.Textes("Erreur");
    QCOMPARE(erreurs.size(), 1u);
    QVERIFY2(erreurs[0].find("absent.zlp") != std::string::npos, erreurs[0].c_str());
    // The starting matrix has 8 objects, hence 10 columns with the two fixed ones. Finding it
    // again, with its default names, shows that the failed opening replaced nothing.
    QCOMPARE(b.Vue().model()->columnCount(), 10);
    QCOMPARE(Case(b.Vue(), 2, 0).data().toString(), QStringLiteral("Objet_1"));
    // The starting matrix counts as unsaved, and a failed opening must not mark it as saved, or
    // quitting would drop it without a question.
    QVERIFY(!b.Etat().MatriceEnregistree);
    QVERIFY(b.Editeur() != nullptr);
}

void TestFichierFenetre::EnregistrerSousEcritLeFichier() {
    MontageFenetre b;
    // One entry for each of the two commands below, which bring the matrix down to 2 × 2 so that
    // the whole file can be written out in the comparison.
    b.dialogues.Saisies = {"2", "2"};
    b.Declenche("Colonnes1");
    b.Declenche("Lignes1");
    VueGrille& v = b.Vue();
    v.setCurrentIndex(Case(v, 2, 0));
    // Typing straight after the cell is selected replaces its content: the file must hold "A", not
    // "Objet_1A".
    QTest::keyClicks(b.Editeur(), "A");
    const std::string chemin = b.dossier / "sortie.zlp";
    b.dialogues.Enregistrements.push_back(chemin);
    b.Declenche("Enregistrersous1");
    // Only the first name was typed. The rest shows the defaults as they are written: numbered
    // names, weights of 1,00 and "?" for the cells without a value.
    QCOMPARE(LitTout(chemin),
             std::string("2\r\n2\r\nA\r\nObjet_2\r\nTrait_1\r\nTrait_2\r\n1,00\r\n1,00\r\n"
                         "?\r\n?\r\n?\r\n?\r\n"));
    QCOMPARE(b.Panneau(1), chemin);
    QVERIFY(b.Etat().MatriceEnregistree);
    // The base is the chosen path without its extension; the names of other outputs, such as the
    // profile's PNG, are built from it.
    QCOMPARE(b.Etat().BaseFichier, b.dossier / "sortie");
}

void TestFichierFenetre::QuitterDemandeSiLaMatriceEstModifiee() {
    MontageFenetre b;
    // Answers no to the offer to save, so quitting goes on and the changes are dropped.
    b.dialogues.Reponses.push_back(false);
    b.Declenche("Quitter1");
    QCOMPARE(b.dialogues.Textes("Question"),
             std::vector<std::string>{"La matrice a été modifiée ! La sauvegarder ?"_cp});
    QVERIFY(b.Etat().FinDemandee);
    QVERIFY(!b.Fenetre().isVisible());
    QCOMPARE_TEXTE(b.Journal(),
                   Creation() + Ligne(" : décision de sortie sans enregistrer les changements"_cp) +
                       Ligne(" : fermeture de Zelpa."));
}

void TestFichierFenetre::CaseDeFermeturePasseParQuitter() {
    MontageFenetre b;
    // A second window is opened only to check further down that it does not outlive the main one.
    b.programme->MemoResultat->show();
    // « Data.zlp » n'existe pas encore : Enregistrer l'écrit dans le dossier courant.
    const std::string chemin = b.dossier / "Data.zlp";
    b.dialogues.Reponses.push_back(true);  // la sauvegarder ?
    // close() returns true only if the window accepted the close event, so this also tells that
    // quitting was not called off.
    QVERIFY(b.Fenetre().close());
    QCOMPARE(b.dialogues.Textes("Question"),
             std::vector<std::string>{"La matrice a été modifiée ! La sauvegarder ?"_cp});
    QVERIFY(b.Etat().FinDemandee);
    QVERIFY(!b.Fenetre().isVisible());
    // Les autres fenêtres se ferment avec elle.
    QVERIFY(!b.programme->MemoResultat->isVisible());
    QVERIFY(std::filesystem::exists(chemin));
    const std::string journal = b.Journal();
    // Only the last two lines are checked, in order, so the test does not depend on what was
    // logged before the decision.
    QVERIFY(journal.ends_with(Ligne(" : décision d'enregistrer avant de quitter"_cp) +
                              Ligne(" : fermeture de Zelpa.")));
}

void TestFichierFenetre::CaseDeFermetureResteOuverteSiRienNEstEnregistre() {
    MontageFenetre b;
    // The file has to exist beforehand: that is what brings up the second question, about
    // overwriting, which the preceding test does not meet.
    EcritTout(b.dossier / "Data.zlp", Exemple);
    b.dialogues.Reponses = {true, false};                 // la sauvegarder ? oui ; écraser ? non
    b.dialogues.Enregistrements.push_back(std::nullopt);  // Enregistrer sous abandonné
    // Saving is accepted, overwriting refused, and the other name abandoned, so nothing was
    // written. The close event must then be refused, or the matrix would be lost.
    QVERIFY(!b.Fenetre().close());
    QVERIFY(b.Fenetre().isVisible());
    QVERIFY(!b.Etat().FinDemandee);
    // Une matrice enregistrée ferme sans question.
    b.Etat().MatriceEnregistree = true;
    QVERIFY(b.Fenetre().close());
    // Both questions come from the first attempt; the second close added none.
    QCOMPARE(b.dialogues.Textes("Question").size(), 2u);
    // Refusing to overwrite leaves the existing file byte for byte as it was.
    QCOMPARE(LitTout(b.dossier / "Data.zlp"), Exemple);
    QVERIFY(b.Journal().ends_with(Ligne(" : fermeture de Zelpa.")));
}

void TestFichierFenetre::JournalDisparuNEmpechePasDeFinir() {
    MontageFenetre b;
    // Without this, Quitter1 would ask whether to save, and no answer is queued.
    b.Etat().MatriceEnregistree = true;
    // With the log gone, the closing line cannot be recorded as usual. That is reported once, and
    // the window still has to close.
    std::filesystem::remove(b.dossier / "Zelpa98.log");
    b.Declenche("Quitter1");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 1u);
    QVERIFY(!b.Fenetre().isVisible());
}

void TestFichierFenetre::OuvertureAuDemarrage() {
    MontageFenetre b;
    EcritTout(b.dossier / "depart.zlp", Exemple);
    // A bare name is enough: it is looked up in the current folder, and the panel then shows the
    // full path.
    b.Fenetre().OuvreAuDemarrage("depart.zlp");
    QCOMPARE(b.Vue().model()->columnCount(), 4);
    QCOMPARE(b.Panneau(1), b.dossier / "depart.zlp");
    QVERIFY(b.Etat().MatriceEnregistree);
    // Un fichier absent : l'erreur est montrée, la fenêtre reste utilisable.
    b.Fenetre().OuvreAuDemarrage("absent.zlp");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 1u);
    // Four columns are those of depart.zlp: the second, failed opening kept the matrix already
    // loaded.
    QCOMPARE(b.Vue().model()->columnCount(), 4);
}

void TestFichierFenetre::ExporterEtNoticeDImpression() {
    MontageFenetre b;
    // Printed a first time before any RTF exists, then again after the export, because the notice
    // depends on that file.
    b.Declenche("Imprimer1");
    QCOMPARE(b.dialogues.Textes("Avertissement"),
             std::vector<std::string>{NoticeImpression(b.Etat())});
    b.Declenche("ExporterRTF1");
    QVERIFY(b.dialogues.Textes("Erreur").empty());
    QVERIFY(std::filesystem::exists(b.dossier / "Data.rtf"));
    b.Declenche("Imprimer1");
    const auto notices = b.dialogues.Textes("Avertissement");
    QCOMPARE(notices.size(), 2u);
    // Once exported, the notice must name the file to print.
    QVERIFY2(notices[1].find("Data.rtf") != std::string::npos, notices[1].c_str());
}

// La grille montre chaque octet du fichier comme le codec Windows-1252 de Qt le lit, et
// un texte tapé revient aux mêmes octets ; ce que Windows-1252 n'a pas devient « ? ».
void TestFichierFenetre::OctetsDuFichierCommeLeCodecWindows1252() {
    QStringDecoder codec("windows-1252");
    QVERIFY(codec.isValid());
    // All 256 values are tried in both directions, with Qt's codec as the reference, so the bytes
    // Windows-1252 leaves unassigned must survive the round trip as well.
    for (int octet = 0; octet <= 0xFF; ++octet) {
        const std::string texte(1, static_cast<char>(octet));
        // The explicit length matters for byte 0, which would otherwise end the string and give an
        // empty text.
        const QString lu = codec.decode(QByteArray(texte.data(), 1));
        QCOMPARE(VersQString(texte), lu);
        QCOMPARE(DepuisQString(lu), texte);
    }

    MontageFenetre b;
    std::string hauts;
    // Starting at 0x80 keeps CR and LF out of the name, as they would split it over several lines
    // of the file.
    for (int octet = 0x80; octet <= 0xFF; ++octet) {
        hauts += static_cast<char>(octet);
    }
    const std::string chemin = b.dossier / "octets.zlp";
    // One object, whose name is the 128 high bytes, and one character c of weight 1. The last line
    // is empty, so the only cell starts without text.
    EcritTout(chemin, "1\r\n1\r\n" + hauts + "\r\nc\r\n1\r\n\r\n");
    b.dialogues.Ouvertures.push_back(chemin);
    b.Declenche("Ouvrir1");
    VueGrille& v = b.Vue();
    QCOMPARE(Case(v, 2, 0).data().toString(), codec.decode(QByteArray::fromStdString(hauts)));

    v.setCurrentIndex(Case(v, 2, 1));
    // keyClicks n'accepte que l'ASCII : chaque caractère part en frappe avec son texte.
    for (const QChar c : QString::fromUtf8("é€中")) {
        QTest::sendKeyEvent(QTest::Click, b.Editeur(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    b.dialogues.Reponses.push_back(true);  // écraser le fichier ouvert
    b.Declenche("Enregistrer1");
    QVERIFY(b.dialogues.Textes("Erreur").empty());
    // é becomes E9, € becomes 80, and 中, absent from Windows-1252, becomes "?". The name comes
    // back with its 128 bytes unchanged.
    QCOMPARE(LitTout(chemin), "1\r\n1\r\n" + hauts + "\r\nc\r\n1\r\n\xE9\x80?\r\n");
}

// Ouvrir ne touche pas aux verrous ; une matrice 0 × 0 n'a plus que ses cases fixes.
void TestFichierFenetre::OuvrirGardeLesVerrousMemeSurUneMatriceVide() {
    MontageFenetre b;
    b.Declenche("Verrouillernomsdecaractres1");
    b.Declenche("Verrouillernomsdobjets1");
    QVERIFY(b.Etat().CaracteresVerrouilles && b.Etat().ObjetsVerrouilles);
    const std::string vide = b.dossier / "vide.zlp";
    const std::string plein = b.dossier / "plein.zlp";
    EcritTout(vide, "0\r\n0\r\n");
    EcritTout(plein, Exemple);
    // The two Ouvrir1 below take these in order, first the empty matrix and then the full one.
    b.dialogues.Ouvertures = {vide, plein};
    b.Declenche("Ouvrir1");
    // Painting is part of the test: the grid has to be drawn even when it has no data cell.
    b.Peint();
    QVERIFY(b.dialogues.Textes("Erreur").empty());
    QCOMPARE(b.Vue().model()->columnCount(), 2);
    QCOMPARE(b.Vue().model()->rowCount(), 1);
    QVERIFY(b.Etat().CaracteresVerrouilles && b.Etat().ObjetsVerrouilles);
    b.Declenche("Ouvrir1");
    b.Peint();
    QCOMPARE(b.Vue().model()->columnCount(), 4);
    QCOMPARE(Case(b.Vue(), 3, 2).data().toString(), QStringLiteral("?"));
    // The locks set at the beginning have outlasted both openings, the empty matrix included.
    QVERIFY(b.Etat().CaracteresVerrouilles && b.Etat().ObjetsVerrouilles);
    QVERIFY(b.dialogues.Textes("Erreur").empty());
}

// Une case copiée d'un tableur arrive avec son saut de ligne. Écrit tel quel, il
// décalerait toutes les lignes suivantes du fichier : le fichier enregistré doit se
// relire en la même matrice.
void TestFichierFenetre::SautDeLigneColleFichierIntact() {
    MontageFenetre b;
    const std::string chemin = b.dossier / "essai.zlp";
    EcritTout(chemin, Exemple);
    b.dialogues.Ouvertures.push_back(chemin);
    b.Declenche("Ouvrir1");
    VueGrille& v = b.Vue();
    // The cell of object B and character c1, which holds 3, the third of the four values.
    v.setCurrentIndex(Case(v, 3, 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5\n"));
    // Everything is selected first so that the pasted text replaces the 3 instead of being
    // inserted beside it.
    b.Editeur()->selectAll();
    b.Editeur()->paste();
    QVERIFY(!b.Etat().MatriceEnregistree);
    b.dialogues.Reponses.push_back(true);  // écraser essai.zlp
    b.Declenche("Enregistrer1");
    QVERIFY(b.dialogues.Textes("Erreur").empty());
    // Only 3 has turned into 1,5, without an extra line, so "?" is still the last value and the
    // file has the same number of lines.
    QCOMPARE(LitTout(chemin), std::string("2\r\n2\r\nA\r\nB\r\nc1\r\nc2\r\n0,5\r\n1\r\n1\r\n2\r\n"
                                          "1,5\r\n?\r\n"));
    QVERIFY(b.Etat().MatriceEnregistree);
}

QTEST_MAIN(TestFichierFenetre)
#include "test_fichier_fenetre.moc"
