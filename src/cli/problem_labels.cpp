/*
 * Turns a problem kind into the words printed for it and into the identifier used in JSON.
 */
#include "cli/problem_labels.h"

namespace mf::cli {

const char* problem_label(ProblemKind kind) {
    // The switch has no default, so a compiler that checks switches over enums can point out a
    // kind without a label. A value outside the cases falls through to the general word at the
    // end.
    switch (kind) {
        case ProblemKind::Overflow:
            return "overflow";
        case ProblemKind::NoGlyph:
            return "no glyph";
        case ProblemKind::UnknownCode:
            return "unknown code";
        case ProblemKind::InlineCode:
            return "code in the text";
        case ProblemKind::NotATag:
            return "not a tag";
        case ProblemKind::CannotEncode:
            return "cannot encode";
        case ProblemKind::TagDropped:
            return "tag dropped";
        case ProblemKind::TagAdded:
            return "tag added";
        case ProblemKind::TagOrder:
            return "tag order";
        case ProblemKind::TagArgument:
            return "tag argument";
        case ProblemKind::PortraitChanged:
            return "portrait changed";
        case ProblemKind::ColourChanged:
            return "colour changed";
        case ProblemKind::Inconsistent:
            return "translated two ways";
        case ProblemKind::GlossaryMiss:
            return "glossary";
    }
    return "problem";
}

// The identifier is built from the label, so rewording a label changes the JSON too: "code in the
// text" gives "code_in_the_text".
std::string problem_id(ProblemKind kind) {
    std::string id = problem_label(kind);
    for (char& c : id) {
        c = c == ' ' ? '_' : c;
    }
    return id;
}

}  // namespace mf::cli
