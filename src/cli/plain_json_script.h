#pragma once

#include <optional>
#include <string_view>

#include "cli/json_script.h"

namespace mf::cli {

// The common case of parse_script_json, read fast: a well-formed script
// whose every entry is sound, read by a reader of that shape alone. Nothing for any other
// input (malformed, of another shape, a duplicate key or number, a value a
// save would not take), which parse_script_json then reads and words; so
// whatever this gives is what the full reading would give.
std::optional<JsonScript> read_plain_json_script(std::string_view json);

}  // namespace mf::cli
