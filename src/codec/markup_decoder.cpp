#include "codec/markup_decoder.h"

#include <cstring>

#include "codec/char_table.h"
#include "codec/control_codes.h"

namespace mf {

namespace {

void put(char*& at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
}

}  // namespace

void append_markup(std::string& out, std::span<const std::uint8_t> body) {
    // No byte reads as more than 8 characters ("(return)"), nor a code with
    // its argument as more than 16 ("(Animation:{A})"): room for all first,
    // then the text written in place.
    const std::size_t start = out.size();
    out.resize(start + 8 * body.size() + 8);
    char* at = out.data() + start;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::uint8_t byte = body[i];
        const ControlTag* tag = byte <= kControlTags.size() ? control_tag(byte) : nullptr;
        if (tag && i + 1 < body.size() && is_tag_argument(body[i + 1])) {
            put(at, tag->opening);
            const std::uint8_t arg = body[++i];
            if (arg <= 9) {
                *at++ = static_cast<char>('0' + arg);
            } else {
                put(at, markup_token(arg));
            }
            *at++ = ')';
        } else {
            // The token's whole 8-byte slot at once; only its length counts.
            std::memcpy(at, kCharTable.markup[byte].data(), 8);
            at += kCharTable.markup_size[byte];
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string decode_markup(std::span<const std::uint8_t> body) {
    std::string out;
    append_markup(out, body);
    return out;
}

}  // namespace mf
