/*
 * Keeps a file in memory through Linux's memfd_create and gives it a path under /proc. One object
 * owns the descriptor: creating fills the file, moving hands the descriptor on, and destruction
 * closes it. Reading goes through the same descriptor, so it sees what was written to the file by
 * its path.
 */
#include "translate/memory_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mf {

Result<MemoryFile> MemoryFile::create(std::string_view contents) {
    MemoryFile file;
    file.fd_ = ::memfd_create("mftext-script", MFD_CLOEXEC);
    if (file.fd_ < 0) {
        return make_error(ErrorKind::FileUnwritable,
                          std::string("cannot make a file in memory: ") + std::strerror(errno));
    }
    // "self" is the process that opens the path, so it names this file only inside this process.
    file.path_ = "/proc/self/fd/" + std::to_string(file.fd_);
    std::size_t done = 0;
    while (done < contents.size()) {
        // A write may take fewer bytes than asked, so the loop goes on behind those already
        // written.
        const ssize_t n = ::write(file.fd_, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return make_error(ErrorKind::FileUnwritable,
                              std::string("cannot fill a file in memory: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    return file;
}

MemoryFile::MemoryFile(MemoryFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
    // Without this both objects would close the same descriptor.
    other.fd_ = -1;
}

MemoryFile::~MemoryFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

Result<std::string> MemoryFile::contents() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        return make_error(ErrorKind::FileUnreadable,
                          std::string("cannot read a file in memory: ") + std::strerror(errno));
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        // pread takes its own offset; the descriptor's stands behind the bytes `create` wrote.
        const ssize_t n =
            ::pread(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return make_error(ErrorKind::FileUnreadable,
                              std::string("cannot read a file in memory: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    return text;
}

}  // namespace mf
