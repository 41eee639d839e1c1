#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "table/entry.h"
#include "translate/script_entries.h"

namespace mf {

struct ImportOptions {
    // Take entries whose original is no longer the ROM's text.
    bool force = false;
    // Take fuzzy (marked for review) PO translations as well.
    bool use_fuzzy = false;
    // The originals are a translation project's, which never change: an
    // original that differs means a file made from another ROM.
    bool project = false;
};

enum class ImportFault {
    ChangedOriginal,  // the original is no longer the ROM's text
    UnknownEntry,     // the number is outside the rows
    DuplicateEntry,   // the number is in the file again
    BadText,          // not Latin-1, not UTF-8, a control character
    CannotEncode,     // the encoder refuses the translation
};

struct ImportProblem {
    std::size_t number;
    ImportFault fault;
    std::string message;  // UTF-8, without the entry
};

struct ScriptImport {
    std::vector<Entry> entries;           // every entry, the translations in
    std::vector<std::size_t> changed;     // entries whose text the import changed
    std::vector<std::size_t> forced;      // changed originals taken because of force
    std::vector<std::size_t> fuzzy_left;  // fuzzy translations not taken
    char csv_separator = 0;               // the separator of a CSV file; 0 for PO
};

// Whether an import takes the file entry's translation: one that is not
// empty, and not fuzzy unless fuzzy ones are asked for.
bool import_takes(const ScriptEntry& entry, const ImportOptions& options);

// Everything that stops the file's entries from going into the script, in
// the file's order, several per entry where there are. Only entries whose
// translation would be taken are checked further than their number and
// what reading found: their originals are compared with `loaded` (the
// entries as last loaded or saved, or a project's originals; `script`
// itself when empty or of another size), and the translation is checked
// with the portrait and colour of its entry, as a save would encode it.
std::vector<ImportProblem> check_import(std::span<const Entry> script,
                                        std::span<const ScriptEntry> entries,
                                        const ImportOptions& options,
                                        std::span<const Entry> loaded = {});

// The script with the translations in, matched by entry number; an empty
// translation keeps the text. Refuses, with every problem of check_import
// as a detail, when there is any; then nothing is changed. The refusal is
// WrongSource when every problem is a changed original (so that the caller
// may offer to go on with force), BadInput otherwise.
Result<ScriptImport> import_script(std::span<const Entry> script,
                                   std::span<const ScriptEntry> entries,
                                   const ImportOptions& options,
                                   std::span<const Entry> loaded = {});

// read_script, then import_script; the refusals name the file.
Result<ScriptImport> import_script_file(const std::string& path, std::span<const Entry> script,
                                        const ImportOptions& options,
                                        std::span<const Entry> loaded = {});

}  // namespace mf
