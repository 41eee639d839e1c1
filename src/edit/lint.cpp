/*
 * Turns an entry's text into a list of problems worded for the translator. lint_entry() encodes
 * the markup, then gives the resulting bytes to lint_codes() and the replaced characters to
 * lint_strays(), while the checks for mistyped tags and overflow start from the markup itself.
 * Each check appends to the same list, so the order of the calls is the order of the messages.
 * lint_script() does this for a run of entries and holds their total size and number against the
 * limits of the script.
 */
#include "edit/lint.h"

#include <map>

#include "codec/char_table.h"
#include "codec/control_codes.h"
#include "codec/encoder.h"
#include "common/quoted.h"
#include "edit/game_layout.h"
#include "edit/preview.h"
#include "edit/script_size.h"
#include "rom/layout.h"
#include "table/portraits.h"

namespace mf {
namespace {

std::string hex2(unsigned v) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[(v >> 4) & 15], kHex[v & 15]};
}

std::string quote_text(std::string_view latin1) {
    return quoted_text(latin1, latin1.size());
}

// What the game shows of a run of cells, for a message.
std::string shown_cells(const std::vector<GameCell>& cells, std::size_t from) {
    std::string text;
    for (std::size_t c = from; c < cells.size(); ++c) {
        text += shown_glyph(cells[c].byte);
    }
    return text;
}

void lint_overflow(const std::string& text, std::vector<Problem>& out) {
    const auto layout = game_layout(text);
    if (!layout) {
        return;  // the encoder's refusal says why
    }
    for (std::size_t l = 0; l < layout->lines.size(); ++l) {
        const auto& cells = layout->lines[l].cells;
        const std::string line = std::to_string(l + 1);
        // l counts from 0, so l = 2 is the third line and the first beyond the window. Such a line
        // is reported whole and once, however wide it is; only the lines inside the window are
        // measured against the columns.
        if (l >= kPreviewLines) {
            out.push_back({ProblemKind::Overflow, "line " + line + " " +
                                                      quote_text(shown_cells(cells, 0)) +
                                                      " is beyond the window's " +
                                                      std::to_string(kPreviewLines) + " lines"});
        } else if (cells.size() > kPreviewColumns) {
            // For a line of 23 columns the message quotes the cells from index 20 on, which are
            // the last three.
            out.push_back({ProblemKind::Overflow,
                           "line " + line + " has " + std::to_string(cells.size()) + " columns; " +
                               quote_text(shown_cells(cells, kPreviewColumns)) + " is beyond the " +
                               std::to_string(kPreviewColumns) + "th"});
        }
    }
}

void lint_strays(const std::vector<StrayCharacter>& strays, std::vector<Problem>& out) {
    // Each character once, at its first place.
    std::map<unsigned char, std::pair<std::uint8_t, std::size_t>> seen;
    for (const auto& s : strays) {
        // try_emplace leaves an existing entry alone, which keeps the first position. The map
        // sorts by character, so the messages come in order of character value, not of place in
        // the text.
        seen.try_emplace(s.character, s.byte, s.position);
    }
    for (const auto& [character, info] : seen) {
        const auto [byte, position] = info;
        const std::string shown =
            is_glyph_byte(byte) ? quote_text(byte_token(byte)) : std::string("no glyph at all");
        const std::string name = character >= 32 && character != 127
                                     ? quote_text(std::string(1, static_cast<char>(character)))
                                     : "character " + std::to_string(character);
        // Positions count from 0 in the strays and from 1 in the message.
        out.push_back(
            {ProblemKind::NoGlyph, name + " (first at position " + std::to_string(position + 1) +
                                       ") has no glyph in the game; it is written as byte " +
                                       hex2(byte) + ", which the game shows as " + shown});
    }
}

// The tag as the text shows it: the argument as one digit or a short escape.
std::string tag_text(const ControlTag& tag, std::uint8_t argument) {
    // The tag's opening has to hold everything up to the argument, since only the argument and the
    // ")" are added here.
    return std::string(tag.opening) +
           (argument <= 9 ? std::string(1, static_cast<char>('0' + argument))
                          : std::string(markup_token(argument))) +
           ")";
}

// A portrait or colour code in the body: the entry's cells hold only the
// first of each at the head, so this one stays in the text.
Problem inline_code(const ControlTag& tag, std::uint8_t argument) {
    const std::string shown = tag_text(tag, argument);
    // Colour arguments 0 and 1 are reported for standing inside the text; from 2 on the message is
    // about the argument itself.
    if (tag.code == ControlCode::Colour) {
        return {ProblemKind::InlineCode,
                argument <= 1 ? shown +
                                    " changes the colour inside the text, where the "
                                    "\"Coloured\" box cannot show it"
                              : shown + " is a colour code with argument " +
                                    std::to_string(argument) + ", neither 0 (No) nor 1 (Yes)"};
    }
    const auto portrait = portrait_of_argument(argument);
    return {ProblemKind::InlineCode,
            portrait ? shown + " changes the portrait to \"" +
                           std::string(portrait_name(*portrait)) + "\" inside the text"
                     : shown + " is a portrait code with argument " + std::to_string(argument) +
                           ", which is not in the catalogue"};
}

