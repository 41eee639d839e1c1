#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "table/row.h"

namespace mf {

enum class ProblemKind {
    Overflow,      // text beyond the preview window
    NoGlyph,       // a character the game has no glyph for
    UnknownCode,   // a control byte that is not a recognised code
    CannotEncode,  // the encoder refuses the entry
};

struct Problem {
    ProblemKind kind;
    std::string message;
};

// What a translator must fix in one entry before a save.
std::vector<Problem> lint_entry(const Row& row);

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

ScriptLint lint_script(std::span<const Row> rows);

}  // namespace mf
