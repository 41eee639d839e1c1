#pragma once

#include <cstddef>
#include <string>

namespace mf {

// "28,095": the grouping every message of the program uses, whatever the
// locale.
std::string with_thousands(std::size_t n);

}  // namespace mf
