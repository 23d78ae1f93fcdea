# The Debian package, made with "cpack -G DEB" in a Release build: the programs (stripped),
# the script, the demo home, the help texts and the manual pages under /usr, with the
# dependencies dpkg-shlibdeps finds and Debian's copyright and changelog files.
include(GNUInstallDirs)
set(qx_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${qx_doc_dir})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog COPYONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND ${QX_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(qx_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${qx_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Quillox developers <quillox-developers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen menu shell for the terminal")
# The synopsis is the summary above; CPack indents these lines and turns the empty one into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quillox is a full-screen, colour, keyboard- and mouse-driven menu of your
own applications, read from a plain text file. An entry runs a list of
command lines or opens a sub-menu, and may ask for a password first. Hot
keys open a shell, a menu editor, a colour set-up, a file manager with a
viewer and an editor, and the help of every screen.

Quillox was designed for a DOS PC and runs on a small emulated PC of its
own, drawn in any terminal: xterm, tmux, screen, the Linux console.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
