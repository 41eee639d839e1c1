#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/result.h"

namespace mf {

// Files larger than these are refused before anything is read: no ROM
// comes near 64 MiB, and no script file of 512 entries near 8 MiB (the
// whole script is 28,095 bytes of game text), so a larger one is a disk
// image, a sparse file or the wrong file.
inline constexpr std::size_t kMaxRomFileSize = std::size_t{64} << 20;
inline constexpr std::size_t kMaxScriptFileSize = std::size_t{8} << 20;

// The whole of a regular file, read once. Refuses a missing path, a folder,
// anything that is not a regular file (a FIFO, a device, a socket: such a
// file would block or never end), a file above `max_size`, and a file that
// changes its size while it is read, naming the path.
Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path,
                                                  std::size_t max_size = kMaxRomFileSize);

}  // namespace mf
