/*
 * Makes text fit to show in a message. printable() copies plain ASCII and well-formed UTF-8 and
 * escapes the rest byte by byte; the quoting functions wrap its result.
 */
#include "common/quoted.h"

#include <cstdio>

#include "common/latin1.h"

namespace mf {
namespace {

// The length of the well-formed UTF-8 sequence at `at` that is no control
// character (C1), or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto c = utf8_char_at(text, at);
    return c && (c->code_point < 0x80 || c->code_point > 0x9F) ? c->length : 0;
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
            // Advances a single byte, so each byte of a refused sequence gets its own escape:
            // U+0085, stored as C2 85, comes out as \xC2\x85.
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
    // The cut comes before the conversion, so `max` counts characters and no UTF-8 sequence is
    // split.
    return "\"" + printable(latin1_to_utf8(latin1.substr(0, max))) + (cut ? "...\"" : "\"");
}

}  // namespace mf
