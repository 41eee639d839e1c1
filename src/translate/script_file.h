#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "translate/script_entries.h"
#include "translate/script_po.h"

namespace mf {

enum class ScriptFormat { Po, Csv };

// By the name's ending, in any case: ".po" and ".pot" are PO, ".csv" CSV.
std::optional<ScriptFormat> script_format(std::string_view path);

// Writes the script as a file for translation tools, in the format its name
// asks for, replacing the file whole or not at all. `loaded` as for
// script_entries: the texts as loaded are the originals and the rows' texts
// that differ from them the translations.
// Writes `entries` as the file `path`, in the format its name asks for (PO
// with `header`, or the plain one), replacing the file whole or not at all.
Status write_script_file(const std::string& path, std::span<const ScriptEntry> entries,
                         const PoHeader* header = nullptr);

Status export_script(const std::string& path, std::span<const Entry> entries,
                     std::span<const Entry> loaded = {});

// Reads a script file in the format its name tells (`separator`, when
// given, receives a CSV file's separator, and 0 for PO). Every refusal
// names the file as its path.
Result<std::vector<ScriptEntry>> read_script(const std::string& path, char* separator = nullptr);

}  // namespace mf
