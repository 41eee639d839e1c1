#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "codec/char_map.h"
#include "edit/glossary.h"
#include "table/entry.h"
#include "translate/project.h"

namespace mf {

// What a person can change of one entry: without a project the entry
// itself; in a project the store's entry, from which the working ROM's
// entry is made.
struct EntryState {
    Entry entry;                         // without a project
    std::optional<ProjectEntry> stored;  // in a project
    bool operator==(const EntryState&) const = default;
};

struct EntryChange {
    std::size_t index;  // from 0
    EntryState before;
    EntryState after;
};

// One step a person takes (Apply, an import, a status, a glossary term, a
// character mapping), as the states before and after it, so that Undo and
// Redo can take it back and make it again.
struct Edit {
    std::vector<EntryChange> entries;
    std::optional<std::pair<std::vector<GlossaryTerm>, std::vector<GlossaryTerm>>> glossary;
    std::optional<std::pair<CharMap, CharMap>> chars;

    bool empty() const { return entries.empty() && !glossary && !chars; }
};

}  // namespace mf
