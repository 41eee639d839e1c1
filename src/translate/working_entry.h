#pragma once

#include <span>
#include <vector>

#include "codec/char_map.h"
#include "common/result.h"
#include "table/entry.h"
#include "translate/project.h"

namespace mf {

// The entry the working ROM holds for a project entry: the original where
// there is no translation, else the translation through the project's
// character map, with the translation's portrait and colour. The result's
// text is the 8-bit markup the encoder reads; the translation itself is
// never changed. Refuses (EncodeFailed, naming the entry) a translation
// with a character that has nowhere to go.
Result<Entry> working_entry(const ProjectEntry& entry, const CharMap& map);

// Every entry's working entry; an entry that cannot be made keeps its place
// as its original, and its refusal is in `refused`.
struct WorkingScript {
    std::vector<Entry> entries;
    std::vector<Error> refused;
};
WorkingScript working_script(const Project& project);

}  // namespace mf
