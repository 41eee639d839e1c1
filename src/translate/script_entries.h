#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "table/entry.h"

namespace mf {

// One entry as a script file for translation tools holds it. Texts are the
// core's 8-bit texts, except `notes`, which stays UTF-8 as in the file: it is
// the translator's own and never goes into a row.
struct ScriptEntry {
    std::size_t number = 0;   // 1-based
    std::string portrait;     // shown to the translator; an import ignores it
    std::string coloured;     // likewise
    std::string original;     // the text as loaded
    std::string translation;  // empty until translated
    std::string notes;
    bool fuzzy = false;    // PO: marked for review
    std::size_t line = 0;  // CSV: the line the record starts on; 0 when unknown
    // What reading found wrong with this entry's texts (one sentence each,
    // e.g. a character outside Latin-1); an import refuses such an entry.
    std::vector<std::string> faults;
};

// A file entry for every entry: `original` is the text as loaded and
// `translation` the entry's text where it differs from that. `loaded` holds
// the entries as last loaded or saved; when empty (or of another size), the
// entries are taken as loaded.
std::vector<ScriptEntry> script_entries(std::span<const Entry> entries,
                                        std::span<const Entry> loaded = {});

}  // namespace mf
