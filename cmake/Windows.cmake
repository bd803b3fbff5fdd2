# The Windows build, cross-compiled with cmake/mingw-w64.cmake: the launcher on the Win32 and
# WebView2 backend with its resources, its tests (run under Wine by tools/test-windows.sh) and the
# per-user installer. Included by CMakeLists.txt when the target system is Windows.
include(cmake/EmbeddedPage.cmake)

add_compile_options(-Wall -Wextra)
# Windows 10 APIs (per-monitor scaling), Unicode everywhere.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# Only system DLLs are imported: no mingw runtime DLLs to ship beside the program.
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(brimle_core STATIC ${BRIMLE_CORE_SOURCES} src/core/page_files_win.cpp src/core/page_folder_win.cpp
  src/core/data_copy_win.cpp)
target_include_directories(brimle_core PUBLIC src)
target_compile_definitions(brimle_core PUBLIC BRIMLE_VERSION="${PROJECT_VERSION}")
target_link_libraries(brimle_core PUBLIC advapi32)

add_library(brimle_win STATIC
  src/win/win_platform.cpp
  src/win/win_window.cpp
  src/win/webview2_host.cpp
  src/win/page_channel.cpp
  src/win/icon_decoder.cpp
  src/win/save_dialog.cpp
  src/win/wide_text.cpp)
target_link_libraries(brimle_win PUBLIC brimle_core ole32 oleaut32 uuid shell32 user32 gdi32 windowscodecs)

add_library(brimle_assets STATIC src/embedded_assets.cpp ${BRIMLE_EMBEDDED_ASSETS_SOURCE})
target_include_directories(brimle_assets PUBLIC src)

set(BRIMLE_MANIFEST_FILE ${CMAKE_SOURCE_DIR}/packaging/windows/brimle-calculator.manifest)
set(BRIMLE_RESOURCE_FILE ${CMAKE_BINARY_DIR}/brimle-calculator.rc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/brimle-calculator.rc.in ${BRIMLE_RESOURCE_FILE} @ONLY)
set_source_files_properties(${BRIMLE_RESOURCE_FILE} PROPERTIES
  OBJECT_DEPENDS "${BRIMLE_ICON_FILE};${BRIMLE_MANIFEST_FILE}")

# WIN32: the graphical subsystem, no console window.
add_executable(brimle-calculator WIN32 src/win/main.cpp ${BRIMLE_RESOURCE_FILE})
target_link_libraries(brimle-calculator PRIVATE brimle_win brimle_assets)

# The per-user installer (NSIS): `cmake --build build-win --target installer`.
find_program(BRIMLE_MAKENSIS makensis)
if(BRIMLE_MAKENSIS)
  set(BRIMLE_INSTALLER ${CMAKE_BINARY_DIR}/brimle-calculator-${PROJECT_VERSION}-setup.exe)
  add_custom_command(
    OUTPUT ${BRIMLE_INSTALLER}
    COMMAND ${BRIMLE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DPROGRAM=$<TARGET_FILE:brimle-calculator>
            -DICON=${BRIMLE_ICON_FILE} -DOUTFILE=${BRIMLE_INSTALLER}
            ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
    DEPENDS brimle-calculator ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
    COMMENT "Building the Windows installer"
    VERBATIM)
  add_custom_target(installer DEPENDS ${BRIMLE_INSTALLER})
endif()

if(BRIMLE_BUILD_TESTS)
  # GoogleTest from Debian's sources (libgtest-dev is built for Linux only).
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # Headless: the core on Windows file systems, the launcher channel, the WebView2 host on fakes.
  add_executable(win_core_tests
    tests/cpp/fake_platform.cpp
    tests/cpp/scratch_dir.cpp
    tests/cpp/ico_test.cpp
    tests/cpp/view_state_test.cpp
    tests/cpp/page_placement_test.cpp
    tests/win/page_files_win_test.cpp
    tests/win/page_channel_test.cpp
    tests/win/webview2_host_test.cpp)
  target_include_directories(win_core_tests PRIVATE tests/cpp)
  target_link_libraries(win_core_tests PRIVATE brimle_win gtest_main)
  target_compile_definitions(win_core_tests PRIVATE BRIMLE_ICON_FILE="${BRIMLE_ICON_FILE}")

  # Real windows, the message loop and WIC: run under Xvfb.
  add_executable(win_window_tests tests/win/win_platform_test.cpp)
  target_include_directories(win_window_tests PRIVATE tests/cpp)
  target_link_libraries(win_window_tests PRIVATE brimle_win brimle_assets gtest_main)
  target_compile_definitions(win_window_tests PRIVATE BRIMLE_ICON_FILE="${BRIMLE_ICON_FILE}")

  # Answers the launcher's message box the way a user would, and prints what it said.
  add_executable(message-box-answerer tests/win/message_box_answerer.cpp)
endif()
