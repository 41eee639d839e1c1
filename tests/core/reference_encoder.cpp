/*
 * Encodes a row into script bytes by passes over a list of items, so that a faster encoder can be
 * compared with it. The text becomes one item per character; escapes, tags and line breaks then
 * turn into finished bytes, and the remaining characters go through placeholder codes to their
 * final values. The passes depend on their order, since each searches what the earlier ones left.
 * A finished byte is flagged so that no later pass takes it for text. The head codes are written
 * in front of the items and the terminator behind them.
 */
#include "reference_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "table/portraits.h"

namespace mf::test {
namespace {

// `raw` marks a final byte: text searches do not match it and the later conversions skip it.
// Without the flag, an escape such as "{41}" would be taken for the letter A and shifted. In an
// item that is not raw, `value` is a character, a placeholder code or an already converted byte,
// depending on the step.
struct Item {
    int value;
    bool raw;
};

using Items = std::vector<Item>;

bool text_is(const Items& t, std::size_t i, char c) {
    return i < t.size() && !t[i].raw && t[i].value == static_cast<unsigned char>(c);
}

std::size_t find_text(const Items& t, std::string_view word, std::size_t from = 0) {
    for (std::size_t i = from; i + word.size() <= t.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < word.size() && all; ++k) {
            all = text_is(t, i + k, word[k]);
        }
        if (all) {
            return i;
        }
    }
    return std::string::npos;
}

// Replaces the non-overlapping text occurrences of `word`, left to right.
void replace_all(Items& t, std::string_view word, const Items& with) {
    Items out;
    for (std::size_t i = 0; i < t.size();) {
        // A match counts only if it starts right at `i`; one found further on is reached when `i`
        // gets there.
        if (find_text(t, word, i) == i) {
            out.insert(out.end(), with.begin(), with.end());
            i += word.size();
        } else {
            out.push_back(t[i++]);
        }
    }
    t = out;
}

Items text_items(std::string_view s) {
    Items out;
    for (unsigned char c : s) {
        out.push_back({c, false});
    }
    return out;
}

}  // namespace

