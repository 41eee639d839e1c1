/*
 * Mounts a size-limited tmpfs inside a temporary directory and detaches it on destruction, with
 * mounted_ deciding whether there is anything to remount or unmount.
 */
#include "small_tmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace mf::test {

SmallTmpfs::SmallTmpfs(std::size_t bytes) : mount_point_(dir_ / "small") {
    std::filesystem::create_directory(mount_point_);
    if (::geteuid() != 0) {
        why_not_ = "mounting a small tmpfs needs root; run the tests as root to cover it";
        return;
    }
    // tmpfs rounds the size up to whole pages: with 4 KiB pages, 5000 bytes gives 8192.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", mount_point_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        why_not_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

// Runs before dir_ is destroyed; MNT_DETACH lets the unmount succeed even while a file there is
// open.
SmallTmpfs::~SmallTmpfs() {
    if (mounted_) {
        ::umount2(mount_point_.c_str(), MNT_DETACH);
    }
}

// A remount replaces the flags, so nosuid and nodev are given again. It fails while a file there
// is open for writing.
bool SmallTmpfs::make_read_only() const {
    return mounted_ && ::mount("tmpfs", mount_point_.c_str(), "tmpfs",
                               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

// Needs the mount in place, since only a failing write ends the loops.
void SmallTmpfs::fill() const {
    const int fd = ::open((mount_point_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    // The last bytes of a block.
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace mf::test
