#include "codec/char_table.h"

#include <array>
#include <cstring>
#include <string>

namespace mf {
namespace {

std::string special_token(int byte) {
    switch (byte) {
        case 13:
            return "(return)";
        case 59:
            return "'l";
        case 60:
            return "'m";
        case 61:
            return "'r";
        case 62:
            return "'s";
        case 63:
            return "'t";
        case 90:
            return "'";
        case 91:
            return ",";
        case 92:
            return ".";
        case 93:
            return "'v";
        case 94:
            return "..";
        case 95:
            return " ";
        case 115:
            return "?";
        case 116:
            return "!";
        case 117:
            return ">";
        default:
            return {};
    }
}

std::string make_token(int byte) {
    const int letter = byte + 33;
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
        return std::string(1, static_cast<char>(letter));
    }
    const int digit = byte - 48;
    if (digit >= '0' && digit <= '9') {
        return std::string("&") + static_cast<char>(digit);
    }
    if (auto special = special_token(byte); !special.empty()) {
        return special;
    }
    if (byte <= 9) {
        return std::string(1, static_cast<char>('0' + byte));
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escape = "{";
    if (byte >= 16) {
        escape += kHex[byte >> 4];
    }
    escape += kHex[byte & 15];
    escape += '}';
    return escape;
}

struct Table {
    std::array<std::string, 256> tokens;
    std::array<std::string_view, 256> views;
    std::array<bool, 256> glyph{};
    std::array<std::array<char, 8>, 256> padded{};
    Table() {
        for (int b = 0; b < 256; ++b) {
            tokens[b] = make_token(b);
            views[b] = tokens[b];
            tokens[b].copy(padded[b].data(), padded[b].size());
            const bool letter = (b >= 32 && b <= 57) || (b >= 64 && b <= 89);
            const bool text_digit = b >= 96 && b <= 105;
            glyph[b] = letter || text_digit || (b != 13 && !special_token(b).empty());
        }
    }
};

const Table& table() {
    static const Table instance;
    return instance;
}

}  // namespace

std::string_view toascii(std::uint8_t byte) {
    return table().views[byte];
}

bool is_glyph_byte(std::uint8_t byte) {
    return table().glyph[byte];
}

void append_tokens(std::string& out, const std::uint8_t* bytes, std::size_t count) {
    const Table& t = table();
    const std::size_t start = out.size();
    out.resize(start + 8 * count);
    char* at = out.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(at, t.padded[bytes[i]].data(), 8);
        at += t.views[bytes[i]].size();
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace mf
