#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/number_text.h"

namespace mf {
namespace {

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string reason() {
    return std::strerror(errno);
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

Result<int> open_for_reading(const std::string& path, struct stat& st) {
    if (path.empty()) {
        return make_error(ErrorKind::FileMissing, "no file was given");
    }
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return file_error(ErrorKind::FileMissing, path, "does not exist");
        }
        return file_error(ErrorKind::FileUnreadable, path, "cannot be read: " + reason());
    }
    if (S_ISDIR(st.st_mode)) {
        return file_error(ErrorKind::NotAFile, path, "is a folder, not a file");
    }
    if (!S_ISREG(st.st_mode)) {
        return file_error(ErrorKind::NotAFile, path, "is not a regular file");
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return file_error(ErrorKind::FileUnreadable, path, "cannot be read: " + reason());
    }
    return fd;
}

bool read_all(int fd, std::uint8_t* out, std::size_t length, off_t offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, out + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool write_all(int fd, const std::uint8_t* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, length - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string resolve_link(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) {
        return resolved;
    }
    return path;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path) {
    struct stat st {};
    auto fd_result = open_for_reading(path, st);
    if (!fd_result) {
        return fd_result.error();
    }
    Fd fd(*fd_result);
    // A file far larger than any ROM (a disk image, a sparse file) would
    // exhaust memory before anything could refuse it.
    constexpr std::size_t kMaxWholeFile = 64 * 1024 * 1024;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxWholeFile) {
        return file_error(ErrorKind::TooLarge, path,
                          "holds " + with_thousands(static_cast<std::size_t>(st.st_size)) +
                              " bytes, far more than a ROM (at most " +
                              with_thousands(kMaxWholeFile) + " are read); nothing was read");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    if (!read_all(fd.get(), bytes.data(), bytes.size(), 0)) {
        return file_error(ErrorKind::FileUnreadable, path,
                          "could not be read to its end: " + reason());
    }
    return bytes;
}

Status write_file_atomic(const std::string& path, std::span<const std::uint8_t> bytes,
                         bool must_exist) {
    const std::string target = resolve_link(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && must_exist) {
        return file_error(ErrorKind::FileMissing, path, "no longer exists");
    }
    mode_t mode = 0644;
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            return file_error(ErrorKind::NotAFile, path, "is a folder, not a file");
        }
        if (!S_ISREG(st.st_mode)) {
            return file_error(ErrorKind::NotAFile, path, "is not a regular file");
        }
        // Root may write anything; a file without write bits is still
        // meant to stay as it is.
        const bool writable = ::access(target.c_str(), W_OK) == 0;
        const bool read_only_fs = !writable && errno == EROFS;
        if (!writable || (st.st_mode & 0222) == 0) {
            return file_error(
                ErrorKind::FileReadOnly, path,
                std::string(read_only_fs ? "is on a read-only file system" : "is read-only") +
                    "; nothing was written");
        }
        mode = st.st_mode & 07777;
    }

    std::string temp = target + ".XXXXXX";
    const int raw_fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (raw_fd < 0) {
        return file_error(ErrorKind::FileUnwritable, path,
                          "cannot be written: its folder " + quoted(folder_of(target)) +
                              " takes no new file: " + reason() + "; nothing was written");
    }
    Fd fd(raw_fd);
    auto fail = [&](const std::string& what) -> Status {
        const std::string why = reason();
        ::unlink(temp.c_str());
        return file_error(
            ErrorKind::FileUnwritable, path,
            "cannot be written: " + what + ": " + why + "; the file was left as it was");
    };
    if (::fchmod(fd.get(), mode) != 0) {
        return fail("setting its permissions failed");
    }
    if (exists && ::geteuid() == 0) {
        // Best effort: as root keep the owner of the file being replaced.
        [[maybe_unused]] const int ignored = ::fchown(fd.get(), st.st_uid, st.st_gid);
    }
    if (!write_all(fd.get(), bytes.data(), bytes.size())) {
        return fail("writing failed");
    }
    if (::fsync(fd.get()) != 0) {
        return fail("flushing to disk failed");
    }
    if (::close(fd.release()) != 0) {
        return fail("closing failed");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail("replacing the file failed");
    }
    // Make the rename itself durable.
    const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Done{};
}

}  // namespace mf
