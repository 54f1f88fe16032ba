// Défaillances du système de fichiers vues de la fenêtre : journal effacé pendant le
// programme, dossier courant en lecture seule au démarrage, fichier de résultats qui ne
// s'écrit pas ou ne se relit pas pendant « To&ut ». Chaque fois : le message nomme le
// fichier et la raison, la commande s'arrête à l'étape qui échoue, le programme reste
// utilisable et aucun fichier de l'utilisateur n'est abîmé.
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/erreurs.hpp"
#include "core/files/fichier_donnees.hpp"
#include "montage_fenetre.hpp"
#include "petit_disque.hpp"

using namespace zelpa;
using namespace zelpa::test;

namespace {

using Textes = std::vector<std::string>;

constexpr uid_t Personne = 65534;  // nobody / nogroup

// Les droits des fichiers n'arrêtent pas root : le temps d'un test, les accès aux fichiers
// du fil courant se font sous l'identité de nobody (setfsuid), dans un dossier qui lui
// est donné. Sans effet pour un utilisateur ordinaire, que les droits arrêtent déjà.
class DroitsOrdinaires {
  public:
    DroitsOrdinaires() = default;
    DroitsOrdinaires(const DroitsOrdinaires&) = delete;
    DroitsOrdinaires& operator=(const DroitsOrdinaires&) = delete;
    ~DroitsOrdinaires() {
        if (actif_) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }

    // Vrai si les droits des fichiers s'appliquent désormais à ce fil.
    bool Prend(const std::string& dossier) {
        if (!EstRoot()) {
            return true;
        }
        if (::chown(dossier.c_str(), Personne, Personne) != 0) {
            return false;
        }
        ::setfsgid(Personne);
        ::setfsuid(Personne);
        actif_ = true;
        return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == Personne;
    }

  private:
    bool actif_ = false;
};

// Remplit le disque du dossier jusqu'à la dernière place.
void Remplit(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    const std::string bloc(4096, 'x');
    for (std::size_t taille = bloc.size(); taille > 0; taille /= 2) {
        while (::write(fd, bloc.data(), taille) == static_cast<ssize_t>(taille)) {
        }
    }
    ::close(fd);
}

// 5 objets, 3 caractères ; « abc » n'est pas un nombre : la normalisation le nettoie.
std::string DonneesEssai() {
    Grille g(7, 4);
    g.EcritCellule(0, 0, "Poids");
    g.EcritCellule(1, 0, "Noms");
    const char* valeurs[3][5] = {
        {"0", "1", "2", "8", "9"},
        {"0,5", "abc", "0,7", "3", "3,2"},
        {"10", "11", "?", "1", "0"},
    };
    for (int j = 1; j <= 3; ++j) {
        g.EcritCellule(0, j, "1,00");
        g.EcritCellule(1, j, "c" + std::to_string(j));
        for (int i = 1; i <= 5; ++i) {
            g.EcritCellule(i + 1, 0, "o" + std::to_string(i));
            g.EcritCellule(i + 1, j, valeurs[j - 1][i - 1]);
        }
    }
    return EcritDonnees(g);
}

Textes Fichiers(const std::string& dossier) {
    Textes r;
    for (const auto& e : std::filesystem::directory_iterator(dossier)) {
        r.push_back(e.path().filename().string());
    }
    std::sort(r.begin(), r.end());
    return r;
}

std::string Introuvable(const MontageFenetre& b) {
    return MessageEntreeSortie(b.dossier / "Zelpa98.log", ENOENT);
}

void Ouvre(MontageFenetre& b, const std::string& chemin) {
    b.dialogues.Ouvertures.push_back(chemin);
    b.Declenche("Ouvrir1");
}

// Un rangement complet qui a tout montré.
void VerifieToutAbouti(MontageFenetre& b, const std::string& resultats, std::size_t erreurs) {
    b.Declenche("Tout1");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), erreurs);
    QVERIFY(b.programme->MemoResultat->isVisible());
    QVERIFY(b.programme->GraphResultat->isVisible());
    QCOMPARE(b.Panneau(6), std::string("Sortie graphe : 100 %"));
    QCOMPARE_TEXTE(b.programme->MemoResultat->TexteAEnregistrer(), LitTout(resultats));
    QVERIFY(
        b.Journal().ends_with(Encadree(" : affichage des résultats textuels et graphiques"_cp)));
}

}  // namespace

