#pragma once

// Real faults for save and load tests: small file systems that fill up,
// read-only mounts, folders nobody (not even root) can add files to.
// Each helper undoes what it did when it goes out of scope, and tells why
// when the machine does not allow it, so the test can skip with that text.

#include <filesystem>
#include <memory>
#include <string>

namespace mf::test {

bool running_as_root();

// Gives this test process its own mount table, so that nothing it mounts is
// seen outside or outlives it. Empty on success, else why not.
std::string private_mounts();

// A tmpfs of `bytes` mounted on `where` (an empty folder).
class TmpfsMount {
  public:
    TmpfsMount(const std::filesystem::path& where, std::size_t bytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    // Empty when mounted, else why not.
    const std::string& failure() const { return failure_; }

  private:
    std::filesystem::path where_;
    std::string failure_;
    bool mounted_ = false;
};

// `folder` bound read-only onto itself: nothing in it can be written.
class ReadOnlyBind {
  public:
    explicit ReadOnlyBind(const std::filesystem::path& folder);
    ~ReadOnlyBind();
    ReadOnlyBind(const ReadOnlyBind&) = delete;
    ReadOnlyBind& operator=(const ReadOnlyBind&) = delete;
    const std::string& failure() const { return failure_; }

  private:
    std::filesystem::path folder_;
    std::string failure_;
    bool mounted_ = false;
};

// The immutable attribute on a file or folder: not even root may change,
// replace, or (for a folder) add to it.
class ImmutableAttribute {
  public:
    explicit ImmutableAttribute(const std::filesystem::path& path);
    ~ImmutableAttribute();
    ImmutableAttribute(const ImmutableAttribute&) = delete;
    ImmutableAttribute& operator=(const ImmutableAttribute&) = delete;
    const std::string& failure() const { return failure_; }

  private:
    std::filesystem::path path_;
    std::string failure_;
};

// A folder that takes no new files while the files in it stay writable:
// the immutable attribute as root, the permission bits otherwise.
class SealedFolder {
  public:
    explicit SealedFolder(const std::filesystem::path& folder);
    ~SealedFolder();
    SealedFolder(const SealedFolder&) = delete;
    SealedFolder& operator=(const SealedFolder&) = delete;
    const std::string& failure() const { return failure_; }

  private:
    std::filesystem::path folder_;
    std::string failure_;
    std::unique_ptr<ImmutableAttribute> immutable_;
    bool chmodded_ = false;
};

}  // namespace mf::test
