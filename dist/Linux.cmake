# Installing the game the way the desktop expects (GNUInstallDirs), and its Debian package.
#   cmake --install build/default --prefix DIR     the program, its data, menu entry, icons
#   cmake --build --preset default --target package    build/default/flightline_*.deb

set(_dist ${CMAKE_SOURCE_DIR}/dist)
set(_made ${CMAKE_BINARY_DIR}/dist)

# The program, and beside it in the data folder everything it reads at run time. The font is
# the system's own, found through fontconfig (the package depends on fonts-dejavu-core); with
# FLIGHTLINE_BUNDLE_FONT a copy goes into the data folder too, for systems without it.
option(FLIGHTLINE_BUNDLE_FONT "Install a copy of the interface font beside the game's data" OFF)
install(TARGETS flightline RUNTIME DESTINATION ${FLIGHTLINE_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${FLIGHTLINE_ASSET_DIR}/ DESTINATION ${FLIGHTLINE_INSTALL_DATA_DIR}
  PATTERN README.md EXCLUDE
  PATTERN "*.part" EXCLUDE
  PATTERN "*.ttf" EXCLUDE)
if(FLIGHTLINE_BUNDLE_FONT)
  install(FILES ${FLIGHTLINE_FONT_COPIES} DESTINATION ${FLIGHTLINE_INSTALL_DATA_DIR}/fonts)
endif()

# The package's maintainer, set before the changelog that names it is written.
set(FLIGHTLINE_PACKAGE_MAINTAINER "Flightline developers <flightline@example.org>" CACHE STRING
  "The Debian package's Maintainer field: a name and an address")

# Where a software centre sends its users (the metainfo's links) and where it fetches the
# screenshots (a folder holding docs/screens' files): settings of the build, for whoever hosts
# the game's page.
set(FLIGHTLINE_HOMEPAGE_URL "https://flightline.example.org/" CACHE STRING
  "The game's home page (the metainfo's homepage link)")
set(FLIGHTLINE_BUGTRACKER_URL "https://flightline.example.org/issues" CACHE STRING
  "Where players report faults (the metainfo's bug-tracker link)")
set(FLIGHTLINE_SCREENSHOT_URL "https://flightline.example.org/screens" CACHE STRING
  "The folder on the web holding docs/screens' pictures (the metainfo's screenshots)")
foreach(_url FLIGHTLINE_HOMEPAGE_URL FLIGHTLINE_BUGTRACKER_URL FLIGHTLINE_SCREENSHOT_URL)
  if(NOT ${_url} MATCHES "^https?://[^/ \t<>\"&]+(/[^ \t<>\"&]*)?$")
    message(FATAL_ERROR "${_url} is \"${${_url}}\": expected an http:// or https:// address "
      "without spaces, quotes, <, > or &")
  endif()
endforeach()
string(REGEX REPLACE "/+$" "" FLIGHTLINE_SCREENSHOT_URL_BASE "${FLIGHTLINE_SCREENSHOT_URL}")
# The metainfo's contact for the people who collect it: the maintainer's address.
if(NOT FLIGHTLINE_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <([^<> ]+@[^<> ]+)>$")
  message(FATAL_ERROR "FLIGHTLINE_PACKAGE_MAINTAINER is \"${FLIGHTLINE_PACKAGE_MAINTAINER}\": "
    "expected a name and an address, \"Name <someone@example.org>\"")
endif()
set(FLIGHTLINE_UPDATE_CONTACT "${CMAKE_MATCH_1}")

# The menu entry, the metainfo software centres read, and the manual page, with this version.
# The entry starts the program by name where the prefix's programs are on everyone's PATH
# (/usr, /usr/local), by its full path elsewhere (~/.local, /opt/...): written at install time,
# when the prefix is known, readable by all whatever the checkout's own file modes.
set(FLIGHTLINE_EXEC "@FLIGHTLINE_EXEC@")
configure_file(${_dist}/flightline.desktop.in ${_made}/${FLIGHTLINE_APP_ID}.desktop.in @ONLY)
configure_file(${_dist}/flightline.metainfo.xml.in ${_made}/${FLIGHTLINE_APP_ID}.metainfo.xml @ONLY)
# Their translated names, comments, summaries and descriptions are merged in from po/ by
# msgfmt, so the templates stay English only.
add_custom_command(OUTPUT ${_made}/translated/${FLIGHTLINE_APP_ID}.desktop.in
    ${_made}/translated/${FLIGHTLINE_APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_made}/translated
  COMMAND ${MSGFMT_PROGRAM} --desktop --template=${_made}/${FLIGHTLINE_APP_ID}.desktop.in
    -d ${CMAKE_SOURCE_DIR}/po -o ${_made}/translated/${FLIGHTLINE_APP_ID}.desktop.in
  COMMAND ${MSGFMT_PROGRAM} --xml --template=${_made}/${FLIGHTLINE_APP_ID}.metainfo.xml
    -d ${CMAKE_SOURCE_DIR}/po -o ${_made}/translated/${FLIGHTLINE_APP_ID}.metainfo.xml
  DEPENDS ${_made}/${FLIGHTLINE_APP_ID}.desktop.in ${_made}/${FLIGHTLINE_APP_ID}.metainfo.xml
    ${FLIGHTLINE_PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS
  COMMENT "Merging the translations into the desktop entry and the metainfo")
add_custom_target(flightline_desktop_files ALL
  DEPENDS ${_made}/translated/${FLIGHTLINE_APP_ID}.desktop.in
    ${_made}/translated/${FLIGHTLINE_APP_ID}.metainfo.xml)
configure_file(${_dist}/flightline.6.in ${_made}/flightline.6.in @ONLY)
configure_file(${_dist}/changelog.in ${_made}/changelog @ONLY)
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?$\")
    set(FLIGHTLINE_EXEC flightline)
  else()
    set(FLIGHTLINE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${FLIGHTLINE_INSTALL_PROGRAM_DIR}/flightline\")
  endif()
  set(_entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${FLIGHTLINE_APP_ID}.desktop\")
  message(STATUS \"Installing: \${_entry} (Exec=\${FLIGHTLINE_EXEC})\")
  configure_file(${_made}/translated/${FLIGHTLINE_APP_ID}.desktop.in \"\${_entry}\" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
install(FILES ${_made}/translated/${FLIGHTLINE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${FLIGHTLINE_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  PATTERN "*.part" EXCLUDE)

# Debian keeps manual pages and changelogs compressed, without a time stamp inside (-n), so the
# same sources give the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
# The manual page's options and keys come from the program's own table (tools/manual), so the
# page lists exactly what --help does.
add_custom_command(OUTPUT ${_made}/flightline.6
  COMMAND flightline_manual ${_made}/flightline.6.in ${_made}/flightline.6
  DEPENDS flightline_manual ${_made}/flightline.6.in
  COMMENT "Writing the manual page's options and keys")
add_custom_command(OUTPUT ${_made}/flightline.6.gz ${_made}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${_made}/flightline.6 > ${_made}/flightline.6.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${_made}/changelog > ${_made}/changelog.gz
  DEPENDS ${_made}/flightline.6 ${_made}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(flightline_dist_files ALL DEPENDS ${_made}/flightline.6.gz ${_made}/changelog.gz)
# Whatever builds the program builds what installing it needs (./play.sh builds it alone).
add_dependencies(flightline flightline_dist_files flightline_desktop_files)
install(FILES ${_made}/flightline.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_dist}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.gz)

# The Debian package: the dependencies come from the libraries the program links (shlibdeps),
# plus the font, plus what the program and SDL open by name at run time, which shlibdeps cannot
# see. Debian's SDL package already depends on the X11, Wayland, ALSA and PulseAudio libraries
# it opens; not on EGL and GLES, through which the game's window gets its OpenGL ES context, nor
# on the GL library its X11 window asks first for that context (GLX: without libGL.so.1 the
# window does not open, as a clean root shows).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flightline)
set(CPACK_PACKAGE_VENDOR "Flightline developers")
set(CPACK_PACKAGE_CONTACT "${FLIGHTLINE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade puzzle game: draw the path, the arrow flies it")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Press the launcher and draw a path with the mouse; the arrow flies it point
by point, then shoots on straight. Glowing targets on a flat field are
destroyed, take two passes, or explode the arrow. 88 levels.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program opens SDL itself when its window or sound device opens, libcurl at the first
# web request and fontconfig when the font is not where the build found it
# (engine/core/SdlLibrary.cpp, HttpTransport.cpp, SystemFonts.cpp), so shlibdeps does not see
# them either: the packages holding the sonames it opens, at the versions shlibdeps gave when
# they were linked (SDL, fontconfig) and whose CURLOPT_PROTOCOLS_STR it sets (libcurl).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgl1, libgles2")
foreach(_opened "${FLIGHTLINE_SDL_SONAME}|2.0.12" "${FLIGHTLINE_CURL_SONAME}|7.85.0"
    "${FLIGHTLINE_FONTCONFIG_SONAME}|2.13")
  string(REPLACE "|" ";" _opened "${_opened}")
  list(GET _opened 0 _soname)
  list(GET _opened 1 _version)
  execute_process(COMMAND dpkg-query -S "*/${_soname}" OUTPUT_VARIABLE _owner
    RESULT_VARIABLE _found ERROR_QUIET)
  if(_found EQUAL 0 AND _owner MATCHES "^([^:, ]+)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1} (>= ${_version})")
  else()
    message(WARNING "no installed package holds ${_soname}: a Debian package made here would "
      "not depend on it")
  endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
# The package's file dates (dist/PackageDates.cmake.in): SOURCE_DATE_EPOCH when it is set, else
# this version's day.
configure_file(${_dist}/PackageDates.cmake.in ${_made}/PackageDates.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${_made}/PackageDates.cmake)
include(CPack)
