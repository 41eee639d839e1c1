#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"

namespace mf {

Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path);

// Replaces `path` with `bytes` so that a crash or a failing write leaves
// the old file whole: a temporary file beside it, flushed, then renamed
// over it. A symbolic link is followed and its target replaced. The new
// file keeps the old one's permissions; `must_exist` refuses a missing file.
Status write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes,
                         bool must_exist);

}  // namespace mf
