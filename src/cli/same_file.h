#pragma once

#include <string>

namespace mf::cli {

// Whether the two paths name one existing file, however they are spelled
// (links and relative paths included). A missing file is no other's.
bool same_file(const std::string& a, const std::string& b);

}  // namespace mf::cli
