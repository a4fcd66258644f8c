# The Windows edition as a zip of quibel.exe and as a per-user NSIS installer (Debian's makensis).
install(TARGETS quibel RUNTIME DESTINATION .)
set(CPACK_GENERATOR ZIP NSIS64)
set(CPACK_PACKAGE_NAME quibel)
set(CPACK_PACKAGE_VENDOR "Verkehrsverbund Quelde/Varn")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quibel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY quibel)
set(CPACK_PACKAGE_FILE_NAME quibel-${PROJECT_VERSION}-windows-x64)
set(CPACK_NSIS_DISPLAY_NAME Fahrkartenautomat)
set(CPACK_NSIS_PACKAGE_NAME "Fahrkartenautomat Quelde/Varn")
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/ui/win32/quibel.ico)
# The 64-bit stub: the default 32-bit one exits 0 under a 64-bit Wine and installs nothing.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# Our template (per user, no administrator) instead of CPack's (for all users).
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
include(CPack)
