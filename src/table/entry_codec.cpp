/*
 * Splits a string's bytes into colour, portrait and markup text, and puts an entry's head and text
 * back into bytes.
 */
#include "table/entry_codec.h"

#include "codec/control_codes.h"
#include "codec/markup_decoder.h"
#include "table/portraits.h"

namespace mf {

Entry decode_entry(std::size_t number, std::uint16_t offset,
                   std::span<const std::uint8_t> string_bytes) {
    Entry entry;
    entry.number = number;
    entry.offset = offset;
    entry.pointer = static_cast<std::uint16_t>(kPointerBase + offset);
    std::size_t head = 0;
    auto code_at = [&](std::size_t at, ControlCode code) {
        return at + 1 < string_bytes.size() && string_bytes[at] == static_cast<std::uint8_t>(code);
    };
    // Only arguments 0 and 1 are taken as a colour. With 2, head stays 0, the colour stays Absent
    // and both bytes go to decode_markup with the text.
    if (code_at(0, ControlCode::Colour) && string_bytes[1] <= 1) {
        entry.colour = string_bytes[1] == 1 ? Colour::Yes : Colour::No;
        head = 2;
    }
    if (code_at(head, ControlCode::Portrait)) {
        // A portrait code may open the string or follow the colour code; an argument that
        // portrait_of_argument does not know leaves its bytes to the text.
        if (const auto portrait = portrait_of_argument(string_bytes[head + 1])) {
            entry.portrait = *portrait;
            head += 2;
        }
    }
    entry.text = decode_markup(string_bytes.subspan(head));
    return entry;
}

StringHead entry_head(const Entry& entry) {
    StringHead head;
    if (entry.colour != Colour::Absent) {
        // No and Unspecified both become 0, while Absent leaves the head's colour unset.
        head.colour = entry.colour == Colour::Yes ? 1 : 0;
    }
    head.portrait = portrait_argument(entry.portrait);
    return head;
}

Status append_encoded_entry(std::string& out, const Entry& entry) {
    auto done = append_encoded_string(out, entry_head(entry), entry.text);
    if (!done) {
        Error error = std::move(done.error());
        error.entry = entry.number;
        return error;
    }
    return Done{};
}

Result<std::string> encode_entry(const Entry& entry) {
    std::string out;
    if (auto done = append_encoded_entry(out, entry); !done) {
        return done.error();
    }
    return out;
}

}  // namespace mf
