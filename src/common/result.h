#pragma once

#include <string>
#include <utility>
#include <variant>

namespace mf {

// Stable kinds, so that tests and callers can tell failures apart without
// parsing messages.
enum class ErrorKind {
    FileMissing,
    NotAFile,
    FileUnreadable,
    FileTooShort,
    FileUnwritable,
    FileReadOnly,
    EncodeFailed,
    ScriptTooLong,
    TooManyRows,
    BadInput,
    NoHeader,     // no internal SNES header to fix
    BadPatch,     // a patch that is damaged or not a patch at all
    WrongSource,  // a patch made for another file
    TooLarge,     // beyond what a patch format or a ROM can hold
};

struct Error {
    ErrorKind kind;
    std::string message;
};

// A value or an error; g++ 12 in C++20 mode has no std::expected.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

struct Done {};

using Status = Result<Done>;

inline Error make_error(ErrorKind kind, std::string message) {
    return Error{kind, std::move(message)};
}

}  // namespace mf
