# The Debian package: `cmake --build --preset release --target package` gives
# sumwick_<version>_<arch>.deb with the program, sumwick-sheet, the desktop entry, the icons and the
# manual page. The shared libraries it needs are found by dpkg-shlibdeps (package dpkg-dev); the
# CJK fonts and the database driver, which no library names, are declared here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sumwick)
set(CPACK_PACKAGE_VENDOR "Sumwick")
set(CPACK_PACKAGE_CONTACT "Sumwick maintainers <maintainers@sumwick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic practice worksheets for primary-school children")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Sumwick makes arithmetic practice worksheets: questions of 2 to 9 numbers with any of\n"
  "+ - * /, a number range, a largest answer and whole answers only, laid out on a page with\n"
  "a header for name, class, time and score, ready to preview, print or save as PDF. Grade\n"
  "one also gets number-split questions. The user interface is in Chinese.\n"
  "\n"
  "sumwick-sheet makes the same worksheets from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its SQLite driver as a plugin, which no linked library names either. Qt Charts (the
# marking window's charts) is linked, and named as well so that the package says what it needs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk | fonts-wqy-microhei, libqt6sql6-sqlite, libqt6charts6")
# Qt's own Chinese texts (standard dialog buttons); printing goes through CUPS.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, printer-driver-cups-pdf")
# xz, as Debian compresses its own packages.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
