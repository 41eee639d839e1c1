#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
    FileExists,   // a file that would be replaced without being asked to
    NewerFormat,  // a file written by a newer version of this program
};

// A failure a person can cause. Where it happened are fields, so that every
// caller words them alike (error_text); `message` is UTF-8 and says what
// went wrong there.
struct Error {
    ErrorKind kind;
    std::string message;
    std::string path;                  // the file, in the system's encoding; empty when none
    std::optional<std::size_t> entry;  // the script entry, from 1
    // A refusal of many things at once (every entry that cannot be
    // encoded) holds one error for each.
    std::vector<Error> details;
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
    Error& error() { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

struct Done {};

using Status = Result<Done>;

inline Error make_error(ErrorKind kind, std::string message) {
    return Error{kind, std::move(message), {}, std::nullopt, {}};
}

inline Error file_error(ErrorKind kind, std::string path, std::string message) {
    return Error{kind, std::move(message), std::move(path), std::nullopt, {}};
}

inline Error entry_error(ErrorKind kind, std::size_t entry, std::string message) {
    return Error{kind, std::move(message), {}, entry, {}};
}

// The same error, said of `path` (when it names none yet).
inline Error in_file(Error error, const std::string& path) {
    if (error.path.empty()) {
        error.path = path;
    }
    return error;
}

// A refusal over several problems: one is said on the line of `head`
// ("cannot be read: line 7: ..."), several each as a detail of their own.
Error listing(ErrorKind kind, const std::string& head, std::vector<std::string> problems);

// "PATH", entry N: message — the one wording of an error, for the window
// and the command line alike; each detail follows on a line of its own,
// indented, at most `max_details` of them and then how many more there are
// ("(and 12 more)", or "(and 12 more; HINT)" where a hint says where the
// rest can be seen).
inline constexpr std::size_t kListedDetails = 20;
std::string error_text(const Error& error, std::size_t max_details = kListedDetails,
                       std::string_view more_hint = {});

}  // namespace mf
