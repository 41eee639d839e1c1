/*
 * Builds the game's character table while compiling and looks glyphs up in it. make_table first
 * gives each byte value its token and its markup, then fills the reverse tables that lead from one
 * or two characters back to a glyph byte. match_glyph reads only those reverse tables, trying the
 * two-character glyphs first.
 */
#include "codec/char_table.h"

namespace mf {
namespace {

// The glyphs that are neither a letter nor a digit.
struct Punctuation {
    std::uint8_t byte;
    std::string_view token;
};
constexpr std::array<Punctuation, 14> kPunctuation{{
    {59, "'l"},
    {60, "'m"},
    {61, "'r"},
    {62, "'s"},
    {63, "'t"},
    {90, "'"},
    {91, ","},
    {92, "."},
    {93, "'v"},
    {94, ".."},
    {95, " "},
    {115, "?"},
    {116, "!"},
    {117, ">"},
}};

constexpr bool is_letter_byte(int b) {
    // Adding 33 gives the ASCII letter: 32 to 57 are "A" to "Z", and 64 to 89 are "a" to "z".
    return (b >= 32 && b <= 57) || (b >= 64 && b <= 89);
}

constexpr bool is_text_digit_byte(int b) {
    return b >= 96 && b <= 105;
}

// Eight characters are just enough for the longest token, "(return)". There is no closing zero, so
// the text must be read together with `size`.
struct Token {
    std::array<char, 8> text{};
    std::uint8_t size = 0;
    constexpr void add(char c) { text[size++] = c; }
    constexpr void add(std::string_view s) {
        for (const char c : s) {
            add(c);
        }
    }
};

// Writes no leading zero: 7 is "{7}" and 31 is "{1F}".
constexpr Token escape(int b) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    Token t;
    t.add('{');
    if (b >= 16) {
        t.add(kHex[static_cast<std::size_t>(b >> 4)]);
    }
    t.add(kHex[static_cast<std::size_t>(b & 15)]);
    t.add('}');
    return t;
}

constexpr CharTableData make_table() {
    CharTableData t;
    for (int b = 0; b < 256; ++b) {
        Token token;
        Token markup;
        if (is_letter_byte(b)) {
            token.add(static_cast<char>(b + 33));
            markup = token;
        } else if (is_text_digit_byte(b)) {
            // Byte 100 reads as "4" in markup, while its token is "&4", which keeps it apart from
            // the bare digit of byte 4.
            markup.add(static_cast<char>('0' + b - 96));
            token.add('&');
            token.add(markup.text[0]);
        } else if (b == kLineBreak) {
            token.add("(return)");
            markup = token;
        } else if (b <= 9) {
            // The markup must be an escape here, because a plain digit in markup already means the
            // text digit from 96 up.
            token.add(static_cast<char>('0' + b));
            markup = escape(b);
        } else {
            token = markup = escape(b);
        }
        // Punctuation bytes took the escape branch above; their glyph replaces that escape.
        for (const auto& p : kPunctuation) {
            if (p.byte == b) {
                token = Token{};
                token.add(p.token);
                markup = token;
            }
        }
        const auto u = static_cast<std::size_t>(b);
        t.token[u] = token.text;
        t.token_size[u] = token.size;
        t.markup[u] = markup.text;
        t.markup_size[u] = markup.size;
        t.glyph[u] = is_letter_byte(b) || is_text_digit_byte(b);
        if (t.glyph[u]) {
            // Bytes 0 to 9 are not glyphs and stay out, so the character "5" leads to 101 alone.
            t.single[static_cast<unsigned char>(markup.text[0])] = static_cast<std::uint8_t>(b);
        }
    }
    for (const auto& p : kPunctuation) {
        t.glyph[p.byte] = true;
        // For a one-character glyph the last character is also the first, so one index serves all
        // three tables.
        const auto second = static_cast<unsigned char>(p.token.back());
        if (p.token.size() == 1) {
            t.single[second] = p.byte;
        } else if (p.token[0] == '\'') {
            t.after_apostrophe[second] = p.byte;
        } else {
            t.after_stop[second] = p.byte;
        }
    }
    return t;
}

}  // namespace

// Made while compiling: no work and no guard at run time.
constexpr CharTableData kCharTable = make_table();

// 0 can mean "none" in the reverse tables because no glyph has that byte. Given "'" and "s" the
// result is 62 with length 2; given "'" and "x" it falls back to 90 with length 1.
std::optional<GlyphMatch> match_glyph(char first, std::optional<char> second) {
    const auto c = static_cast<unsigned char>(first);
    if (second) {
        const auto n = static_cast<unsigned char>(*second);
        const std::uint8_t pair = c == '\''  ? kCharTable.after_apostrophe[n]
                                  : c == '.' ? kCharTable.after_stop[n]
                                             : 0;
        if (pair) {
            return GlyphMatch{pair, 2};
        }
    }
    if (const std::uint8_t single = kCharTable.single[c]) {
        return GlyphMatch{single, 1};
    }
    return std::nullopt;
}

std::optional<GlyphMatch> match_glyph(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return match_glyph(text[0], text.size() > 1 ? std::optional<char>(text[1]) : std::nullopt);
}

std::string escape_of(std::uint8_t byte) {
    const Token t = escape(byte);
    return std::string(t.text.data(), t.size);
}

}  // namespace mf
