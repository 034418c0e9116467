// Pieces of the static C++ runtime that the shipped exe replaces, for its size. Both keep
// what the program does; only the code behind them is smaller.
//
// std::terminate's default handler names the uncaught exception's type through the C++
// demangler (about 45 KB) and prints it to a standard error that a window program does not
// have. Ours ends the program the same way, silently. Nothing reaches it in normal use:
// every window procedure and the entry catch everything.
//
// The containers' and strings' error paths (std::__throw_length_error and its kin) throw
// std::length_error and the like, whose message is a copy-on-write string: the runtime's
// versions bring a second string implementation into the exe, about 45 KB more. Ours throw
// the program's own Exception with the same message, or the same std::bad_alloc kin; every
// catch in the program takes std::exception or everything, so each still ends in the
// error box as before. Should a new use of the library need another of these, the link
// fails on a second definition rather than taking the big ones silently.

#include "common/Exception.h"

#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#if defined(__MINGW32__) && defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

namespace std {
void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_logic_error(const char* Message) {
    throw Exception(Message);
}
void __throw_invalid_argument(const char* Message) {
    throw Exception(Message);
}
void __throw_length_error(const char* Message) {
    throw Exception(Message);
}
void __throw_out_of_range(const char* Message) {
    throw Exception(Message);
}
// The library's formats use %s, %zu and %% only.
void __throw_out_of_range_fmt(const char* Format, ...) {
    std::string Message;
    va_list Arguments;
    va_start(Arguments, Format);
    for (const char* At = Format; *At; ++At) {
        if (At[0] == '%' && At[1] == 's') {
            Message += va_arg(Arguments, const char*);
            ++At;
        } else if (At[0] == '%' && At[1] == 'z' && At[2] == 'u') {
            Message += std::to_string(va_arg(Arguments, size_t));
            At += 2;
        } else if (At[0] == '%' && At[1] == '%') {
            Message += '%';
            ++At;
        } else {
            Message += *At;
        }
    }
    va_end(Arguments);
    throw Exception(std::move(Message));
}
} // namespace std
#endif
