# `cmake --install`: the executable, the desktop entry, the hicolor icons at the ICO's sizes, the
# software centre's metainfo, the manual page and the package's copyright and changelog.
install(TARGETS brimle-calculator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brimle-calculator.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/png/brimle-calculator-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME brimle-calculator.png)
endforeach()

# Who answers for the package and where players read about it: written into the metainfo, the
# package's control data and its copyright file.
set(BRIMLE_MAINTAINER "砾晶计算器 developers <calculator@brimle.org>" CACHE STRING "Package maintainer")
set(BRIMLE_DEVELOPER "砾晶计算器 developers" CACHE STRING "Developer named in the metainfo")
set(BRIMLE_HOMEPAGE "https://brimle.org/calculator/" CACHE STRING "The calculator's home page")
set(BRIMLE_SCREENSHOT_URL "https://brimle.org/calculator/screenshot-results.png" CACHE STRING
  "Screenshot shown by software centres")

# The release date is that of the commit that last changed package.json's version, so the same
# checkout always gives the same metainfo and changelog; outside a checkout, the build's date.
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs%n%cD -- package.json
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE release_dates OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(release_dates)
  string(REPLACE "\n" ";" release_dates "${release_dates}")
  list(GET release_dates 0 BRIMLE_RELEASE_DATE)
  list(GET release_dates 1 BRIMLE_RELEASE_DATE_RFC2822)
else()
  string(TIMESTAMP BRIMLE_RELEASE_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP BRIMLE_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

string(SUBSTRING ${BRIMLE_RELEASE_DATE} 0 4 BRIMLE_RELEASE_YEAR)

set(packaging_in ${CMAKE_SOURCE_DIR}/packaging/linux)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging_in}/org.brimle.Calculator.metainfo.xml.in ${packaging_out}/org.brimle.Calculator.metainfo.xml @ONLY)
configure_file(${packaging_in}/copyright.in ${packaging_out}/copyright @ONLY)
configure_file(${packaging_in}/changelog.in ${packaging_out}/changelog @ONLY)

# Manual page and changelog compressed as Debian keeps them: best compression, no name or time
# stamp, so the same sources give the same bytes.
set(compressed)
foreach(source ${packaging_in}/brimle-calculator.1 ${packaging_out}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${packaging_out}/${name}.gz
    COMMAND gzip -9n -c ${source} > ${packaging_out}/${name}.gz
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed ${packaging_out}/${name}.gz)
endforeach()
add_custom_target(brimle_packaging_files ALL DEPENDS ${compressed})

install(FILES ${packaging_out}/org.brimle.Calculator.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_out}/brimle-calculator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brimle-calculator)
