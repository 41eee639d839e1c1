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
    // Take entries whose original is no longer the ROM's text (in a
    // project: not the project's), and a file of another language.
    bool force = false;
    // Take fuzzy (marked for review) PO translations as well.
    bool use_fuzzy = false;
};

enum class ImportFault {
    ChangedOriginal,  // the original is no longer the ROM's text
    UnknownEntry,     // the number is outside the rows
    DuplicateEntry,   // the number is in the file again
    BadText,          // not UTF-8, a control character, beyond what the ROM can hold
    CannotEncode,     // the encoder refuses the translation
    OtherLanguage,    // the file is of another language than the project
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

// Why a file entry's text cannot be the translation at all: a control
// character other than a line break. Nothing when it can.
std::optional<std::string> control_character(std::string_view text);

// Whether an import takes the file entry's translation: one that is not
// empty, and not fuzzy unless fuzzy ones are asked for.
bool import_takes(const ScriptEntry& entry, const ImportOptions& options);

// Whether each number of the file is an entry of a script of `count`
// entries, once: for each file entry its UnknownEntry, DuplicateEntry and
// the reading's faults (BadText), none for an entry that passed, so that a
// caller lists every problem in the file's order.
std::vector<std::vector<ImportProblem>> file_number_problems(std::span<const ScriptEntry> entries,
                                                             std::size_t count);

// The refusal of an import with `problems` (each a detail, WrongSource
// where force would take it, BadInput otherwise): WrongSource when every
// problem is a changed original or another language (so that a caller may
// offer to go on with force), BadInput otherwise.
Error import_refusal_error(const std::vector<ImportProblem>& problems);

// Everything that stops the file's entries from going into the script of a
// ROM without a project, in the file's order, several per entry where there
// are. Only entries whose translation would be taken are checked further
// than their number and what reading found: their originals are compared
// with `loaded` (the entries as last loaded or saved; `script` itself when
// empty or of another size), and the translation must be 8-bit text that
// encodes with the portrait and colour of its entry, as a save would
// encode it.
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
