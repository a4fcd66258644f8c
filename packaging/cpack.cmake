# A Debian package of the program: cpack -G DEB in a release build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quibel)
set(CPACK_PACKAGE_CONTACT "${QUIBEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
A simulation of the coin-operated ticket machine of a regional transport
association, with German texts: choose one of five tariff zones, pay with
2 €, 1 €, 0,50 €, 0,20 € and 0,10 € coins, take the ticket and the change.

The machine's money is 80-bit x87 extended binary floating point, computed in
software. Started with --rechenweg, a second window lists every money
operation with its exact value, so it shows why a sale pays the change it
pays.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUIBEL_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The window needs the metric-compatible fonts besides the Qt libraries; its icon is built in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
include(CPack)
