# Traduction anglaise : translations/zelpa98_en.ts, gardé dans le dépôt, donne le .qm que
# lrelease construit et qui est embarqué dans les fenêtres (ressource :/traductions).
#   cmake --build build --target update_translations   # relève les textes (lupdate)
# Les Traduit("Contexte", "texte") du noyau sont relevés comme des translate() de Qt,
# les ATraduire comme des QT_TRANSLATE_NOOP.
# Core ici aussi : ses macros de ressources servent dans cette portée.
find_package(Qt6 REQUIRED COMPONENTS Core LinguistTools)

set(ZELPA_TS ${PROJECT_SOURCE_DIR}/translations/zelpa98_en.ts)
# Sans numéros de ligne dans le .ts : il ne change que quand un texte change.
set(ZELPA_OPTIONS_LUPDATE -locations none -no-obsolete
  -tr-function-alias translate+=Traduit,translate+=TraduitUtf8,QT_TRANSLATE_NOOP+=ATraduire)
file(GLOB_RECURSE ZELPA_SOURCES_TRADUITES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.hpp)

qt6_add_translations(zelpa_fenetres TS_FILES ${ZELPA_TS}
  SOURCES ${ZELPA_SOURCES_TRADUITES}
  LUPDATE_OPTIONS ${ZELPA_OPTIONS_LUPDATE}
  RESOURCE_PREFIX /traductions)
