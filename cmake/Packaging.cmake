# The Debian package: `cpack -G DEB` in the build folder makes quelt_<version>_<arch>.deb from what
# `cmake --install` puts in place. Its library dependencies are dpkg-shlibdeps' findings.

set(QUELT_PACKAGE_MAINTAINER "Quelt maintainers <maintainers@users.noreply.c-seed-99916b13.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quelt developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotter for surfaces z = F(x, y)")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Quelt draws surfaces z = F(x, y) as wire meshes, over a fixed grid or any
part of the plane at any density, filled by height and with axes if asked. A
formula in x and y is typed in, with a rotation and an inclination, the
colours and whether hidden lines are removed, and the surface can then be
turned live with the mouse or the arrow keys. The settings of a window are
saved in equation files (.ecu); pictures are exported as PNG or SVG, copied to
the clipboard or printed, and a surface is exported as a closed STL solid to
print in 3D. The user interface is in Spanish.

quelt-render draws the same pictures without a window, for scripts and
animations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUELT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs in Spanish, like the rest of the program; without them they fall back to English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# Folders 0755 and files as installed, whatever the umask of the one who builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
