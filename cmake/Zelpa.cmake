# Options communes de compilation des cibles du projet.
add_library(zelpa_options INTERFACE)
target_compile_options(zelpa_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(ZELPA_WERROR)
  target_compile_options(zelpa_options INTERFACE -Werror)
endif()
if(ZELPA_SANITIZE)
  target_compile_options(zelpa_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zelpa_options INTERFACE -fsanitize=address,undefined)
endif()
# GCC 12 voit à tort un chevauchement dans std::string::assign une fois inliné (-O2 et plus,
# faux positif connu de ce compilateur) : l'avertissement -Wrestrict y vise
# la bibliothèque standard, pas ce code. Coupé pour GCC 12 et avant seulement.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zelpa_options INTERFACE -Wno-restrict)
endif()
