# The shipped 64-bit build with the posix thread model, for its tests: GoogleTest and the
# window tests need std::mutex and std::thread, which the win32 model of this compiler lacks.
set(VELMO_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
