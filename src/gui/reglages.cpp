#include "gui/reglages.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include "core/analysis/methodes.hpp"
#include "gui/taille_cadre.hpp"

namespace zelpa {

namespace {

// Organisation et programme : le fichier de réglages s'appelle zelpa98/zelpa98.conf.
QSettings Reglages() {
    return QSettings(QStringLiteral("zelpa98"), QStringLiteral("zelpa98"));
}

const QString CleRecents = QStringLiteral("fichiers/recents");

}  // namespace

QStringList FichiersRecents() {
    QStringList liste = Reglages().value(CleRecents).toStringList();
    liste.removeDuplicates();
    liste.removeAll(QString());
    while (liste.size() > NombreFichiersRecents) {
        liste.removeLast();
    }
    return liste;
}

void EcritFichiersRecents(const QStringList& liste) {
    Reglages().setValue(CleRecents, liste.mid(0, NombreFichiersRecents));
}

QStringList AvecFichierRecent(QStringList liste, const QString& chemin) {
    liste.removeAll(chemin);
    liste.prepend(chemin);
    return liste.mid(0, NombreFichiersRecents);
}

void EcritOptions(const OptionsAnalyse& options, bool profil) {
    QSettings r = Reglages();
    r.beginGroup(QStringLiteral("options"));
    r.setValue(QStringLiteral("methode"), QString::fromStdString(NomMethode(options.Methode)));
    r.setValue(QStringLiteral("mesures"), options.Mesures);
    r.setValue(QStringLiteral("replicats"), options.Replicats);
    r.setValue(QStringLiteral("graine"), QString::number(options.Graine));
    r.setValue(QStringLiteral("profil"), profil);
    r.setValue(QStringLiteral("contraintes"), QString::fromStdString(options.FichierContraintes));
    r.endGroup();
}

void LitOptions(OptionsAnalyse& options, bool& profil) {
    QSettings r = Reglages();
    r.beginGroup(QStringLiteral("options"));
    if (const auto m = MethodeDeNom(r.value(QStringLiteral("methode")).toString().toStdString())) {
        options.Methode = *m;
    }
    options.Mesures = r.value(QStringLiteral("mesures"), options.Mesures).toBool();
    bool lu = false;
    const int replicats = r.value(QStringLiteral("replicats")).toInt(&lu);
    if (lu && replicats >= 0 && replicats <= ReplicatsMax) {
        options.Replicats = replicats;
    }
    const qulonglong graine = r.value(QStringLiteral("graine")).toString().toULongLong(&lu);
    if (lu) {
        options.Graine = graine;
    }
    profil = r.value(QStringLiteral("profil"), profil).toBool();
    // Le chemin seul : le fichier est relu (et jugé) à chaque rangement.
    options.FichierContraintes =
        r.value(QStringLiteral("contraintes"), QString::fromStdString(options.FichierContraintes))
            .toString()
            .toStdString();
    r.endGroup();
}

void EcritGeometrie(const QString& nom, const QWidget& fenetre) {
    Reglages().setValue(QStringLiteral("fenetres/") + nom, fenetre.saveGeometry());
}

void LitGeometrie(const QString& nom, QWidget& fenetre) {
    const QByteArray geometrie = Reglages().value(QStringLiteral("fenetres/") + nom).toByteArray();
    if (!geometrie.isEmpty() && fenetre.restoreGeometry(geometrie)) {
        fenetre.setProperty(ProprieteGeometrieRetenue, true);
    }
}

QString PropositionExportation(const QString& propose) {
    QSettings r = Reglages();
    const QString dossier = r.value(QStringLiteral("exportation/dossier")).toString();
    const QString format = r.value(QStringLiteral("exportation/format")).toString();
    const QFileInfo fichier(propose);
    // Un dossier disparu depuis n'est plus proposé.
    const QString ici =
        !dossier.isEmpty() && QFileInfo(dossier).isDir() ? dossier : fichier.absolutePath();
    const QString suffixe = format.isEmpty() ? fichier.suffix() : format;
    return QDir(ici).filePath(fichier.completeBaseName() + QLatin1Char('.') + suffixe);
}

void NoteExportation(const QString& chemin) {
    const QFileInfo fichier(chemin);
    QSettings r = Reglages();
    r.setValue(QStringLiteral("exportation/dossier"), fichier.absolutePath());
    r.setValue(QStringLiteral("exportation/format"), fichier.suffix().toLower());
}

}  // namespace zelpa
