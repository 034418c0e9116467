# What the MinGW-w64 builds share. The thread model is the toolchain's choice: posix where
# tests are built (GoogleTest and the window tests use std::mutex and std::thread), win32
# for the shipped exe, which then carries no thread library.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT VELMO_MINGW_THREADS)
  set(VELMO_MINGW_THREADS posix)
endif()
set(CMAKE_C_COMPILER ${VELMO_MINGW}-gcc-${VELMO_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${VELMO_MINGW}-g++-${VELMO_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${VELMO_MINGW}-windres)
# A section for each function and datum, so that the link (--gc-sections) leaves out what
# nothing uses: in the tests' trees. The shipped exes' link-time optimisation (CMakeLists.txt)
# leaves it out by itself, and there the sections' padding only adds to the exe.
if(NOT VELMO_MINGW_THREADS STREQUAL "win32")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -ffunction-sections -fdata-sections")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${VELMO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained exes: no MinGW runtime DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and other programs built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
