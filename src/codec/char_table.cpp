#include "codec/char_table.h"

#include <array>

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
    return (b >= 32 && b <= 57) || (b >= 64 && b <= 89);
}

constexpr bool is_text_digit_byte(int b) {
    return b >= 96 && b <= 105;
}

struct Table {
    std::array<std::array<char, 9>, 256> token{};   // NUL-ended
    std::array<std::array<char, 9>, 256> markup{};  // NUL-ended
    std::array<std::uint8_t, 256> token_size{};
    std::array<std::uint8_t, 256> markup_size{};
    std::array<bool, 256> glyph{};
    // Character to glyph byte for one-character glyphs, 0 for none.
    std::array<std::uint8_t, 256> single{};
    // Second character to glyph byte after "'" and after ".", 0 for none.
    std::array<std::uint8_t, 256> after_apostrophe{};
    std::array<std::uint8_t, 256> after_stop{};

    static void put(std::array<char, 9>& to, std::uint8_t& size, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            to[i] = text[i];
        }
        size = static_cast<std::uint8_t>(text.size());
    }

    static std::string escape(int b) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string e = "{";
        if (b >= 16) {
            e += kHex[b >> 4];
        }
        e += kHex[b & 15];
        e += '}';
        return e;
    }

    Table() {
        for (int b = 0; b < 256; ++b) {
            std::string token;
            std::string markup;
            if (is_letter_byte(b)) {
                token = std::string(1, static_cast<char>(b + 33));
                markup = token;
            } else if (is_text_digit_byte(b)) {
                markup = std::string(1, static_cast<char>('0' + b - 96));
                token = "&" + markup;
            } else if (b == kLineBreak) {
                token = markup = "(return)";
            } else if (b <= 9) {
                token = std::string(1, static_cast<char>('0' + b));
                markup = escape(b);
            } else {
                token = markup = escape(b);
            }
            for (const auto& p : kPunctuation) {
                if (p.byte == b) {
                    token = markup = std::string(p.token);
                }
            }
            const auto u = static_cast<std::size_t>(b);
            put(this->token[u], token_size[u], token);
            put(this->markup[u], markup_size[u], markup);
            glyph[u] = is_letter_byte(b) || is_text_digit_byte(b);
            if (glyph[u] && markup.size() == 1) {
                single[static_cast<unsigned char>(markup[0])] = static_cast<std::uint8_t>(b);
            }
        }
        for (const auto& p : kPunctuation) {
            glyph[p.byte] = true;
            const auto second = static_cast<unsigned char>(p.token.back());
            if (p.token.size() == 1) {
                single[second] = p.byte;
            } else if (p.token[0] == '\'') {
                after_apostrophe[second] = p.byte;
            } else {
                after_stop[second] = p.byte;
            }
        }
    }
};

const Table& table() {
    static const Table instance;
    return instance;
}

}  // namespace

std::string_view byte_token(std::uint8_t byte) {
    const Table& t = table();
    return {t.token[byte].data(), t.token_size[byte]};
}

std::string_view markup_token(std::uint8_t byte) {
    const Table& t = table();
    return {t.markup[byte].data(), t.markup_size[byte]};
}

bool is_glyph_byte(std::uint8_t byte) {
    return table().glyph[byte];
}

std::optional<GlyphMatch> match_glyph(char first, std::optional<char> second) {
    const Table& t = table();
    const auto c = static_cast<unsigned char>(first);
    if (second) {
        const auto n = static_cast<unsigned char>(*second);
        const std::uint8_t pair = c == '\''  ? t.after_apostrophe[n]
                                  : c == '.' ? t.after_stop[n]
                                             : 0;
        if (pair) {
            return GlyphMatch{pair, 2};
        }
    }
    if (const std::uint8_t single = t.single[c]) {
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
    return Table::escape(byte);
}

}  // namespace mf
