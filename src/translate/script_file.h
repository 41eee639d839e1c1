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

// Whether the name asks for a template: it ends in ".pot".
bool is_template_path(std::string_view path);

// The text of `entries` as a file of `format`: PO with `header` (or the
// plain one), a template when `template_file`, or CSV.
Result<std::string> script_file_text(ScriptFormat format, std::span<const ScriptEntry> entries,
                                     const PoHeader* header = nullptr, bool template_file = false);

// Writes `entries` as the file `path`, in the format its name asks for (PO
// with `header`, or the plain one; a template for a name ending in .pot),
// replacing the file whole or not at all.
Status write_script_file(const std::string& path, std::span<const ScriptEntry> entries,
                         const PoHeader* header = nullptr);

// Writes the script as a file for translation tools, in the format its name
// asks for, replacing the file whole or not at all. `loaded` as for
// script_entries: the texts as loaded are the originals and the rows' texts
// that differ from them the translations.
Status export_script(const std::string& path, std::span<const Entry> entries,
                     std::span<const Entry> loaded = {});

// The entries of a script file's text, in `format`. A file in UTF-16 or
// UTF-32 (told by its byte order mark or its NUL bytes) is refused naming
// its encoding.
Result<ScriptFile> parse_script_file(ScriptFormat format, std::string_view text);

// Reads a script file in the format its name tells. Every refusal names
// the file as its path.
Result<ScriptFile> read_script(const std::string& path);

}  // namespace mf
