/*
 * Gathers stream output in a 64 KiB buffer and passes it to a file descriptor with write.
 * Characters fill the buffer, overflow drains it when it is full, and sync drains it on a flush
 * and once more from the destructor. The errno of the first failure is kept, and from then on both
 * refuse to write.
 */
#include "cli/output_file.h"

#include <unistd.h>

#include <cerrno>

namespace mf::cli {

OutputFile::Buffer::Buffer(int to) : fd(to) {
    setp(data.data(), data.data() + data.size());
}

bool OutputFile::Buffer::drain() {
    const char* at = pbase();
    while (at < pptr()) {
        const ssize_t n = ::write(fd, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno, so it is recorded as ENOSPC.
        if (n <= 0) {
            if (error == 0) {
                error = n == 0 ? ENOSPC : errno;
            }
            return false;
        }
        at += n;
    }
    setp(data.data(), data.data() + data.size());
    return true;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    if (error != 0 || !drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::Buffer::sync() {
    return error == 0 && drain() ? 0 : -1;
}

OutputFile::OutputFile(int fd) : std::ostream(nullptr), buffer_(fd) {
    rdbuf(&buffer_);
}

OutputFile::~OutputFile() {
    buffer_.pubsync();
}

}  // namespace mf::cli