std::optional<std::string> reference_encode(std::int16_t portrait, const std::string& coloured,
                                            const std::string& text) {
    Items t = text_items(text);
    // 1. Escapes.
    while (find_text(t, "{") != std::string::npos && find_text(t, "}") != std::string::npos) {
        const std::size_t open = find_text(t, "{");
        std::string xx;
        bool closed = false;
        // The escape has to close before another "{" begins. In "{a{B}" the first "{" runs into
        // the second, nothing could be replaced, and the outer loop would find the same "{" again
        // for ever.
        for (std::size_t i = open + 1; i < t.size() && !text_is(t, i, '{'); ++i) {
            if (text_is(t, i, '}')) {
                closed = true;
                break;
            }
            xx += static_cast<char>(t[i].value);
        }
        if (!closed) {
            return std::nullopt;  // these steps would not end
        }
        unsigned long v = 0;
        for (char c : xx) {
            const char* hex = "0123456789ABCDEFabcdef";
            // strchr also finds the terminating zero of its string, hence the separate test for
            // '\0'. Reading stops at the first character that is no hex digit, so "{1G}" is 1 and
            // "{}" is 0.
            const char* at = std::strchr(hex, c);
            if (!at || c == '\0') {
                break;
            }
            const auto d = static_cast<unsigned long>(at - hex);
            // Lower-case digits start at index 16, so "a" gives 16 - 6 = 10. The cap keeps a long
            // run of digits from overflowing, yet stays far above FF, so the value is still
            // refused later.
            v = std::min(v * 16 + (d < 16 ? d : d - 6), 0xFFFFFFul);
        }
        Items with;
        // Behind a colon the escape is taken for a tag argument and becomes decimal text, which
        // the tag step can then read: "(Pause:{1F})" turns into "(Pause:31)". A value above FF is
        // let through here, because the range check on the argument refuses it.
        if (open > 0 && text_is(t, open - 1, ':')) {
            with = text_items(std::to_string(v));
        } else {
            if (v > 0xFF) {
                return std::nullopt;
            }
            with = {{static_cast<int>(v), true}};
        }
        replace_all(t, "{" + xx + "}", with);
    }
    // 2. Tags, every "(Pause:" first, then "(TextSpeed:", then "(Animation:".
    const std::array<std::pair<std::string_view, int>, 3> tags{
        {{"(Pause:", 1}, {"(TextSpeed:", 2}, {"(Animation:", 3}}};
    for (const auto& [opening, code] : tags) {
        for (std::size_t p; (p = find_text(t, opening)) != std::string::npos;) {
            const std::size_t from = p + opening.size();
            const std::size_t close = find_text(t, ")", from);
            if (close == std::string::npos) {
                return std::nullopt;
            }
            std::string arg;
            for (std::size_t i = from; i < close; ++i) {
                // A finished byte inside an argument cannot be read as a number. This also refuses
                // nested tags: in "(TextSpeed:(Pause:5))" the pause has already become two raw
                // items.
                if (t[i].raw) {
                    return std::nullopt;
                }
                arg += static_cast<char>(t[i].value);
            }
            char* end = nullptr;
            const double n = std::strtod(arg.c_str(), &end);
            while (end && *end == ' ') {
                ++end;
            }
            // strtod alone would accept forms such as "1e2", "0x10" or "inf"; the character list
            // rules them out. An empty argument fails because `end` has not moved. Blanks around
            // the number are allowed.
            const bool number = end != arg.c_str() && *end == '\0' &&
                                arg.find_first_not_of(" 0123456789.+-") == std::string::npos;
            if (!number || n < 0 || n >= 256) {
                return std::nullopt;
            }
            // The cast cuts off a fraction, so "(Pause:5.9)" gives the bytes 1 and 5.
            Items with{{code, true}, {static_cast<int>(n), true}};
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(p),
                    t.begin() + static_cast<std::ptrdiff_t>(close + 1));
            t.insert(t.begin() + static_cast<std::ptrdiff_t>(p), with.begin(), with.end());
        }
    }
    // 3. Line breaks.
    replace_all(t, "(return)", {{13, true}});
    // 4. Placeholders, in this order.
    const std::array<std::pair<std::string_view, int>, 24> placeholders{{
        {"!", 254},  {"?", 253},  {"..", 252}, {"'v", 251}, {".", 250},  {",", 249},
        {"'l", 248}, {"'m", 247}, {"'r", 246}, {"'s", 245}, {"'t", 244}, {" ", 243},
        {"'", 242},  {">", 241},  {"9", 240},  {"8", 239},  {"7", 238},  {"6", 237},
        {"5", 236},  {"4", 235},  {"3", 234},  {"2", 233},  {"1", 232},  {"0", 231},
    }};
    // Longer tokens must come before their parts: with "." ahead of "..", two dots would give two
    // codes of 250 instead of one 252, and "'" ahead of "'s" would split that pair. The codes lie
    // above ASCII, so no later token matches them and the letter step leaves them alone.
    for (const auto& [token, code] : placeholders) {
        replace_all(t, token, {{code, false}});
    }
    // 5. Letters, then digits.
    for (auto& item : t) {
        if (item.raw) {
            continue;
        }
        // "A" (65) becomes 0x20 and "z" 0x59. The digit codes 231 to 240 become 0x60 to 0x69.
        if ((item.value >= 'A' && item.value <= 'Z') || (item.value >= 'a' && item.value <= 'z')) {
            item.value -= 33;
        }
        if (item.value >= 231 && item.value <= 240) {
            item.value -= 135;
        }
    }
    // 6. Placeholder bytes.
    const std::array<int, 14> bytes{0x74, 0x73, 0x5E, 0x5D, 0x5C, 0x5B, 0x3B,
                                    0x3C, 0x3D, 0x3E, 0x3F, 0x5F, 0x5A, 0x75};
    // These bytes may only be set after the letter step: "!" ends as 0x74, which is also the
    // character "t" and would be shifted again. Codes count down as the index goes up: "'s" is
    // 245, so index 9, which is 0x3E.
    for (auto& item : t) {
        if (!item.raw && item.value >= 241 && item.value <= 254) {
            item.value = bytes[static_cast<std::size_t>(254 - item.value)];
        }
    }
    // 7. Head and terminator.
    std::string out;
    // "?" writes no colour code; "Yes" writes 1 and every other text 0.
    if (coloured != "?") {
        out += '\x05';
        out += coloured == "Yes" ? '\x01' : '\x00';
    }
    // Portraits -1 and 6 write no code. For other numbers both lookups are dereferenced unchecked,
    // so the caller must pass a portrait that has an entry and an argument.
    if (portrait != -1 && portrait != 6) {
        out += '\x04';
        out += static_cast<char>(*portrait_argument(*portrait_at(portrait)));
    }
    for (const auto& item : t) {
        // A character that no step converted, such as "+", goes out with its own value.
        out += static_cast<char>(item.value);
    }
    out += '\xFF';
    return out;
}

}  // namespace mf::test
