# `cpack -G DEB` in the build folder makes a Debian package of what VelloraInstall.cmake
# installs, under /usr. The libraries it links are found by dpkg-shlibdeps; what Qt loads as
# plugins at run time (the window system, SQLite) no linker sees, so it is named here.
set(CPACK_PACKAGE_NAME vellora)
set(CPACK_PACKAGE_VENDOR "The Vellora developers")
set(CPACK_PACKAGE_CONTACT "${VELLORA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writing app for long texts in Markdown")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellora is a desktop application for writing long texts (books, articles,
journals) in Markdown. The library is a plain folder of Markdown files;
Vellora adds an editor with Czech typography, organisation, statistics and
goals, export, publishing, an optional editing assistant and a password lock.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELLORA_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The paged exports set a serif style in DejaVu Serif (all four faces) when no family the style
# names is installed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, qt6-image-formats-plugins, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "hunspell-cs, hunspell-sk, hunspell-en-us, hyphen-cs, hyphen-sk, hyphen-en-us, qt6-translations-l10n, qt6-wayland, xdg-user-dirs")

include(CPack)
