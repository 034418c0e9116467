# The shipped program: a 32-bit Windows exe, which also runs on 64-bit Windows. Built for
# size: nothing in it is hot enough to gain from -O3 (the start-up benchmark shows no
# difference), and the Windows thread model keeps the posix thread library out.
set(VELMO_MINGW i686-w64-mingw32)
if(NOT VELMO_MINGW_THREADS)
  set(VELMO_MINGW_THREADS win32)
endif()
set(CMAKE_SYSTEM_PROCESSOR x86)
# SSE2 arithmetic keeps doubles at double precision, as on every other build.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Flags of the Release build")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
