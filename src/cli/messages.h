#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/result.h"

namespace mf::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Prints "mftext: " and the message on `err`; returns kExitFailure. An
// error is worded as error_text words it.
int fail(std::ostream& err, std::string_view message);
int fail(std::ostream& err, const Error& error);
// The same, naming where a listing cut short can be seen whole.
int fail(std::ostream& err, const Error& error, std::string_view more_hint);

// The error of a command that writes, saying that it wrote nothing, unless
// it says what became of the file already.
Error nothing_written(Error error);

// Warns when a file that was replaced had other names (hard links): they
// still name what it held before.
void warn_other_names(std::ostream& err, const std::string& path, const WriteReport& report);

// Prints a usage error the way argument parsing does; returns kExitUsage.
int usage_fail(std::ostream& err, std::string_view message);

// Prints `mftext: warning: "PATH": ` and the message on `err`. A warning
// never changes the exit status or what goes to `out`.
void warn(std::ostream& err, const std::string& path, std::string_view message);

// `first` and then every further line indented by two spaces, so that a
// list of problems reads as one message.
std::string indented_list(std::string_view first, const std::vector<std::string>& lines);

std::string in_quotes(std::string_view text);

// "0x" and `digits` uppercase hexadecimal digits (more when needed).
std::string hex(std::size_t value, int digits);

// The nine portrait names, quoted and separated by commas.
std::string catalogue_names();

// `text` with every byte that is not part of well-formed UTF-8 written as
// \xHH, so that a message quoting a broken file still prints cleanly.
std::string printable_utf8(std::string_view text);

// Why the UTF-8 `text` has no 8-bit form, for the character at byte
// `offset`: `character U+20AC "€" at position 6 is above U+00FF, ...`.
std::string describe_non_latin1(std::string_view text, std::size_t offset);

}  // namespace mf::cli