class TestDefaillancesFenetre : public QObject {
    Q_OBJECT
  private slots:
    void JournalEffaceRangementEtOuvertureArretesEnregistrementPossible();
    void QuitterSansEnregistrerMalgreLeJournalDisparu();
    void DossierCourantEnLectureSeuleAuDemarrage();
    void FichierDeResultatsQuiNePeutEtreEcrit();
    void FichierDeResultatsQuiNePeutEtreRelu();
};

void TestDefaillancesFenetre::JournalEffaceRangementEtOuvertureArretesEnregistrementPossible() {
    MontageFenetre b;
    const std::string essai = b.dossier / "essai.zlp";
    const std::string autre = b.dossier / "autre.zlp";
    EcritTout(essai, DonneesEssai());
    EcritTout(autre, DonneesEssai());
    Ouvre(b, essai);
    std::filesystem::remove(b.dossier / "Zelpa98.log");
    const std::string grilleAvant = EcritDonnees(b.Cellules());

    // Le rangement s'arrête à son groupe d'ouverture : rien n'est calculé ni écrit.
    b.Declenche("Tout1");
    QCOMPARE(b.dialogues.Textes("Erreur"), Textes{Introuvable(b)});
    QCOMPARE(b.programme->espace->ModeRangement, std::string("T"));
    QCOMPARE(b.Panneau(6), std::string("Range objets : 0 %"));
    QCOMPARE(b.Cellules().Cellule(3, 2), std::string("abc"));  // pas normalisé
    QCOMPARE(b.programme->espace->OrdreObjets[1], 0);
    QVERIFY(!b.programme->MemoResultat->isVisible());
    QVERIFY(!b.programme->GraphResultat->isVisible());
    QVERIFY(!std::filesystem::exists(b.dossier / "essai.rst"));

    // Ouvrir s'arrête à sa ligne de journal, avant de lire : la grille reste.
    Ouvre(b, autre);
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 2u);
    QCOMPARE(EcritDonnees(b.Cellules()), grilleAvant);
    QCOMPARE(b.Panneau(1), essai);

    // Une matrice modifiée se sauve quand même : l'accord d'écraser est pris avant la
    // ligne qui échoue, le second Enregistrer écrit le fichier puis échoue au journal.
    b.Cellules().EcritCellule(2, 1, "7");
    b.Etat().MatriceEnregistree = false;
    b.dialogues.Reponses = {true};
    b.Declenche("Enregistrer1");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 3u);
    QCOMPARE(LitTout(essai), DonneesEssai());
    b.Declenche("Enregistrer1");
    QCOMPARE(b.dialogues.Textes("Erreur"), Textes(4, Introuvable(b)));
    QCOMPARE(b.dialogues.Textes("Question").size(), 1u);
    QCOMPARE(LitTout(essai), EcritDonnees(b.Cellules()));
    QVERIFY(b.Etat().MatriceEnregistree);
    QCOMPARE(LitTout(autre), DonneesEssai());
    QVERIFY(!std::filesystem::exists(b.dossier / "Zelpa98.log"));  // jamais recréé en douce

    // Fichier|Nouveau recrée le journal ; tout remarche, avec la matrice enregistrée.
    b.Declenche("Nouveau1");
    QCOMPARE_TEXTE(
        b.Journal(),
        Creation() + Encadree(" : ré-initialisation de la matrice par Fichier|Nouveau"_cp));
    Ouvre(b, essai);
    QCOMPARE(b.Cellules().Cellule(2, 1), std::string("7"));
    VerifieToutAbouti(b, b.dossier / "essai.rst", 4);
    QVERIFY(b.dialogues.ToutConsomme());
}

