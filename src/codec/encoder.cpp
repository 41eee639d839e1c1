/*
 * Encodes 8-bit script markup into the bytes of a game string. append_body does the work for the
 * public functions: read_escapes turns the text into items, read_tags replaces tags and line
 * breaks with raw bytes, and the last loop matches what is still text against the glyph table.
 * Items marked raw pass through later steps unchanged, which is why escapes are read first. Each
 * item carries its place in the markup, for error messages and for encode_placed_body.
 */
#include "codec/encoder.h"

#include <array>

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "common/latin1.h"
#include "common/number_text.h"
#include "common/quoted.h"

namespace mf {
namespace {

// One element of the working text: a character still to be read as markup,
// or a raw byte that no later step may touch.
struct Item {
    std::uint8_t value;
    // The escape {28} has the value of "(", and this flag is what keeps it from opening a tag.
    bool raw;
    std::uint32_t pos;  // where it came from in the markup, for messages
};

using Items = std::vector<Item>;

Item item_at(std::uint8_t value, bool raw, std::size_t pos) {
    return {value, raw, static_cast<std::uint32_t>(pos)};
}

bool is_text(const Items& items, std::size_t i, char c) {
    return i < items.size() && !items[i].raw && items[i].value == static_cast<unsigned char>(c);
}

bool text_at(const Items& items, std::size_t i, std::string_view word) {
    if (i + word.size() > items.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (!is_text(items, i + k, word[k])) {
            return false;
        }
    }
    return true;
}

std::string quote(std::string_view text) {
    return quoted_text(text);
}

// Positions count from 0 inside and from 1 in the message.
Error refuse(std::string_view text, std::size_t pos, const std::string& what) {
    return make_error(ErrorKind::EncodeFailed, "cannot encode " + quote(text) + ": " + what +
                                                   " at position " + std::to_string(pos + 1));
}

// The leading hexadecimal digits count; none gives 0. Saturates well above
// the largest byte so that long escapes cannot overflow.
unsigned long escape_value(std::string_view digits) {
    unsigned long v = 0;
    for (char c : digits) {
        const int h = hex_digit(c);
        if (h < 0) {
            // Reading stops at the first character that is no hexadecimal digit, so "{1G}" is 1.
            break;
        }
        // The largest value this can reach is 0xFFFFFF, which fits in 32 bits.
        v = v > 0xFFFFF ? v : v * 16 + static_cast<unsigned>(h);
    }
    return v;
}

// End of the escape that opens at `open` (the index of its "}"), or npos when
// no "}" closes it before the next "{".
std::size_t escape_end(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '}') {
            return i;
        }
        if (text[i] == '{') {
            break;
        }
    }
    return std::string_view::npos;
}

// Escapes: the raw byte, or its decimal digits right after a ":" (so that a
// tag can read them as its argument).
Status read_escapes(std::string_view text, Items& items) {
    // An escape is never shorter than what it becomes, so the text's length
    // bounds the items.
    items.resize(text.size());
    std::size_t n = 0;
    // Writes without a bounds check and relies on the resize above; `n` counts the items in use.
    auto push = [&](Item item) { items[n++] = item; };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t close = text[i] == '{' ? escape_end(text, i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            // A "{" that nothing closes also lands here and stays a character.
            push(item_at(static_cast<std::uint8_t>(text[i]), false, i));
            ++i;
            continue;
        }
        const std::string_view digits = text.substr(i + 1, close - i - 1);
        const unsigned long v = escape_value(digits);
        if (v > 0xFF) {
            return refuse(text, i,
                          "escape {" + latin1_to_utf8(digits) + "} is above FF (" +
                              std::to_string(v > 0xFFFFF ? 0xFFFFF : v) + ")");
        }
        // "(Pause:{A})" becomes "(Pause:10)", which tag_argument can read as a number. The ":"
        // must itself be text; one written as an escape does not count.
        if (n > 0 && !items[n - 1].raw && items[n - 1].value == ':') {
            for (char d : std::to_string(v)) {
                push(item_at(static_cast<std::uint8_t>(d), false, i));
            }
        } else {
            push(item_at(static_cast<std::uint8_t>(v), true, i));
        }
        i = close + 1;
    }
    items.resize(n);
    return Done{};
}

