#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace mf {

// A file that lives in memory only, for a library that reads and writes
// files by path alone: no temporary folder is needed, nothing is left
// behind, and a write to it cannot be cut short by a full disk.
class MemoryFile {
  public:
    // Empty, or holding `contents`.
    static Result<MemoryFile> create(std::string_view contents = {});

    MemoryFile(MemoryFile&& other) noexcept;
    MemoryFile& operator=(MemoryFile&&) = delete;
    MemoryFile(const MemoryFile&) = delete;
    ~MemoryFile();

    // A path that names the file while this lives.
    const std::string& path() const { return path_; }

    // What the file holds now.
    Result<std::string> contents() const;

  private:
    MemoryFile() = default;
    int fd_ = -1;
    std::string path_;
};

}  // namespace mf
