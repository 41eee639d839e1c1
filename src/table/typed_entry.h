#pragma once

#include <optional>

#include "common/result.h"
#include "table/entry.h"

namespace mf {

// What a text a person typed or brought in may not hold, though a string
// of the ROM may (and is then written back as it was): a control code
// right before the string's end, without its argument byte, so that the
// game would read the end as the argument and run on into the next
// string. Nothing when `entry` is fine, or when its text is `loaded`'s.
std::optional<Error> refuse_typed_entry(const Entry& entry, const Entry& loaded);

// The same for an entry already encoded: `string` is its string (head,
// body, terminator) as encode_entry makes it.
std::optional<Error> refuse_typed_string(const Entry& entry, const Entry& loaded,
                                         std::string_view string);

}  // namespace mf
