/*
 * Runs the info command of mftext on ROM images built in memory and compares its standard output
 * with the expected text. A row of kCases pairs a function that makes the image with one that
 * gives the expected lines for it, so checksums are worked out from the bytes and not typed in.
 * The parameterised test writes the image to a temporary folder, runs the command and compares the
 * two lists of lines whole, so a missing, extra or misplaced line fails. A plain test at the end
 * covers a file that is too short.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "cli_runner.h"
#include "game_rom.h"

namespace mf::test {
namespace {

// Pads to four digits, so 0x20 becomes 0x0020. The buffer has room for 0x, five digits and the
// terminator; the callers here pass 16-bit values, which need four.
std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// What the nine known entries and 503 empty ones take of the block.
std::size_t known_block_used() {
    // An empty string still costs its terminator, one byte, so the entries that are not known
    // start the count at 512 - 9 = 503.
    std::size_t used = 512 - known_entries().size();
    for (const auto& e : known_entries()) {
        used += e.bytes.size() + 1;
    }
    return used;
}

// Below 1,000, so without a thousands separator.
std::string used_line() {
    return "Used: " + std::to_string(known_block_used()) + " of 28,095 bytes";
}

// A complement is the value with its 16 bits flipped: 0x1234 gives 0xEDCB. A case picks the form
// by what it passes, since equal arguments give the valid one.
std::string checksum_line(std::uint16_t stored, std::uint16_t summed) {
    std::string line = "Checksum: " + hex4(stored) + ", complement " + hex4(stored ^ 0xFFFFu);
    return line + (stored == summed ? " (valid)"
                                    : " (not valid: the bytes give " + hex4(summed) +
                                          ", complement " + hex4(summed ^ 0xFFFFu) + ")");
}

GameRom hirom() {
    GameRom rom;
    rom.hirom = true;
    return rom;
}

GameRom sized(std::size_t size) {
    GameRom rom;
    rom.size = size;
    return rom;
}

GameRom titled(const std::string& title) {
    GameRom rom;
    rom.title = title;
    return rom;
}

GameRom headerless() {
    GameRom rom;
    rom.header = false;
    return rom;
}

const std::string kUsual =
    "Script offsets: usual (pointer table at 0x301200, script block at 0x301600)";
const std::string kMatches = "Pointer table: matches the strings (512 entries)";

// image and lines are plain function pointers, so the rows take lambdas without captures, and an
// image is built when its test runs, not while the table is set up.
struct InfoCase {
    const char* name;
    Bytes (*image)();
    // Every line after "File: ...", given the image.
    std::vector<std::string> (*lines)(const Bytes& image);
};

void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.name;
}

// A script edit behind the header's back: the stored checksum is stale.
Bytes edited(Bytes image) {
    // This byte lies inside entry 1, which fills the first 18 bytes of the block with its
    // terminator. The new value is not the terminator 0xFF, so the string keeps its length, and
    // the pointers and the used count still hold.
    image[kBlockAt + 4] = 0x20;
    return image;
}

const InfoCase kCases[] = {
    {"LoRom", [] { return game_rom_image(); },
     [](const Bytes& image) {
         const auto sum = summed_checksum(image, kLoRomBase);
         return std::vector<std::string>{"Size: 4,194,304 bytes",
                                         "Copier header: no",
                                         kUsual,
                                         "Internal header: LoROM at 0x007FC0",
                                         "Title: \"MARROWFEN TEST\"",
                                         "Map mode: 0x20",
                                         checksum_line(sum, sum),
                                         kMatches,
                                         "Strings: 512",
                                         used_line()};
     }},
    {"LoRomEditedSinceItsChecksum", [] { return edited(game_rom_image()); },
     [](const Bytes& image) {
         // The stored value is read back from the header, while the sum is taken over the edited
         // bytes; the two differ, so the longer form is expected.
         return std::vector<std::string>{
             "Size: 4,194,304 bytes",
             "Copier header: no",
             kUsual,
             "Internal header: LoROM at 0x007FC0",
             "Title: \"MARROWFEN TEST\"",
             "Map mode: 0x20",
             checksum_line(le16(image, kLoRomBase + 0x1E), summed_checksum(image, kLoRomBase)),
             kMatches,
             "Strings: 512",
             used_line()};
     }},
    {"HiRom", [] { return game_rom_image(hirom()); },
     [](const Bytes& image) {
         const auto sum = summed_checksum(image, kHiRomBase);
         return std::vector<std::string>{"Size: 4,194,304 bytes",
                                         "Copier header: no",
                                         kUsual,
                                         "Internal header: HiROM at 0x00FFC0",
                                         "Title: \"MARROWFEN TEST\"",
                                         "Map mode: 0x21",
                                         checksum_line(sum, sum),
                                         kMatches,
                                         "Strings: 512",
                                         used_line()};
     }},
    // 3 MiB + 64 KiB: the checksum counts the part above 2 MiB mirrored.
    {"SizeNotAPowerOfTwo", [] { return game_rom_image(sized(0x310000)); },
     [](const Bytes& image) {
         // 0x310000 is 3,211,264 bytes. Summing the image as it stands would count the part above
         // 2 MiB just once, so the sum is taken over the copy filled out to 4 MiB.
         const auto sum = summed_checksum(mirrored_to_4_mib(image), kLoRomBase);
         return std::vector<std::string>{"Size: 3,211,264 bytes",
                                         "Copier header: no",
                                         kUsual,
                                         "Internal header: LoROM at 0x007FC0",
                                         "Title: \"MARROWFEN TEST\"",
                                         "Map mode: 0x20",
                                         checksum_line(sum, sum),
                                         kMatches,
                                         "Strings: 512",
                                         used_line()};
     }},
    {"CopierHeader", [] { return with_copier_header(game_rom_image()); },
     [](const Bytes& image) {
         // The 512 bytes in front take no part in the checksum, and kLoRomBase counts from the
         // start of the ROM itself, so they are cut off first. The offsets expected below count
         // from the start of the file and are 0x200 higher: 0x7FC0 becomes 0x81C0.
         const Bytes rom(image.begin() + kCopier, image.end());
         const auto sum = summed_checksum(rom, kLoRomBase);
         return std::vector<std::string>{
             "Size: 4,194,816 bytes",
             "Copier header: yes (512 bytes)",
             "Script offsets: +512 (pointer table at 0x301400, script block at 0x301800)",
             "Internal header: LoROM at 0x0081C0",
             "Title: \"MARROWFEN TEST\"",
             "Map mode: 0x20",
             checksum_line(sum, sum),
             kMatches,
             "Strings: 512",
             used_line()};
     }},
    {"TitleWithAControlByte",
     [] { return game_rom_image(titled(std::string("MARROWFEN\x01TEST       "))); },
     [](const Bytes& image) {
         // The title is padded with 7 spaces to 21 bytes. The expected line drops the padding and
         // shows the control byte as the four characters \x01.
         const auto sum = summed_checksum(image, kLoRomBase);
         return std::vector<std::string>{"Size: 4,194,304 bytes",
                                         "Copier header: no",
                                         kUsual,
                                         "Internal header: LoROM at 0x007FC0",
                                         "Title: \"MARROWFEN\\x01TEST\"",
                                         "Map mode: 0x20",
                                         checksum_line(sum, sum),
                                         kMatches,
                                         "Strings: 512",
                                         used_line()};
     }},
    {"NoInternalHeader", [] { return game_rom_image(headerless()); },
     [](const Bytes&) {
         return std::vector<std::string>{"Size: 4,194,304 bytes",
                                         "Copier header: no",
                                         kUsual,
                                         "Internal header: none found at 0x7FC0 or 0xFFC0",
                                         kMatches,
                                         "Strings: 512",
                                         used_line()};
     }},
    {"StalePointers", [] { return with_stale_pointers(game_rom_image(headerless())); },
     [](const Bytes&) {
         // Entry 3 starts behind entries 1 and 2, which take 18 and 23 bytes: 0x0400 + 18 + 23 =
         // 0x0429. The image has no header, so the changed table cannot upset a checksum line.
         return std::vector<std::string>{
             "Size: 4,194,304 bytes",
             "Copier header: no",
             kUsual,
             "Internal header: none found at 0x7FC0 or 0xFFC0",
             "Pointer table: 2 of 512 entries differ from the strings; the first is entry 3 "
             "(0x1234 in the table, 0x0429 by the strings)",
             "Strings: 512",
             used_line()};
     }},
    {"NotThisGame", [] { return with_zero_pointers(game_rom_image(headerless())); },
     [](const Bytes&) {
         // When no place fits, the usual offsets are shown and the strings are still counted. The
         // doubt is part of the report, so the exit status stays 0.
         return std::vector<std::string>{
             "Size: 4,194,304 bytes",
             "Copier header: no",
             kUsual,
             "Internal header: none found at 0x7FC0 or 0xFFC0",
             "Pointer table: does not match the strings at any of the three places: very likely "
             "not a ROM of this game",
             "Strings: 512",
             used_line()};
     }},
};

class Info : public testing::TestWithParam<InfoCase> {};

TEST_P(Info, DescribesTheFile) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    const Bytes image = GetParam().image();
    write_file(rom, image);
    const Outcome run = mftext({"info", rom.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    auto want = GetParam().lines(image);
    // The rows leave this line out because the path of the temporary folder is known only at run
    // time.
    want.insert(want.begin(), "File: \"" + rom.string() + "\"");
    EXPECT_EQ(lines_of(run.out), want);
    EXPECT_EQ(file_bytes(rom), image);  // info only reads
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Roms, Info, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised tests are registered under Roms/Info, so this plain test can use the name Info
// beside them. Standard output must stay empty: no part of the report may come before the refusal.
TEST(Info, ShortFileIsRefusedWithOneLine) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    write_file(rom, Bytes(1000, 0));
    const Outcome run = mftext({"info", rom.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("mftext: \"" + rom.string() + "\": holds 1,000 bytes, too short"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace mf::test
