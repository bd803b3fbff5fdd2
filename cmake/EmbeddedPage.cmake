# Assembles page/ into one document with tools/assemble-page.js and prepares the assembly source
# that embeds it and the icon. Sets BRIMLE_EMBEDDED_ASSETS_SOURCE.
find_program(BRIMLE_NODE node)
if(NOT BRIMLE_NODE)
  message(FATAL_ERROR "Node.js is needed to assemble the page (tools/setup-deps.sh installs it)")
endif()

set(BRIMLE_PAGE_FILE ${CMAKE_BINARY_DIR}/page/index.html)
set(BRIMLE_ICON_FILE ${CMAKE_SOURCE_DIR}/assets/brimle-calculator.ico)
set(BRIMLE_FAVICON_FILE ${CMAKE_SOURCE_DIR}/assets/favicon-48.png)

# Every page source and every tool the assembler may read (and package.json, for the version);
# re-listed on each build.
file(GLOB_RECURSE BRIMLE_PAGE_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/page/*
  ${CMAKE_SOURCE_DIR}/tools/*)

add_custom_command(
  OUTPUT ${BRIMLE_PAGE_FILE}
  COMMAND ${BRIMLE_NODE} ${CMAKE_SOURCE_DIR}/tools/assemble-page.js ${BRIMLE_PAGE_FILE}
  # The assembler leaves an unchanged page untouched; the stamp marks that it ran.
  COMMAND ${CMAKE_COMMAND} -E touch ${BRIMLE_PAGE_FILE}
  DEPENDS ${BRIMLE_PAGE_INPUTS} ${BRIMLE_FAVICON_FILE} ${CMAKE_SOURCE_DIR}/package.json
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Assembling the page"
  VERBATIM)

set(BRIMLE_EMBEDDED_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/embedded-assets.S)
configure_file(${CMAKE_SOURCE_DIR}/cmake/embedded-assets.S.in ${BRIMLE_EMBEDDED_ASSETS_SOURCE} @ONLY)
# .incbin is invisible to the dependency scanner: name the embedded files explicitly.
set_source_files_properties(${BRIMLE_EMBEDDED_ASSETS_SOURCE} PROPERTIES
  OBJECT_DEPENDS "${BRIMLE_PAGE_FILE};${BRIMLE_ICON_FILE}")
