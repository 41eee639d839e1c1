/*
 * Finds a control tag by its opening text or by its code byte, which needs kControlTags to stay in
 * code order from 1.
 */
#include "codec/control_codes.h"

namespace mf {

const ControlTag* control_tag(std::uint8_t byte) {
    return byte >= 1 && byte <= kControlTags.size() ? &kControlTags[byte - 1] : nullptr;
}

const ControlTag* control_tag_at(std::string_view text) {
    for (const auto& tag : kControlTags) {
        if (text.substr(0, tag.opening.size()) == tag.opening) {
            return &tag;
        }
    }
    return nullptr;
}

}  // namespace mf
