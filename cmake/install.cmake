# What `cmake --install` puts under the prefix besides the programs, the CMake package
# (in the install tree and, for find_package from a build tree, in the build tree) and the
# DEB and TGZ packages made by cpack.
include(CMakePackageConfigHelpers)

set(pelko_skeleton_destination ${CMAKE_INSTALL_DATADIR}/pelko)
install(FILES ${PELKO_SKELETONS} DESTINATION ${pelko_skeleton_destination})

# The compiled-in skeleton folder gets the skeletons too when the build asks for it, or when
# the folder lies inside the prefix chosen at install time (which --prefix may change).
if(PELKO_INSTALL_SKELETON_DIR)
  install(FILES ${PELKO_SKELETONS} DESTINATION ${PELKO_SKELETON_DIR})
else()
  list(TRANSFORM PELKO_SKELETONS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE skeleton_files)
  install(CODE "
    string(REGEX REPLACE \"/+$\" \"\" prefix \"\${CMAKE_INSTALL_PREFIX}\")
    string(FIND \"${PELKO_SKELETON_DIR}/\" \"\${prefix}/\" position)
    if(position EQUAL 0)
      file(INSTALL DESTINATION \"${PELKO_SKELETON_DIR}\" TYPE FILE
           FILES ${skeleton_files})
    endif()")
endif()

install(FILES docs/pelko++.1 docs/pelko++-explain.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/c-interface.md docs/cxx-interface.md docs/coming-from-yacc.md
              docs/explain.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package config finds the program and the skeletons from its own place, so that the
# same files serve any prefix: root is the path from the config's folder to the top.
function(pelko_package_config folder root executable skeletons)
  set(PELKO_ROOT ${root})
  set(PELKO_EXECUTABLE ${executable})
  set(PELKO_SKELETONS ${skeletons})
  configure_file(cmake/PelkoConfig.cmake.in ${folder}/PelkoConfig.cmake @ONLY)
  configure_file(cmake/PelkoTarget.cmake ${folder}/PelkoTarget.cmake COPYONLY)
  write_basic_package_version_file(${folder}/PelkoConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
endfunction()

file(RELATIVE_PATH to_skeletons ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/skeletons)
pelko_package_config(${PROJECT_BINARY_DIR} . pelko++ ${to_skeletons})

set(pelko_package_destination ${CMAKE_INSTALL_LIBDIR}/cmake/Pelko)
file(RELATIVE_PATH to_prefix ${CMAKE_INSTALL_PREFIX}/${pelko_package_destination}
     ${CMAKE_INSTALL_PREFIX})
set(installed_config ${PROJECT_BINARY_DIR}/installed-config)
pelko_package_config(${installed_config} ${to_prefix} ${CMAKE_INSTALL_BINDIR}/pelko++
                     ${pelko_skeleton_destination})
install(FILES ${installed_config}/PelkoConfig.cmake ${installed_config}/PelkoTarget.cmake
              ${installed_config}/PelkoConfigVersion.cmake
        DESTINATION ${pelko_package_destination})

# cpack -G DEB (or TGZ) in the build tree packs everything installed above.
set(CPACK_PACKAGE_NAME pelko++)
set(CPACK_PACKAGE_VENDOR "the pelko++ developers")
set(CPACK_PACKAGE_CONTACT "the pelko++ developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LALR(1) parser generator for the yacc notation, C and C++")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 8)  # the "-8" of the version banner
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# What the program links at run time: nothing when linked statically.
if(NOT PELKO_STATIC)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
elseif(NOT PELKO_CAN_LINK_STATIC)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
endif()
include(CPack)
