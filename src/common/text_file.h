#pragma once

#include <string>

#include "common/result.h"

namespace mf {

// The whole of a script file (JSON, PO or CSV), as bytes, read under the
// rules of read_whole_file and refused above kMaxScriptFileSize.
Result<std::string> read_text_file(const std::string& path);

}  // namespace mf
