#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/result.h"
#include "rom/layout.h"
#include "rom/rom_identity.h"
#include "rom/snes_header.h"
#include "table/entry.h"

namespace mf {

using PointerTable = std::array<std::uint8_t, kPointerTableSize>;

// One string of the script block: where it begins and how many bytes it
// has before its terminator.
struct StringSpan {
    std::uint16_t offset = 0;
    std::uint16_t length = 0;
    bool operator==(const StringSpan&) const = default;
};

struct LoadedRom {
    PointerTable pointer_buffer{};
    std::vector<Entry> entries;
    // Where the script was found (pass `identity.shift` on to saving) and
    // whether its pointer table fits the strings.
    RomIdentity identity;
    // With LoadOptions::whole_file, the whole file as it was read, the
    // source of a patch; with LoadOptions::header too, the game's internal
    // header, when the file has one.
    std::optional<SnesHeader> snes_header;
    std::vector<std::uint8_t> original;
};

struct LoadOptions {
    // Read the whole file, for its header's checksum and as a patch's
    // source; otherwise only the bytes that find and hold the script.
    bool whole_file = false;
    // Find the internal header and sum the whole file for its checksum
    // (with whole_file only): for a command that shows or fixes it.
    bool header = false;
};

// Cuts the script block at its 0xFF terminators into at most 512 strings,
// reporting "Isolating ROM Strings: n%" whenever that text changes. Bytes
// behind the last terminator belong to no string.
std::vector<StringSpan> cut_strings(std::span<const std::uint8_t> script_block,
                                    const Progress& progress = {});

// The entries of the strings, reporting "Parsing ROM Strings And Adding to
// String Table" with 0 to 2 dots for each.
std::vector<Entry> decode_entries(std::span<const std::uint8_t> script_block,
                                  std::span<const StringSpan> strings,
                                  const Progress& progress = {});

// cut_strings, then decode_entries.
std::vector<Entry> decode_script(std::span<const std::uint8_t> script_block,
                                 const Progress& progress = {});

// Reads the ROM at `path`, finds its script (at the usual offsets or 512 bytes
// off, see identify_rom), takes the pointer table and the script block from
// there and makes the entries. Refuses a missing path, a folder, an unreadable
// file and a file that ends before the script block does. A table that does
// not fit the strings is no failure: `identity` tells, pointer_warning()
// words it. Without `whole_file` it reads about 30 KB, whatever the file's size.
Result<LoadedRom> load_rom(const std::string& path, const Progress& progress = {},
                           const LoadOptions& options = {});

}  // namespace mf
