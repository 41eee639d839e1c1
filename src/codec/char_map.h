#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mf {

// What a character of a translation becomes in the game: a spelling in the
// game's own characters ("ae" for "ä", "" to leave it out), or a byte the
// team has drawn a glyph for in the ROM's font.
struct CharTarget {
    std::string text;                  // script markup of glyphs and escapes; unused with `byte`
    std::optional<std::uint8_t> byte;  // the byte itself
    bool operator==(const CharTarget&) const = default;
};

struct CharMapping {
    std::string from;  // UTF-8: one character or a short sequence ("...")
    CharTarget to;
    bool operator==(const CharMapping&) const = default;
};

// A translation's character map: what the characters the game has no
// glyph for become, so that a translator writes "Mühle" and the game shows
// "Muehle", and a team that drew "ü" into the font maps it to that byte.
// Mappings are kept sorted by `from`, each once; the longest one that
// matches at a place wins.
class CharMap {
  public:
    CharMap() = default;
    explicit CharMap(std::vector<CharMapping> mappings);

    const std::vector<CharMapping>& mappings() const { return mappings_; }
    bool empty() const { return mappings_.empty(); }
    const CharMapping* find(std::string_view from) const;

    // Adds a mapping, or gives an existing one its new target. Refuses a
    // `from` that is not one to eight characters of UTF-8 without control
    // characters, parentheses or braces (they belong to tags and escapes),
    // and a target that is no spelling in glyphs and escapes, or a byte
    // that is a control code, the line break or the terminator.
    Status set(CharMapping mapping);
    bool remove(std::string_view from);

    // The mapping that matches `text` at `at`, the longest there is.
    const CharMapping* match(std::string_view text, std::size_t at) const;

    bool operator==(const CharMap&) const = default;

  private:
    std::vector<CharMapping> mappings_;
    std::size_t longest_ = 0;  // bytes of the longest `from`
};

// Why `mapping` cannot be in a map; nothing when it can.
std::optional<Error> refuse_mapping(const CharMapping& mapping);

// The markup of a target: its text, or the escape of its byte.
std::string target_markup(const CharTarget& target);

// A character of a translation that neither the game's glyphs, nor the map,
// nor the 8-bit texts of the encoder can hold.
struct UnmappedCharacter {
    std::size_t position;  // byte offset in the translation
    std::size_t length;    // bytes of its UTF-8 sequence
    long code_point;
};

// A translation (UTF-8 script markup, as a person wrote it) made into the
// 8-bit markup the encoder reads: tags and escapes as they stand, every
// mapped character as its target, every other character below U+0100 as
// its 8-bit self. `source` gives, for each byte of `text`, the byte range of
// the translation it came from; `mapped` the ranges of the translation
// that the map replaced.
struct MappedText {
    std::string text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> source;  // [from, to) per byte of text
    std::vector<std::pair<std::size_t, std::size_t>> mapped;      // [from, to) of the translation
    std::vector<UnmappedCharacter> unmapped;
    bool ok() const { return unmapped.empty(); }
};

// With `stand_in`, a character that has nowhere to go is written as that
// character in `text` (still listed in `unmapped`), so that a preview can
// show where it stands.
MappedText map_translation(std::string_view translation, const CharMap& map, char stand_in = 0);

// map_translation's text, refused (EncodeFailed) where a character has
// nowhere to go, naming the first such character, where it stands and the
// mapping that would take it.
Result<std::string> mapped_markup(std::string_view translation, const CharMap& map);

// "U+00E4 "ä"" for a message.
std::string describe_character(long code_point);

}  // namespace mf
