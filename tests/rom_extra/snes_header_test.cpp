#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "rom/demo_rom.h"
#include "rom/snes_header.h"
#include "rom_images.h"

namespace mf {
namespace {

using test::Bytes;

constexpr std::size_t kKiB = 1024;

// A small ROM with an internal header at `base`; the checksum fields are
// left at `complement`/`checksum` as given.
Bytes small_rom(std::size_t size, std::size_t base, std::uint8_t map_mode, std::uint8_t size_byte,
                std::uint32_t seed) {
    Bytes rom = test::noise(size, seed);
    const std::string title = "MARROWFEN TEST";
    for (std::size_t i = 0; i < 21; ++i) {
        rom[base + i] = i < title.size() ? static_cast<std::uint8_t>(title[i]) : ' ';
    }
    rom[base + 0x15] = map_mode;
    rom[base + 0x17] = size_byte;
    rom[base + 0x1C] = 0x34;  // a checksum pair that cannot be right
    rom[base + 0x1D] = 0x12;
    rom[base + 0x1E] = 0x78;
    rom[base + 0x1F] = 0x56;
    rom[base + 0x3C] = 0x00;  // reset vector 0x8000
    rom[base + 0x3D] = 0x80;
    return rom;
}

// The ROM with its complement set to FFFF and its checksum to 0000, as the
// sum counts them.
Bytes fields_cleared(Bytes rom, std::size_t base) {
    rom[base + 0x1C] = 0xFF;
    rom[base + 0x1D] = 0xFF;
    rom[base + 0x1E] = 0x00;
    rom[base + 0x1F] = 0x00;
    return rom;
}

std::uint16_t plain_sum(const Bytes& image) {
    unsigned long sum = 0;
    for (std::uint8_t b : image) {
        sum += b;
    }
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

Bytes slice(const Bytes& b, std::size_t from, std::size_t length) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(from + length));
}

struct ChecksumCase {
    const char* name;
    std::size_t size;
    std::size_t base;
    std::uint8_t map_mode;
    std::uint8_t size_byte;
    RomLayout layout;
    // The image as the console sees it, mirrored up, written out by hand.
    std::function<Bytes(const Bytes&)> mirrored;
};

class ChecksumTest : public testing::TestWithParam<ChecksumCase> {};

TEST_P(ChecksumTest, MatchesAPlainSumOverTheMirroredImage) {
    const ChecksumCase& c = GetParam();
    const Bytes rom = small_rom(c.size, c.base, c.map_mode, c.size_byte, 99);
    const std::uint16_t expected = plain_sum(c.mirrored(fields_cleared(rom, c.base)));

    const auto header = find_snes_header(rom);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->layout, c.layout);
    EXPECT_EQ(header->offset, c.base);
    EXPECT_EQ(header->title, "MARROWFEN TEST");
    EXPECT_EQ(header->map_mode, c.map_mode);
    EXPECT_EQ(header->size_byte, c.size_byte);
    EXPECT_EQ(header->complement, 0x1234);
    EXPECT_EQ(header->checksum, 0x5678);
    EXPECT_EQ(header->computed, expected);
    EXPECT_FALSE(header->valid());

    Bytes fixed = rom;
    auto after = fix_snes_checksum(fixed);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->valid());
    // Complement first, then the checksum, both low byte first.
    EXPECT_EQ(fixed[c.base + 0x1C], static_cast<std::uint8_t>(~expected & 0xFF));
    EXPECT_EQ(fixed[c.base + 0x1D], static_cast<std::uint8_t>(~expected >> 8));
    EXPECT_EQ(fixed[c.base + 0x1E], static_cast<std::uint8_t>(expected & 0xFF));
    EXPECT_EQ(fixed[c.base + 0x1F], static_cast<std::uint8_t>(expected >> 8));
    for (std::size_t i = 0; i < rom.size(); ++i) {
        if (i < c.base + 0x1C || i >= c.base + 0x20) {
            ASSERT_EQ(fixed[i], rom[i]) << i;  // nothing else moves
        }
    }
    EXPECT_TRUE(find_snes_header(fixed)->valid());
}

