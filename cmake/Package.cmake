# The Debian package, made by CPack from the install rules (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cardhaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${CARDHAVEN_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${CARDHAVEN_DEVELOPER} <${CARDHAVEN_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike solitaire in stages, with a town that grows as you win")
set(CPACK_PACKAGE_DESCRIPTION
    "Klondike solitaire played through numbered stages, every deal winnable in draw\n"
    "one and in draw three. Each win pays gold and tickets that build houses and\n"
    "decorations along a growing town street, where townsfolk move in and hand out\n"
    "missions and bonus deals.\n"
    "\n"
    "It plays with the mouse or with the keyboard alone, in five languages:\n"
    "English, Korean, Japanese and simplified and traditional Chinese.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the binary links, as dpkg-shlibdeps finds them; the fonts the texts are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-core, fonts-dejavu-core")
include(CPack)
