// Démarrage : les fenêtres, ou le traitement par lots sans affichage.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <string>
#include <vector>

#include "core/editor/trace.hpp"
#include "gui/dialogues_qt.hpp"
#include "gui/programme.hpp"
#include "gui/tzelpa98.hpp"

namespace {

// Boutons et libellés des boîtes de Qt en français, si la traduction est installée.
void TraduitQt(QApplication& application, QTranslator& traduction) {
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&traduction);
    }
    (void)application;
}

int Fenetres(int argc, char** argv, const std::vector<std::string>& arguments) {
    QApplication application(argc, argv);
    // QCoreApplication a pris LC_ALL de l'environnement : les nombres restent en « C ».
    std::setlocale(LC_NUMERIC, "C");
    QTranslator traduction;
    TraduitQt(application, traduction);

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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return Fenetres(argc, argv, arguments);
}
