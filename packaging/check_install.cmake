# Installs the build into a scratch prefix and checks that each file reached its standard place.
file(REMOVE_RECURSE ${STAGED})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGED}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path
    bin/quibel
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man1/quibel.1.gz
    share/doc/quibel/copyright
    share/doc/quibel/changelog.gz)
  if(NOT EXISTS ${STAGED}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
