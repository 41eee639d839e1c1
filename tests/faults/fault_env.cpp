/*
 * Puts a folder or file into a state where the kernel itself refuses writes, by means of mounts,
 * inode flags or permission bits. Each constructor tries its change and keeps the reason as text
 * if that fails; the destructor reverts only what was recorded as done. The two mount classes
 * first go through private_mounts(), whose outcome the whole process shares, while SealedFolder
 * picks its means by the effective user and then probes whether they work.
 */
#include "fault_env.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mf::test {
namespace {

// Reads errno, so it must run before another call can overwrite the value.
std::string why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void unmount(const std::filesystem::path& where) {
    // A plain unmount fails while something in the mount is still in use; MNT_DETACH then takes it
    // out of the tree at once.
    if (::umount2(where.c_str(), 0) != 0) {
        ::umount2(where.c_str(), MNT_DETACH);
    }
}

// Whether a new file can still be made in `folder`.
bool takes_new_files(const std::filesystem::path& folder) {
    const auto probe = folder / ".probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool set_immutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // close() may change errno, and the caller words its failure from the ioctl's value.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

}  // namespace

bool running_as_root() {
    return ::geteuid() == 0;
}

std::string private_mounts() {
    // The static runs the lambda once per process: later callers get the same answer, a failure
    // included, and no second unshare happens.
    static const std::string result = [] {
        if (!running_as_root()) {
            return std::string("mounting needs root");
        }
        if (::unshare(CLONE_NEWNS) != 0) {
            return why("cannot get a mount table of its own (unshare)");
        }
        // A new mount namespace keeps the shared propagation of the old one, so without this step
        // later mounts could still spread outside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return why("cannot make the mounts private");
        }
        return std::string();
    }();
    return result;
}

TmpfsMount::TmpfsMount(const std::filesystem::path& where, std::size_t bytes) : where_(where) {
    failure_ = private_mounts();
    if (!failure_.empty()) {
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        failure_ = why("cannot mount a tmpfs on " + where.string());
        return;
    }
    mounted_ = true;
}

TmpfsMount::~TmpfsMount() {
    if (mounted_) {
        unmount(where_);
    }
}

ReadOnlyBind::ReadOnlyBind(const std::filesystem::path& folder) : folder_(folder) {
    failure_ = private_mounts();
    if (!failure_.empty()) {
        return;
    }
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        failure_ = why("cannot bind " + folder.string());
        return;
    }
    // Set before the remount, so that the destructor removes the bind even if making it read-only
    // fails.
    mounted_ = true;
    // The first bind call ignores MS_RDONLY, so it takes this second one; with MS_BIND it changes
    // this mount only, not the file system below.
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        failure_ = why("cannot make the bind of " + folder.string() + " read-only");
    }
}

ReadOnlyBind::~ReadOnlyBind() {
    if (mounted_) {
        unmount(folder_);
    }
}

ImmutableAttribute::ImmutableAttribute(const std::filesystem::path& path) : path_(path) {
    if (!set_immutable(path, true)) {
        failure_ = why("cannot set the immutable attribute on " + path.string());
    }
}

ImmutableAttribute::~ImmutableAttribute() {
    if (failure_.empty()) {
        set_immutable(path_, false);
    }
}

SealedFolder::SealedFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (running_as_root()) {
        // Root ignores permission bits, but not the immutable attribute.
        immutable_ = std::make_unique<ImmutableAttribute>(folder);
        if (!immutable_->failure().empty()) {
            failure_ = immutable_->failure();
            return;
        }
    } else {
        chmodded_ = ::chmod(folder.c_str(), 0555) == 0;
        if (!chmodded_) {
            failure_ = why("cannot make " + folder.string() + " read-only");
            return;
        }
    }
    // Tests the effect itself, since a successful call does not prove that the folder refuses
    // files.
    if (takes_new_files(folder)) {
        failure_ = folder.string() + " still takes new files";
    }
}

SealedFolder::~SealedFolder() {
    if (chmodded_) {
        ::chmod(folder_.c_str(), 0755);
    }
}

}  // namespace mf::test
