/*
 * Holds the wording that the commands share: errors, warnings, lists, quoted names, hex numbers
 * and descriptions of bad text. The overloads of fail end in the one that prints and returns
 * kExitFailure, and usage_fail returns kExitUsage, so a command can return their result directly.
 * The functions for UTF-8 use decode_at to tell a whole character from a stray byte.
 */
#include "cli/messages.h"

#include <cstdint>
#include <cstdio>

#include "common/latin1.h"
#include "common/quoted.h"
#include "table/portraits.h"

namespace mf::cli {
namespace {

// Continuation bytes of UTF-8 have the form 10xxxxxx, from 0x80 to 0xBF.
bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence at `offset`, or -1.
long decode_at(std::string_view text, std::size_t offset, std::size_t& length) {
    const auto c = utf8_char_at(text, offset);
    if (!c) {
        // length is left as it was here, so a caller must not take it for the length of a
        // character.
        return -1;
    }
    length = c->length;
    return c->code_point;
}

}  // namespace

int fail(std::ostream& err, std::string_view message) {
    err << "mftext: " << message << '\n';
    return kExitFailure;
}

int fail(std::ostream& err, const Error& error) {
    return fail(err, error_text(error));
}

int fail(std::ostream& err, const Error& error, std::string_view more_hint) {
    return fail(err, error_text(error, kListedDetails, more_hint));
}

Error nothing_written(Error error) {
    // Any of these phrases already says what became of the file. After "was written, but" the
    // usual ending would even contradict the message.
    for (const char* said : {"nothing was written", "left as it was", "was written, but"}) {
        if (error.message.find(said) != std::string::npos) {
            return error;
        }
    }
    error.message += "; nothing was written";
    return error;
}

void warn_other_names(std::ostream& err, const std::string& path, const WriteReport& report) {
    if (report.other_names == 0) {
        return;
    }
    warn(err, path,
         report.other_names == 1
             ? "it had another name (a hard link), which still names the file as it was"
             : "it had " + std::to_string(report.other_names) +
                   " other names (hard links), which still name the file as it was");
}

int usage_fail(std::ostream& err, std::string_view message) {
    err << "mftext: " << message << " (mftext --help shows the usage)\n";
    return kExitUsage;
}

void warn(std::ostream& err, const std::string& path, std::string_view message) {
    err << "mftext: warning: " << in_quotes(path) << ": " << message << '\n';
}

std::string indented_list(std::string_view first, const std::vector<std::string>& lines) {
    std::string message(first);
    for (const auto& line : lines) {
        message += "\n  " + line;
    }
    return message;
}

std::string in_quotes(std::string_view text) {
    return quoted(text);
}

std::string hex(std::size_t value, int digits) {
    // digits is a least width, not a limit: hex(0x1F, 4) gives 0x001F, and a longer value is
    // written in full. The buffer has room for "0x", up to 21 digits and the end mark.
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*zX", digits, value);
    return text;
}

std::string catalogue_names() {
    std::string names;
    for (const Portrait portrait : all_portraits()) {
        names += (names.empty() ? "" : ", ") + in_quotes(portrait_name(portrait));
    }
    return names;
}

std::string printable_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // ASCII skips the decoding and keeps length at 1. For a byte that begins no whole sequence
        // the loop moves on by that one byte, so the good text after it survives: 'a', 0xFF, 'b'
        // gives a\xFFb.
        if (c < 0x80 || decode_at(text, i, length) >= 0) {
            out.append(text.substr(i, length));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            length = 1;
        }
        i += length;
    }
    return out;
}

std::string describe_non_latin1(std::string_view text, std::size_t offset) {
    std::size_t position = 1;
    // Counts characters from 1: each byte before offset that is not a continuation begins one.
    // With three characters of 1, 2 and 1 bytes before it, offset 4 is position 4.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        position += is_continuation(static_cast<unsigned char>(text[i])) ? 0 : 1;
    }
    const std::string where = " at position " + std::to_string(position);
    // An offset at the end means the text stopped inside a sequence, so there is no byte to show.
    if (offset >= text.size()) {
        return "an incomplete UTF-8 sequence" + where;
    }
    std::size_t length = 0;
    const long cp = decode_at(text, offset, length);
    char hex[24];
    // Below zero the bytes at offset form no character, so the single byte is named; otherwise the
    // character is whole and is shown with its code point, such as U+2019.
    if (cp < 0) {
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(text[offset]));
        return std::string("byte ") + hex + where + " is not UTF-8";
    }
    std::snprintf(hex, sizeof hex, "U+%04lX", cp);
    return std::string("character ") + hex + " " + in_quotes(text.substr(offset, length)) + where +
           " is above U+00FF, beyond the game's 8-bit codes";
}

}  // namespace mf::cli
