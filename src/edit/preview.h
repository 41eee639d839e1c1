#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// The game window shows 20 characters on each of 2 lines.
inline constexpr std::size_t kPreviewColumns = 20;
inline constexpr std::size_t kPreviewLines = 2;

struct Range {
    std::size_t start;
    std::size_t length;
    std::size_t end() const { return start + length; }
    bool operator==(const Range&) const = default;
};

// The text as the game shows it, on one line: every "(return)" becomes a
// blank, and each "(" with the first ")" after it and all between goes.
std::string visible_text(std::string_view text);

// `text` with each "(" through the first ")" after it (a tag, or what reads
// as one) replaced by `with`.
std::string replace_groups(std::string_view text, std::string_view with);

// The preview of an edit text: as visible_text, but a "(return)" starts a new
// line (CR LF).
std::string edit_preview(std::string_view text);

// A preview with, for each of its characters, the part of the markup it
// shows: the character itself, or the whole "(return)" for the blank or
// the CR LF that stands for it.
struct MappedPreview {
    std::string text;
    std::vector<Range> source;
};
MappedPreview map_visible_text(std::string_view text);
MappedPreview map_edit_preview(std::string_view text);

// What the preview marks red, in positions of the preview text (CR LF counts
// two): everything from the third line on, and on each line the characters
// from the 21st on plus the one character behind the line.
std::vector<Range> overflow_ranges(std::string_view preview);

}  // namespace mf
