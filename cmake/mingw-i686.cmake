# The shipped program: a 32-bit Windows exe, which also runs on 64-bit Windows.
set(VELMO_MINGW i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
# SSE2 arithmetic keeps doubles at double precision, as on every other build.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
