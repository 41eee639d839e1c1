#include "codec/markup_decoder.h"

#include "codec/char_table.h"
#include "codec/control_codes.h"

namespace mf {

void append_markup(std::string& out, std::span<const std::uint8_t> body) {
    out.reserve(out.size() + body.size() + body.size() / 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::uint8_t byte = body[i];
        const ControlTag* tag = control_tag(byte);
        if (tag && i + 1 < body.size() && is_tag_argument(body[i + 1])) {
            out += tag->opening;
            const std::uint8_t arg = body[++i];
            if (arg <= 9) {
                out += static_cast<char>('0' + arg);
            } else {
                out += markup_token(arg);
            }
            out += ')';
        } else {
            out += markup_token(byte);
        }
    }
}

std::string decode_markup(std::span<const std::uint8_t> body) {
    std::string out;
    append_markup(out, body);
    return out;
}

}  // namespace mf
