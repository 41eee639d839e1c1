#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mf::cli {

// The entries that "12" and "3-7" name, in the order given, each once;
// nothing when one of them is neither a number nor a range of two.
std::optional<std::vector<std::size_t>> entry_list(const std::vector<std::string>& words);

}  // namespace mf::cli
