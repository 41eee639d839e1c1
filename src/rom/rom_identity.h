#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "rom/layout.h"

namespace mf {

// Copiers put 512 bytes of their own in front of the ROM; such files are
// 512 bytes longer than a multiple of 1 KiB.
inline constexpr std::size_t kCopierHeaderSize = 512;

bool has_copier_header(std::size_t file_size);

// Where the two script regions sit in a file whose script is moved by
// `shift` bytes (-512, 0 or +512) from the usual offsets.
std::size_t pointer_table_offset(std::ptrdiff_t shift);
std::size_t script_block_offset(std::ptrdiff_t shift);
std::size_t script_end(std::ptrdiff_t shift);

// The pointer table compared with the strings of the block: entry k should
// be 1024 + the offset at which string k begins. One entry per string found.
struct PointerCheck {
    std::size_t strings = 0;           // strings found, and entries compared
    std::size_t differing = 0;         // entries that do not match their string
    std::size_t first_differing = 0;   // entry number from 1; 0 when none
    std::uint16_t first_found = 0;     // that entry as the table holds it
    std::uint16_t first_expected = 0;  // and as the strings say
    std::size_t block_used = 0;        // bytes up to the last terminator taken

    // Every entry matches.
    bool consistent() const { return strings > 0 && differing == 0; }
    // Enough entries match for the table and the strings to belong
    // together, though many may be stale (a script moved by another tool):
    // random or misplaced data matches an entry about once in 65,536, so
    // eight matches (or all, for a shorter script) cannot be chance.
    bool agrees() const {
        return strings > 0 && strings - differing >= std::min<std::size_t>(strings, 8);
    }
};

// `pointer_table` holds 1024 bytes, `block` the script block.
PointerCheck check_pointers(std::span<const std::uint8_t> pointer_table,
                            std::span<const std::uint8_t> block);

// Where the script was found in a file and how well its table fits.
struct RomIdentity {
    std::size_t file_size = 0;
    bool copier_header = false;  // by the file's size
    std::ptrdiff_t shift = 0;    // added to the usual offsets when loading and saving
    PointerCheck pointers;       // at the place chosen
    bool recognised = false;     // the table agrees with the strings there
};

// A stretch of a file: its first byte's offset and its length.
struct FileRange {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The bytes identify_rom looks at in a file of `file_size` bytes: the two
// regions at every place they may sit (about 30 KB), as far as the file has them.
FileRange identification_range(std::size_t file_size);

// Tries the usual place first, then 512 bytes after and before it. The usual
// place wins when it agrees; a shifted place is taken only when it agrees and
// the usual one does not (the better of two by matching entries, the one the
// file's size suggests on a tie). When none agrees the usual place is kept and
// `recognised` is false. A file too short for the usual place is taken only
// when the earlier place fits and agrees; nullopt when no place can be used.
std::optional<RomIdentity> identify_rom(std::span<const std::uint8_t> file);
// The same from those bytes alone: `window` holds identification_range's
// bytes of a file of `file_size` bytes, from `window_offset` on.
std::optional<RomIdentity> identify_rom(std::size_t file_size, std::size_t window_offset,
                                        std::span<const std::uint8_t> window);

// "Copier header detected: offsets +512", "Copier header missing: offsets
// -512", or empty when the script is where it is expected.
std::string shift_status(const RomIdentity& identity);

// One warning for the person loading the file, or empty when the table
// matches the strings.
std::string pointer_warning(const RomIdentity& identity);

}  // namespace mf
