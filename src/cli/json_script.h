#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "table/row.h"

namespace mf::cli {

// The script as JSON: {"entries":[{"number":1,"portrait":...,"text":...,
// "coloured":...,"pointer_value":...}, ...]}, texts in UTF-8.
std::string script_to_json(std::span<const Row> rows);

// A value of an entry that a save must not take as it stands.
struct EntryFault {
    enum class Field { Portrait, Text, Coloured };
    std::size_t entry;  // 1-based position in "entries"
    Field field;
    std::string message;  // UTF-8, without the entry
};

struct JsonScript {
    // One row per entry in array order; texts in 8-bit. A text that has no
    // 8-bit form is left empty and has a fault.
    std::vector<Row> rows;
    std::vector<EntryFault> faults;
};

// Reads the shape `script_to_json` writes. What is not that shape (no JSON,
// no "entries", a missing field or one of the wrong type) is an error naming
// `file` and the entry; values outside what a save accepts are faults.
Result<JsonScript> parse_script_json(std::string_view json, const std::string& file);

}  // namespace mf::cli
