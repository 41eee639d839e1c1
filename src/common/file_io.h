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

// A regular file open for reading the parts a command needs. Refuses a
// missing path, a folder, anything that is not a regular file (a FIFO, a
// device, a socket: such a file would block or never end) and a file above
// `max_size`, naming the path.
class ReadableFile {
  public:
    static Result<ReadableFile> open(const std::string& path,
                                     std::size_t max_size = kMaxRomFileSize);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&&) = delete;
    ReadableFile(const ReadableFile&) = delete;
    ~ReadableFile();

    const std::string& path() const { return path_; }
    std::size_t size() const { return size_; }
    int fd() const { return fd_; }

    // `length` bytes from `offset`, which must lie within the size the file
    // had when it was opened; a file that shrank meanwhile is refused.
    Result<std::vector<std::uint8_t>> read(std::size_t offset, std::size_t length) const;
    // The whole file, refused when it changed its size while it was read.
    Result<std::vector<std::uint8_t>> read_all() const;

  private:
    ReadableFile() = default;
    std::string path_;
    std::size_t size_ = 0;
    int fd_ = -1;
};

// ReadableFile::open, then read_all.
Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path,
                                                  std::size_t max_size = kMaxRomFileSize);

}  // namespace mf
