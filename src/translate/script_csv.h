#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "translate/script_entries.h"

namespace mf {

// The header row of a script CSV file.
inline constexpr std::string_view kScriptCsvHeader =
    "number,portrait,coloured,original,translation,notes,status";

// What the status column says of an entry: "translated", "needs review"
// (fuzzy: waiting for review), "untranslated".
std::string_view csv_status(const ScriptEntry& entry);

// The entries as UTF-8 CSV (RFC 4180, CR LF line ends, no BOM), header first.
std::string script_csv(std::span<const ScriptEntry> entries);

// Entries from a script CSV file's text, its fields separated by commas,
// semicolons or tabs as its header line shows. The header names the
// columns, in any order and any case; "number", "original" and
// "translation" must be there, other columns may be left out or added (a
// file without "status" marks nothing for review; without "notes" it says
// nothing of notes). Records whose fields are all empty are skipped.
// Refuses malformed CSV, a record with another number of fields than the
// header, a number that is not an entry number and a status that is none
// of csv_status's, each with its line ("line 7, field 2: ..."), every such
// record at once. Texts that are not UTF-8 become faults of their entry. A
// line break right after a "(return)" is taken out, and any other is a
// "(return)".
Result<ScriptFile> parse_script_csv(std::string_view text);

}  // namespace mf
