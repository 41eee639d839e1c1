/*
 * Finds the internal header of an SNES ROM file by scoring its two possible places, and computes
 * and rewrites the checksum. A copier header is cut off first, so offsets passed between the
 * helpers count from the ROM itself; only SnesHeader::offset counts from the start of the file,
 * which lets the fix write into the file directly. Reading a header also computes the checksum, by
 * a recursive sum over the mirrored image.
 */
#include "rom/snes_header.h"

#include <algorithm>
#include <array>
#include <bit>

#include "rom/rom_bytes.h"
#include "rom/rom_identity.h"

namespace mf {
namespace {

constexpr std::size_t kTitleSize = 21;
constexpr std::size_t kMapModeField = 0x15;
constexpr std::size_t kSizeField = 0x17;
constexpr std::size_t kResetVector = 0x3C;
constexpr std::size_t kHeaderSpan = 0x40;  // the header and the vectors behind it
// A matching checksum pair (4) is enough alone; a fitting map mode (2) needs one more sign, and
// without both, all three one-point signs are needed.
constexpr int kPlausible = 3;

std::size_t copier_size(std::size_t file_size) {
    return has_copier_header(file_size) ? kCopierHeaderSize : 0;
}

bool map_mode_fits(std::uint8_t map, RomLayout layout) {
    // Bit 4 is ignored, so 0x25 and 0x35 both pass as HiROM.
    if ((map & 0xE0) != 0x20) {
        return false;
    }
    const unsigned mode = map & 0x0F;
    if (layout == RomLayout::LoRom) {
        return mode == 0x0 || mode == 0x2 || mode == 0x3;  // plain, S-DD1, SA-1
    }
    return mode == 0x1 || mode == 0x5 || mode == 0xA;  // plain, ExHiROM, SPC7110
}

int plausibility(std::span<const std::uint8_t> rom, std::size_t base, RomLayout layout) {
    // Guards the unchecked reads below; -1 ranks under any real score, so a file too short for the
    // HiROM place can still be recognised as LoROM.
    if (rom.size() < base + kHeaderSpan) {
        return -1;
    }
    int score = 0;
    const auto complement = *read_le16(rom, base + kComplementField);
    const auto checksum = *read_le16(rom, base + kChecksumField);
    if ((complement ^ checksum) == 0xFFFF) {
        score += 4;
    }
    if (map_mode_fits(rom[base + kMapModeField], layout)) {
        score += 2;
    }
    const std::uint8_t size = rom[base + kSizeField];
    if (size >= 0x07 && size <= 0x0D) {
        score += 1;
    }
    bool printable = true;
    for (std::size_t i = 0; i < kTitleSize; ++i) {
        printable = printable && rom[base + i] >= 0x20 && rom[base + i] < 0x7F;
    }
    if (printable) {
        score += 1;
    }
    if (*read_le16(rom, base + kResetVector) >= 0x8000) {
        score += 1;
    }
    return score;
}

// Sum of rom[begin, end) with the checksum fields counted as FFFF and 0000.
std::uint64_t field_sum(std::span<const std::uint8_t> rom, std::size_t begin, std::size_t end,
                        std::size_t header) {
    std::uint64_t sum = 0;
    for (std::size_t i = begin; i < end; ++i) {
        sum += rom[i];
    }
    // Complementary fields add up to 2 * 0xFF = 510, just as these four bytes do, so writing a
    // correct pair does not change the sum.
    constexpr std::array<std::uint8_t, 4> kStandIn{0xFF, 0xFF, 0x00, 0x00};
    for (std::size_t k = 0; k < kStandIn.size(); ++k) {
        const std::size_t at = header + kComplementField + k;
        if (at >= begin && at < end) {
            sum = sum - rom[at] + kStandIn[k];
        }
    }
    return sum;
}

// The sum of rom[begin, begin + length) as it shows when mirrored up to
// `target` bytes, a power of two no smaller than `length`.
std::uint64_t mirrored_sum(std::span<const std::uint8_t> rom, std::size_t begin, std::size_t length,
                           std::size_t target, std::size_t header) {
    // Only an empty ROM gets here with 0; without this the division by `length` below would be by
    // zero.
    if (length == 0) {
        return 0;
    }
    // 3 MiB with a 4 MiB target: `low` is 2 MiB, the 1 MiB rest is summed as if filling 2 MiB, so
    // it counts twice, and the final quotient is 1. An 8 MiB target doubles that result.
    const std::size_t low = std::bit_floor(length);
    if (low == length) {
        return field_sum(rom, begin, begin + length, header) * (target / length);
    }
    const std::uint64_t once = field_sum(rom, begin, begin + low, header) +
                               mirrored_sum(rom, begin + low, length - low, low, header);
    return once * (target / (2 * low));
}

SnesHeader read_header(std::span<const std::uint8_t> rom, std::size_t base, RomLayout layout,
                       std::size_t copier) {
    SnesHeader h;
    h.layout = layout;
    h.offset = copier + base;
    h.title.assign(rom.begin() + static_cast<std::ptrdiff_t>(base),
                   rom.begin() + static_cast<std::ptrdiff_t>(base + kTitleSize));
    while (!h.title.empty() && (h.title.back() == ' ' || h.title.back() == '\0')) {
        h.title.pop_back();
    }
    h.map_mode = rom[base + kMapModeField];
    h.size_byte = rom[base + kSizeField];
    h.complement = *read_le16(rom, base + kComplementField);
    h.checksum = *read_le16(rom, base + kChecksumField);
    h.computed = snes_checksum(rom, base, h.size_byte);
    return h;
}

}  // namespace

std::string_view layout_name(RomLayout layout) {
    return layout == RomLayout::LoRom ? "LoROM" : "HiROM";
}

std::optional<SnesHeader> find_snes_header(std::span<const std::uint8_t> file) {
    const std::size_t copier = copier_size(file.size());
    const auto rom = file.subspan(copier);
    const int lo = plausibility(rom, kLoRomHeader, RomLayout::LoRom);
    const int hi = plausibility(rom, kHiRomHeader, RomLayout::HiRom);
    if (std::max(lo, hi) < kPlausible) {
        return std::nullopt;
    }
    if (lo >= hi) {
        return read_header(rom, kLoRomHeader, RomLayout::LoRom, copier);
    }
    return read_header(rom, kHiRomHeader, RomLayout::HiRom, copier);
}

std::uint16_t snes_checksum(std::span<const std::uint8_t> rom, std::size_t header_offset,
                            std::uint8_t size_byte) {
    const std::size_t size = rom.size();
    std::size_t target = std::bit_ceil(size);
    // Testing the size byte first keeps the shift within the width of size_t. For 3 MiB a byte of
    // 0x0D gives 8 MiB, while 0x0B (2 MiB) is too small and leaves 4 MiB.
    if (size_byte <= 0x0D && (std::size_t{1024} << size_byte) >= size) {
        target = std::size_t{1024} << size_byte;
    }
    if (std::has_single_bit(size)) {
        target = size;  // nothing to mirror
    }
    return static_cast<std::uint16_t>(mirrored_sum(rom, 0, size, target, header_offset) & 0xFFFF);
}

Result<SnesHeader> fix_snes_checksum(std::vector<std::uint8_t>& file) {
    auto header = find_snes_header(file);
    if (!header) {
        return make_error(ErrorKind::NoHeader,
                          "the file has no internal SNES header at 0x7FC0 or 0xFFC0, so there is "
                          "no checksum to fix");
    }
    // `computed` counted the fields as fixed values, so it still holds after the two writes, and
    // the returned header is valid().
    header->complement = static_cast<std::uint16_t>(header->computed ^ 0xFFFF);
    header->checksum = header->computed;
    write_le16(file, header->offset + kComplementField, header->complement);
    write_le16(file, header->offset + kChecksumField, header->checksum);
    return *header;
}

}  // namespace mf
