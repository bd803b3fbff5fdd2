# Cross-builds the Windows launcher and its tests with Debian's mingw-w64 (64-bit, POSIX threads):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BRIMLE_MINGW_PREFIX x86_64-w64-mingw32)

# The POSIX-thread flavour: std::thread and std::mutex work without extra libraries.
find_program(CMAKE_C_COMPILER NAMES ${BRIMLE_MINGW_PREFIX}-gcc-posix ${BRIMLE_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${BRIMLE_MINGW_PREFIX}-g++-posix ${BRIMLE_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${BRIMLE_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_ASM_COMPILER ${CMAKE_C_COMPILER})

set(CMAKE_FIND_ROOT_PATH /usr/${BRIMLE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test discovery runs the test programs under Wine.
find_program(BRIMLE_WINE NAMES wine wine64)
if(BRIMLE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BRIMLE_WINE})
endif()
