#include "common/quoted.h"

#include <cstdio>

#include "common/latin1.h"

namespace mf {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned long cp = 0;
    unsigned long min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if ((c & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    const bool c1_control = cp >= 0x80 && cp <= 0x9F;
    return cp < min || cp > 0x10FFFF || surrogate || c1_control ? 0 : length;
}

void append_hex(std::string& out, unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? sequence_length(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            append_hex(out, c);
            ++i;
        }
    }
    return out;
}

std::string quoted(std::string_view text) {
    return "\"" + printable(text) + "\"";
}

std::string quoted_text(std::string_view latin1, std::size_t max) {
    const bool cut = latin1.size() > max;
    return "\"" + printable(latin1_to_utf8(latin1.substr(0, max))) + (cut ? "...\"" : "\"");
}

}  // namespace mf
