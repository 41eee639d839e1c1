/*
 * Reads regular files up to a size limit into memory. Opening checks the kind and size of the file
 * on the descriptor itself, so the checks and the later reads concern the same file even when the
 * path is replaced in between. The size noted at opening is the measure for the reads, which go by
 * offset and share no file position. Failures come back as Error values.
 */
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/number_text.h"

namespace mf {
namespace {

std::string reason() {
    return std::strerror(errno);
}

// Looks at errno, so it must run right after the failed call, before anything else can change it.
// ENOTDIR means that a part of the path that should be a folder is none, so the path cannot exist
// either.
Error missing_or_unreadable(const std::string& path) {
    if (errno == ENOENT || errno == ENOTDIR) {
        return file_error(ErrorKind::FileMissing, path, "does not exist");
    }
    return file_error(ErrorKind::FileUnreadable, path, "cannot be read: " + reason());
}

// Only a limit of exactly kMaxRomFileSize gets the ROM wording; any other limit is worded as a
// script file's.
std::string size_limit(std::size_t max_size) {
    return max_size == kMaxRomFileSize ? "far more than a ROM" : "far more than a script file";
}

}  // namespace

Result<ReadableFile> ReadableFile::open(const std::string& path, std::size_t max_size) {
    if (path.empty()) {
        return make_error(ErrorKind::FileMissing, "no file was given");
    }
    ReadableFile file;
    file.path_ = path;
    // Not blocking: a FIFO without a writer must not hang the open, and is
    // refused below like any other file that is not a regular one.
    file.fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd_ < 0) {
        if (errno == EISDIR) {
            return file_error(ErrorKind::NotAFile, path, "is a folder, not a file");
        }
        return missing_or_unreadable(path);
    }
    // From here on each early return destroys `file`, and its destructor closes the descriptor.
    struct stat st {};
    if (::fstat(file.fd_, &st) != 0) {
        return file_error(ErrorKind::FileUnreadable, path, "cannot be read: " + reason());
    }
    // On POSIX systems a folder can normally be opened read-only, so it is caught here and not by
    // EISDIR.
    if (S_ISDIR(st.st_mode)) {
        return file_error(ErrorKind::NotAFile, path, "is a folder, not a file");
    }
    if (!S_ISREG(st.st_mode)) {
        return file_error(ErrorKind::NotAFile, path,
                          "is not a regular file (a device, a pipe or a socket)");
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > max_size) {
        return file_error(ErrorKind::TooLarge, path,
                          "holds " + with_thousands(static_cast<std::size_t>(size)) + " bytes, " +
                              size_limit(max_size) + " (at most " + with_thousands(max_size) +
                              " are read); nothing was read");
    }
    // The size was compared at full width above and is at most max_size, so narrowing it loses
    // nothing.
    file.size_ = static_cast<std::size_t>(size);
    return file;
}

// Takes over the descriptor and leaves -1 behind, so that the other object's destructor does not
// close it too. open() needs this when it moves `file` into its Result.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : path_(std::move(other.path_)), size_(other.size_), fd_(other.fd_) {
    other.fd_ = -1;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Result<std::vector<std::uint8_t>> ReadableFile::read(std::size_t offset, std::size_t length) const {
    std::vector<std::uint8_t> bytes(length);
    std::size_t done = 0;
    while (done < length) {
        // pread may give fewer bytes than asked for: when 10 are wanted and 4 arrive, the next
        // turn asks for 6 at offset + 4.
        const ssize_t n =
            ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return file_error(ErrorKind::FileUnreadable, path_,
                              "could not be read to its end: " + reason());
        }
        if (n == 0) {
            return file_error(ErrorKind::FileUnreadable, path_,
                              "ended after " + with_thousands(offset + done) + " of its " +
                                  with_thousands(size_) + " bytes: it shrank while it was read");
        }
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

Result<std::vector<std::uint8_t>> ReadableFile::read_all() const {
    // read() refuses a file that is now shorter than size_; the probe below finds one that is
    // longer.
    auto bytes = read(0, size_);
    if (!bytes) {
        return bytes;
    }
    // One byte more would be a file that grew meanwhile.
    std::uint8_t more = 0;
    if (::pread(fd_, &more, 1, static_cast<off_t>(size_)) > 0) {
        return file_error(ErrorKind::FileUnreadable, path_,
                          "grew beyond its " + with_thousands(size_) + " bytes while it was read");
    }
    return bytes;
}

Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path, std::size_t max_size) {
    auto file = ReadableFile::open(path, max_size);
    if (!file) {
        return file.error();
    }
    return file->read_all();
}

}  // namespace mf
