#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "table/entry.h"

namespace mf::cli {

// The script as JSON: {"entries":[{"number":1,"portrait":...,"text":...,
// "coloured":...,"pointer_value":...}, ...]}, texts in UTF-8.
std::string script_to_json(std::span<const Entry> entries);

// A value of an entry that a save must not take as it stands.
struct EntryFault {
    enum class Field { Portrait, Text, Coloured };
    std::size_t entry;  // the entry's number
    Field field;
    std::string message;  // UTF-8, without the entry
};

struct JsonScript {
    // One entry per element of "entries", in the file's order, numbered as
    // the file numbers them. A value that has a fault is left neutral (no
    // portrait, no colour, an empty text), so that nothing else reports it
    // again.
    std::vector<Entry> entries;
    std::vector<EntryFault> faults;
};

// Reads the shape `script_to_json` writes. What is not that shape (no JSON,
// no "entries", a missing field or one of the wrong type, a number that is
// not an entry number from 1 to 512 or is given twice) is an error naming
// `file` and the entry; values outside what a save accepts are faults.
Result<JsonScript> parse_script_json(std::string_view json, const std::string& file);

// The same without the fast reading of plain scripts (read_plain_json_script):
// what parse_script_json gives for every input, only slower.
Result<JsonScript> read_json_script_fully(std::string_view json, const std::string& file);

}  // namespace mf::cli
