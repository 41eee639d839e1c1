/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target.
 * AtomicFile::create follows links, refuses targets it must not replace and opens the temporary
 * file; write_all, write_at or copy_from fill it; commit flushes, closes and renames it. The
 * members fd_ and temp_ record what is still to be cleaned up, and the destructor acts on them, so
 * an early return at any step before the rename removes the temporary file. Failures are worded
 * from errno, which must therefore still be that of the failed step when the message is built.
 */
#include "common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/quoted.h"

namespace mf {
namespace {

constexpr std::string_view kTempMark = ".mftext-tmp-";

std::string reason() {
    return std::strerror(errno);
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once its links are followed; a link whose target
// does not exist yet names that target.
Result<std::string> follow_links(const std::string& path) {
    std::string at = path;
    // The hop limit ends a cycle of links. Just the last component is examined, since the system
    // resolves links among the folders by itself.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return at;
        }
        // Some file systems report size 0 for a link, hence the 256. readlink writes no
        // terminator, so its return value sets the length.
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0) {
            return file_error(ErrorKind::FileUnwritable, path,
                              "cannot be written: its link cannot be read: " + reason());
        }
        to.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/b" pointing to "c" gives
        // "/a/c".
        at = to.starts_with('/') ? to : folder_of(at) + "/" + to;
    }
    return file_error(ErrorKind::FileUnwritable, path,
                      "cannot be written: its links go round in a circle");
}

}  // namespace

// Best effort: a folder that cannot be opened or a file that cannot be removed is passed over in
// silence.
void remove_stale_temporary_files(const std::string& target) {
    const std::string prefix = name_of(target) + std::string(kTempMark);
    const std::string folder = folder_of(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        // PID, "-", then the six characters mkostemp made.
        const std::string_view rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // For "12-abcdef" the dash is at 2 and the size is 9, that is 2 + 7: the dash itself and
        // six characters.
        if (dash == 0 || dash == std::string_view::npos || rest.size() != dash + 7 ||
            rest.substr(0, dash).find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        const long pid = std::atol(std::string(rest.substr(0, dash)).c_str());
        // Signal 0 sends nothing and just tests the process. EPERM means that it exists under
        // another user, so ESRCH alone counts as gone.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) {
            continue;  // its process still runs, or may
        }
        const std::string path = folder + "/" + std::string(name);
        struct stat st {};
        // lstat does not follow a link, so a link with a matching name is not a regular file here
        // and stays.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

Result<AtomicFile> AtomicFile::create(const std::string& path, bool must_exist) {
    if (path.empty()) {
        return make_error(ErrorKind::FileMissing, "no file was given");
    }
    auto target = follow_links(path);
    if (!target) {
        return target.error();
    }
    AtomicFile file;
    file.path_ = path;
    file.target_ = std::move(*target);
    struct stat st {};
    file.exists_ = ::stat(file.target_.c_str(), &st) == 0;
    if (!file.exists_ && must_exist) {
        return file_error(ErrorKind::FileMissing, path, "no longer exists");
    }
    mode_t mode = 0644;
    if (file.exists_) {
        if (S_ISDIR(st.st_mode)) {
            return file_error(ErrorKind::NotAFile, path, "is a folder, not a file");
        }
        if (!S_ISREG(st.st_mode)) {
            return file_error(ErrorKind::NotAFile, path, "is not a regular file");
        }
        // Root may write anything; a file without write bits is still
        // meant to stay as it is.
        const bool writable = ::access(file.target_.c_str(), W_OK) == 0;
        // errno is meaningful just after a failed access, so it is read here before another call
        // can change it.
        const bool read_only_fs = !writable && errno == EROFS;
        if (!writable || (st.st_mode & 0222) == 0) {
            return file_error(ErrorKind::FileReadOnly, path,
                              read_only_fs ? "is on a read-only file system" : "is read-only");
        }
        mode = st.st_mode & 07777;
        file.links_ = st.st_nlink;
    }
    // Every refusal above comes before the temporary file is made, so it leaves nothing behind.
    remove_stale_temporary_files(file.target_);
    // The same folder keeps both names on one file system, which rename requires. mkostemp fills
    // in the X's within temp_ itself.
    file.temp_ = file.target_ + std::string(kTempMark) + std::to_string(::getpid()) + "-XXXXXX";
    file.fd_ = ::mkostemp(file.temp_.data(), O_CLOEXEC);
    if (file.fd_ < 0) {
        const std::string why = reason();
        // No file was made, so the destructor must find no name to unlink.
        file.temp_.clear();
        return file_error(ErrorKind::FileUnwritable, path,
                          "cannot be written: its folder " + quoted(folder_of(file.target_)) +
                              " takes no new file: " + why);
    }
    // mkostemp makes the file with mode 0600; fchmod sets the wanted mode without regard to the
    // umask.
    if (::fchmod(file.fd_, mode) != 0) {
        return file.failure("setting its permissions failed");
    }
    if (file.exists_ && ::geteuid() == 0) {
        // Best effort: as root keep the owner of the file being replaced.
        [[maybe_unused]] const int ignored = ::fchown(file.fd_, st.st_uid, st.st_gid);
    }
    return file;
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(other.fd_),
      exists_(other.exists_),
      links_(other.links_) {
    // Descriptor and name now belong to the new object; otherwise the destructor of `other` would
    // close and unlink them while in use.
    other.fd_ = -1;
    other.temp_.clear();
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
    }
}

Error AtomicFile::failure(const std::string& what) const {
    return file_error(
        ErrorKind::FileUnwritable, path_,
        "cannot be written: " + what + ": " + reason() + "; the file was left as it was");
}

// Loops because pwrite may write fewer bytes than asked. It leaves the descriptor's own offset
// alone, and an empty span succeeds without a write.
Status AtomicFile::write_at(std::size_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                // A return of 0 sets no errno, so one is supplied for the message.
                errno = ENOSPC;
            }
            return failure("writing failed");
        }
        done += static_cast<std::size_t>(n);
    }
    return Done{};
}

