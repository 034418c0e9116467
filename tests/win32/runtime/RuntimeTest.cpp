// The library's error paths in a program that carries the exe's replacements: each still
// throws something that the program's catches take, with the library's message, and the
// allocation failures keep their own kinds. Prints each case; the exit code is the number
// of failures.

#include "common/Exception.h"

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// What a call threw: "Exception: <message>" for the program's own, or the kind's name.
template <typename TCall> std::string Thrown(TCall Call) {
    try {
        Call();
    } catch (const Exception& Error) {
        return std::string("Exception: ") + Error.what();
    } catch (const std::bad_array_new_length&) {
        return "bad_array_new_length";
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    } catch (const std::bad_function_call&) {
        return "bad_function_call";
    } catch (const std::exception& Error) {
        return std::string("another std::exception: ") + Error.what();
    }
    return "nothing";
}

int Failures = 0;

// The outcome must start with Expected (a kind, or "Exception: " and the message's start).
void Check(const char* Case, const std::string& Outcome, const std::string& Expected) {
    const bool Passed = Outcome.compare(0, Expected.size(), Expected) == 0;
    std::printf("%s %s: %s\n", Passed ? "ok  " : "FAIL", Case, Outcome.c_str());
    if (!Passed) ++Failures;
}

} // namespace

int main() {
    const std::string Empty;
    std::string Text = "abc";
    std::vector<int> Numbers;
    std::vector<char> Huge;
    volatile long Count = -1;

    Check("string::at", Thrown([&] { (void)Empty.at(1); }),
          "Exception: basic_string::at: __n (which is 1) >= this->size() (which is 0)");
    Check("string::substr", Thrown([&] { (void)Text.substr(4); }),
          "Exception: basic_string::substr: __pos (which is 4) > this->size() (which is 3)");
    Check("string::reserve", Thrown([&] { Text.reserve(Text.max_size() + 1); }),
          "Exception: basic_string::");
    Check("vector::at", Thrown([&] { (void)Numbers.at(0); }),
          "Exception: vector::_M_range_check: __n (which is 0) >= this->size() (which is 0)");
    Check("vector::reserve", Thrown([&] { Numbers.reserve(Numbers.max_size() + 1); }),
          "Exception: vector::reserve");
    Check("new[-1]", Thrown([&] { delete[] new int[Count]; }), "bad_array_new_length");
    Check("empty function", Thrown([] { std::function<void()>()(); }), "bad_function_call");
    Check("vector too big", Thrown([&] { Huge.resize(Huge.max_size() / 2); }), "bad_alloc");
    return Failures;
}
