# `cpack -G DEB` in the build folder (packaging/deb/build.sh runs it): the Debian package of what
# `cmake --install` places, under /usr, with its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimle-calculator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${BRIMLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "build and damage calculator for the game 砾晶")
set(CPACK_STRIP_FILES ON)
# Folders readable by all and writable by root only, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRIMLE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description, below the summary CPack puts first (CPack indents its lines itself).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "砾晶计算器 shows the combat attributes of a character build of the game 砾晶,
the damage the character takes from a boss or dungeon and the damage of
every class skill against it. Builds are saved between runs, kept in three
named presets, exported to and imported from text files, and compared side
by side.")

include(CPack)
