# CPack's description of the Debian package. scripts/debian-package fills a folder laid out
# as the package installs (usr/games, usr/lib/orvanta, usr/share/...) and names it, the
# version and where the package goes in the environment.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION "$ENV{ORVANTA_VERSION}")
set(CPACK_PACKAGE_DIRECTORY "$ENV{ORVANTA_PACKAGE_OUT}")
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "$ENV{ORVANTA_PACKAGE_ROOT};/")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_PACKAGE_CONTACT "The orvanta developers <developers@orvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story game on a garbage mountain")
set(CPACK_PACKAGE_DESCRIPTION
  "A jobless man walks a garbage mountain every day. He dodges zombies, ghosts,\n"
  "mosquitoes and explosions, sells the trash he carries home to feed his family,\n"
  "and builds a tower from the blocks he finds, until the ending shows what the\n"
  "tower was for.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_FILE_NAME "orvanta_$ENV{ORVANTA_VERSION}_amd64")
set(CPACK_DEBIAN_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvanta.example/")
# The libraries it links, worked out by dpkg-shlibdeps; the game's own libraries beside it
# are its own. The fonts are Debian's, linked from the game's font folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "$ENV{ORVANTA_PACKAGE_ROOT}/usr/lib/games/orvanta")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-unifont, fonts-bebas-neue")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 1)
