#pragma once

// Synthetic ROM images for tests: strings laid into the script block one
// after another, with a pointer table that agrees with them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mf::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes_of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class RomBuilder {
  public:
    // `size` is the file size; the default is the smallest that holds the
    // script block.
    explicit RomBuilder(std::size_t size = 0x3083BF, std::uint8_t fill = 0x00);

    // Appends one string; its terminator 0xFF is added here.
    RomBuilder& string(const Bytes& body);
    RomBuilder& string(const std::string& body) { return string(bytes_of(body)); }
    // Appends raw bytes to the block, with no terminator.
    RomBuilder& raw(const Bytes& bytes);
    // Fills the rest of the block up to 512 strings with empty strings.
    RomBuilder& pad_to_512();

    Bytes image() const;
    // Writes the image to a file and returns its path.
    std::filesystem::path write(const std::filesystem::path& path) const;

    std::size_t strings() const { return strings_; }
    std::size_t block_used() const { return block_.size(); }

  private:
    std::size_t size_;
    std::uint8_t fill_;
    Bytes block_;
    std::vector<std::uint16_t> pointers_;
    std::size_t strings_ = 0;
};

// A fresh folder under the system's temporary folder, removed at the end
// of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

Bytes read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace mf::test
