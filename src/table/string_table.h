#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/progress.h"
#include "table/row.h"

namespace mf {

// Builds row `number` (1-based) from its string record ("offset:decoded
// text"), and rewrites the record's text part to the marked text.
Row make_row(std::size_t number, std::string& record);

// Rows 1..N from StringRecords (index 0 unused), reporting
// "Parsing ROM Strings And Adding to String Table" with 0 to 2 dots per row.
std::vector<Row> UpdateStringtable(std::vector<std::string>& string_records,
                                   const Progress& progress = {});

}  // namespace mf
