# The game's two font families come from Debian font packages (scripts/setup installs
# them); the build copies them into data/assets/fonts/ with the manifest the engine reads.
#   Pixel   — GNU Unifont: every character of the Basic Multilingual Plane, so any name a
#             player types can be shown
#   Destroy — Bebas Neue Bold, the display face of titles
find_file(ORVANTA_FONT_PIXEL unifont.otf PATHS /usr/share/fonts/opentype/unifont NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(ORVANTA_FONT_DESTROY BebasNeue-Bold.otf PATHS /usr/share/fonts/opentype/bebas-neue NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(ORVANTA_FONTS_DIR ${CMAKE_BINARY_DIR}/data/assets/fonts)
configure_file(${ORVANTA_FONT_PIXEL} ${ORVANTA_FONTS_DIR}/unifont.otf COPYONLY)
configure_file(${ORVANTA_FONT_DESTROY} ${ORVANTA_FONTS_DIR}/BebasNeue-Bold.otf COPYONLY)
file(WRITE ${ORVANTA_FONTS_DIR}/fonts.txt
  "# family  file  [bold file]\n"
  "Pixel unifont.otf\n"
  "Destroy BebasNeue-Bold.otf\n")