// Walks the encoded bytes, not the markup, so a code is judged the same however it was written.
// Only bytes 0 to 9 are looked up as codes; the rest are passed over.
void lint_codes(const std::string& body, std::vector<Problem>& out) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(body[i]);
        if (byte > 9) {
            continue;
        }
        const ControlTag* tag = control_tag(byte);
        if (!tag) {
            out.push_back({ProblemKind::UnknownCode,
                           "byte " + escape_of(byte) + " is not a code the editor knows"});
            continue;
        }
        if (i + 1 < body.size() && is_tag_argument(static_cast<std::uint8_t>(body[i + 1]))) {
            // Stepping over the argument matters: an argument of 5 is itself below 10 and would be
            // taken for a code on the next turn.
            const auto argument = static_cast<std::uint8_t>(body[++i]);
            if (tag->code == ControlCode::Portrait || tag->code == ControlCode::Colour) {
                out.push_back(inline_code(*tag, argument));
            }
            continue;
        }
        // Here i stays on the code, so the byte behind it is looked at in its own right on the
        // next turn.
        const std::string after =
            i + 1 < body.size() ? "its argument " + hex2(static_cast<std::uint8_t>(body[i + 1])) +
                                      " is none of 0 to F other than D"
                                : "it has no argument";
        out.push_back(
            {ProblemKind::UnknownCode, "code " + escape_of(byte) + " is not recognised: " + after});
    }
}

void lint_mistyped_tags(const std::string& text, std::vector<Problem>& out) {
    for (const Range& r : mistyped_tags(text)) {
        out.push_back({ProblemKind::NotATag,
                       quote_text(std::string_view(text).substr(r.start, r.length)) +
                           " is no tag the game knows: it shows as text, parentheses and all; "
                           "the tags are (Pause:n), (TextSpeed:n), (Animation:n) and (return)"});
    }
}

}  // namespace

// Tries every "(" in turn, even one inside a parenthesis already looked at. The result is in order
// of position, and each range runs from the "(" through its ")".
std::vector<Range> mistyped_tags(std::string_view text) {
    std::vector<Range> out;
    for (std::size_t open = text.find('('); open != std::string_view::npos;
         open = text.find('(', open + 1)) {
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("(return)")) {
            continue;
        }
        bool known = false;
        // A known opening is enough to pass, whatever argument follows it.
        for (const auto& tag : kControlTags) {
            known = known || rest.starts_with(tag.opening);
        }
        if (known) {
            continue;
        }
        // k ends on the first character that is no letter. In "(Pasue:3)" it stops at 6, on the
        // colon, and the ")" at 8 gives a range of length 9.
        std::size_t k = 1;
        while (k < rest.size() &&
               ((rest[k] >= 'A' && rest[k] <= 'Z') || (rest[k] >= 'a' && rest[k] <= 'z'))) {
            ++k;
        }
        const std::size_t close = rest.find(')');
        // Ordinary text in parentheses drops out here: "(see below)" stops at a blank and "(3)"
        // has no letter. The test of k against the size must come before rest[k] is read. With
        // another "(" before the ")" this one is passed over, and the loop tries the inner one by
        // itself.
        if (k == 1 || k == rest.size() || close == std::string_view::npos ||
            (rest[k] != ':' && rest[k] != ')') ||
            rest.substr(1, close).find('(') != std::string_view::npos) {
            continue;
        }
        out.push_back({open, close + 1});
    }
    return out;
}

std::vector<Problem> lint_entry(const Entry& entry) {
    std::vector<Problem> problems;
    std::vector<StrayCharacter> strays;
    auto body = encode_body(entry.text, &strays);
    if (!body) {
        // Without encoded bytes there is nothing for the stray and code checks to read, so the
        // encoder's own message stands in for both.
        problems.push_back({ProblemKind::CannotEncode, body.error().message});
    } else {
        lint_strays(strays, problems);
        lint_codes(*body, problems);
    }
    // This check reads only the markup, so it also runs for an entry that cannot be encoded.
    lint_mistyped_tags(entry.text, problems);
    lint_overflow(entry.text, problems);
    return problems;
}

ScriptLint lint_script(std::span<const Entry> entries) {
    ScriptLint lint;
    for (const Entry& entry : entries) {
        auto problems = lint_entry(entry);
        // An entry without an encoded size adds nothing to the total, which is then lower than the
        // script will need once that entry is mended.
        if (const auto size = encoded_size(entry)) {
            lint.used += *size;
        }
        if (!problems.empty()) {
            lint.entries.push_back({entry.number, std::move(problems)});
        }
    }
    // Either limit is enough, and both may be reached exactly: a script of just kScriptBlockSize
    // bytes is not too long.
    lint.too_long = lint.used > kScriptBlockSize || entries.size() > kMaxStrings;
    return lint;
}

}  // namespace mf