// Does not truncate: bytes that an earlier call wrote past the end of `bytes` would remain.
Status AtomicFile::write_all(std::span<const std::uint8_t> bytes) {
    return write_at(0, bytes);
}

// Tries a clone first, then copy_file_range, then sendfile. The clone takes the whole source
// whatever `size` says, so `size` must be its full length for all three to give the same file.
Status AtomicFile::copy_from(int source_fd, std::size_t size) {
    if (::ioctl(fd_, FICLONE, source_fd) == 0) {
        return Done{};
    }
    off_t in = 0;
    off_t out = 0;
    bool kernel = true;
    while (static_cast<std::size_t>(in) < size) {
        const std::size_t left = size - static_cast<std::size_t>(in);
        ssize_t n = -1;
        if (kernel) {
            n = ::copy_file_range(source_fd, &in, fd_, &out, left, 0);
            if (n < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) &&
                in == 0) {
                // Switching is allowed just while nothing is copied. sendfile writes at the
                // descriptor's own offset, which copy_file_range left at 0 because it was given
                // `out`.
                kernel = false;  // not between these files: sendfile copies in the kernel too
                continue;
            }
        } else {
            n = ::sendfile(fd_, source_fd, &in, left);
            out = in;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return failure("copying the old file failed");
        }
        // The source ended before `size` bytes, and end of file sets no errno.
        if (n == 0) {
            errno = EIO;
            return failure("the old file ended while it was copied");
        }
    }
    return Done{};
}

Result<WriteReport> AtomicFile::commit() {
    // The data must be on disk before the rename, or a power cut could leave the target's name on
    // incomplete contents.
    if (::fsync(fd_) != 0) {
        return failure("flushing to disk failed");
    }
    const int fd = fd_;
    // Cleared before close, because Linux releases the descriptor even when close reports an
    // error; the destructor must not close that number again.
    fd_ = -1;
    if (::close(fd) != 0) {
        return failure("closing failed");
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        return failure("replacing the file failed");
    }
    // The temporary name is gone, so the destructor has nothing left to unlink.
    temp_.clear();
    // The rename itself must reach the disk too.
    const int dir = ::open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = dir >= 0 && ::fsync(dir) == 0;
    // Saved before close can change errno.
    const std::string why = flushed ? std::string() : reason();
    if (dir >= 0) {
        ::close(dir);
    }
    if (!flushed) {
        // Here the new contents are already in place, so this error does not mean that the old
        // file remains, and failure(), which says so, is not used.
        return file_error(ErrorKind::FileUnwritable, path_,
                          "was written, but its folder could not be flushed to disk: " + why +
                              "; the new file may not survive a power cut");
    }
    // A file with 3 links leaves 2 other names; a new file keeps the default of 1 and reports 0.
    return WriteReport{links_ > 1 ? links_ - 1 : 0};
}

Result<WriteReport> write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                      bool must_exist) {
    auto file = AtomicFile::create(path, must_exist);
    if (!file) {
        return file.error();
    }
    if (auto written = file->write_all(bytes); !written) {
        return written.error();
    }
    return file->commit();
}

}  // namespace mf
