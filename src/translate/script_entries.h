#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "table/entry.h"

namespace mf {

// One entry as a script file for translation tools holds it. Every text is
// UTF-8 script markup, as in the file, line breaks read as "(return)".
struct ScriptEntry {
    std::size_t number = 0;   // 1-based
    std::string portrait;     // shown to the translator; an import ignores it
    std::string coloured;     // likewise
    std::string original;     // the text as loaded
    std::string translation;  // empty until translated
    std::string notes;
    // Marked for review: PO's fuzzy flag, a CSV status of "needs review".
    bool fuzzy = false;
    std::size_t line = 0;  // CSV: the line the record starts on; 0 when unknown
    // What reading found wrong with this entry's texts (one sentence each,
    // e.g. a text that is not UTF-8); an import refuses such an entry.
    std::vector<std::string> faults;
};

// A script file as read: its entries and what the file says of itself.
struct ScriptFile {
    std::vector<ScriptEntry> entries;
    std::string language;    // PO: the header's Language; empty when none
    char csv_separator = 0;  // CSV: the separator; 0 for PO
    // Whether the file can tell a note or a status at all: a CSV file
    // without a notes or a status column says nothing of them.
    bool has_notes = true;
    bool has_status = true;
};

// A file entry for every entry: `original` is the text as loaded and
// `translation` the entry's text where it differs from that, both as UTF-8. `loaded` holds
// the entries as last loaded or saved; when empty (or of another size), the
// entries are taken as loaded.
std::vector<ScriptEntry> script_entries(std::span<const Entry> entries,
                                        std::span<const Entry> loaded = {});

}  // namespace mf
