# Installing the game. `cmake --install BUILD --prefix PREFIX` puts the window and the tools in
# PREFIX/bin and the content in PREFIX/share/rollover/Content, where the programs look for it
# beside their bin folder (Platform/Shared/ContentFolder.cpp holds the two to this layout, so
# the folders are fixed here rather than taken from GNUInstallDirs), and the desktop entry, the
# icons and the AppStream metainfo where a Linux desktop finds them. `cpack` in the build folder
# makes a .deb of the same for /usr.

set(ROLLOVER_VERSION 0.1.0)
set(ROLLOVER_RELEASE_DATE 2027-01-03)
# Names the desktop entry, the metainfo and the icon, which desktops match to one another.
set(ROLLOVER_APP_ID org.rollovergame.Rollover)
set(ROLLOVER_PACKAGE_MAINTAINER "Rollover developers <rollover@localhost>" CACHE STRING
    "The Maintainer field of the .deb")

set(packaging_source ${PROJECT_SOURCE_DIR}/Packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/Packaging)
configure_file(${packaging_source}/rollover.desktop.in
               ${packaging_build}/${ROLLOVER_APP_ID}.desktop @ONLY)
configure_file(${packaging_source}/rollover.metainfo.xml.in
               ${packaging_build}/${ROLLOVER_APP_ID}.metainfo.xml @ONLY)

# The game's window, the game playing itself (a check of an installed copy, or of a worlds file
# of one's own) and the cube tool.
install(TARGETS rollover rollover-headless rollover-cubes RUNTIME DESTINATION bin)
# The content with the licences of its fonts and sounds beside them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Content/ DESTINATION share/rollover/Content)
install(FILES ${packaging_build}/${ROLLOVER_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging_build}/${ROLLOVER_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The web app's icons: the first world's cube under its sky.
foreach(size 48 192 512)
    install(FILES ${PROJECT_SOURCE_DIR}/Source/Platform/Web/icon-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${ROLLOVER_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rollover)
set(CPACK_PACKAGE_VERSION ${ROLLOVER_VERSION})
set(CPACK_PACKAGE_CONTACT ${ROLLOVER_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: roll a block over a cube to gather its fragments")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A block rolls over the faces of a cube, one field a step, and over its edges onto the next\n"
    "face: arrow tiles push it on, slippery tiles let it slide, holes let it fall and movable\n"
    "tiles can be dragged aside. Gather every fragment, then reach the finish tile. Nine worlds\n"
    "of five cubes each, with a story between the cubes, undo and hints. In English, German,\n"
    "French and Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, measured by dpkg-shlibdeps (dpkg-dev); Mesa's drivers are
# loaded at run time, so no link names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

# An install into a fresh prefix, played from there, and the .deb read back; each some seconds.
if(ROLLOVER_TESTS)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(packaging_test ${PROJECT_SOURCE_DIR}/Tests/Packaging/packaging_test.py)
    add_test(NAME Packaging.AnInstalledCopyPlaysWithItsOwnContent
             COMMAND ${Python3_EXECUTABLE} ${packaging_test} install ${CMAKE_COMMAND}
                     ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${ROLLOVER_APP_ID}
                     ${ROLLOVER_VERSION})
    add_test(NAME Packaging.TheDebHoldsTheGameAndNamesWhatItNeeds
             COMMAND ${Python3_EXECUTABLE} ${packaging_test} deb ${CMAKE_CPACK_COMMAND}
                     ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${ROLLOVER_APP_ID}
                     ${ROLLOVER_VERSION})
    set_tests_properties(Packaging.AnInstalledCopyPlaysWithItsOwnContent
                         Packaging.TheDebHoldsTheGameAndNamesWhatItNeeds PROPERTIES
        LABELS packaging TIMEOUT 300)
endif()
