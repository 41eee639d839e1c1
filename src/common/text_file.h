#pragma once

#include <string>

#include "common/result.h"

namespace mf {

// The whole of a text file (a script for insert, lint or import), as bytes.
// Refuses a missing path, a folder and an unreadable file, naming the path.
Result<std::string> read_text_file(const std::string& path);

}  // namespace mf
