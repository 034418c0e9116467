#pragma once
// The base of the program's own errors: a UTF-8 message, nothing else. Not derived from
// std::runtime_error, whose copy-on-write message string brings a second string
// implementation into a static Windows exe.

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};
