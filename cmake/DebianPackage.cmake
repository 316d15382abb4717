# `cpack` in the build folder makes a Debian package of what `cmake --install`
# installs, under /usr.

set(MARIVELT_PACKAGE_MAINTAINER "The Marivelt developers <developers@marivelt.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marivelt)
set(CPACK_PACKAGE_VENDOR "The Marivelt developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mutual fund portfolio analyzer")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MARIVELT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# CPack puts the summary first and indents this text below it.
set(CPACK_PACKAGE_DESCRIPTION "Marivelt judges a portfolio of six mutual funds by their past yearly total
returns: each year's portfolio return, the compounded average return, the
deviation, the allocation's spread and a fund-type style grid. It searches
every allocation in 5% steps and finds the best six of ten funds.

The batch tool marivelt-cli writes the same reports from a shell.")
set(CPACK_STRIP_FILES ON)

# dpkg-shlibdeps finds the libraries the programs link to; the plugins Qt
# loads at run time are named here: SVG for the window icon, SQLite for the
# help collection.
if(MARIVELT_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libqt6sql6-sqlite")
endif()
find_program(MARIVELT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MARIVELT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(MARIVELT_BUILD_UI)
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         "libc6, libstdc++6, libcsv3, libqt6core6, libqt6gui6, libqt6widgets6, libqt6help6, ")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libcsv3")
endif()

include(CPack)
