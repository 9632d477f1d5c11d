# `cpack -G DEB --config <build>/CPackConfig.cmake`: a Debian package of what `cmake --install` puts
# under /usr.
set(CPACK_PACKAGE_NAME rekenuil)
set(CPACK_PACKAGE_VENDOR "Klaver Educatief")
set(CPACK_PACKAGE_CONTACT "Klaver Educatief <info@klaver-educatief.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rekenspel voor jonge kinderen: optellen onder elkaar")
set(CPACK_PACKAGE_DESCRIPTION
    "Twee getallen van drie, vier of vijf cijfers staan onder elkaar, met hun som eronder; in elke kolom\n\
verstopt zich een cijfer achter een groen vraagteken, dat het kind invult. Met puntenbord,\n\
achtergrondmuziek en een bewegend mannetje.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.klaver-educatief.nl")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program takes its sound module only from the folder fixed when it was built: a package of a
# build made for another prefix would play silently, so it is not made.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  set(prefix_check ${PROJECT_BINARY_DIR}/PackagePrefixCheck.cmake)
  file(WRITE ${prefix_check} "message(FATAL_ERROR \"This build is made for ${CMAKE_INSTALL_PREFIX}, the package \
installs into ${CPACK_PACKAGING_INSTALL_PREFIX}: configure with -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does)\")\n")
  set(CPACK_PRE_BUILD_SCRIPTS ${prefix_check})
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# One list, whatever tools the packaging machine has: what the program file and its sound module are
# linked with (`scripts/package.sh --check` compares it with the files themselves), the Qt plugins the
# program cannot run without (the X11 one lies in libqt6gui6; the SQLite driver keeps the learning
# record), and the tunes' instruments and the Arial-sized font, which are read at run time. The
# Wayland pointer cage reaches into Qt's private interface, which holds only for this Qt release.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1 (>= 3.0), \
libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6sql6 (>= 6.4), libqt6texttospeech6 (>= 6.4), \
qt6-base-abi (= ${Qt6_VERSION}), libqt6sql6-sqlite, \
libxcb1, libwayland-client0 (>= 1.20), libfontconfig1 (>= 2.12.6), libpq5, \
libsdl2-2.0-0 (>= 2.0.12), libsdl2-mixer-2.0-0 (>= 2.6), libfluidsynth3 (>= 2.0.5), \
timgm6mb-soundfont, fonts-liberation")
# In a Wayland session the toolkit's Wayland plugin lets the program run natively, with the
# compositor holding the pointer in the digit panel; without it the program runs through XWayland.
# The view and --klas-init read the class database through Qt's PostgreSQL driver, only where a
# school sets one up; the sender talks to it through libpq itself, which the program links.
# Qt's own Dutch translations make the file dialogs and the standard buttons Dutch; without them
# those stay English and the program still runs. Reading aloud needs the speech service and a Dutch
# voice; without them the settings panel greys out "Voorlezen" and says why.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, libqt6sql6-psql, qt6-translations-l10n, qt6-speech-speechd-plugin, speech-dispatcher, \
speech-dispatcher-espeak-ng, espeak-ng")
include(CPack)
