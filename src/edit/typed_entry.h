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

}  // namespace mf