void TestDefaillancesFenetre::QuitterSansEnregistrerMalgreLeJournalDisparu() {
    // Refuser d'enregistrer a tout décidé : la ligne de journal qui échoue ne doit pas
    // retenir le programme (la case de fermeture passe aussi par Quitter).
    MontageFenetre b;
    std::filesystem::remove(b.dossier / "Zelpa98.log");
    QVERIFY(!b.Etat().MatriceEnregistree);
    b.dialogues.Reponses = {false};
    QVERIFY(b.Fenetre().close());
    QCOMPARE(b.dialogues.Textes("Erreur"), Textes{Introuvable(b)});
    QCOMPARE(b.dialogues.Textes("Question").size(), 1u);
    QVERIFY(!b.Fenetre().isVisible());
    QCOMPARE(Fichiers(b.dossier.Chemin()), Textes{});
}

void TestDefaillancesFenetre::DossierCourantEnLectureSeuleAuDemarrage() {
    DroitsOrdinaires droits;
    bool protege = false;
    MontageFenetre b([&](DossierTemporaire& d) {
        protege = droits.Prend(d.Chemin());
        EcritTout(d / "essai.zlp", DonneesEssai());
        protege = protege && ::chmod(d.Chemin().c_str(), 0555) == 0;
    });
    if (!protege) {
        QSKIP("impossible de retirer le droit d'écriture sur le dossier courant");
    }
    const std::string journal = b.dossier / "Zelpa98.log";
    const std::string refuse = MessageEntreeSortie(journal, EACCES);

    // Le journal n'a pas pu être créé : la fenêtre s'ouvre quand même, la grille garde ses
    // valeurs de conception (10 × 10 cases vides).
    QCOMPARE(b.dialogues.Textes("Erreur"), Textes{refuse});
    QVERIFY(b.Fenetre().isVisible());
    QVERIFY(b.Editeur() != nullptr);
    QCOMPARE(b.Vue().model()->columnCount(), 10);
    QCOMPARE(b.Vue().model()->rowCount(), 10);
    QCOMPARE(b.Cellules().Cellule(0, 0), std::string());
    QCOMPARE(b.Cellules().Cellule(2, 0), std::string());
    QVERIFY(!std::filesystem::exists(journal));

    // Chaque commande échoue à sa première ligne de journal ; Nouveau échoue à la
    // création, avant de toucher à la grille.
    b.Declenche("Tout1");
    QCOMPARE(b.dialogues.Textes("Erreur"), (Textes{refuse, MessageEntreeSortie(journal, ENOENT)}));
    QVERIFY(!b.programme->MemoResultat->isVisible());
    b.Declenche("Nouveau1");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 3u);
    QCOMPARE(b.dialogues.Textes("Erreur").back(), refuse);
    QCOMPARE(b.Vue().model()->columnCount(), 10);
    QCOMPARE(b.Cellules().Cellule(0, 0), std::string());
    QCOMPARE(Fichiers(b.dossier.Chemin()), Textes{"essai.zlp"});

    // Le dossier redevenu inscriptible, Fichier|Nouveau répare tout.
    QCOMPARE(::chmod(b.dossier.Chemin().c_str(), 0755), 0);
    b.Declenche("Nouveau1");
    QCOMPARE(b.dialogues.Textes("Erreur").size(), 3u);
    QCOMPARE(b.Vue().model()->columnCount(), 7);
    QCOMPARE(b.Cellules().Cellule(2, 0), std::string("Objet_1"));
    QCOMPARE_TEXTE(
        b.Journal(),
        Creation() + Encadree(" : ré-initialisation de la matrice par Fichier|Nouveau"_cp));
    Ouvre(b, b.dossier / "essai.zlp");
    VerifieToutAbouti(b, b.dossier / "essai.rst", 3);
    QCOMPARE(LitTout(b.dossier / "essai.zlp"), DonneesEssai());
}

