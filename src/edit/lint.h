#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "edit/preview.h"
#include "table/entry.h"

namespace mf {

enum class ProblemKind {
    Overflow,      // text beyond the preview window
    NoGlyph,       // a character the game has no glyph for
    UnknownCode,   // a control byte that is not a recognised code
    InlineCode,    // a portrait or colour code kept in the text
    NotATag,       // what reads like a tag but is none, and shows as text
    CannotEncode,  // the encoder refuses the entry
    // A translation against its original (translation_check.h):
    TagDropped,       // a tag of the original is missing
    TagAdded,         // a tag the original does not have
    TagOrder,         // the original's tags in another order
    TagArgument,      // a tag with another argument
    PortraitChanged,  // another portrait than the original's
    ColourChanged,    // another colour than the original's
    Inconsistent,     // the same original translated another way elsewhere
    GlossaryMiss,     // a glossary term without its rendering
};

struct Problem {
    ProblemKind kind;
    std::string message;  // UTF-8
};

// Where `text` (markup, 8-bit or UTF-8) holds what reads like a tag but is
// none ("(Pasue:3)", "(pause:5)"): a word in parentheses, or a word and a
// colon and what follows up to the ")". The game shows such text as it is.
std::vector<Range> mistyped_tags(std::string_view text);

// What a translator must fix, or look at, in one entry before a save.
std::vector<Problem> lint_entry(const Entry& entry);

struct EntryProblems {
    std::size_t number;  // 1-based
    std::vector<Problem> problems;
};

struct ScriptLint {
    std::vector<EntryProblems> entries;  // only entries with problems
    std::size_t used = 0;                // encoded bytes of the entries that encode
    bool too_long = false;
    bool clean() const { return entries.empty() && !too_long; }
};

ScriptLint lint_script(std::span<const Entry> entries);

}  // namespace mf