INSTANTIATE_TEST_SUITE_P(
    Images, ChecksumTest,
    testing::Values(ChecksumCase{"LoRom64K", 64 * kKiB, 0x7FC0, 0x20, 0x06, RomLayout::LoRom,
                                 [](const Bytes& r) { return r; }},
                    ChecksumCase{"HiRom128K", 128 * kKiB, 0xFFC0, 0x21, 0x07, RomLayout::HiRom,
                                 [](const Bytes& r) { return r; }},
                    ChecksumCase{"FastHiRom", 64 * kKiB, 0xFFC0, 0x31, 0x06, RomLayout::HiRom,
                                 [](const Bytes& r) { return r; }},
                    // 64 KiB + 32 KiB: the upper 32 KiB twice, up to 128 KiB.
                    ChecksumCase{"LoRom96K", 96 * kKiB, 0x7FC0, 0x20, 0x07, RomLayout::LoRom,
                                 [](const Bytes& r) {
                                     const Bytes top = slice(r, 64 * kKiB, 32 * kKiB);
                                     return cat({slice(r, 0, 64 * kKiB), top, top});
                                 }},
                    // 64 KiB + 16 KiB: the upper 16 KiB four times.
                    ChecksumCase{"HiRom80K", 80 * kKiB, 0xFFC0, 0x21, 0x07, RomLayout::HiRom,
                                 [](const Bytes& r) {
                                     const Bytes top = slice(r, 64 * kKiB, 16 * kKiB);
                                     return cat({slice(r, 0, 64 * kKiB), top, top, top, top});
                                 }},
                    // 64 KiB + 48 KiB: the upper part is 32 + 16 KiB and is itself
                    // mirrored to 64 KiB first: 32, 16, 16.
                    ChecksumCase{"LoRom112K", 112 * kKiB, 0x7FC0, 0x20, 0x07, RomLayout::LoRom,
                                 [](const Bytes& r) {
                                     const Bytes last = slice(r, 96 * kKiB, 16 * kKiB);
                                     return cat({slice(r, 0, 96 * kKiB), last, last});
                                 }},
                    // The size byte says 256 KiB: the 128 KiB that mirroring gives, twice.
                    ChecksumCase{"SizeByteSaysMore", 96 * kKiB, 0x7FC0, 0x20, 0x08,
                                 RomLayout::LoRom,
                                 [](const Bytes& r) {
                                     const Bytes top = slice(r, 64 * kKiB, 32 * kKiB);
                                     const Bytes once = cat({slice(r, 0, 64 * kKiB), top, top});
                                     return cat({once, once});
                                 }},
                    // A size byte smaller than the image cannot be right; the next
                    // power of two is used.
                    ChecksumCase{"SizeByteSaysLess", 96 * kKiB, 0x7FC0, 0x20, 0x05,
                                 RomLayout::LoRom,
                                 [](const Bytes& r) {
                                     const Bytes top = slice(r, 64 * kKiB, 32 * kKiB);
                                     return cat({slice(r, 0, 64 * kKiB), top, top});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnesHeader, ACopierHeaderIsSkippedAndNotSummed) {
    const Bytes rom = small_rom(64 * kKiB, 0x7FC0, 0x20, 0x06, 5);
    const Bytes file = test::with_copier_header(rom);
    const auto header = find_snes_header(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->offset, 512 + 0x7FC0u);
    EXPECT_EQ(header->computed, plain_sum(fields_cleared(rom, 0x7FC0)));

    Bytes fixed = file;
    ASSERT_TRUE(fix_snes_checksum(fixed));
    EXPECT_EQ(fixed[512 + 0x7FDE] | (fixed[512 + 0x7FDF] << 8),
              plain_sum(fields_cleared(rom, 0x7FC0)));
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 512, fixed.begin()));
}

TEST(SnesHeader, PicksThePlaceThatLooksLikeAHeader) {
    // A HiROM image whose LoROM place holds noise.
    const Bytes hi = small_rom(128 * kKiB, 0xFFC0, 0x21, 0x07, 3);
    EXPECT_EQ(find_snes_header(hi)->layout, RomLayout::HiRom);

    // A LoROM image whose HiROM place holds a header-like block with a map
    // mode of the wrong layout: the valid checksum pair decides.
    Bytes lo = small_rom(128 * kKiB, 0x7FC0, 0x20, 0x07, 4);
    for (std::size_t i = 0; i < 21; ++i) {
        lo[0xFFC0 + i] = 'X';
    }
    lo[0xFFC0 + 0x15] = 0x21;
    ASSERT_TRUE(fix_snes_checksum(lo));
    EXPECT_EQ(find_snes_header(lo)->layout, RomLayout::LoRom);
    EXPECT_TRUE(find_snes_header(lo)->valid());
}

TEST(SnesHeader, NoHeaderMeansNoChecksumToFix) {
    Bytes zeros(64 * kKiB, 0);
    EXPECT_FALSE(find_snes_header(zeros));
    auto fixed = fix_snes_checksum(zeros);
    ASSERT_FALSE(fixed);
    EXPECT_EQ(fixed.error().kind, ErrorKind::NoHeader);
    EXPECT_EQ(zeros, Bytes(64 * kKiB, 0));

    Bytes tiny(0x7FC0 + 0x20, 0x20);  // ends inside the header
    EXPECT_FALSE(find_snes_header(tiny));
}

TEST(SnesHeader, TheDemoRomIsValid) {
    const auto image = demo_rom_image();
    const auto header = find_snes_header(image);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->layout, RomLayout::LoRom);
    EXPECT_EQ(header->title, "MARROWFEN DEMO");
    EXPECT_TRUE(header->valid());
    EXPECT_EQ(layout_name(header->layout), "LoROM");
}

}  // namespace
}  // namespace mf
