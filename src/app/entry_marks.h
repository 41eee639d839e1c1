#pragma once

#include "translate/project.h"

namespace mf::app {

// What a project knows of an entry that commands set and Undo takes back:
// its status and whether its tags were checked by hand. Notes are typed
// into their own box and kept as they are typed.
struct EntryMarks {
    mf::EntryStatus status = mf::EntryStatus::Untranslated;
    bool checked = false;
    bool operator==(const EntryMarks&) const = default;
};

inline EntryMarks marks_of(const mf::ProjectEntry& entry) {
    return {entry.status, entry.checked};
}

}  // namespace mf::app
