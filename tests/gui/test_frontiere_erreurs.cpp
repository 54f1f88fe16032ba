// La frontière des erreurs des fenêtres : ce qui est montré, et ce qui reste fait.
#include <QtTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/erreurs.hpp"
#include "core/texte1252.hpp"
#include "dialogues_scriptes.hpp"
#include "gui/frontiere_erreurs.hpp"

using namespace zelpa;

// Runs actions that succeed or throw through the two ways of catching errors, one that shows a
// dialogue and one that returns the message. Scripted dialogues record what would have been shown.
class TestFrontiereErreurs : public QObject {
    Q_OBJECT

  private slots:
    void messageMontreSelonLException() {
        struct Cas {
            const char* nom;
            std::function<void()> action;
            bool abouti;
            std::vector<std::string> erreurs;
        };
        const std::string fichier = "Erreur d'entrée-sortie sur le fichier a.zlp"_cp;
        // An error of the program keeps its own text; any other exception gets the "Erreur interne
        // : " prefix before its what().
        const std::vector<Cas> cas = {
            {"rien", [] {}, true, {}},
            {"erreur du noyau", [&] { throw ErreurEntreeSortie(fichier); }, false, {fichier}},
            {"autre exception",
             [] { throw std::length_error("basic_string"); },
             false,
             {"Erreur interne : basic_string"}},
        };
        for (const Cas& c : cas) {
            test::DialoguesScriptes dialogues;
            int fait = 0;
            const bool abouti = ExecuteEtMontreErreur(dialogues, [&] {
                // Counted before the action runs, so an action that throws is counted too.
                ++fait;
                c.action();
            });
            QVERIFY2(abouti == c.abouti, c.nom);
            QVERIFY2(fait == 1, c.nom);
            QVERIFY2(dialogues.Textes("Erreur") == c.erreurs, c.nom);
            // No dialogue of another kind may appear beside the expected error.
            QVERIFY2(dialogues.Journal.size() == c.erreurs.size(), c.nom);
        }
    }

    // La peinture ne montre rien elle-même : le message revient à l'appelant.
    void messageRenduSansBoite() {
        // No value means no error, so a caller can tell success from an empty message.
        QVERIFY(!MessageDErreur([] {}).has_value());
        QCOMPARE(MessageDErreur([] { throw ErreurConversion("'x' n'est pas"); }).value(),
                 std::string("'x' n'est pas"));
    }
};

// No application object is needed, since no real window is opened.
QTEST_APPLESS_MAIN(TestFrontiereErreurs)
#include "test_frontiere_erreurs.moc"
