/*
 * Feeds one English catalogue to the core through a callback and to Qt as an installed translator;
 * ChargeAnglais must run first, or InstalleDansApplication turns to Qt's French texts.
 */
#include "gui/traduction_qt.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <mutex>
#include <string>

#include "core/traduction.hpp"

namespace zelpa {

TraductionQt::~TraductionQt() {
    // The callback captures this object, so it must go before the members do; without one
    // registered here, the core's translator is left alone.
    if (anglais_) {
        FixeTraducteur(nullptr);
    }
}

bool TraductionQt::ChargeAnglais() {
    if (!zelpa_.load(QStringLiteral(":/traductions/zelpa98_en.qm"))) {
        return false;
    }
    anglais_ = true;
    // Un message d'erreur peut naître dans un fil de calcul : une traduction à la fois.
    FixeTraducteur([this](const char* contexte, const char* source) -> std::string {
        const std::lock_guard<std::mutex> verrou(acces_);
        // A text missing from the catalogue gives an empty string.
        return zelpa_.translate(contexte, source).toStdString();
    });
    return true;
}

void TraductionQt::InstalleDansApplication() {
    if (anglais_) {
        QCoreApplication::installTranslator(&zelpa_);
    } else if (qt_.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt_);
    }
}

}  // namespace zelpa
