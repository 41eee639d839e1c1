#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mf {

// The game's control codes: a code byte and one argument byte. In an
// entry's text each is a tag, "(Pause:5)". Portrait and colour codes at the
// head of a string are the entry's portrait and colour instead; only where
// those cannot hold them do they stay in the text as tags.
enum class ControlCode : std::uint8_t {
    Pause = 1,
    TextSpeed = 2,
    Animation = 3,
    Portrait = 4,
    Colour = 5,
};

struct ControlTag {
    ControlCode code;
    std::string_view opening;  // up to and with the colon
    std::string_view meaning;  // for messages: "a pause"
};

inline constexpr std::array<ControlTag, 5> kControlTags{{
    {ControlCode::Pause, "(Pause:", "a pause"},
    {ControlCode::TextSpeed, "(TextSpeed:", "a text speed change"},
    {ControlCode::Animation, "(Animation:", "an animation change"},
    {ControlCode::Portrait, "(Portrait:", "a portrait change"},
    {ControlCode::Colour, "(Colour:", "a colour change"},
}};

// The tag of a code byte; nothing for a byte that is no code.
const ControlTag* control_tag(std::uint8_t byte);

// The tag whose opening starts `text`; nothing when none does.
const ControlTag* control_tag_at(std::string_view text);

// A code is read as a tag when its argument byte reads as one digit or one
// short escape: 0 to 12, 14 and 15 (13 is a line break). Any other argument
// leaves the code byte an escape of its own and the argument its own token.
constexpr bool is_tag_argument(std::uint8_t byte) {
    return byte <= 12 || byte == 14 || byte == 15;
}

}  // namespace mf
