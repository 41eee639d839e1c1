#pragma once

#include <string>

namespace mf {

// The first three characters of the decimal text of 100 * part / whole, as
// the progress texts show it: 0 gives "0", 1/511 gives "0.1", 50.0036 gives
// "50.", the whole gives "100".
std::string percent_text(unsigned long part, unsigned long whole);

// The first part after `part` at which percent_text may give another text,
// so that a loop over every byte need not format a text for each.
unsigned long next_percent_change(unsigned long part, unsigned long whole);

}  // namespace mf
