#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/espace_travail.hpp"

namespace zelpa {
namespace {

// Un espace neuf se lit tout à zéro : textes vides, valeurs et distances nulles, jusqu'aux
// coins de la place pleine.
TEST(EspaceTravail, NeufToutANul) {
    const auto e = std::make_unique<EspaceTravail>();
    const int bord = EspaceTravail::Cote - 1;
    for (const auto& [i, j] : {std::pair{0, 0}, {1, 1}, {1, bord}, {bord, 1}, {bord, bord}}) {
        EXPECT_EQ(e->Normalisee(i, j), "");
        EXPECT_EQ(e->ValeurNormalisee(i, j), 0.0L);
        EXPECT_FALSE(e->Connue(i, j));
        EXPECT_EQ(e->DistObjets(i, j), 0.0L);
        EXPECT_EQ(e->DistCaracteres(i, j), 0.0L);
    }
}

// Tout texte se relit tel quel, qu'il tienne dans la place d'une case ou déborde, et quel
// que soit le texte d'avant ; les cases voisines n'en voient rien.
TEST(EspaceTravail, TextesDeToutesLongueurs) {
    const auto e = std::make_unique<EspaceTravail>();
    const std::string textes[] = {"",
                                  "?",
                                  "0,123456789012345",
                                  std::string(TexteCourt::Max, '7'),
                                  std::string(TexteCourt::Max + 1, '8'),
                                  "1,23456789012346E-4951",
                                  std::string(1000, 'x'),
                                  std::string("a\0b", 3),
                                  "1"};
    e->FixeNormalisee(3, 4, "voisin");
    e->FixeNormalisee(3, 6, std::string(40, 'v'));
    for (const std::string& avant : textes) {
        for (const std::string& t : textes) {
            e->FixeNormalisee(3, 5, avant);
            e->FixeNormalisee(3, 5, t);
            ASSERT_EQ(e->Normalisee(3, 5), t) << avant.size() << " puis " << t.size();
            ASSERT_EQ(e->Normalisee(3, 4), "voisin");
            ASSERT_EQ(e->Normalisee(3, 6), std::string(40, 'v'));
        }
    }
}

// Des fils distincts écrivent des cases distinctes, textes longs compris.
TEST(EspaceTravail, FilsSurDesCasesDistinctes) {
    const auto e = std::make_unique<EspaceTravail>();
    const auto texte = [](int i, int j) {
        return std::to_string(i) + "/" + std::to_string(j) + std::string((i + j) % 40, '#');
    };
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f) {
        fils.emplace_back([&, f] {
            for (int i = 1 + f; i < EspaceTravail::Cote; i += 4) {
                for (int j = 1; j < 60; ++j) {
                    e->FixeNormalisee(i, j, texte(i, j));
                }
            }
        });
    }
    for (auto& f : fils) {
        f.join();
    }
    for (int i = 1; i < EspaceTravail::Cote; ++i) {
        for (int j = 1; j < 60; ++j) {
            ASSERT_EQ(e->Normalisee(i, j), texte(i, j)) << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace zelpa
