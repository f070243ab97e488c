# Where an install puts the game: the layout of Debian's games, the executable in games/ and its
# data in share/games/lexilink. Included before the targets, whose content lookup it configures.
include(GNUInstallDirs)

set(LEXILINK_INSTALL_BINDIR "games" CACHE STRING "Where the executable is installed, under the prefix")
set(LEXILINK_INSTALL_CONTENTDIR "${CMAKE_INSTALL_DATADIR}/games/lexilink" CACHE STRING
    "Where the content is installed, under the prefix")
set(LEXILINK_APP_ID "org.lexilink.Lexilink" CACHE STRING "Reverse-DNS identifier of the desktop entry and metainfo")
set(LEXILINK_APP_DEVELOPER_ID "org.lexilink" CACHE STRING "Reverse-DNS identifier of the developer in the metainfo")
set(LEXILINK_PACKAGE_MAINTAINER "The Lexilink developers <lexilink@localhost>" CACHE STRING
    "Maintainer field of the Debian package")
foreach(dir BINDIR CONTENTDIR)
  if(IS_ABSOLUTE "${LEXILINK_INSTALL_${dir}}")
    message(FATAL_ERROR "LEXILINK_INSTALL_${dir} must be relative to the prefix, so that an installed "
                        "folder can be moved or unpacked anywhere")
  endif()
endforeach()

# The executable finds its content by this path from its own folder first, so an install into
# any prefix, an unpacked portable folder and the build tree all find their own content.
file(RELATIVE_PATH LEXILINK_CONTENT_FROM_EXECUTABLE "/prefix/${LEXILINK_INSTALL_BINDIR}"
     "/prefix/${LEXILINK_INSTALL_CONTENTDIR}")
set(LEXILINK_INSTALLED_CONTENT_DIR "${CMAKE_INSTALL_PREFIX}/${LEXILINK_INSTALL_CONTENTDIR}")
set(LEXILINK_INSTALLED_EXECUTABLE "${CMAKE_INSTALL_PREFIX}/${LEXILINK_INSTALL_BINDIR}/lexilink")

# The build tree mirrors the install layout around app/lexilink with a link to the source
# content, so the executable that was built runs by the same rule as the installed one.
cmake_path(ABSOLUTE_PATH LEXILINK_CONTENT_FROM_EXECUTABLE BASE_DIRECTORY "${CMAKE_BINARY_DIR}/app"
           NORMALIZE OUTPUT_VARIABLE build_tree_content)
cmake_path(GET build_tree_content PARENT_PATH build_tree_content_parent)
file(MAKE_DIRECTORY "${build_tree_content_parent}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/content" "${build_tree_content}" SYMBOLIC)
