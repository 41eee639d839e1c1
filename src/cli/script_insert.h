#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "table/entry.h"

namespace mf::cli {

// The script a JSON file makes of the ROM's entries: the file's entries
// where their numbers say, the ROM's own everywhere else. Refuses what
// parse_script_json refuses, the first fault of an entry (saying how many
// more there are) and a number beyond the ROM's script, naming `file` and
// the entry. Touches no file: the same inputs give the same script. (The
// save refuses typed texts it cannot take, given the ROM's entries: see
// SaveOptions::loaded.)
Result<std::vector<Entry>> insert_script(const std::vector<Entry>& rom_entries,
                                         std::string_view json, const std::string& file,
                                         std::size_t* taken = nullptr);

}  // namespace mf::cli
