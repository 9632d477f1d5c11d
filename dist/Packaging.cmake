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
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the program file and its sound module are linked with (SDL2_mixer
# and FluidSynth only by the module, which the program loads itself); the tunes' instruments and the
# Arial-sized font are read at run time, so they are named here.
set(runtime_data "timgm6mb-soundfont, fonts-liberation")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_data}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6sql6 (>= 6.4), libqt6sql6-sqlite, libqt6sql6-psql, libsdl2-mixer-2.0-0, libsdl2-2.0-0, libfluidsynth3, libxcb1, libwayland-client0, libfontconfig1, ${runtime_data}")
endif()
# In a Wayland session the toolkit's Wayland plugin lets the program run natively, with the
# compositor holding the pointer in the digit panel; without it the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
