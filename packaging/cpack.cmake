# A Debian package of the program: cpack -G DEB in a release build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quibel)
set(CPACK_PACKAGE_CONTACT "Quibel maintainers <quibel@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The window needs the metric-compatible fonts besides the Qt libraries; its icon is built in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
include(CPack)
