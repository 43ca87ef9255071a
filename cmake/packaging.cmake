# The Debian package, built by `cpack -G DEB` from the install rules
# (scripts/package.sh): lumivo_<version>_amd64.deb.
include(GNUInstallDirs)
set(LUMIVO_MAINTAINER "Lumivo maintainers <maintainers@users.noreply.c-seed-e01c7723.example>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")

# Debian keeps a package's documents under its own lower-case name.
set(lumivo_docdir ${CMAKE_INSTALL_DATADIR}/doc/lumivo)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${lumivo_docdir})
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
lumivo_gzip(${PROJECT_BINARY_DIR}/debian/changelog)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${lumivo_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LUMIVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch image converter with a German and English user interface")
# Lines of the long description stay within 80 columns (Debian policy).
set(CPACK_PACKAGE_DESCRIPTION
    "Lumivo writes every picture of a list as a JPEG file, beside its source or
below a chosen folder, never overwriting anything. It reads some twenty
formats, HEIC, AVIF, WebP and JPEG XL among them, and can change the size,
tint the pictures sepia or in a colour of one's own, stamp a text or picture
watermark and keep EXIF, XMP and ICC data. Adjustments are kept as named
profiles; runs use every processor core.
.
The package holds the window (lumivo) and its headless twin for scripts
(lumivo-batch), with their man pages and the bash completion.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Qt's German dialog texts: used when present, in German.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
