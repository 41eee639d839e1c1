/*
 * Checks how the script is found by its pointer table rather than by the file size. check_pointers
 * takes the start of each string from the terminators in the block and compares it with the table;
 * identify_rom relies on that agreement to choose between the usual place and the ones 512 bytes
 * later or earlier, and the status and warning texts are made from its result. The images come
 * from the builders in rom_images.h, with single entries spoiled where a test needs stale
 * pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "rom/layout.h"
#include "rom/rom_identity.h"
#include "rom_images.h"

namespace mf {
namespace {

using test::Bytes;
using test::kMiB;

// Bytes of a pointer table, little-endian entries.
Bytes table_of(std::initializer_list<std::uint16_t> entries) {
    // Entries not listed stay zero. The index is not checked, so the list must hold at most
    // kPointerTableSize / 2 values; 0x402 is stored as 02 04.
    Bytes t(kPointerTableSize, 0);
    std::size_t i = 0;
    for (auto e : entries) {
        t[i++] = static_cast<std::uint8_t>(e & 0xFF);
        t[i++] = static_cast<std::uint8_t>(e >> 8);
    }
    return t;
}

TEST(CheckPointers, ComparesEachEntryWithWhereItsStringBegins) {
    // Strings begin at 0, 2 ("B" behind the first terminator) and 5.
    const Bytes block{0x20, 0xFF, 0x21, 0x22, 0xFF, 0xFF, 0x23};
    // An entry is the string's offset in the block plus 0x400. The third string is empty, a lone
    // terminator at offset 5, and still has an entry of its own.
    const auto good = check_pointers(table_of({0x400, 0x402, 0x405}), block);
    EXPECT_EQ(good.strings, 3u);
    EXPECT_EQ(good.differing, 0u);
    EXPECT_EQ(good.first_differing, 0u);
    EXPECT_EQ(good.block_used, 6u);  // the trailing byte belongs to no string
    EXPECT_TRUE(good.consistent());

    const auto bad = check_pointers(table_of({0x400, 0x403, 0x406}), block);
    EXPECT_EQ(bad.differing, 2u);
    // Entries are numbered from 1, which leaves 0 free to mean that none differs, as above.
    EXPECT_EQ(bad.first_differing, 2u);
    EXPECT_EQ(bad.first_found, 0x403);
    EXPECT_EQ(bad.first_expected, 0x402);
    EXPECT_FALSE(bad.consistent());
    EXPECT_FALSE(bad.agrees());  // one of three matches
}

TEST(CheckPointers, ABlockWithoutStringsAgreesWithNothing) {
    // No terminator means no string, so nothing can differ; consistent() still has to be false
    // here instead of true for want of a mismatch.
    const auto check = check_pointers(table_of({0x400}), Bytes(kScriptBlockSize, 0x20));
    EXPECT_EQ(check.strings, 0u);
    EXPECT_FALSE(check.agrees());
    EXPECT_FALSE(check.consistent());
}

TEST(CheckPointers, ComparesNoMoreThan512Entries) {
    Bytes table(kPointerTableSize);
    for (std::size_t k = 0; k < 512; ++k) {
        // Each string is a lone terminator, so string k begins at offset k and its entry is 0x400
        // + k: for k = 300 the bytes are 2C 05, that is 0x052C.
        table[2 * k] = static_cast<std::uint8_t>(k & 0xFF);
        table[2 * k + 1] = static_cast<std::uint8_t>(0x04 + (k >> 8));
    }
    // The last 88 of the 600 terminators lie past the limit and count neither as strings nor as
    // used bytes.
    const auto check = check_pointers(table, Bytes(600, 0xFF));
    EXPECT_EQ(check.strings, 512u);
    EXPECT_EQ(check.block_used, 512u);
    EXPECT_TRUE(check.consistent());
}

// Where "agrees" ends: eight matching entries, however many are stale.
class AgreementTest : public testing::TestWithParam<std::pair<std::size_t, bool>> {};

TEST_P(AgreementTest, NeedsEightMatchingEntries) {
    const auto [matching, agrees] = GetParam();
    Bytes image = test::consistent_image(4 * kMiB);
    for (std::size_t k = matching + 1; k <= 512; ++k) {
        // The strings fill 2556 bytes and the last begins at 2548, so the highest true entry is
        // 0x0DF4 and 0x1234 can match none of them.
        test::set_entry(image, kPointerTableOffset, k, 0x1234);
    }
    const auto identity = identify_rom(image);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->pointers.differing, 512 - matching);
    EXPECT_EQ(identity->recognised, agrees);
    // Holds for the unrecognised cases too: without enough matches anywhere, the usual place is
    // the fallback.
    EXPECT_EQ(identity->shift, 0);
}

INSTANTIATE_TEST_SUITE_P(StaleEntries, AgreementTest,
                         testing::Values(std::pair<std::size_t, bool>{512, true},
                                         std::pair<std::size_t, bool>{256, true},
                                         std::pair<std::size_t, bool>{8, true},
                                         std::pair<std::size_t, bool>{7, false},
                                         std::pair<std::size_t, bool>{0, false}));

struct IdentifyCase {
    const char* name;
    // A function, so that an image of several MiB is built when its case runs and not while the
    // suite is being registered.
    std::function<Bytes()> make;
    std::optional<std::ptrdiff_t> shift;  // nullopt: no place can be used
    bool recognised;
    // What the file size suggests, while shift is what the pointer table shows; the two may
    // disagree.
    bool copier_header;
    const char* status;
};

class IdentifyTest : public testing::TestWithParam<IdentifyCase> {};

TEST_P(IdentifyTest, FindsTheScript) {
    const IdentifyCase& c = GetParam();
    const Bytes file = c.make();
    const auto identity = identify_rom(file);
    if (!c.shift) {
        EXPECT_FALSE(identity);
        return;
    }
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->shift, *c.shift);
    EXPECT_EQ(identity->recognised, c.recognised);
    EXPECT_EQ(identity->copier_header, c.copier_header);
    EXPECT_EQ(identity->file_size, file.size());
    EXPECT_EQ(shift_status(*identity), c.status);
    // Recognition needs just eight matches, but the recognised images in this suite have untouched
    // tables, so full consistency and an empty warning can be asked for.
    if (c.recognised) {
        EXPECT_TRUE(identity->pointers.consistent());
        EXPECT_EQ(identity->pointers.strings, 512u);
        EXPECT_EQ(pointer_warning(*identity), "");
    } else {
        EXPECT_NE(pointer_warning(*identity).find("very likely not a ROM of this game"),
                  std::string::npos);
    }
}

// Two cases mark the lower edge. ShortButStripped ends before kScriptEnd and is accepted because
// its table matches 512 bytes early. The kScriptEnd - 1 zeros have room at that early place too,
// but hold no strings there, so no place is left.
INSTANTIATE_TEST_SUITE_P(
    Files, IdentifyTest,
    testing::Values(
        IdentifyCase{"Plain", [] { return test::consistent_image(4 * kMiB); }, 0, true, false, ""},
        IdentifyCase{"CopierHeaderInFront",
                     [] { return test::with_copier_header(test::consistent_image(4 * kMiB)); }, 512,
                     true, true, "Copier header detected: offsets +512"},
        IdentifyCase{"HeaderStrippedOff",
                     [] { return test::stripped(test::consistent_image(4 * kMiB + 512)); }, -512,
                     true, false, "Copier header missing: offsets -512"},
        // The size says "header", but the script is where it always is.
        IdentifyCase{"UsualPlaceWinsInAHeaderSizedFile",
                     [] { return test::consistent_image(4 * kMiB + 512); }, 0, true, true, ""},
        // The size says nothing; the table alone tells.
        IdentifyCase{
            "ShiftedWithoutAHeaderSize",
            [] { return test::with_copier_header(test::consistent_image(4 * kMiB + 100)); }, 512,
            true, false, "Copier header detected: offsets +512"},
        // Too short for the usual place, yet the script is there 512 bytes early.
        IdentifyCase{"ShortButStripped",
                     [] { return test::stripped(test::consistent_image(kScriptEnd)); }, -512, true,
                     false, "Copier header missing: offsets -512"},
        IdentifyCase{"ZerosOnly", [] { return Bytes(4 * kMiB, 0); }, 0, false, false, ""},
        IdentifyCase{"Noise", [] { return test::noise(4 * kMiB + 512, 7); }, 0, false, true, ""},
        IdentifyCase{"TooShortForAnyPlace", [] { return Bytes(kScriptEnd - 1, 0); }, std::nullopt,
                     false, false, ""},
        IdentifyCase{"EmptyFile", [] { return Bytes{}; }, std::nullopt, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Identify, StaleEntriesAreCountedWhereTheScriptWasFound) {
    Bytes image = test::consistent_image(4 * kMiB);
    // Three kinds of stale entry: below 0x400, far past the strings, and 0x0400, a true string
    // start that belongs to entry 1 and not to entry 400.
    test::set_entry(image, kPointerTableOffset, 7, 0x0000);
    test::set_entry(image, kPointerTableOffset, 9, 0x7777);
    test::set_entry(image, kPointerTableOffset, 400, 0x0400);
    // The header goes on after the entries are spoiled, so the calls above can use the unshifted
    // table offset.
    const Bytes file = test::with_copier_header(image);
    const auto identity = identify_rom(file);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->shift, 512);
    EXPECT_TRUE(identity->recognised);
    EXPECT_EQ(identity->pointers.differing, 3u);
    EXPECT_EQ(identity->pointers.first_differing, 7u);
    const std::string warning = pointer_warning(*identity);
    EXPECT_NE(warning.find("3 of 512 pointer entries do not match the strings"), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("entry 7 (0x0000 in the table, 0x"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Saving will rebuild the table from the strings."), std::string::npos);
}

// 512 bytes with nothing behind them count as a header as well, so a true result does not promise
// that a ROM follows.
TEST(Identify, TheCopierHeaderIsToldBySizeAlone) {
    EXPECT_TRUE(has_copier_header(512));
    EXPECT_TRUE(has_copier_header(4 * kMiB + 512));
    EXPECT_FALSE(has_copier_header(4 * kMiB));
    EXPECT_FALSE(has_copier_header(4 * kMiB + 511));
    EXPECT_FALSE(has_copier_header(0));
}

}  // namespace
}  // namespace mf
