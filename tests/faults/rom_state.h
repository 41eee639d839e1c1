#pragma once

// What a fault test compares before and after a failed command: the bytes
// (or absence, or folder-ness) of a path and the names in its folder.

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "rom/loader.h"
#include "rom_builder.h"
#include "table/entry.h"

namespace mf::test {

struct PathState {
    enum class Kind { Missing, File, Folder, Other } kind = Kind::Missing;
    std::uintmax_t size = 0;
    Bytes bytes;                         // of files up to 64 MiB; larger ones compare by size
    std::set<std::string> folder_names;  // the names beside it

    bool operator==(const PathState&) const = default;
};

PathState state_of(const std::filesystem::path& path);

std::ostream& operator<<(std::ostream& out, const PathState& state);

// A ROM image of `size` bytes with a short script in it.
Bytes sample_rom(std::size_t size = 0x3083BF);

// Loads the ROM and returns its entries with entry 1 changed, so that a
// save would write other bytes than the file holds.
struct EditedScript {
    std::vector<Entry> rows;
    PointerTable pointers{};
};
EditedScript load_and_edit(const std::filesystem::path& rom, const std::string& new_text);

// Save ROM of `script` into the ROM at `rom`; true when it saved.
bool save_script(const std::filesystem::path& rom, const EditedScript& script);

// The image that saving `script` makes of a ROM file holding `before`
// (written to `scratch`, which is left behind).
Bytes image_after_save(const std::filesystem::path& scratch, const EditedScript& script,
                       const Bytes& before);

}  // namespace mf::test
