// What a command line got wrong, in words for the person who typed it. A usage error ends a
// program with exit code 2 before it does anything.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace options {

inline constexpr int kUsageExitCode = 2;

struct UsageError {
    std::string option;   // the option at fault ("--size"), or empty when none is
    std::string message;  // one line, naming the option when there is one
};

// The usage error "OPTION: MESSAGE" for `option`.
inline UsageError Refuse(std::string_view option, std::string_view message) {
    std::string line(option);
    line += ": ";
    line += message;
    return UsageError{std::string(option), std::move(line)};
}

// A parsed value or the usage error that stands in its place.
template <class T>
class Parsed {
public:
    Parsed(T value) : state_(std::move(value)) {}
    Parsed(UsageError error) : state_(std::move(error)) {}

    explicit operator bool() const { return std::holds_alternative<T>(state_); }
    const T& operator*() const { return std::get<T>(state_); }
    const T* operator->() const { return &std::get<T>(state_); }
    const UsageError& error() const { return std::get<UsageError>(state_); }

private:
    std::variant<T, UsageError> state_;
};

}  // namespace options
