// La réserve de fils des distances et de la sériation : quand le système refuse des fils,
// le travail revient aux fils obtenus, au pire au fil appelant seul, avec les mêmes
// résultats au bit près.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/engine/chaine.hpp"
#include "core/engine/fils_de_travail.hpp"
#include "matrice_aleatoire.hpp"
#include "montage_contexte.hpp"

namespace zelpa {
namespace {

// Lanceur qui accorde `accordes` fils puis échoue comme le système à court de processus.
LanceurFil LanceurLimite(int accordes, bool parMemoire) {
    auto restants = std::make_shared<int>(accordes);
    return [restants, parMemoire](std::function<void()> corps) {
        if ((*restants)-- <= 0) {
            if (parMemoire) {
                throw std::bad_alloc();
            }
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::jthread(std::move(corps));
    };
}

TEST(FilsDeTravail, ReplieSurMoinsDeFils) {
    constexpr int NbTaches = 500;
    struct Cas {
        int accordes;
        bool parMemoire;
    };
    for (const Cas c : {Cas{0, false}, Cas{1, false}, Cas{3, false}, Cas{0, true}, Cas{7, false}}) {
        SCOPED_TRACE(c.accordes);
        std::vector<std::atomic<int>> faites(NbTaches);
        std::vector<long double> valeurs(NbTaches);
        int dernier = 0;
        bool croissant = true;
        const int obtenus = RepartitTaches(
            NbTaches, 8,
            [&](int t, int) {
                faites[static_cast<std::size_t>(t)].fetch_add(1);
                valeurs[static_cast<std::size_t>(t)] = 1.0L / (t + 3);
            },
            [&](int n) {
                croissant = croissant && n >= dernier;
                dernier = n;
            },
            LanceurLimite(c.accordes, c.parMemoire));
        EXPECT_EQ(obtenus, c.accordes + 1);
        EXPECT_TRUE(croissant);
        for (int t = 0; t < NbTaches; ++t) {
            ASSERT_EQ(faites[static_cast<std::size_t>(t)].load(), 1) << t;
            ASSERT_EQ(valeurs[static_cast<std::size_t>(t)], 1.0L / (t + 3)) << t;
        }
    }
}

// Un fil dont le tas refuse la mémoire rend sa tâche ; le fil appelant la refait, une fois.
TEST(FilsDeTravail, TacheSansMemoireRefaiteParLAppelant) {
    constexpr int NbTaches = 300;
    std::vector<std::atomic<int>> essais(NbTaches);
    std::vector<long double> valeurs(NbTaches);
    std::vector<int> filsFinal(NbTaches, -1);
    std::atomic<int> refus{0};
    int dernier = 0;
    bool croissant = true;
    RepartitTaches(
        NbTaches, 6,
        [&](int t, int fil) {
            essais[static_cast<std::size_t>(t)].fetch_add(1);
            valeurs[static_cast<std::size_t>(t)] = 0.0L;  // une tâche refaite repart de rien
            if (fil != 0) {
                refus.fetch_add(1);
                throw std::bad_alloc();
            }
            valeurs[static_cast<std::size_t>(t)] = 1.0L / (t + 3);
            filsFinal[static_cast<std::size_t>(t)] = fil;
        },
        [&](int n) {
            croissant = croissant && n >= dernier;
            dernier = n;
        });
    EXPECT_TRUE(croissant);
    EXPECT_EQ(dernier, NbTaches);
    for (int t = 0; t < NbTaches; ++t) {
        ASSERT_EQ(valeurs[static_cast<std::size_t>(t)], 1.0L / (t + 3)) << t;
        ASSERT_EQ(filsFinal[static_cast<std::size_t>(t)], 0) << t;
        ASSERT_LE(essais[static_cast<std::size_t>(t)].load(), 2) << t;
    }
    // Sur le fil appelant, le manque de mémoire est une vraie erreur.
    EXPECT_THROW(RepartitTaches(
                     10, 1, [](int, int) { throw std::bad_alloc(); }, [](int) {}),
                 std::bad_alloc);
}

// Un autre fil fait tout avant que l'appelant ait une tâche (ici : le lanceur le fait
// travailler jusqu'au bout avant de rendre la main). L'appelant rappelle quand même
// entreDeux avec le compte final : la fin se montre et une interruption reste possible.
TEST(FilsDeTravail, AppelantSansTacheRappelleQuandMemeEntreDeux) {
    const LanceurFil toutAvantLAppelant = [](std::function<void()> corps) {
        corps();
        return std::jthread();
    };
    std::vector<int> vus;
    std::atomic<int> faites{0};
    RepartitTaches(
        6, 2, [&](int, int) { faites.fetch_add(1); }, [&](int n) { vus.push_back(n); },
        toutAvantLAppelant);
    EXPECT_EQ(faites.load(), 6);
    EXPECT_EQ(vus, std::vector<int>{6});
    // Une exception de entreDeux (l'utilisateur interrompt) remonte à l'appelant.
    EXPECT_THROW(RepartitTaches(
                     3, 2, [](int, int) {}, [](int) { throw std::runtime_error("arrêt"); },
                     toutAvantLAppelant),
                 std::runtime_error);
}

TEST(FilsDeTravail, CoeursDisponiblesSelonLAffinite) {
    cpu_set_t avant;
    ASSERT_EQ(::sched_getaffinity(0, sizeof avant, &avant), 0);
    cpu_set_t un;
    CPU_ZERO(&un);
    CPU_SET(0, &un);
    if (!CPU_ISSET(0, &avant) || ::sched_setaffinity(0, sizeof un, &un) != 0) {
        GTEST_SKIP() << "affinité non modifiable";
    }
    const int coeurs = CoeursDisponibles();
    ::sched_setaffinity(0, sizeof avant, &avant);
    EXPECT_EQ(coeurs, 1);
    EXPECT_EQ(CoeursDisponibles(), CPU_COUNT(&avant));
}

// La chaîne entière (distances et sériation sur plusieurs fils) sous une vraie limite de
// processus (ulimit -u) : dans un processus fils devenu nobody, aucun fil ne peut naître ;
// le fichier de résultats est pourtant le même octet pour octet.
TEST(FilsDeTravail, ChaineSousUneLimiteDeProcessus) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "changer d'utilisateur demande root (la limite ne tient pas pour root)";
    }
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
        int code = 0;
        try {
            test::MontageContexte m;
            test::RemplitMatriceAleatoire(m.grille, 200, 200, 11);
            if (!ChaineRangement(m.ctx, 'T')) {
                ::_exit(10);
            }
            const std::string libre = test::LitTout(m.espace->FichierResultats);
            for (const auto& e : std::filesystem::directory_iterator(m.dossier.Chemin())) {
                (void)::chown(e.path().c_str(), 65534, 65534);
            }
            (void)::chown(m.dossier.Chemin().c_str(), 65534, 65534);
            const struct rlimit un { 1, 1 };
            if (::setgid(65534) != 0 || ::setuid(65534) != 0 ||
                ::setrlimit(RLIMIT_NPROC, &un) != 0) {
                ::_exit(11);
            }
            try {
                std::thread([] {}).join();
                ::_exit(12);  // la limite ne tient pas ici
            } catch (const std::system_error&) {
            }
            if (!ChaineRangement(m.ctx, 'T')) {
                ::_exit(13);
            }
            code = test::LitTout(m.espace->FichierResultats) == libre ? 0 : 14;
        } catch (...) {
            code = 15;
        }
        ::_exit(code);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(fils, &etat, 0), fils);
    ASSERT_TRUE(WIFEXITED(etat)) << etat;
    if (WEXITSTATUS(etat) == 12) {
        GTEST_SKIP() << "la limite de processus ne s'applique pas ici";
    }
    EXPECT_EQ(WEXITSTATUS(etat), 0);
}

}  // namespace
}  // namespace zelpa
