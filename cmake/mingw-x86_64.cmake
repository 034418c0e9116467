# The same program as a 64-bit Windows exe; Wine runs it where the kernel cannot run
# Wine's 32-bit half.
set(VELMO_MINGW x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