void TestDefaillancesFenetre::FichierDeResultatsQuiNePeutEtreEcrit() {
    struct Cas {
        const char* nom;
        // Rend le fichier de résultats impossible à écrire ; faux si ce n'est pas possible
        // ici. `defait` rend la place ou les droits.
        std::function<bool(const std::string& dossier, std::function<void()>& defait)> prepare;
        int code;
        Textes fichiers;  // contenu du dossier des données après l'échec
    };
    std::unique_ptr<test::PetitDisque> disque;
    const std::vector<Cas> cas = {
        {"dossier en lecture seule",
         [](const std::string& d, std::function<void()>& defait) {
             defait = [d] { ::chmod(d.c_str(), 0755); };
             return ::chmod(d.c_str(), 0555) == 0;
         },
         EACCES,
         {"essai.rst", "essai.zlp"}},
        {"disque plein",
         [&disque](const std::string& d, std::function<void()>& defait) {
             // Le disque est monté vide sur le dossier : les fichiers y sont remis.
             const std::string donnees = LitTout(d + "/essai.zlp");
             const std::string ancien = LitTout(d + "/essai.rst");
             disque = std::make_unique<test::PetitDisque>(d, "uid=65534,gid=65534");
             if (!disque->Monte()) {
                 return false;
             }
             EcritTout(d + "/essai.zlp", donnees);
             EcritTout(d + "/essai.rst", ancien);
             Remplit(d + "/plein");
             defait = [d] { std::filesystem::remove(d + "/plein"); };
             return true;
         },
         ENOSPC,
         {"essai.rst", "essai.zlp", "plein"}},
        {"nom de résultats pris par un dossier",
         [](const std::string& d, std::function<void()>& defait) {
             std::filesystem::remove(d + "/essai.rst");
             std::filesystem::create_directory(d + "/essai.rst");
             defait = [d] { std::filesystem::remove(d + "/essai.rst"); };
             return true;
         },
         EISDIR,
         {"essai.rst", "essai.zlp"}},
    };
    const std::string ancien = "ancien résultat\r\n"_cp;
    for (const Cas& c : cas) {
        DroitsOrdinaires droits;
        bool ordinaire = false;
        std::string dossier;
        MontageFenetre b([&](DossierTemporaire& d) {
            ordinaire = droits.Prend(d.Chemin());
            dossier = d / "donnees";
            std::filesystem::create_directory(dossier);
            EcritTout(dossier + "/essai.zlp", DonneesEssai());
            EcritTout(dossier + "/essai.rst", ancien);
        });
        QVERIFY(ordinaire);
        const std::string donnees = dossier + "/essai.zlp";
        const std::string resultats = dossier + "/essai.rst";
        Ouvre(b, donnees);
        std::function<void()> defait;
        if (!c.prepare(dossier, defait)) {
            qInfo("%s : cas sauté, impossible ici", c.nom);
            disque.reset();
            continue;
        }
        const std::string journalAvant = b.Journal();

        b.Declenche("Tout1");
        QCOMPARE(b.dialogues.Textes("Erreur"), Textes{MessageEntreeSortie(resultats, c.code)});
        // Arrêt dans EcritResultats : pas de fenêtre, pas de ligne pour le fichier ni de
        // groupe de clôture ; la grille nettoyée et l'espace de travail rempli restent.
        QVERIFY2(!b.programme->MemoResultat->isVisible(), c.nom);
        QVERIFY2(!b.programme->GraphResultat->isVisible(), c.nom);
        const std::string ajoute = b.Journal().substr(journalAvant.size());
        QVERIFY(
            ajoute.starts_with(Encadree(" : début du rangement des objets et des caractères"_cp)));
        QVERIFY2(ajoute.find(" : écriture du fichier de résultats"_cp) == std::string::npos, c.nom);
        QVERIFY2(ajoute.find(" : affichage des résultats"_cp) == std::string::npos, c.nom);
        QCOMPARE(b.programme->espace->ModeRangement, std::string("T"));
        QVERIFY(b.programme->espace->OrdreObjets[1] != 0);
        QVERIFY(b.programme->espace->OrdreCaracteres[1] != 0);
        QCOMPARE(b.programme->espace->FichierResultats, resultats);
        QCOMPARE(b.Cellules().Cellule(3, 2), std::string("?"));
        QCOMPARE(b.Vue().model()->index(2, 3).data().toString(), QStringLiteral("?"));
        // Rien d'abîmé, aucun temporaire laissé.
        QCOMPARE(LitTout(donnees), DonneesEssai());
        if (c.code != EISDIR) {
            QCOMPARE(LitTout(resultats), ancien);
        }
        QCOMPARE(Fichiers(dossier), c.fichiers);

        // La cause levée, la même commande va au bout.
        defait();
        VerifieToutAbouti(b, resultats, 1);
        QVERIFY(LitTout(resultats).starts_with("Résultat du rangement des objets\r\n"_cp));
        QCOMPARE(LitTout(donnees), DonneesEssai());
        disque.reset();
    }
}

