#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "codec/encoder.h"
#include "common/result.h"
#include "table/entry.h"

namespace mf {

// Entry `number` from the bytes of its string (without the terminator),
// which began at `offset` in the script block. A colour code with argument
// 0 or 1 at the head becomes the colour, and a portrait code with a
// catalogue argument right at the head or right behind that colour code
// becomes the portrait; every other code stays in the text where it
// stands, so that encoding the entry gives back the same bytes.
Entry decode_entry(std::size_t number, std::uint16_t offset,
                   std::span<const std::uint8_t> string_bytes);

// The head codes an entry's portrait and colour are written as.
StringHead entry_head(const Entry& entry);

// The entry's string: head, body, 0xFF. A refusal names the entry.
Result<std::string> encode_entry(const Entry& entry);

// The same, appended to `out` (left as it was on failure).
Status append_encoded_entry(std::string& out, const Entry& entry);

}  // namespace mf
