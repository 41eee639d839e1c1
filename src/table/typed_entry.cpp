#include "table/typed_entry.h"

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "codec/encoder.h"
#include "common/quoted.h"
#include "table/entry_codec.h"

namespace mf {
namespace {

// The code byte at the body's end that has no argument, if there is one.
std::optional<std::uint8_t> code_without_argument(std::string_view body) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(body[i]);
        if (!control_tag(byte)) {
            continue;
        }
        if (i + 1 == body.size()) {
            return byte;
        }
        ++i;  // its argument
    }
    return std::nullopt;
}

}  // namespace

std::optional<Error> refuse_typed_entry(const Entry& entry, const Entry& loaded) {
    if (entry.text == loaded.text) {
        return std::nullopt;
    }
    const auto string = encode_entry(entry);
    if (!string) {
        return std::nullopt;  // the encoder's own refusal says more
    }
    return refuse_typed_string(entry, loaded, *string);
}

std::optional<Error> refuse_typed_string(const Entry& entry, const Entry& loaded,
                                         std::string_view string) {
    if (entry.text == loaded.text || string.empty()) {
        return std::nullopt;
    }
    // The body: behind the head codes entry_head writes, before the 0xFF.
    const StringHead head = entry_head(entry);
    const std::size_t head_size = (head.colour ? 2 : 0) + (head.portrait ? 2 : 0);
    if (string.size() < head_size + 1) {
        return std::nullopt;
    }
    if (const auto code =
            code_without_argument(string.substr(head_size, string.size() - head_size - 1))) {
        return entry_error(ErrorKind::EncodeFailed, entry.number,
                           quoted_text(entry.text) + " ends in the control code " +
                               escape_of(*code) +
                               " without its argument: the game would take the end of the "
                               "string for it and read on into the next one");
    }
    return std::nullopt;
}

}  // namespace mf
