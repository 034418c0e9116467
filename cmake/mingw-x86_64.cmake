# The shipped program for 64-bit Windows, the exe that nearly every user runs. Built like the
# 32-bit one: for size, with the Windows thread model, so no thread library comes in.
set(VELMO_MINGW x86_64-w64-mingw32)
if(NOT VELMO_MINGW_THREADS)
  set(VELMO_MINGW_THREADS win32)
endif()
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Flags of the Release build")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
