#pragma once
// Une exception se vérifie par son type et son message ensemble :
//   EXPECT_THROW_MESSAGE(TexteVersReel("-"), ErreurConversion, "'-' n'est pas ..."_cp) << c.nom;
// Échoue si rien n'est levé, si c'est un autre type, ou si le message diffère (montré en
// UTF-8 : les messages du noyau sont en Windows-1252).
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/texte1252.hpp"

namespace zelpa::test {

// Message de l'exception `Type` levée par `instruction` ; rien si elle ne lève rien. Une
// exception d'un autre type traverse, et le test échoue sur elle.
template <typename Type, typename F>
std::optional<std::string> MessageLeve(F&& instruction) {
    try {
        instruction();
    } catch (const Type& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

template <typename Type, typename F>
::testing::AssertionResult LeveAvecMessage(F&& instruction, const char* texte, const char* nomType,
                                           const std::string& attendu) {
    std::optional<std::string> leve;
    try {
        leve = MessageLeve<Type>(instruction);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure()
               << texte << " lève " << typeid(e).name() << " au lieu de " << nomType << " : "
               << Cp1252VersUtf8(e.what());
    }
    if (!leve) {
        return ::testing::AssertionFailure()
               << texte << " ne lève rien (" << nomType << " attendue)";
    }
    if (*leve != attendu) {
        return ::testing::AssertionFailure()
               << texte << " lève " << nomType << " avec le message\n  « " << Cp1252VersUtf8(*leve)
               << " »\nau lieu de\n  « " << Cp1252VersUtf8(attendu) << " »";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zelpa::test

#define EXPECT_THROW_MESSAGE(instruction, Type, message)                                      \
    EXPECT_TRUE(::zelpa::test::LeveAvecMessage<Type>([&] { static_cast<void>(instruction); }, \
                                                     #instruction, #Type, (message)))
