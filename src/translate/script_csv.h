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
    "number,portrait,coloured,original,translation,notes";

// The entries as UTF-8 CSV (RFC 4180, CR LF line ends, no BOM), header first.
std::string script_csv(std::span<const ScriptEntry> entries);

// Entries from a script CSV file's text, its fields separated by commas,
// semicolons or tabs as its header line shows (`separator`, when given,
// receives which). The header names the columns, in any order and any case; "number", "original"
// and "translation" must be there, other columns may be left out or added. Records whose fields are
// all empty are skipped. Refuses malformed CSV, a record with another number
// of fields than the header and a number that is not an entry number, each
// with its line ("line 7, field 2: ..."), every such record at once. Texts
// that are not Latin-1 become faults of their entry. A line break right
// after a "(return)" is taken out.
Result<std::vector<ScriptEntry>> parse_script_csv(std::string_view text, char* separator = nullptr);

}  // namespace mf
