#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "common/result.h"

namespace mf::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The core's messages hold 8-bit text; everything the tool prints is UTF-8.
Error from_core(const Error& error);

// Prints "mftext: " and the message on `err`; returns kExitFailure.
int fail(std::ostream& err, std::string_view message);
int fail(std::ostream& err, const Error& error);

std::string in_quotes(std::string_view text);
std::string with_thousands(std::size_t n);

// The nine portrait names, quoted and separated by commas.
std::string catalogue_names();

// `text` with every byte that is not part of well-formed UTF-8 written as
// \xHH, so that a message quoting a broken file still prints cleanly.
std::string printable_utf8(std::string_view text);

// Why the UTF-8 `text` has no 8-bit form, for the character at byte
// `offset`: `character U+20AC "€" at position 6 is above U+00FF, ...`.
std::string describe_non_latin1(std::string_view text, std::size_t offset);

}  // namespace mf::cli
