# Install rules and the Debian package: the binaries, the desktop entry and
# its icons, the AppStream metainfo, the man pages and the documents.
include(GNUInstallDirs)

set(TORVANE_ID org.torvane.Torvane)
set(TORVANE_RELEASE_DATE 2026-12-15)
set(TORVANE_RELEASE_RFC2822 "Tue, 15 Dec 2026 12:00:00 +0000")
set(TORVANE_HOMEPAGE "https://torvane.org/")

configure_file(dist/${TORVANE_ID}.metainfo.xml.in dist/${TORVANE_ID}.metainfo.xml @ONLY)
# Man pages and the changelog are installed compressed, as Debian wants them.
set(compressed)
set(pages torvane.1 torvane-sim.1)
if(TARGET torvane-sim-mpi)
  list(APPEND pages torvane-sim-mpi.1)
endif()
foreach(file ${pages} changelog)
  configure_file(dist/${file}.in dist/${file} @ONLY)
  add_custom_command(OUTPUT dist/${file}.gz
    COMMAND gzip -9n -c ${file} > ${file}.gz
    DEPENDS ${PROJECT_BINARY_DIR}/dist/${file}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/dist
    VERBATIM)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/dist/${file}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

install(TARGETS torvane-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET torvane-sim-mpi)
  install(TARGETS torvane-sim-mpi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# A build without the program (only the model and its runner) installs no
# desktop entry, icon or metainfo.
if(TARGET torvane)
  install(TARGETS torvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES dist/${TORVANE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_BINARY_DIR}/dist/${TORVANE_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 24 32 48 64 128 256 512)
    install(FILES assets/icon/torvane-${size}.png RENAME ${TORVANE_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES assets/icon/torvane.svg RENAME ${TORVANE_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
list(TRANSFORM pages PREPEND ${PROJECT_BINARY_DIR}/dist/)
list(TRANSFORM pages APPEND .gz)
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE NOTICE dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME torvane)
set(CPACK_PACKAGE_VENDOR "The Torvane developers")
set(CPACK_PACKAGE_CONTACT "The Torvane developers <developers@torvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "epidemic simulation over the departments of France, on a map")
set(CPACK_PACKAGE_DESCRIPTION
  "Torvane simulates the spread of an epidemic over the 96 departments of\n\
metropolitan France and shows it on a map: stochastic or deterministic runs,\n\
quarantine policies, editable disease parameters, replay of the days, daily\n\
curves per department and a comparison with the deaths recorded in 2020.\n\
The package also holds torvane-sim, which runs the model without a display\n\
and prints its daily series as CSV.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The film export's libraries, named as well as found by dpkg-shlibdeps: the
# H.264 encoder comes with Debian 12's libavcodec59 (through libx264).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgif7, libavcodec59, libavformat59, libavutil57, libswscale6")
# The map and the manual draw text: any font works, these are what it is tested with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
# torvane-sim-mpi's library comes with the package's dependencies; mpirun does not.
if(TARGET torvane-sim-mpi)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openmpi-bin")
endif()
include(CPack)

# The translation catalogues that po/ compiled into the build tree.
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/locale DESTINATION ${CMAKE_INSTALL_DATADIR})
