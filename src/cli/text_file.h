#pragma once

#include <string>

#include "common/result.h"

namespace mf::cli {

// The whole content of a file the tool reads as text (a script); the
// messages name the file and say why it was refused.
Result<std::string> read_text_file(const std::string& path);

}  // namespace mf::cli
