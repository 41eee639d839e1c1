#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"

namespace mf {

// What replacing a file did besides writing it.
struct WriteReport {
    // The file had other names (hard links); they still name the old
    // contents, since a replacement gives the path a file of its own.
    std::size_t other_names = 0;
};

// A new file beside `path` that replaces it only when committed: a crash
// or a failed write leaves the old file whole. The temporary file is named
// "NAME.mftext-tmp-PID-XXXXXX", so that a later save can remove what a
// killed one left (never a file of another program, nor one of a process
// that still runs). A symbolic link is written through: its target is
// replaced, or made when it does not exist yet. The new file keeps the old
// one's permissions (and, as root, its owner).
class AtomicFile {
  public:
    // `must_exist` refuses a path that names no file.
    static Result<AtomicFile> create(const std::string& path, bool must_exist);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&&) = delete;
    AtomicFile(const AtomicFile&) = delete;
    ~AtomicFile();  // removes the temporary file unless committed

    int fd() const { return fd_; }
    // The file the commit replaces (the link's target for a link).
    const std::string& target() const { return target_; }
    // Whether that file existed when this began, and its size then.
    bool replaces_a_file() const { return exists_; }

    Status write_all(std::span<const std::uint8_t> bytes);
    // The whole of the file open as `source_fd` (of `size` bytes), copied by
    // the system: shared blocks where the file system has them (a reflink),
    // else copied in the kernel, never through this process's memory unless
    // the system can do neither.
    Status copy_from(int source_fd, std::size_t size);
    Status write_at(std::size_t offset, std::span<const std::uint8_t> bytes);

    // Flushes the new file to disk, renames it over the target and flushes
    // the folder, so that the rename survives a power cut.
    Result<WriteReport> commit();

    // Words a failure of step `what` with errno, for `path`.
    Error failure(const std::string& what) const;

  private:
    AtomicFile() = default;

    std::string path_;    // as the caller named it
    std::string target_;  // what the rename replaces
    std::string temp_;
    int fd_ = -1;
    bool exists_ = false;
    std::size_t links_ = 1;
};

// Replaces `path` with `bytes` through an AtomicFile.
Result<WriteReport> write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                      bool must_exist);

// Removes the temporary files that this program's saves into `target`
// left when they were killed: those of processes that no longer run.
void remove_stale_temporary_files(const std::string& target);

}  // namespace mf