void TestDefaillancesFenetre::FichierDeResultatsQuiNePeutEtreRelu() {
    // Un ancien fichier de résultats en écriture seule : le nouveau garde ses droits,
    // s'écrit, puis ne se relit pas.
    DroitsOrdinaires droits;
    bool protege = false;
    MontageFenetre b([&](DossierTemporaire& d) {
        protege = droits.Prend(d.Chemin());
        EcritTout(d / "essai.zlp", DonneesEssai());
        EcritTout(d / "essai.rst", "ancien");
        protege = protege && ::chmod((d / "essai.rst").c_str(), 0200) == 0;
    });
    if (!protege) {
        QSKIP("impossible de retirer le droit de lecture sur le fichier de résultats");
    }
    const std::string resultats = b.dossier / "essai.rst";
    Ouvre(b, b.dossier / "essai.zlp");
    b.programme->MemoResultat->SortieTexte()->setPlainText(QStringLiteral("texte d'avant"));

    b.Declenche("Tout1");
    QCOMPARE(b.dialogues.Textes("Erreur"), Textes{MessageEntreeSortie(resultats, EACCES)});
    // Arrêt dans ChargeResultats : le fichier et sa ligne de journal sont écrits, aucune
    // fenêtre n'est montrée, la suite de la commande est sautée.
    QVERIFY(!b.programme->MemoResultat->isVisible());
    QVERIFY(!b.programme->GraphResultat->isVisible());
    QCOMPARE(b.programme->MemoResultat->SortieTexte()->toPlainText(),
             QStringLiteral("texte d'avant"));
    QVERIFY(b.Panneau(6) != "Sortie texte : 100 %");
    QVERIFY(b.Journal().ends_with(Ligne(" : écriture du fichier de résultats : "_cp + resultats) +
                                  Separateur()));
    QCOMPARE(LitTout(b.dossier / "essai.zlp"), DonneesEssai());

    // Le fichier rendu lisible, il contient bien le résultat, et la commande aboutit.
    QCOMPARE(::chmod(resultats.c_str(), 0644), 0);
    const std::string ecrit = LitTout(resultats);
    QVERIFY(ecrit.starts_with("Résultat du rangement des objets\r\n"_cp));
    VerifieToutAbouti(b, resultats, 1);
    QCOMPARE(LitTout(resultats), ecrit);
    QCOMPARE(Fichiers(b.dossier.Chemin()), (Textes{"Zelpa98.log", "essai.rst", "essai.zlp"}));
}

QTEST_MAIN(TestDefaillancesFenetre)
#include "test_defaillances_fenetre.moc"
