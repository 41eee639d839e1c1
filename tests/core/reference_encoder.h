#pragma once

// The encoder as a chain of steps, each a replace-everywhere
// pass over the whole text, repeated until nothing matches. Slow; for
// checking that the one-pass encoder gives the same bytes.

#include <cstdint>
#include <optional>
#include <string>

namespace mf::test {

// Empty where the steps find no way to encode the text (a tag without ")",
// an argument that is no number or outside 0 to 255, an escape above FF
// outside a tag). Texts with a "{" that no "}" closes are not for it.
std::optional<std::string> reference_encode(std::int16_t portrait, const std::string& coloured,
                                            const std::string& text);

}  // namespace mf::test
