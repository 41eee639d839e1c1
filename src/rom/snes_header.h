#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace mf {

enum class RomLayout { LoRom, HiRom };

// Where the internal header sits in the ROM (behind any copier header).
inline constexpr std::size_t kLoRomHeader = 0x7FC0;
inline constexpr std::size_t kHiRomHeader = 0xFFC0;
inline constexpr std::size_t kComplementField = 0x1C;
inline constexpr std::size_t kChecksumField = 0x1E;

// The game's own header as the console's tools read it.
struct SnesHeader {
    RomLayout layout = RomLayout::LoRom;
    std::size_t offset = 0;        // file offset of its first byte, the title
    std::string title;             // 21 bytes, trailing blanks dropped
    std::uint8_t map_mode = 0;     // +0x15
    std::uint8_t size_byte = 0;    // +0x17: the ROM holds 1 KiB << size_byte
    std::uint16_t complement = 0;  // +0x1C
    std::uint16_t checksum = 0;    // +0x1E
    std::uint16_t computed = 0;    // the checksum the bytes of the ROM give

    bool valid() const {
        return checksum == computed && complement == static_cast<std::uint16_t>(computed ^ 0xFFFF);
    }
};

std::string_view layout_name(RomLayout layout);  // "LoROM", "HiROM"

// Looks at the LoROM and the HiROM place of `file` (a whole ROM file, any
// copier header included) and takes the one whose header looks real: a
// matching checksum pair, a map mode of that layout, a sane size byte, a
// printable title, a reset vector into ROM. LoROM wins a tie; nullopt when
// neither looks like a header at all.
std::optional<SnesHeader> find_snes_header(std::span<const std::uint8_t> file);

// The checksum of `rom` (no copier header) whose header starts at
// `header_offset`: the sum of all bytes modulo 65536, counting the two fields
// as FFFF and 0000. A size that is not a power of two counts as mirrored up
// to the size the header states (or to the next power of two when the size
// byte says less): the part above the largest power of two is repeated.
std::uint16_t snes_checksum(std::span<const std::uint8_t> rom, std::size_t header_offset,
                            std::uint8_t size_byte);

// Recomputes the checksum of `file` and writes it and its complement into the
// header; returns the header as it is now. Refuses a file without a header.
Result<SnesHeader> fix_snes_checksum(std::vector<std::uint8_t>& file);

}  // namespace mf
