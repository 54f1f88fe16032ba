// Démarrage : les fenêtres, ou le traitement par lots sans affichage.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/langue.hpp"
#include "app/lot.hpp"
#include "core/editor/trace.hpp"
#include "core/signaux.hpp"
#include "core/texte1252.hpp"
#include "gui/dialogues_qt.hpp"
#include "gui/peintre_qt.hpp"
#include "gui/programme.hpp"
#include "gui/traduction_qt.hpp"
#include "gui/tzelpa98.hpp"

namespace {

int Fenetres(int argc, char** argv, const std::vector<std::string>& arguments,
             zelpa::TraductionQt& traduction) {
    // Le journal est vidé au démarrage : jamais s'il est le fichier à ouvrir.
    if (const std::string f = zelpa::DonneesQuiSontLeJournal(arguments); !f.empty()) {
        std::cerr << "zelpa98 : "
                  << zelpa::Cp1252VersUtf8(
                         zelpa::MessageJournalSurDonnees(zelpa::Trace::CheminTraceCourant(), f))
                  << '\n';
        return 1;
    }
    QApplication application(argc, argv);
    // QCoreApplication a pris LC_ALL de l'environnement : les nombres restent en « C ».
    std::setlocale(LC_NUMERIC, "C");
    traduction.InstalleDansApplication();
    // L'entrée de bureau et son icône : le gestionnaire de fenêtres les relie au programme.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelpa98.zelpa98"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icone/org.zelpa98.zelpa98.svg")));

    zelpa::DialoguesQt dialogues;
    zelpa::Programme programme(dialogues, zelpa::FormatRegional::DepuisLocale(),
                               zelpa::HorlogeSysteme());
    dialogues.FixeParent(programme.Zelpa98.get());
    programme.Zelpa98->show();
    if (!arguments.empty()) {
        programme.Zelpa98->OuvreAuDemarrage(arguments.front());
    }
    return QApplication::exec();
}

// Sans fenêtre ni affichage. Seule l'image demande l'application graphique (polices du
// peintre), sur la plate-forme hors écran.
int TraitementParLots(int argc, char** argv, const std::vector<std::string>& arguments) {
    std::unique_ptr<QGuiApplication> application;
    if (std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
            return a == "--image" || a.rfind("--image=", 0) == 0;
        })) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application = std::make_unique<QGuiApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    const zelpa::PeintreQt peintre;
    return zelpa::Lot(arguments, std::cout, std::cerr, &peintre);
}

}  // namespace

int main(int argc, char** argv) {
    zelpa::InstalleGardeSignaux();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // La langue d'abord : tout ce qui suit, messages d'usage compris, est dans cette langue.
    const zelpa::ChoixLangue choix = zelpa::ExtraitLangue(arguments);
    const zelpa::Langue langue = choix.forcee.value_or(
        zelpa::LangueDeLEnvironnement([](const char* nom) { return std::getenv(nom); }));
    zelpa::TraductionQt traduction;
    if (langue == zelpa::Langue::Anglais && !traduction.ChargeAnglais()) {
        std::cerr << "zelpa98 : traduction anglaise introuvable, interface en français\n";
    }
    if (choix.refusee) {
        std::cerr << "zelpa98 : " << zelpa::MessageLangueInconnue(*choix.refusee) << '\n';
        return 2;
    }
    if (zelpa::EstLigneDeLot(arguments)) {
        return TraitementParLots(argc, argv, arguments);
    }
    return Fenetres(argc, argv, arguments, traduction);
}
