#pragma once

// The markup passes exactly as first described, scan-again loops and all:
// pieces cut at character-class boundaries, codes paired at the odd places
// of each piece. Slow and easily put out of step, but for every string whose
// codes it pairs correctly its rows are the ones the editor must show.

#include <string>

#include "table/row.h"

namespace mf::test {

std::string reference_text_settings(std::string text);
std::string reference_good(std::string text);
// The row cells "Portrait", "Text" and "Coloured" from decoded text.
Row reference_row(const std::string& decoded);

}  // namespace mf::test
