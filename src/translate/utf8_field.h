#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// A UTF-8 text from a script file as the core's 8-bit text. When it is not
// valid UTF-8 or holds a character beyond Latin-1, adds one sentence naming
// `what` ("the translation") and the place to `faults` and gives nothing.
std::optional<std::string> latin1_field(std::string_view utf8, std::string_view what,
                                        std::vector<std::string>& faults);

// Whether `text` is well-formed UTF-8.
bool valid_utf8(std::string_view text);

}  // namespace mf
