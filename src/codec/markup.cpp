/*
 * Rewrites decoded text in two passes. TextSettings turns each code digit that has an argument
 * into a marker, and Good then turns three kinds of marker into readable tags and drops "&". Good
 * looks for markers and not for code digits, so it needs the output of TextSettings. Both copy
 * plain runs through copy_run up to a character in their CharSet, and both measure arguments with
 * code_argument_length, so they agree on where a code ends.
 */
#include "codec/markup.h"

#include <array>

namespace mf {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Characters a pass must look at; everything else is copied in runs.
struct CharSet {
    std::array<bool, 256> in{};
    constexpr explicit CharSet(std::string_view chars) {
        for (char c : chars) {
            // char may be signed; without the cast a byte above 0x7F would give a negative index.
            in[static_cast<unsigned char>(c)] = true;
        }
    }
    bool operator()(char c) const { return in[static_cast<unsigned char>(c)]; }
};

constexpr CharSet kSettingsStops("&{0123456789");
constexpr CharSet kGoodStops("@#$&");

// Copies the run of characters from `i` up to the next stop.
std::size_t copy_run(std::string_view text, std::size_t i, const CharSet& stops, std::string& out) {
    std::size_t j = i;
    // With no stop left this reaches text.size(), which ends the callers' loops once the tail is
    // copied.
    while (j < text.size() && !stops(text[j])) {
        ++j;
    }
    out.append(text.substr(i, j - i));
    return j;
}

const char* tag_opening(char marker) {
    switch (marker) {
        case '@':
            return "(Pause:";
        case '#':
            return "(TextSpeed:";
        case '$':
            return "(Animation:";
        default:
            return nullptr;
    }
}

}  // namespace

char code_marker(int code) {
    static constexpr char kMarkers[] = {'@', '#', '$', '%', '^'};
    return code >= 1 && code <= 5 ? kMarkers[code - 1] : '\0';
}

// A `pos` at or past the end gives 0, so callers may pass i + 1 from the last character.
std::size_t code_argument_length(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    if (is_digit(text[pos])) {
        return 1;
    }
    if (pos + 2 < text.size() && text[pos] == '{' && text[pos + 1] >= 'A' && text[pos + 1] <= 'F' &&
        text[pos + 2] == '}') {
        return 3;
    }
    return 0;
}

std::size_t escape_end(std::string_view text, std::size_t open) {
    // In "{1{2}" the search from index 0 meets the second brace and gives npos, while the one from
    // index 2 gives 4.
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

std::string TextSettings(std::string_view stext) {
    std::string out;
    out.reserve(stext.size() + stext.size() / 4);
    std::size_t i = 0;
    while ((i = copy_run(stext, i, kSettingsStops, out)) < stext.size()) {
        const char c = stext[i];
        if (c == '&' && i + 1 < stext.size() && is_digit(stext[i + 1])) {
            out.append(stext.substr(i, 2));  // a real digit is never a code
            i += 2;
        } else if (c == '{') {
            // Digits inside an escape are hexadecimal, never codes.
            const std::size_t close = escape_end(stext, i);
            // An unclosed brace is copied alone, so the digits after it are still examined as
            // codes.
            const std::size_t len = close == std::string_view::npos ? 1 : close - i + 1;
            out.append(stext.substr(i, len));
            i += len;
        } else if (is_digit(c)) {
            const int code = c - '0';
            const std::size_t arg = code_argument_length(stext, i + 1);
            // "15" becomes "@5", the 5 being used up as the argument; in "1&5" the 1 is followed
            // by "&", has no argument and becomes "{1}".
            if (code >= 1 && code <= 5 && arg > 0) {
                out += code_marker(code);
                out.append(stext.substr(i + 1, arg));
                i += 1 + arg;
            } else {
                out += '{';
                out += c;
                out += '}';
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string Good(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t i = 0;
    while ((i = copy_run(text, i, kGoodStops, out)) < text.size()) {
        const char c = text[i];
        const char* opening = tag_opening(c);
        // "@{A}" becomes "(Pause:{A})"; a marker without an argument stays as it is.
        const std::size_t arg = opening ? code_argument_length(text, i + 1) : 0;
        if (arg > 0) {
            out += opening;
            out.append(text.substr(i + 1, arg));
            out += ')';
            i += 1 + arg;
        } else {
            if (c != '&') {
                out += c;
            }
            ++i;
        }
    }
    return out;
}

}  // namespace mf
