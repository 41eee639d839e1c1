#pragma once

// A file system of a few KiB, for writes that run out of space. Mounting
// needs root; elsewhere the tests that need one skip, saying why.

#include <cstddef>
#include <filesystem>
#include <string>

#include "rom_builder.h"

namespace mf::test {

class SmallTmpfs {
  public:
    explicit SmallTmpfs(std::size_t bytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    // Empty when mounted; else why not, for GTEST_SKIP.
    const std::string& unavailable() const { return why_not_; }
    const std::filesystem::path& path() const { return mount_point_; }
    std::filesystem::path operator/(const std::string& name) const { return mount_point_ / name; }

    // Writes a file that takes the rest of the space.
    void fill() const;
    // Mounts it again, read-only; false when that failed.
    bool make_read_only() const;

  private:
    TempDir dir_;
    std::filesystem::path mount_point_;
    std::string why_not_;
    bool mounted_ = false;
};

}  // namespace mf::test
