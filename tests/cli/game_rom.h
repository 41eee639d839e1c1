#pragma once

// Whole synthetic ROM files for the commands that look beyond the script:
// an internal SNES header whose checksum the tests work out themselves, a
// copier's 512 bytes in front, pointer tables that do not fit the strings.

#include <array>
#include <cstdint>
#include <string>

#include "script_rom.h"

namespace mf::test {

constexpr std::size_t kLoRomBase = 0x7FC0;
constexpr std::size_t kHiRomBase = 0xFFC0;
constexpr std::size_t kTable = 0x301200;
constexpr std::size_t kBlockAt = 0x301600;
constexpr std::size_t kBlockEnd = 0x3083BF;
constexpr std::size_t kCopier = 512;

inline void put_le16(Bytes& image, std::size_t at, std::uint16_t value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint16_t le16(const Bytes& image, std::size_t at) {
    return static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
}

// The sum of every byte modulo 65536, the complement and checksum fields
// counted as FF FF 00 00: the console's rule, written out plainly.
inline std::uint16_t summed_checksum(const Bytes& rom, std::size_t base) {
    constexpr std::array<std::uint8_t, 4> kStandIn{0xFF, 0xFF, 0x00, 0x00};
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < rom.size(); ++i) {
        const bool field = i >= base + 0x1C && i < base + 0x20;
        sum += field ? kStandIn[i - base - 0x1C] : rom[i];
    }
    return static_cast<std::uint16_t>(sum);
}

// A ROM of 3 MiB + 64 KiB as a 4 MiB console sees it: 2 MiB, then the
// 1 MiB + 64 KiB behind them mirrored up to 2 MiB (1 MiB, then the 64 KiB
// sixteen times).
inline Bytes mirrored_to_4_mib(const Bytes& rom) {
    Bytes out(rom.begin(), rom.begin() + 0x300000);
    for (int i = 0; i < 16; ++i) {
        out.insert(out.end(), rom.begin() + 0x300000, rom.begin() + 0x310000);
    }
    return out;
}

struct GameRom {
    std::size_t size = 0x400000;
    bool hirom = false;
    bool header = true;                           // an internal header
    std::string title = "MARROWFEN TEST       ";  // 21 bytes
};

// The nine known entries and empty ones up to 512, a pattern everywhere
// else (so that a stray write shows), and a header with title
// "MARROWFEN TEST", a 4 MiB size byte and a valid checksum.
inline Bytes game_rom_image(const GameRom& rom = {}) {
    RomBuilder builder(rom.size);
    for (const auto& e : known_entries()) {
        builder.string(e.bytes);
    }
    builder.pad_to_512();
    Bytes image = builder.image();
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (i < kTable || i >= kBlockEnd) {
            image[i] = static_cast<std::uint8_t>(i * 31 + 7);
        }
    }
    if (!rom.header) {
        return image;
    }
    const std::size_t base = rom.hirom ? kHiRomBase : kLoRomBase;
    std::copy(rom.title.begin(), rom.title.end(),
              image.begin() + static_cast<std::ptrdiff_t>(base));
    image[base + 0x15] = rom.hirom ? 0x21 : 0x20;  // map mode
    image[base + 0x17] = 0x0C;                     // 4 MiB
    put_le16(image, base + 0x3C, 0x8000);          // reset vector
    const Bytes& summed = rom.size == 0x310000 ? mirrored_to_4_mib(image) : image;
    const std::uint16_t checksum = summed_checksum(summed, base);
    put_le16(image, base + 0x1C, static_cast<std::uint16_t>(checksum ^ 0xFFFF));
    put_le16(image, base + 0x1E, checksum);
    return image;
}

// The image behind a copier's 512 bytes of its own.
inline Bytes with_copier_header(const Bytes& image) {
    Bytes out(kCopier, 0xA5);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

// The image with its first 512 bytes cut off and as many added at the end:
// the script 512 bytes earlier than usual, the size unchanged.
inline Bytes stripped_by_512(const Bytes& image) {
    Bytes out(image.begin() + kCopier, image.end());
    out.resize(image.size(), 0x00);
    return out;
}

// Entries 3 and 5 (of 512) point somewhere else than their strings.
inline Bytes with_stale_pointers(Bytes image, std::size_t shift = 0) {
    put_le16(image, kTable + shift + 2 * 2, 0x1234);
    put_le16(image, kTable + shift + 2 * 4, 0x0400);
    return image;
}

// A pointer table of zeros: nothing fits the strings anywhere.
inline Bytes with_zero_pointers(Bytes image) {
    std::fill(image.begin() + kTable, image.begin() + kBlockAt, 0x00);
    return image;
}

}  // namespace mf::test
