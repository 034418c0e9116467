#pragma once
// The base of the program's own errors: a UTF-8 message, nothing else. Not derived from
// std::runtime_error, whose copy-on-write message string brings a second string
// implementation into a static Windows exe. Like the library's own exceptions it copies
// without throwing: the message is held once, shared and never changed, so that a copy on
// the way to the error box cannot end the program.

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string Message)
        : FMessage(std::make_shared<const std::string>(std::move(Message))) {}
    const char* what() const noexcept override { return FMessage->c_str(); }

private:
    std::shared_ptr<const std::string> FMessage;
};

static_assert(std::is_nothrow_copy_constructible_v<Exception> &&
              std::is_nothrow_copy_assignable_v<Exception>);
