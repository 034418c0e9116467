// std::terminate's default handler in the static C++ runtime names the uncaught exception's
// type through the C++ demangler (about 45 KB of code) and prints it to a standard error
// that a window program does not have. This one ends the program the same way, silently.
// Nothing reaches it in normal use: every window procedure and the entry catch everything.

#include <cstdlib>

#if defined(__MINGW32__) && defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif
