/*
 * Turns a person's UTF-8 translation into the 8-bit markup that encode_body reads, replacing
 * characters by way of a sorted list of mappings. A mapping enters a CharMap only through set,
 * which asks refuse_mapping first, so map_translation can paste targets in without checking them
 * again. map_translation walks the text once: at each place it tries a tag or escape, then the
 * longest mapping, then the character's own 8-bit value, and it notes where each output byte came
 * from. mapped_markup is the strict form, which turns the first character with nowhere to go into
 * an error.
 */
#include "codec/char_map.h"

#include <algorithm>
#include <cstdio>

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "codec/encoder.h"
#include "common/latin1.h"
#include "common/quoted.h"

namespace mf {
namespace {

// Counted in characters, not bytes. It also bounds the number of lookups CharMap::match makes at
// one place.
constexpr std::size_t kMaxFromCharacters = 8;
constexpr std::string_view kReturn = "(return)";

// The code point and length of the UTF-8 character at `at`; a broken byte
// is itself, as one character of no use.
Utf8Char char_at(std::string_view text, std::size_t at) {
    // Plain char may be signed; without the cast a byte from 0x80 up could be negative and pass
    // for ASCII below.
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        return {c, 1};
    }
    if (const auto u = utf8_char_at(text, at)) {
        return *u;
    }
    // The code point -1 is what refuse_mapping and map_translation test for, and the length 1
    // keeps their loops moving past the broken byte.
    return {-1, 1};
}

// Where the escape opening at `open` ends (its "}"), when it is one the
// encoder reads: closed before the next "{", and ASCII inside.
std::optional<std::size_t> escape_close(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '}') {
            return i;
        }
        // Giving up here leaves the first "{" an ordinary character, so in "{8{80}" only "{80}" is
        // an escape.
        if (c == '{' || c >= 0x80) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Where the tag opening at `open` ends (its ")"): "(return)", or a control
// tag through the first ")" after it.
std::optional<std::size_t> tag_close(std::string_view text, std::size_t open) {
    const std::string_view rest = text.substr(open);
    if (rest.starts_with(kReturn)) {
        return open + kReturn.size() - 1;
    }
    for (const auto& tag : kControlTags) {
        if (rest.starts_with(tag.opening)) {
            // The search starts after the opening, and whatever stands before the ")" belongs to
            // the tag. Checking the argument is left to the encoder.
            const std::size_t close = text.find(')', open + tag.opening.size());
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            return close;
        }
    }
    return std::nullopt;
}

// These four open or close tags and escapes, which map_translation looks for before it asks the
// map, so refuse_mapping keeps them out of `from`.
bool markup_character(char c) {
    return c == '(' || c == ')' || c == '{' || c == '}';
}

}  // namespace

std::string describe_character(long code_point) {
    char code[16];
    // Padded to at least four digits, so 0xE4 gives "U+00E4". snprintf cuts off what would not fit
    // in `code`.
    std::snprintf(code, sizeof code, "U+%04lX", static_cast<unsigned long>(code_point));
    std::string text = code;
    // Control characters, the range 0x80 to 0x9F among them, are given by number alone, as they
    // have no visible form to quote.
    if (code_point >= 0x20 && code_point != 0x7F && !(code_point >= 0x80 && code_point < 0xA0)) {
        std::string utf8;
        // Encoded by hand: the code point is known to be valid.
        const auto cp = static_cast<unsigned long>(code_point);
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // U+00E4 takes this branch: 0xE4 >> 6 is 3, giving C3, and the low six bits are 0x24,
            // giving A4.
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // U+2026 takes this branch and becomes E2 80 A6: 2 from the top four bits, 0 from the
            // middle six and 0x26 from the low six.
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        text += " " + quoted(utf8);
    }
    return text;
}

// The byte wins when both are set, in line with set, which clears the text of such a target.
std::string target_markup(const CharTarget& target) {
    return target.byte ? escape_of(*target.byte) : target.text;
}

// Checks `from` first, then the target. A byte target is decided by its value alone, while a text
// target is encoded on trial and its resulting bytes are looked at. The first rule broken is the
// one reported.
std::optional<Error> refuse_mapping(const CharMapping& m) {
    const std::string shown = quoted(m.from);
    if (m.from.empty()) {
        return make_error(ErrorKind::BadInput, "a mapping needs the character it maps");
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < m.from.size();) {
        const Utf8Char c = char_at(m.from, i);
        if (c.code_point < 0) {
            return make_error(ErrorKind::BadInput, "the mapped character is not UTF-8");
        }
        if (c.code_point < 0x20 || c.code_point == 0x7F ||
            (c.code_point >= 0x80 && c.code_point < 0xA0)) {
            return make_error(ErrorKind::BadInput,
                              "the mapped text " + shown + " holds a control character");
        }
        // The length test must come before the cast: U+0128 cut down to a char would be 0x28, a
        // "(", and be refused by mistake.
        if (c.length == 1 && markup_character(static_cast<char>(c.code_point))) {
            return make_error(ErrorKind::BadInput,
                              "the mapped text " + shown +
                                  " holds a parenthesis or a brace, which belong to tags and "
                                  "escapes");
        }
        i += c.length;
        ++characters;
    }
    // Eight times "ä" is 16 bytes but eight characters, and passes.
    if (characters > kMaxFromCharacters) {
        return make_error(ErrorKind::BadInput, "the mapped text " + shown + " is longer than " +
                                                   std::to_string(kMaxFromCharacters) +
                                                   " characters");
    }
    if (m.to.byte) {
        const std::uint8_t b = *m.to.byte;
        if (b == kTerminator || b == kLineBreak || control_tag(b)) {
            return make_error(ErrorKind::BadInput,
                              "byte " + escape_of(b) + " cannot stand for " + shown + ": it is " +
                                  (b == kTerminator  ? "the end of a string"
                                   : b == kLineBreak ? "the line break"
                                                     : "a control code, which takes the byte "
                                                       "after it as its argument"));
        }
        return std::nullopt;
    }
    // Tested before the trial encoding because encode_body would accept a well-formed tag:
    // "(Pause:5)" gives the bytes 1 and 5 with no error and no stray.
    if (m.to.text.find('(') != std::string::npos || m.to.text.find(')') != std::string::npos) {
        return make_error(ErrorKind::BadInput,
                          "the replacement of " + shown +
                              " holds a parenthesis: tags cannot be "
                              "a replacement, and the game has no glyph for one");
    }
    // encode_body lets a character without a glyph through as a byte and only lists it here, so
    // success alone does not prove that the text is all glyphs. An empty text encodes to nothing
    // and passes, which is how a mapping leaves a character out.
    std::vector<StrayCharacter> strays;
    auto body = encode_body(m.to.text, &strays);
    if (!body) {
        return make_error(ErrorKind::BadInput,
                          "the replacement of " + shown + ": " + body.error().message);
    }
    if (!strays.empty()) {
        const char c = static_cast<char>(strays.front().character);
        return make_error(ErrorKind::BadInput,
                          "the replacement of " + shown + " holds " +
                              quoted_text(std::string_view(&c, 1)) +
                              ", which has no glyph in the game either; a replacement is written "
                              "in the game's characters or as a byte ({80})");
    }
    // Escapes become raw bytes and are not listed as strays, so "{1}" or "{D}" is only caught
    // here. "{FF}" has already failed in encode_body.
    for (const char c : body.value()) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b == kLineBreak || control_tag(b)) {
            return make_error(ErrorKind::BadInput, "the replacement of " + shown +
                                                       " holds a control byte; map to glyphs, "
                                                       "or to one byte with a glyph drawn for it");
        }
    }
    return std::nullopt;
}

// Going through set sorts the mappings whatever order they come in. A later mapping with the same
// `from` replaces the earlier one, and a refused one is left out without notice.
CharMap::CharMap(std::vector<CharMapping> mappings) {
    for (auto& m : mappings) {
        [[maybe_unused]] const auto set_one = set(std::move(m));
    }
}

// A binary search that relies on mappings_ being in byte order of `from`. The pointer leads into
// the vector, so it must not be kept across a set or remove.
const CharMapping* CharMap::find(std::string_view from) const {
    const auto at = std::lower_bound(
        mappings_.begin(), mappings_.end(), from,
        [](const CharMapping& m, std::string_view f) { return std::string_view(m.from) < f; });
    return at != mappings_.end() && at->from == from ? &*at : nullptr;
}

Status CharMap::set(CharMapping mapping) {
    if (auto refused = refuse_mapping(mapping)) {
        return *refused;
    }
    // Equality compares the text too, so leftover text beside a byte would make two mappings with
    // the same effect differ.
    if (mapping.to.byte) {
        mapping.to.text.clear();
    }
    const auto at =
        std::lower_bound(mappings_.begin(), mappings_.end(), mapping.from,
                         [](const CharMapping& m, const std::string& f) { return m.from < f; });
    // Must run before the moves below, which may leave mapping.from empty. The value can only grow
    // here, because replacing a target keeps its `from`.
    longest_ = std::max(longest_, mapping.from.size());
    if (at != mappings_.end() && at->from == mapping.from) {
        *at = std::move(mapping);
    } else {
        // Inserting at the lower bound keeps the order that find and match depend on.
        mappings_.insert(at, std::move(mapping));
    }
    return Done{};
}

