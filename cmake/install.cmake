# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the toolkit like any other command-line tool: the three programs, a manual page
# for each and the example files. `cmake --install BUILD --prefix PREFIX` puts them under
# PREFIX; `cpack -G DEB` (in BUILD) packs the same files into a Debian package for /usr.
include(GNUInstallDirs)

set(TOOLKIT_PROGRAMS polepath scatterview stabcheck)
set(TOOLKIT_EXAMPLES_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/control-toolkit/examples)

foreach(program IN LISTS TOOLKIT_PROGRAMS)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The licence, in the form Debian keeps it for every package.
install(FILES cmake/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/control-toolkit)
# polepath's exact arithmetic, loaded from bin/../lib/control-toolkit when it is first needed.
install(TARGETS polepath_exact polepath_lanes LIBRARY DESTINATION lib/control-toolkit)
# The data files and answer scripts; the script that made them and git's files stay behind.
install(DIRECTORY examples/ DESTINATION ${TOOLKIT_EXAMPLES_DIR}
        PATTERN "*.py" EXCLUDE PATTERN ".*" EXCLUDE)

# The Debian package. Its dependencies are found from the programs' shared libraries
# (libc6, libstdc++6, libgcc-s1, zlib1g, libpng16-16, libgsl27 and, when built with ALSA,
# libasound2), and
# named explicitly for polepath's modules, FLINT and Arb for its exact arithmetic and Highway
# for its lanes, which the programs load only when they need them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME control-toolkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Control toolkit maintainers <maintainers@control-toolkit.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "root locus, dot plot and Routh-Hurwitz programs for linear control systems")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three interactive terminal programs: polepath (root locus with a walkable plot),\n\
 scatterview (dot plot of a data file) and stabcheck (Routh-Hurwitz table and root count).")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# dpkg-shlibdeps (Debian's dpkg-dev) finds the libraries the programs link; without it the
# package names the ones every build links.
find_program(TOOLKIT_DPKG_SHLIBDEPS dpkg-shlibdeps)
# The lanes' module is built with Highway's headers only and needs none of its libraries.
set(TOOLKIT_LOADED_DEPENDS "libflint17, libflint-arb2")
if(TOOLKIT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TOOLKIT_LOADED_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, zlib1g, libpng16-16, ${TOOLKIT_LOADED_DEPENDS}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The sound library is loaded at run time (while the first prompt waits for its answer), so
# dpkg-shlibdeps does not see it; without it the programs ring the terminal bell instead.
if(ALSA_FOUND)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2 | libasound2t64")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

