#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bps_reference.h"
#include "crc32_reference.h"
#include "patch/bps.h"
#include "patch/crc32.h"
#include "rom/demo_rom.h"
#include "rom_images.h"

namespace mf {
namespace {

using test::Bytes;
using test::reference_crc32;

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// n bytes counting up from `first`.
Bytes counting(std::size_t n, std::size_t first = 0) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(first + i);
    }
    return b;
}

Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// `body` with the three CRC32s behind it, computed by the reference CRC.
Bytes sealed(const Bytes& body, const Bytes& source, const Bytes& target) {
    Bytes out = cat({body, le32(reference_crc32(source)), le32(reference_crc32(target))});
    return cat({out, le32(reference_crc32(out))});
}

std::string hex8(std::uint32_t v) {
    char t[12];
    std::snprintf(t, sizeof t, "%08X", v);
    return t;
}

TEST(Crc32, IsTheStandardOne) {
    EXPECT_EQ(crc32_of(text("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32_of({}), 0u);
    const Bytes n = test::noise(100'000, 11);
    EXPECT_EQ(crc32_of(n), reference_crc32(n));
}

struct ExactCase {
    const char* name;
    Bytes source;
    Bytes target;
    Bytes body;  // the patch up to its CRC32s
};

class BpsExactTest : public testing::TestWithParam<ExactCase> {};

TEST_P(BpsExactTest, WritesTheseBytesAndReadsThemBack) {
    const ExactCase& c = GetParam();
    const Bytes patch = sealed(c.body, c.source, c.target);
    EXPECT_EQ(*make_bps(c.source, c.target), patch);
    auto applied = apply_bps(patch, c.source);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(*applied, c.target);
    EXPECT_EQ(test::reference_apply_bps(patch, c.source), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Patches, BpsExactTest,
    testing::Values(ExactCase{"OneByteChanged", text("ABCD"), text("ABXD"),
                              cat({text("BPS1"),
                                   {0x84},       // source size 4 (the top bit ends a number)
                                   {0x84},       // target size 4
                                   {0x80},       // no metadata
                                   {0x84},       // SourceRead of 2: (2 - 1) << 2 | 0
                                   {0x81, 'X'},  // TargetRead of 1: (1 - 1) << 2 | 1, then the byte
                                   {0x80}})},    // SourceRead of 1
                    ExactCase{"TwoByteNumbers", Bytes(200, 0x42), Bytes(200, 0x42),
                              cat({text("BPS1"),
                                   {0x48, 0x80},     // 200 = 72 + (0 + 1) * 128
                                   {0x48, 0x80},     // 200
                                   {0x80},           // no metadata
                                   {0x1C, 0x85}})},  // SourceRead of 200: 796 = 28 + (5 + 1) * 128
                    // A run of one value: stored once, then copied from the target
                    // itself, each byte from the one before.
                    ExactCase{"RunFromTheTarget", Bytes(4, 0), Bytes(20, 0x55),
                              cat({text("BPS1"),
                                   {0x84},        // source size 4
                                   {0x94},        // target size 20
                                   {0x80},        // no metadata
                                   {0x81, 0x55},  // TargetRead of 1
                                   {0xCB},        // TargetCopy of 19: 18 << 2 | 3
                                   {0x80}})},     // from target offset +0
                    // Bytes put in front: stored, and the source copied from
                    // where it was, not read at the same offsets.
                    ExactCase{"InsertedBytes", counting(32), cat({text("xyz"), counting(32)}),
                              cat({text("BPS1"),
                                   {0xA0},                 // source size 32
                                   {0xA3},                 // target size 35
                                   {0x80},                 // no metadata
                                   {0x89, 'x', 'y', 'z'},  // TargetRead of 3: 2 << 2 | 1
                                   {0xFE},                 // SourceCopy of 32: 31 << 2 | 2
                                   {0x80}})},              // from source offset +0
                    // Bytes taken out: what follows them is copied from 13 on.
                    ExactCase{"DeletedBytes", counting(40), cat({counting(10), counting(27, 13)}),
                              cat({text("BPS1"),
                                   {0xA8},     // source size 40
                                   {0xA5},     // target size 37
                                   {0x80},     // no metadata
                                   {0xA4},     // SourceRead of 10: 9 << 2 | 0
                                   {0xEA},     // SourceCopy of 27: 26 << 2 | 2
                                   {0x9A}})},  // from +13: 13 << 1 | 0
                    // New bytes twice: stored once, then copied from the target.
                    ExactCase{"RepeatedNewBytes", Bytes(4, 0),
                              cat({text("Hello, fenfolk!!"), text("Hello, fenfolk!!")}),
                              cat({text("BPS1"),
                                   {0x84},  // source size 4
                                   {0xA0},  // target size 32
                                   {0x80},  // no metadata
                                   {0xBD},
                                   text("Hello, fenfolk!!"),  // TargetRead of 16
                                   {0xBF},                    // TargetCopy of 16: 15 << 2 | 3
                                   {0x80}})},                 // from target offset +0
                    ExactCase{
                        "Shrinks", text("ABCDEF"), text("ABC"),
                        cat({text("BPS1"), {0x86}, {0x83}, {0x80}, {0x88}})},  // SourceRead of 3
                    ExactCase{"EmptyTarget", text("ABC"), Bytes{},
                              cat({text("BPS1"), {0x83}, {0x80}, {0x80}})}),  // no actions at all
    [](const auto& info) { return std::string(info.param.name); });

TEST(BpsApply, ReadsSourceCopyWithRelativeOffsets) {
    const Bytes source = text("ABCDEFGH");
    const Bytes target = text("EFGHABCD");
    const Bytes patch = sealed(cat({text("BPS1"),
                                    {0x88},    // source size 8
                                    {0x88},    // target size 8
                                    {0x80},    // no metadata
                                    {0x8E},    // SourceCopy of 4: 3 << 2 | 2
                                    {0x88},    // from +4: 4 << 1 | 0 (now at 4, then 8)
                                    {0x8E},    // SourceCopy of 4
                                    {0x91}}),  // from -8: 8 << 1 | 1 (back to 0)
                               source, target);
    auto out = apply_bps(patch, source);
    ASSERT_TRUE(out) << out.error().message;
    EXPECT_EQ(*out, target);
}

TEST(BpsRoundTrip, AnyChangeComesBack) {
    const Bytes rom = test::noise(200'000, 21);
    Bytes edited = rom;
    for (std::size_t i = 0; i < edited.size(); i += 613) {
        edited[i] ^= 0x81;
    }
    std::fill_n(edited.begin() + 5000, 3000, 0xEE);
    Bytes expanded = rom;
    expanded.resize(rom.size() + 100'000, 0);
    const Bytes shrunk(rom.begin(), rom.begin() + 777);

    for (const Bytes* target :
         std::initializer_list<const Bytes*>{&rom, &edited, &expanded, &shrunk}) {
        const Bytes patch = *make_bps(rom, *target);
        auto out = apply_bps(patch, rom);
        ASSERT_TRUE(out) << out.error().message;
        EXPECT_EQ(*out, *target);
        EXPECT_EQ(test::reference_apply_bps(patch, rom), *target);
    }
    auto from_nothing = apply_bps(*make_bps({}, rom), {});
    ASSERT_TRUE(from_nothing);
    EXPECT_EQ(*from_nothing, rom);
    // An expansion by zeros is copied, not stored.
    EXPECT_LT(make_bps(rom, expanded)->size(), 100u);
}

// Bytes put in, taken out, moved and repeated: every stretch that was
// there before, anywhere, is copied, so the patch holds little more than
// the new bytes.
TEST(BpsRoundTrip, MovedDataIsCopiedNotStored) {
    const Bytes rom = test::noise(200'000, 22);
    const auto part = [&](std::size_t from, std::size_t size) {
        return Bytes(rom.begin() + static_cast<std::ptrdiff_t>(from),
                     rom.begin() + static_cast<std::ptrdiff_t>(from + size));
    };
    const Bytes shifted = cat({part(0, 1000), text("inserted"), part(1000, 49'000),
                               part(50'013, 149'987)});  // 13 bytes taken out at 50,000
    const Bytes moved = cat({part(100'000, 100'000), part(0, 100'000)});
    const Bytes repeated = cat({part(0, 150'000), part(20'000, 30'000), part(150'000, 50'000)});
    const Bytes new_twice = cat({part(0, 5000), test::noise(300, 7), part(5000, 5000),
                                 test::noise(300, 7), part(10'000, 190'000)});

    for (const Bytes* target : std::initializer_list<const Bytes*>{&shifted, &moved, &repeated}) {
        auto patch = make_bps(rom, *target);
        ASSERT_TRUE(patch);
        EXPECT_LT(patch->size(), 100u);
        auto out = apply_bps(*patch, rom);
        ASSERT_TRUE(out) << out.error().message;
        EXPECT_EQ(*out, *target);
        EXPECT_EQ(test::reference_apply_bps(*patch, rom), *target);
    }
    // 300 new bytes, twice, are stored once.
    auto twice = make_bps(rom, new_twice);
    ASSERT_TRUE(twice);
    EXPECT_LT(twice->size(), 300u + 100u);
    EXPECT_EQ(test::reference_apply_bps(*twice, rom), new_twice);
}

TEST(BpsRoundTrip, AScriptEditOfTheDemoRomMakesASmallPatch) {
    const Bytes rom = demo_rom_image();
    Bytes edited = rom;
    edited[0x301600 + 10] ^= 0x01;
    edited[0x301600 + 20] ^= 0x01;
    const Bytes patch = *make_bps(rom, edited);
    EXPECT_LT(patch.size(), 64u);
    auto out = apply_bps(patch, rom);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, edited);
}

// The variable-length number of a BPS patch, written out here.
Bytes number(std::uint64_t v) {
    Bytes out;
    while (true) {
        const auto low = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
        if (v == 0) {
            out.push_back(static_cast<std::uint8_t>(low | 0x80));
            return out;
        }
        out.push_back(low);
        --v;
    }
}

// Making a patch refuses what applying it would: one limit for both.
TEST(BpsLimits, NoPatchIsMadeThatApplyingWouldRefuse) {
    Bytes largest(kBpsMaxTarget, 0);
    largest.back() = 1;
    auto patch = make_bps({}, largest);
    ASSERT_TRUE(patch) << patch.error().message;
    auto applied = apply_bps(*patch, {});
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(applied->size(), kBpsMaxTarget);
    EXPECT_EQ(applied->back(), 1);

    largest.push_back(0);
    auto refused = make_bps({}, largest);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::TooLarge);
    EXPECT_EQ(refused.error().message,
              "the modified file holds 67,108,865 bytes, larger than any ROM; a BPS patch "
              "makes at most 67,108,864");

    const Bytes claims_one_more =
        sealed(cat({text("BPS1"), number(0), number(kBpsMaxTarget + 1), number(0)}), {}, {});
    auto not_applied = apply_bps(claims_one_more, {});
    ASSERT_FALSE(not_applied);
    EXPECT_EQ(not_applied.error().kind, ErrorKind::TooLarge);
}

TEST(BpsSource, APatchForAnotherRomIsRefused) {
    const Bytes patch = *make_bps(text("ABCD"), text("ABXD"));
    auto out = apply_bps(patch, text("ABCE"));
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().kind, ErrorKind::WrongSource);
    EXPECT_EQ(out.error().message, "this patch is for a different ROM: source CRC32 is " +
                                       hex8(reference_crc32(text("ABCD"))) + ", the file's is " +
                                       hex8(reference_crc32(text("ABCE"))));

    auto longer = apply_bps(patch, text("ABCDE"));
    ASSERT_FALSE(longer);
    EXPECT_EQ(longer.error().kind, ErrorKind::WrongSource);
    EXPECT_NE(longer.error().message.find("it expects 4 bytes, the file has 5"), std::string::npos);
}

struct BadCase {
    const char* name;
    Bytes patch;
    const char* says;
    ErrorKind kind = ErrorKind::BadPatch;
};

class BpsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(BpsBadTest, IsRefusedWithTheReason) {
    auto out = apply_bps(GetParam().patch, text("ABCD"));
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().kind, GetParam().kind);
    EXPECT_NE(out.error().message.find(GetParam().says), std::string::npos) << out.error().message;
}

const Bytes kAbcd = text("ABCD");

// A patch for "ABCD" with these actions; the target's CRC is that of `claimed`.
Bytes for_abcd(std::uint8_t target_size, const Bytes& actions, const Bytes& claimed = {}) {
    return sealed(
        cat({text("BPS1"), {0x84, static_cast<std::uint8_t>(0x80 | target_size), 0x80}, actions}),
        kAbcd, claimed);
}

Bytes damaged() {
    Bytes p = *make_bps(kAbcd, text("ABXD"));
    p[9] ^= 0x01;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Patches, BpsBadTest,
    testing::Values(
        BadCase{"OtherMagic", cat({text("BPS2"), Bytes(20, 0x80)}), "does not begin with \"BPS1\""},
        BadCase{"TooShort", cat({text("BPS1"), {0x80, 0x80}}), "cut short"},
        BadCase{"Damaged", damaged(), "damaged or cut short: its CRC32 is"},
        BadCase{"WrongResult", for_abcd(4, {0x8C}, text("ABCE")),  // SourceRead of 4
                "the patched file's CRC32 is"},
        BadCase{"ReadsPastTheSource", for_abcd(6, {0x94}), "reads past the end of the source"},
        BadCase{"WritesPastTheTarget", for_abcd(2, {0x89, 'x', 'y', 'z'}),
                "writes past the end of the 2-byte result"},
        BadCase{"StoredBytesCutShort", for_abcd(3, {0x89, 'x'}), "ends inside its stored bytes"},
        BadCase{"TargetCopyAhead", for_abcd(2, {0x87, 0x80}),  // TargetCopy of 2 from 0
                "not yet written"},
        BadCase{"SourceCopyBefore", for_abcd(2, {0x86, 0x83}),  // SourceCopy from -1
                "copies from outside the source"},
        BadCase{"SourceCopyBeyond", for_abcd(2, {0x86, 0x86}),  // SourceCopy of 2 from +3
                "copies from outside the source"},
        BadCase{"EndsEarly", for_abcd(4, {0x84}), "ends after 2 of the result's 4 bytes"},
        BadCase{"NumberCutShort", for_abcd(4, {0x04}), "ends inside a number"},
        BadCase{"NumberTooLarge", for_abcd(4, Bytes(12, 0x7F)), "is too large"},
        BadCase{"MetadataPastTheEnd", sealed(cat({text("BPS1"), {0x84, 0x84, 0x8A}}), kAbcd, kAbcd),
                "metadata"},
        BadCase{
            "HugeTarget",
            sealed(cat({text("BPS1"), {0x84, 0x00, 0x00, 0x00, 0x00, 0x80, 0x80}}), kAbcd, kAbcd),
            "larger than any ROM", ErrorKind::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