bool CharMap::remove(std::string_view from) {
    const auto at = std::find_if(mappings_.begin(), mappings_.end(),
                                 [&](const CharMapping& m) { return m.from == from; });
    if (at == mappings_.end()) {
        return false;
    }
    mappings_.erase(at);
    // The erased mapping may have been the longest, so the length is taken anew. A value too large
    // would cost lookups and make equal maps compare unequal; one too small would hide matches.
    longest_ = 0;
    for (const auto& m : mappings_) {
        longest_ = std::max(longest_, m.from.size());
    }
    return true;
}

// `at` must not lie past the end of `text`, or the subtraction below wraps around. At the end
// itself no length is left to try and the result is null.
const CharMapping* CharMap::match(std::string_view text, std::size_t at) const {
    if (mappings_.empty()) {
        return nullptr;
    }
    // Longest first; each length is one binary search, and `from` holds at
    // most eight characters.
    const std::size_t most = std::min(longest_, text.size() - at);
    // A length may cut a UTF-8 sequence in two, but such a piece equals no `from`, since
    // refuse_mapping admits whole characters only.
    for (std::size_t n = most; n >= 1; --n) {
        if (const CharMapping* m = find(text.substr(at, n))) {
            return m;
        }
    }
    return nullptr;
}

// Each byte added to `text` gets its entry in `source` in the same step, so the two stay equally
// long and an index into one is good for the other.
MappedText map_translation(std::string_view text, const CharMap& map, char stand_in) {
    MappedText out;
    out.text.reserve(text.size());
    out.source.reserve(text.size());
    // Copied bytes are their own origin, one byte wide, even within a tag.
    auto copy = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            out.text += text[k];
            out.source.emplace_back(static_cast<std::uint32_t>(k),
                                    static_cast<std::uint32_t>(k + 1));
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Tags and escapes go first so that a mapping for a letter or digit cannot change
        // "(Pause:5)" or "{80}". One that does not close falls through and its first character is
        // treated like any other.
        if (c == '{' || c == '(') {
            if (const auto close = c == '{' ? escape_close(text, i) : tag_close(text, i)) {
                copy(i, *close + 1);
                i = *close + 1;
                continue;
            }
        }
        // Comes before the 8-bit case, or "ü", which is below U+0100, would never reach its
        // mapping. With "ü" to "ue", "Mühle" gives "Muehle": "u" and "e" both have the source [1,
        // 3), and `mapped` gets (1, 3). The replacement is not searched for mappings again.
        if (const CharMapping* m = map.match(text, i)) {
            const std::string markup = target_markup(m->to);
            const std::size_t end = i + m->from.size();
            for (const char t : markup) {
                out.text += t;
                out.source.emplace_back(static_cast<std::uint32_t>(i),
                                        static_cast<std::uint32_t>(end));
            }
            out.mapped.emplace_back(i, end);
            i = end;
            continue;
        }
        const Utf8Char u = char_at(text, i);
        // The two UTF-8 bytes of "ß" become the single byte 0xDF, whose source range is two bytes
        // wide. A broken byte, with code point -1, goes to `unmapped` instead.
        if (u.code_point >= 0 && u.code_point <= 0xFF) {
            out.text += static_cast<char>(u.code_point);
            out.source.emplace_back(static_cast<std::uint32_t>(i),
                                    static_cast<std::uint32_t>(i + u.length));
        } else {
            out.unmapped.push_back({i, u.length, u.code_point});
            if (stand_in) {
                out.text += stand_in;
                out.source.emplace_back(static_cast<std::uint32_t>(i),
                                        static_cast<std::uint32_t>(i + u.length));
            }
        }
        i += u.length;
    }
    return out;
}

Result<std::string> mapped_markup(std::string_view translation, const CharMap& map) {
    MappedText mapped = map_translation(translation, map);
    if (!mapped.ok()) {
        const UnmappedCharacter& u = mapped.unmapped.front();
        std::size_t character = 1;
        // Counts the bytes that begin a character; continuation bytes, 10 in their top bits, add
        // nothing. In "Mü€" the "€" is at byte offset 3 and is named as character 3.
        for (std::size_t k = 0; k < u.position; ++k) {
            character += (static_cast<unsigned char>(translation[k]) & 0xC0) == 0x80 ? 0 : 1;
        }
        // A broken byte is named by its byte number, counted from 1, as characters cannot be
        // counted reliably in such text.
        if (u.code_point < 0) {
            return make_error(ErrorKind::EncodeFailed, "the text is not UTF-8 (byte " +
                                                           std::to_string(u.position + 1) + ")");
        }
        return make_error(ErrorKind::EncodeFailed,
                          describe_character(u.code_point) + " at character " +
                              std::to_string(character) +
                              " has no glyph in the game and no mapping in the character map; "
                              "map it to the game's characters or to a byte with a glyph drawn "
                              "for it");
    }
    // A member of a local is not moved on return by itself, so the move spares a copy of the text.
    return std::move(mapped.text);
}

}  // namespace mf
