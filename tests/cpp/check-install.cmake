# `cmake --install` into a scratch prefix places the executable, the desktop entry named
# 砾晶计算器, the hicolor icons at the six sizes of the window icon, the metainfo under the
# launcher's application id, the compressed manual page and the package's copyright and changelog.
# Run by CTest: cmake -DBUILD_DIR=… -DPREFIX=… -DVERSION=… -P check-install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected bin/brimle-calculator share/applications/brimle-calculator.desktop
  share/metainfo/org.brimle.Calculator.metainfo.xml share/man/man1/brimle-calculator.1.gz
  share/doc/brimle-calculator/copyright share/doc/brimle-calculator/changelog.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/brimle-calculator.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/brimle-calculator.desktop entry ENCODING UTF-8)
foreach(line "Name=砾晶计算器" "Exec=brimle-calculator" "Icon=brimle-calculator" "Type=Application")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()

# The metainfo names the desktop entry it launches and a release of package.json's version.
file(READ ${PREFIX}/share/metainfo/org.brimle.Calculator.metainfo.xml metainfo)
foreach(text "<launchable type=\"desktop-id\">brimle-calculator.desktop</launchable>"
             "<release version=\"${VERSION}\"")
  string(FIND "${metainfo}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "metainfo lacks ${text}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