// A decimal number with blanks around it; a fraction is dropped.
Result<int> tag_argument(std::string_view text, const Items& items, std::size_t from,
                         std::size_t to, std::string_view opening) {
    std::string arg;
    for (std::size_t k = from; k < to; ++k) {
        // A raw byte has a value but no spelling, so it cannot be part of a number.
        if (items[k].raw) {
            return refuse(text, items[k].pos,
                          "the argument of " + std::string(opening) + ") is not a number");
        }
        arg += static_cast<char>(items[k].value);
    }
    const std::string where = std::string(opening) + latin1_to_utf8(arg) + ")";
    std::size_t p = arg.find_first_not_of(' ');
    if (p == std::string::npos) {
        // The item before `from` is the colon of the opening, so the index is valid even when the
        // argument is empty.
        return refuse(text, items[from - 1].pos, "the tag " + where + " has no argument");
    }
    bool negative = false;
    if (arg[p] == '+' || arg[p] == '-') {
        negative = arg[p] == '-';
        ++p;
    }
    const std::size_t digits_from = p;
    long value = 0;
    while (p < arg.size() && arg[p] >= '0' && arg[p] <= '9') {
        // Stops growing once above 100000, far outside the accepted range, so a long row of digits
        // cannot overflow.
        value = value > 100000 ? value : value * 10 + (arg[p] - '0');
        ++p;
    }
    // Digits on both sides of the point count: "5.9" gives 5 and ".5" gives 0, but a lone "." is
    // refused.
    std::size_t digits = p - digits_from;
    if (p < arg.size() && arg[p] == '.') {
        ++p;
        while (p < arg.size() && arg[p] >= '0' && arg[p] <= '9') {
            ++p;
            ++digits;
        }
    }
    if (digits == 0 || arg.find_first_not_of(' ', p) != std::string::npos) {
        return refuse(text, items[from - 1].pos, "the argument of " + where + " is not a number");
    }
    // A negative number that drops to zero, such as "-0.5", is accepted as 0; "-1" fails the range
    // test.
    if (negative && value != 0) {
        value = -value;
    }
    if (value < 0 || value > 255) {
        return refuse(text, items[from - 1].pos,
                      "the argument of " + where + " is outside 0 to 255");
    }
    return static_cast<int>(value);
}

const ControlTag* tag_at(const Items& items, std::size_t i) {
    for (const auto& tag : kControlTags) {
        if (text_at(items, i, tag.opening)) {
            return &tag;
        }
    }
    return nullptr;
}

// Tags and line breaks become raw bytes where they stand.
Status read_tags(std::string_view text, const Items& in, Items& out) {
    out.clear();
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        if (!is_text(in, i, '(')) {
            out.push_back(in[i++]);
            continue;
        }
        if (text_at(in, i, "(return)")) {
            out.push_back(item_at(kLineBreak, true, in[i].pos));
            // The length of "(return)".
            i += 8;
            continue;
        }
        const ControlTag* tag = tag_at(in, i);
        if (!tag) {
            // A "(" that opens no known tag stays text. It has no glyph, so append_body later
            // treats it as a stray.
            out.push_back(in[i++]);
            continue;
        }
        const std::size_t from = i + tag->opening.size();
        std::size_t close = from;
        // Only a ")" that is text closes the tag; the raw byte {29} does not.
        while (close < in.size() && !is_text(in, close, ')')) {
            ++close;
        }
        if (close == in.size()) {
            return refuse(text, in[i].pos,
                          "the tag " + std::string(tag->opening) + " has no \")\" after it");
        }
        auto arg = tag_argument(text, in, from, close, tag->opening);
        if (!arg) {
            return arg.error();
        }
        if (*arg == kTerminator) {
            return refuse(
                text, in[i].pos,
                "the argument 255 of " + std::string(tag->opening) + ") would end the string");
        }
        // Both bytes are raw so that the glyph step leaves them alone: an argument of 65 would
        // otherwise be read as "A" and become 32.
        out.push_back(item_at(static_cast<std::uint8_t>(tag->code), true, in[i].pos));
        out.push_back(item_at(static_cast<std::uint8_t>(*arg), true, in[i].pos));
        i = close + 1;
    }
    return Done{};
}

// Characters 231 to 254 stand for glyphs, as they always have in this
// script's tools: 231..240 the digits 0 to 9, 241..254 these, from 254 down.
constexpr std::array<std::string_view, 14> kPlaceholderGlyphs{
    "!", "?", "..", "'v", ".", ",", "'l", "'m", "'r", "'s", "'t", " ", "'", ">"};

