/*
 * Lays test strings into a script block in memory, notes where they start, and turns the result
 * into a ROM image or a file. The string calls append to one shared block and one pointer list, so
 * the order of calls is the order in the image. Rendering works on a fresh buffer and leaves the
 * builder as it was, so more strings may follow. The rest handles files and a folder that lasts as
 * long as its object.
 */
#include "rom_builder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "rom/layout.h"

namespace mf::test {

RomBuilder::RomBuilder(std::size_t size, std::uint8_t fill) : size_(size), fill_(fill) {}

RomBuilder& RomBuilder::string(const Bytes& body) {
    // The pointer is taken before the body goes in, so it names the string's first byte: after a
    // first string of 3 bytes, the next starts at kPointerBase + 4.
    pointers_.push_back(static_cast<std::uint16_t>(kPointerBase + block_.size()));
    block_.insert(block_.end(), body.begin(), body.end());
    block_.push_back(0xFF);
    ++strings_;
    return *this;
}

// Raw bytes get no pointer and do not count as a string, yet they shift the strings appended
// later.
RomBuilder& RomBuilder::raw(const Bytes& bytes) {
    block_.insert(block_.end(), bytes.begin(), bytes.end());
    return *this;
}

RomBuilder& RomBuilder::pad_to_512() {
    while (strings_ < kMaxStrings) {
        string(Bytes{});
    }
    return *this;
}

Bytes RomBuilder::image() const {
    if (block_.size() > kScriptBlockSize) {
        throw std::logic_error("test script does not fit the block");
    }
    Bytes image(size_, fill_);
    // Pointers past kMaxStrings are left out of the table, while their strings stay in the block.
    for (std::size_t i = 0; i < pointers_.size() && i < kMaxStrings; ++i) {
        // Low byte first: 0x1234 is stored as 34 12.
        image[kPointerTableOffset + 2 * i] = static_cast<std::uint8_t>(pointers_[i] & 0xFF);
        image[kPointerTableOffset + 2 * i + 1] = static_cast<std::uint8_t>(pointers_[i] >> 8);
    }
    for (std::size_t i = 0; i < block_.size(); ++i) {
        image[kScriptBlockOffset + i] = block_[i];
    }
    return image;
}

std::filesystem::path RomBuilder::write(const std::filesystem::path& path) const {
    write_file(path, image());
    return path;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mftest-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so the pattern must be a mutable string and is
    // the folder's path afterwards.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave folders read-only; give them back their write bits.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The bits are added before the iterator moves on, so a folder is opened up before the
        // walk enters it.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    // The walk visits what is inside the folder but not the folder itself.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This also catches a file that could not be opened, as the stream is then already in a failed
    // state.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace mf::test
