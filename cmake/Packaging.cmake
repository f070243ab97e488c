# Installing the game and packaging it: the executable and content (InstallLayout.cmake), the
# desktop entry, icons, AppStream metainfo, manual page and copyright notes, and CPack's Debian
# package and portable folder.
function(lexilink_install_rules)
  set(packaging "${CMAKE_SOURCE_DIR}/packaging")
  set(generated "${CMAKE_BINARY_DIR}/packaging")
  install(TARGETS lexilink RUNTIME DESTINATION "${LEXILINK_INSTALL_BINDIR}")
  # SOURCES.md goes with the copyright notes; the tools' working notes stay in the source tree.
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${LEXILINK_INSTALL_CONTENTDIR}"
          PATTERN "SOURCES.md" EXCLUDE)

  configure_file("${packaging}/lexilink.desktop.in" "${generated}/${LEXILINK_APP_ID}.desktop" @ONLY)
  configure_file("${packaging}/metainfo.xml.in" "${generated}/${LEXILINK_APP_ID}.metainfo.xml" @ONLY)
  configure_file("${packaging}/lexilink.6" "${generated}/lexilink.6" @ONLY)
  install(FILES "${generated}/${LEXILINK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${generated}/${LEXILINK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  file(GLOB icon_sizes LIST_DIRECTORIES true RELATIVE "${packaging}/icons" "${packaging}/icons/*")
  foreach(size ${icon_sizes})
    install(FILES "${packaging}/icons/${size}/lexilink.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps")
  endforeach()

  # Debian keeps manual pages and changelogs compressed, without a time stamp (gzip -n).
  find_program(GZIP_PROGRAM gzip REQUIRED)
  add_custom_command(OUTPUT "${generated}/lexilink.6.gz"
    COMMAND "${GZIP_PROGRAM}" -9nc "${generated}/lexilink.6" > "${generated}/lexilink.6.gz"
    DEPENDS "${generated}/lexilink.6" VERBATIM)
  add_custom_command(OUTPUT "${generated}/changelog.Debian.gz"
    COMMAND "${GZIP_PROGRAM}" -9nc "${packaging}/changelog" > "${generated}/changelog.Debian.gz"
    DEPENDS "${packaging}/changelog" VERBATIM)
  add_custom_target(lexilink_packaging_docs ALL DEPENDS "${generated}/lexilink.6.gz" "${generated}/changelog.Debian.gz")
  install(FILES "${generated}/lexilink.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

  set(docdir "${CMAKE_INSTALL_DATADIR}/doc/lexilink")
  install(FILES "${packaging}/copyright" "${CMAKE_SOURCE_DIR}/content/SOURCES.md" "${generated}/changelog.Debian.gz"
          DESTINATION "${docdir}")
endfunction()
lexilink_install_rules()

set(CPACK_PACKAGE_NAME "lexilink")
set(CPACK_PACKAGE_VENDOR "The Lexilink developers")
set(CPACK_PACKAGE_CONTACT "${LEXILINK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle on a wheel of letters")
set(CPACK_PACKAGE_DESCRIPTION "Drag across a wheel of letters to spell words and fill the crossword or
the rows of slots on the board. Words the board does not hold count as extra
words, and coins buy hints. Thousands of levels in fourteen languages, with a
daily puzzle and a daily bonus.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")

set(CPACK_DEBIAN_PACKAGE_NAME "lexilink")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEXILINK_PACKAGE_MAINTAINER}")
# The libraries the executable links are derived when the package is made (CPackOptions.cmake);
# the fonts it draws with are read from the system's font folders, so they are named here.
set(LEXILINK_PACKAGE_FONT_DEPENDS "fonts-noto-core | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The pictures and sounds are compressed already; xz would take minutes for a few percent.
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")
# The Debian package installs into the prefix the build was configured with, which is where the
# executable looks when its own folder does not hold the content; the portable folder holds the
# same layout at its top.
set(CPACK_PACKAGE_FILE_NAME "lexilink-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
configure_file("${CMAKE_SOURCE_DIR}/cmake/CPackOptions.cmake.in" "${CMAKE_BINARY_DIR}/CPackOptions.cmake.gen" @ONLY)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/CPackOptions.cmake" INPUT "${CMAKE_BINARY_DIR}/CPackOptions.cmake.gen")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackOptions.cmake")
set(CPACK_GENERATOR "DEB;TGZ")
include(CPack)
