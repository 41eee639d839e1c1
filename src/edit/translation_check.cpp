/*
 * Compares a translated entry with its original and gathers the differences as problems: tags
 * first, then the cells, then the glossary. Tags are compared on the encoded bodies, where a
 * control code is one byte followed by its argument, so the way a tag was spelled does not matter.
 * Glossary terms are looked for in UTF-8 text, for which the original is converted. The checks
 * share only the list of problems, to which each appends.
 */
#include "edit/translation_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "codec/encoder.h"
#include "common/latin1.h"
#include "common/quoted.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace mf {
namespace {

// One control code of a text with its argument, as the game reads it.
struct Tag {
    std::uint8_t code;
    std::uint8_t argument;
    bool operator==(const Tag&) const = default;
    // Orders by code, then by argument, and so agrees with ==; sorting and set_difference in
    // missing_from() rely on that.
    bool operator<(const Tag& other) const {
        return code != other.code ? code < other.code : argument < other.argument;
    }
};

// The codes of an encoded body in order; a code at the very end has no
// argument and counts with argument 0xFF, which no tag can have.
std::vector<Tag> tags_of(const std::string& body) {
    std::vector<Tag> tags;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(body[i]);
        if (!control_tag(byte)) {
            continue;
        }
        const bool has_argument = i + 1 < body.size();
        // The index moves over the argument too, so that an argument byte with the value of a
        // control code is not taken for another tag.
        tags.push_back({byte, has_argument ? static_cast<std::uint8_t>(body[++i]) : kTerminator});
    }
    return tags;
}

// The tag as a text writes it: "(Pause:5)", "(Animation:{A})".
std::string shown(const Tag& tag) {
    // Argument 5 is shown as "5", 10 to 15 as an escape, 200 as "200". The mark for a lacking
    // argument, 0xFF, comes out as 255.
    const std::string argument = tag.argument <= 9    ? std::string(1, char('0' + tag.argument))
                                 : tag.argument <= 15 ? escape_of(tag.argument)
                                                      : std::to_string(tag.argument);
    // The lookup is dereferenced without a test: tags_of() keeps only bytes for which
    // control_tag() finds something.
    return std::string(control_tag(tag.code)->opening) + argument + ")";
}

std::string listed(const std::vector<Tag>& tags) {
    std::string text;
    for (const Tag& t : tags) {
        text += shown(t);
    }
    return text.empty() ? "none" : text;
}

// Those of `from` that `without` lacks, counted as often as they occur.
std::vector<Tag> missing_from(std::vector<Tag> from, std::vector<Tag> without) {
    // Both lists are copies, so sorting them leaves the caller's in text order, which the message
    // about order needs.
    std::sort(from.begin(), from.end());
    std::sort(without.begin(), without.end());
    std::vector<Tag> out;
    // Repeats count: two equal tags in `from` against one in `without` leave one in the result.
    std::set_difference(from.begin(), from.end(), without.begin(), without.end(),
                        std::back_inserter(out));
    return out;
}

void check_tags(const std::string& original, const std::string& translation,
                std::vector<Problem>& out) {
    const auto a = tags_of(original);
    const auto b = tags_of(translation);
    if (a == b) {
        return;
    }
    // With the same codes in the same places, only arguments can differ, and each is reported by
    // its position, counted from 1. Pause 3 for pause 5 is thus one changed argument, not one tag
    // dropped and another added.
    const bool same_codes = a.size() == b.size() &&
                            std::equal(a.begin(), a.end(), b.begin(),
                                       [](const Tag& x, const Tag& y) { return x.code == y.code; });
    if (same_codes) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].argument != b[i].argument) {
                out.push_back({ProblemKind::TagArgument,
                               "tag " + std::to_string(i + 1) + " is " + shown(b[i]) +
                                   " where the original has " + shown(a[i])});
            }
        }
        return;
    }
    const auto dropped = missing_from(a, b);
    const auto added = missing_from(b, a);
    // Nothing missing on either side means the same tags equally often; as the lists were found
    // unequal above, only their order can differ.
    if (dropped.empty() && added.empty()) {
        out.push_back({ProblemKind::TagOrder,
                       "the tags are in another order than the original's: " + listed(b) +
                           " where the original has " + listed(a)});
        return;
    }
    // Both reports may be made for one entry, as when a tag gave way to one with another code.
    if (!dropped.empty()) {
        out.push_back({ProblemKind::TagDropped, "the original's " + listed(dropped) +
                                                    (dropped.size() == 1 ? " is" : " are") +
                                                    " missing"});
    }
    if (!added.empty()) {
        out.push_back({ProblemKind::TagAdded, listed(added) + (added.size() == 1 ? " is" : " are") +
                                                  " not in the original"});
    }
}

void check_cells(const Entry& original, const Entry& translation, std::vector<Problem>& out) {
    if (translation.portrait != original.portrait) {
        out.push_back({ProblemKind::PortraitChanged,
                       "the portrait is " + mf::quoted(portrait_name(translation.portrait)) +
                           "; the original's is " + mf::quoted(portrait_name(original.portrait))});
    }
    if (translation.colour != original.colour) {
        out.push_back({ProblemKind::ColourChanged,
                       "the coloured flag is " + mf::quoted(colour_cell(translation.colour)) +
                           "; the original's is " + mf::quoted(colour_cell(original.colour))});
    }
}

void check_glossary(const Entry& original, std::string_view written,
                    std::span<const GlossaryTerm> glossary, std::vector<Problem>& out) {
    if (glossary.empty()) {
        return;
    }
    // Converted once, before the loop, and only when there are terms to look for.
    const std::string original_text = latin1_to_utf8(original.text);
    for (const auto& g : glossary) {
        // At most one problem per glossary item, however often the original holds its term.
        if (holds_term(original_text, g.term) && !holds_rendering(written, g.rendering)) {
            out.push_back(
                {ProblemKind::GlossaryMiss, "the original holds the term " + mf::quoted(g.term) +
                                                ", but the translation lacks its rendering " +
                                                mf::quoted(g.rendering)});
        }
    }
}

}  // namespace

std::vector<Problem> check_translation(const Entry& original, const Entry& working,
                                       std::string_view written, bool tags_checked,
                                       std::span<const GlossaryTerm> glossary) {
    std::vector<Problem> problems;
    if (!tags_checked) {
        const auto a = encode_body(original.text);
        const auto b = encode_body(working.text);
        // Both bodies must encode; if either fails, the tags are passed over and the checks below
        // still run.
        if (a && b) {
            check_tags(*a, *b, problems);
        }
    }
    check_cells(original, working, problems);
    check_glossary(original, written, glossary, problems);
    return problems;
}

}  // namespace mf