// Takes 231 to 254 only. 233 is the digit 2, byte 98; 254 is "!", byte 116; 241 is index 13, ">",
// byte 117. The matches can be dereferenced unchecked because each spelling used here is in the
// glyph table.
std::uint8_t placeholder_byte(unsigned char c) {
    if (c >= 231 && c <= 240) {
        return match_glyph(static_cast<char>('0' + (c - 231)))->byte;
    }
    return match_glyph(kPlaceholderGlyphs[254 - c])->byte;
}

// Appends the body bytes of `text` to `body`, and where each begins in the
// markup to `positions` when given.
Status append_body(std::string_view text, std::string& body, std::vector<StrayCharacter>* strays,
                   std::vector<std::uint32_t>* positions = nullptr) {
    // Kept between calls: a save encodes 512 texts, and fresh buffers for
    // each cost more than the encoding itself.
    thread_local Items escaped;
    // Nothing carries over between texts, as read_escapes rewrites its items and read_tags clears
    // its output. Each thread has its own pair.
    thread_local Items items;
    if (auto done = read_escapes(text, escaped); !done) {
        return done.error();
    }
    // Without a "(" there can be no tag and no "(return)", so that pass is skipped. `items` then
    // still holds an earlier text, and `in` must refer to `escaped`.
    const bool has_tags = text.find('(') != std::string_view::npos;
    if (has_tags) {
        if (auto done = read_tags(text, escaped, items); !done) {
            return done.error();
        }
    }
    const Items& in = has_tags ? items : escaped;
    body.reserve(body.size() + in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Item& item = in[i];
        const std::uint8_t c = item.value;
        if (item.raw) {
            if (c == kTerminator) {
                return refuse(text, item.pos, "the escape {FF} would end the string");
            }
            body += static_cast<char>(c);
            if (positions) {
                positions->push_back(item.pos);
            }
            continue;
        }
        // A raw neighbour never joins a glyph: "'{73}" stays an apostrophe and the byte 0x73,
        // although 0x73 is the code of "s".
        const bool pair = i + 1 < in.size() && !in[i + 1].raw;
        if (const auto glyph = match_glyph(
                static_cast<char>(c),
                pair ? std::optional<char>(static_cast<char>(in[i + 1].value)) : std::nullopt)) {
            body += static_cast<char>(glyph->byte);
            if (positions) {
                positions->push_back(item.pos);
            }
            // The loop steps over one item itself, so this adds one more only for a pair: "it's"
            // gives the three bytes 72, 83 and 62.
            i += glyph->length - 1;
            continue;
        }
        // Must come before placeholder_byte, where 255 would index outside its table.
        if (c == kTerminator) {
            return refuse(text, item.pos, "character 255 would end the string");
        }
        // Below 231 a character without a glyph keeps its own value as the byte. It is reported
        // only when the caller passed `strays`; otherwise it goes through unannounced.
        const std::uint8_t byte = c >= 231 ? placeholder_byte(c) : c;
        if (strays) {
            strays->push_back({item.pos, c, byte});
        }
        body += static_cast<char>(byte);
        if (positions) {
            positions->push_back(item.pos);
        }
    }
    return Done{};
}

}  // namespace

Result<std::string> encode_body(std::string_view text, std::vector<StrayCharacter>* strays) {
    std::string body;
    if (auto done = append_body(text, body, strays); !done) {
        return done.error();
    }
    return body;
}

// `from` has one position per byte, and the bytes of a tag both point at its "(".
Result<PlacedBody> encode_placed_body(std::string_view text, std::vector<StrayCharacter>* strays) {
    PlacedBody out;
    if (auto done = append_body(text, out.bytes, strays, &out.from); !done) {
        return done.error();
    }
    return out;
}

Status append_encoded_string(std::string& out, const StringHead& head, std::string_view text) {
    // append_body writes straight into `out`, so a failure can leave half a string there. Cutting
    // back to this size also removes the head and leaves the strings before it as they were.
    const std::size_t start = out.size();
    if (head.colour) {
        out += static_cast<char>(ControlCode::Colour);
        out += static_cast<char>(*head.colour);
    }
    if (head.portrait) {
        out += static_cast<char>(ControlCode::Portrait);
        out += static_cast<char>(*head.portrait);
    }
    if (auto done = append_body(text, out, nullptr); !done) {
        out.resize(start);
        return done.error();
    }
    // append_body refuses each way of producing this byte, so within the body it cannot turn up
    // early.
    out += static_cast<char>(kTerminator);
    return Done{};
}

Result<std::string> encode_string(const StringHead& head, std::string_view text) {
    std::string out;
    if (auto done = append_encoded_string(out, head, text); !done) {
        return done.error();
    }
    return out;
}

}  // namespace mf
