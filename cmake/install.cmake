# Installing like a Debian program: `cmake --install` puts the program, its
# menu entry, icons, manual page, examples and AppStream data into the GNU
# install directories below the prefix, and CPack makes the .deb of the same.
include(GNUInstallDirs)

set(PILESTAB_MAINTAINER "pilestab developers <developers@pilestab.org>")
set(data_out ${CMAKE_BINARY_DIR}/data)

# The release notes of the menu data and of the package name the version
# they describe; a version raised in one place only would ship a package that
# contradicts itself.
file(STRINGS ${CMAKE_SOURCE_DIR}/doc/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^pilestab \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "doc/changelog: the first entry must be that of version ${PROJECT_VERSION}: ${changelog_head}")
endif()
file(READ ${CMAKE_SOURCE_DIR}/data/${PILESTAB_APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/${PILESTAB_APP_ID}.metainfo.xml: the first release must be version ${PROJECT_VERSION}")
endif()

# The PNG icons are drawn from the one SVG at build time, so they cannot
# drift from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(icon_svg ${CMAKE_SOURCE_DIR}/data/${PILESTAB_APP_ID}.svg)
set(icon_sizes 16 32 48 64 128 256)
set(data_files)
foreach(size IN LISTS icon_sizes)
  set(png ${data_out}/icons/${size}x${size}/${PILESTAB_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${data_out}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND data_files ${png})
endforeach()

# Debian wants both compressed at the highest level and without a time stamp
# (-n), so that the same sources give the same package.
configure_file(${CMAKE_SOURCE_DIR}/doc/pilestab.1.in ${data_out}/pilestab.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/doc/changelog ${data_out}/changelog COPYONLY)
foreach(name pilestab.1 changelog)
  add_custom_command(OUTPUT ${data_out}/${name}.gz
    COMMAND ${GZIP} -9nkf ${data_out}/${name}
    DEPENDS ${data_out}/${name} VERBATIM)
  list(APPEND data_files ${data_out}/${name}.gz)
endforeach()
add_custom_target(pilestab_data ALL DEPENDS ${data_files})

install(TARGETS pilestab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${PILESTAB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${PILESTAB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS icon_sizes)
  install(FILES ${data_out}/icons/${size}x${size}/${PILESTAB_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${data_out}/pilestab.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pilestab/examples
        FILES_MATCHING PATTERN "*.json")
install(FILES ${data_out}/changelog.gz doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package depends on exactly the run-time list of scripts/packages.sh.
execute_process(
  COMMAND bash -c "source \"$1\" && IFS=, && echo \"\${RUNTIME_PACKAGES[*]}\"" _ ${CMAKE_SOURCE_DIR}/scripts/packages.sh
  OUTPUT_VARIABLE runtime_packages OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed OR NOT runtime_packages)
  message(FATAL_ERROR "scripts/packages.sh gives no RUNTIME_PACKAGES")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/packages.sh)
string(REPLACE "," ", " runtime_packages "${runtime_packages}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pilestab)
set(CPACK_PACKAGE_VENDOR "pilestab developers")
set(CPACK_PACKAGE_CONTACT "${PILESTAB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stability calculation of a pile foundation")
set(CPACK_PACKAGE_DESCRIPTION
"pilestab calculates the stability of a pile foundation by the displacement
method, in SI units, after the Japanese design code for highway bridges,
part IV (substructures). The design conditions are picked in a fixed
sequence of Japanese windows; the calculation sheet shows the allowable
bearing capacity and pull-out force of one pile, the stability constants,
the footing displacements and pile-head forces, the section forces with
their bending-moment diagrams and the checks against the allowable values,
one printable page per window.

The whole sheet can also be written to one A4 PDF from the command line,
without a display, with the calculated values as JSON for scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_packages}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# Not the builder's umask: folders of a package are 0755.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

# The package, unpacked as a user would get it, checked by the Debian tools.
# Not in a sanitizer build: that binary needs the sanitizer run-time
# libraries, and is never shipped.
if(NOT PILESTAB_SANITIZE)
  set(package_test ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh)
  set(package_args ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${CMAKE_CPACK_COMMAND} ${PROJECT_VERSION} ${PILESTAB_APP_ID})
  add_test(NAME package_build COMMAND bash ${package_test} build ${package_args})
  set_tests_properties(package_build PROPERTIES FIXTURES_SETUP deb SKIP_RETURN_CODE 77 TIMEOUT 600)
  foreach(step installed validate lintian depends)
    add_test(NAME package_${step} COMMAND bash ${package_test} ${step} ${package_args})
    set_tests_properties(package_${step} PROPERTIES FIXTURES_REQUIRED deb SKIP_RETURN_CODE 77 TIMEOUT 600
                         ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
  endforeach()
endif()
