/*
 * Checks that make_ips and apply_ips agree with each other and with patches spelled out byte by
 * byte. The exact cases pin down how changes are grouped into records, while larger inputs go
 * through round_trip, which makes a patch, has its records read by records_of without the applier,
 * and applies it to the source. Malformed patches are given to both apply_ips and
 * apply_ips_in_place, and the second must leave its image untouched. The last tests cover the
 * limits of the format: the offset that spells EOF, two-byte record sizes and three-byte offsets.
 */
#include <gtest/gtest.h>

#include <string>

#include "patch/ips.h"
#include "rom_images.h"

namespace mf {
namespace {

using test::Bytes;
using test::kMiB;

// The string is built from a C literal, which ends at its first zero byte, so binary fields are
// written as braced bytes instead.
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

// The value at an offset is that offset modulo 256, so a misplaced byte shows: counting(300) ends
// in 299 - 256 = 43.
Bytes counting(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(i);
    }
    return b;
}

// The records of a well-formed patch, read independently of the applier.
struct Record {
    std::size_t offset;
    std::size_t size;  // bytes written
    // True for a run record, where `size` is the repeat count and the patch stores the value once.
    bool run;
};

// Starts at 5, behind "PATCH", and steps from record to record until an offset reads as "EOF". The
// patch must hold that mark, since the loop has no other end. A truncation size behind it is not
// read.
std::vector<Record> records_of(const Bytes& p) {
    std::vector<Record> out;
    std::size_t i = 5;
    while (!(p[i] == 'E' && p[i + 1] == 'O' && p[i + 2] == 'F')) {
        // Offsets and sizes are big-endian: 0x00 0x01 0x2B is 1 * 256 + 43 = 299.
        const std::size_t offset = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        const std::size_t size = (p[i + 3] << 8) | p[i + 4];
        // Size 0 marks a run: a two-byte length and one value follow the five-byte head, 8 bytes
        // in all. Otherwise `size` bytes of data follow the head.
        if (size == 0) {
            out.push_back({offset, std::size_t((p[i + 5] << 8) | p[i + 6]), true});
            i += 8;
        } else {
            out.push_back({offset, size, false});
            i += 5 + size;
        }
    }
    return out;
}

// What every patch we write must respect, whatever the input.
void expect_well_formed(const Bytes& patch) {
    for (const Record& r : records_of(patch)) {
        EXPECT_NE(r.offset, 0x454F46u) << "a record readers take for EOF";
        EXPECT_GE(r.size, 1u);
        EXPECT_LE(r.size, 65535u);
    }
}

// Uses EXPECT because ASSERT returns no value and so cannot stand in a function that returns
// Bytes. A step that fails is reported here and gives an empty result, and the calling test goes
// on.
Bytes round_trip(const Bytes& source, const Bytes& target) {
    auto patch = make_ips(source, target);
    EXPECT_TRUE(patch) << patch.error().message;
    if (!patch) {
        return {};
    }
    expect_well_formed(*patch);
    auto applied = apply_ips(*patch, source);
    EXPECT_TRUE(applied) << applied.error().message;
    return applied ? *applied : Bytes{};
}

struct ExactCase {
    const char* name;
    Bytes source;
    Bytes target;
    Bytes patch;
};

class IpsExactTest : public testing::TestWithParam<ExactCase> {};

TEST_P(IpsExactTest, WritesTheseBytesAndReadsThemBack) {
    const ExactCase& c = GetParam();
    auto patch = make_ips(c.source, c.target);
    ASSERT_TRUE(patch);
    EXPECT_EQ(*patch, c.patch);
    // Applies the expected bytes, not the ones make_ips just returned, so the same mistake in
    // writer and reader cannot cancel out.
    auto applied = apply_ips(c.patch, c.source);
    ASSERT_TRUE(applied) << applied.error().message;
    EXPECT_EQ(*applied, c.target);
}

// `b` is a copy, so the caller's bytes stay as they were. Positions must lie inside it, as writing
// b[at] does not make the vector longer.
Bytes changed(Bytes b, std::initializer_list<std::pair<std::size_t, std::uint8_t>> edits) {
    for (auto [at, v] : edits) {
        b[at] = v;
    }
    return b;
}

// A record costs five bytes besides its data, which decides between bridging and splitting. In
// ShortGapIsBridged one record takes 5 + 5 = 10 bytes against 6 + 6 = 12 for two. In LongGapSplits
// five unchanged bytes lie between the changes, so one record would take 5 + 7 = 12, the same as
// two, and the tie goes to splitting. The run of 32 takes 8 bytes instead of 37. The lambda turns
// `name` into the test's name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Patches, IpsExactTest,
    testing::Values(
        ExactCase{"Identical", counting(16), counting(16), text("PATCHEOF")},
        ExactCase{"OneByte", counting(16), changed(counting(16), {{5, 0xAA}}),
                  cat({text("PATCH"),
                       {0x00, 0x00, 0x05},  // offset 5
                       {0x00, 0x01},        // one byte
                       {0xAA},              // the new value
                       text("EOF")})},
        // Three unchanged bytes between two changes cost less than a
        // second record: one record rewrites them.
        ExactCase{"ShortGapIsBridged", counting(16), changed(counting(16), {{2, 0xA2}, {6, 0xA6}}),
                  cat({text("PATCH"),
                       {0x00, 0x00, 0x02},              // offset 2
                       {0x00, 0x05},                    // five bytes
                       {0xA2, 0x03, 0x04, 0x05, 0xA6},  // 3 to 5 as they were
                       text("EOF")})},
        ExactCase{"LongGapSplits", counting(16), changed(counting(16), {{2, 0xA2}, {8, 0xA8}}),
                  cat({text("PATCH"),
                       {0x00, 0x00, 0x02, 0x00, 0x01, 0xA2},  // offset 2, one byte
                       {0x00, 0x00, 0x08, 0x00, 0x01, 0xA8},  // offset 8, one byte
                       text("EOF")})},
        ExactCase{"Run", Bytes(64, 0), cat({Bytes(8, 0), Bytes(32, 0x77), Bytes(24, 0)}),
                  cat({text("PATCH"),
                       {0x00, 0x00, 0x08},  // offset 8
                       {0x00, 0x00},        // size 0: a run record
                       {0x00, 0x20},        // 32 bytes
                       {0x77},              // of 0x77
                       text("EOF")})},
        ExactCase{"Grows", counting(4), cat({counting(4), {0x01, 0x02}}),
                  cat({text("PATCH"),
                       {0x00, 0x00, 0x04, 0x00, 0x02, 0x01, 0x02},  // two bytes behind the end
                       text("EOF")})},
        ExactCase{"Shrinks", counting(10), counting(6),
                  cat({text("PATCH"),
                       text("EOF"),
                       {0x00, 0x00, 0x06}})},  // truncation: the result is 6 bytes long
        ExactCase{"LastByte", counting(300), changed(counting(300), {{299, 0x00}}),
                  cat({text("PATCH"), {0x00, 0x01, 0x2B, 0x00, 0x01, 0x00}, text("EOF")})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IpsApply, ReadsRunsTruncationAndRecordsBehindTheEnd) {
    const Bytes patch = cat({text("PATCH"),
                             {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0xEE},  // 1..3 := EE
                             {0x00, 0x00, 0x0A, 0x00, 0x01, 0x5A},  // 10 := 5A, past the end
                             text("EOF")});
    auto out = apply_ips(patch, counting(6));
    ASSERT_TRUE(out);
    // The source ends at 5 and the last record writes at 10, so the result grows to 11 bytes and
    // the gap from 6 to 9 is filled with zeros.
    EXPECT_EQ(*out, (Bytes{0x00, 0xEE, 0xEE, 0xEE, 0x04, 0x05, 0, 0, 0, 0, 0x5A}));

    // The size behind "EOF" takes effect after the records: the 11 bytes are cut to 2, which keeps
    // the first byte of the run.
    const Bytes truncating = cat({patch, {0x00, 0x00, 0x02}});
    out = apply_ips(truncating, counting(6));
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, (Bytes{0x00, 0xEE}));
}

TEST(IpsApply, InPlaceGivesWhatACopyGets) {
    const Bytes grows = cat({text("PATCH"),
                             {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0xEE},  // 1..3 := EE
                             {0x00, 0x00, 0x0A, 0x00, 0x01, 0x5A},              // 10 := 5A
                             text("EOF")});
    const Bytes truncates = cat({grows, {0x00, 0x00, 0x02}});
    // Writes 3 to 5, then cuts to 4 bytes, so only 0xA1 of the stored data is left.
    const Bytes writes_behind_the_cut = cat({text("PATCH"),
                                             {0x00, 0x00, 0x03, 0x00, 0x03, 0xA1, 0xA2, 0xA3},
                                             text("EOF"),
                                             {0x00, 0x00, 0x04}});
    for (const Bytes* patch : {&grows, &truncates, &writes_behind_the_cut}) {
        auto copied = apply_ips(*patch, counting(6));
        ASSERT_TRUE(copied) << copied.error().message;
        // A fresh image for each patch, since the call changes it.
        Bytes image = counting(6);
        ASSERT_TRUE(apply_ips_in_place(*patch, image));
        EXPECT_EQ(image, *copied);
    }
    EXPECT_EQ(*apply_ips(writes_behind_the_cut, counting(6)), (Bytes{0x00, 0x01, 0x02, 0xA1}));
}

struct BadCase {
    const char* name;
    Bytes patch;
    // A part of the expected message, looked up with find, so the words around it are not fixed by
    // the test.
    const char* says;
};

class IpsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(IpsBadTest, IsRefusedWithTheReason) {
    auto out = apply_ips(GetParam().patch, counting(16));
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().kind, ErrorKind::BadPatch);
    EXPECT_NE(out.error().message.find(GetParam().says), std::string::npos) << out.error().message;
}

// Records before the fault are not applied either.
TEST_P(IpsBadTest, InPlaceLeavesTheImageAsItWas) {
    Bytes image = counting(16);
    auto status = apply_ips_in_place(GetParam().patch, image);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().kind, ErrorKind::BadPatch);
    // The comparison covers the length too: GrowsThenJunk would leave 33 bytes if its record at
    // 0x20 were written before the byte behind "EOF" was noticed.
    EXPECT_EQ(image, counting(16));
}

// Both tests above run on these cases. Positions in the messages count from the start of the
// patch: in NoEof the magic takes 5 bytes and the record 6, so the mark is missed at byte 11.
// Behind "EOF" either nothing or a three-byte size may stand, so one or two bytes are refused as
// junk.
INSTANTIATE_TEST_SUITE_P(
    Patches, IpsBadTest,
    testing::Values(
        BadCase{"Empty", {}, "does not begin with \"PATCH\""},
        BadCase{"OtherMagic",
                cat({text("PATCX"), {0x00, 0x00, 0x01, 0x00, 0x01, 0x00}, text("EOF")}),
                "does not begin with"},
        BadCase{"NoEof", cat({text("PATCH"), {0x00, 0x00, 0x01, 0x00, 0x01, 0xAA}}),
                "ends without its \"EOF\" mark at byte 11"},
        BadCase{"CutInRecordHead", cat({text("PATCH"), {0x00, 0x00, 0x01, 0x00}}),
                "ends inside the record at byte 5"},
        BadCase{"CutInData", cat({text("PATCH"), {0x00, 0x00, 0x01, 0x00, 0x04, 0xAA, 0xBB}}),
                "which holds 4 bytes"},
        BadCase{"CutInRun", cat({text("PATCH"), {0x00, 0x00, 0x01, 0x00, 0x00, 0x00}}),
                "ends inside the run record"},
        BadCase{"EmptyRun",
                cat({text("PATCH"), {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xAA}, text("EOF")}),
                "has a length of 0"},
        BadCase{"JunkAfterEof", cat({text("PATCHEOF"), {0x01, 0x02}}),
                "2 bytes follow the \"EOF\" mark"},
        BadCase{"CutAfterARecord",
                cat({text("PATCH"),
                     {0x00, 0x00, 0x01, 0x00, 0x01, 0xAA},    // 1 := AA, well formed
                     {0x00, 0x00, 0x02, 0x00, 0x04, 0xBB}}),  // holds 4, has 1
                "which holds 4 bytes"},
        BadCase{"GrowsThenJunk",
                cat({text("PATCH"),
                     {0x00, 0x00, 0x20, 0x00, 0x01, 0xAA},  // grows the file
                     text("EOF"),
                     {0x01}}),
                "1 byte follows the \"EOF\" mark"}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset 0x454F46 spells "EOF": a record may never begin there.
TEST(IpsEofOffset, AChangeThereStartsOneByteEarlier) {
    const Bytes source(0x454F46 + 16, 0);
    Bytes target = source;
    // The only difference, so a record that held just the change would have to begin at the
    // forbidden offset.
    target[0x454F46] = 0x01;
    auto patch = make_ips(source, target);
    ASSERT_TRUE(patch);
    EXPECT_EQ(*patch, cat({text("PATCH"),
                           {0x45, 0x4F, 0x45},  // offset 0x454F45
                           {0x00, 0x02},        // two bytes
                           {0x00, 0x01},        // the unchanged one, then the change
                           text("EOF")}));
    EXPECT_EQ(round_trip(source, target), target);
}

TEST(IpsEofOffset, ARunOrARecordBoundaryThereMovesToo) {
    const Bytes source(0x454F46 + 200'000, 0);
    Bytes run_target = source;
    // The byte before the run is 0, not 0x55, so the run itself cannot begin one earlier. A stored
    // record takes 0x00 and the first 0x55, and a run record the other 99.
    std::fill_n(run_target.begin() + 0x454F46, 100, 0x55);
    EXPECT_EQ(round_trip(source, run_target), run_target);
    auto records = records_of(*make_ips(source, run_target));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].offset, 0x454F45u);  // the byte before and the run's first
    EXPECT_FALSE(records[0].run);
    EXPECT_EQ(records[1].offset, 0x454F47u);  // the rest of the run
    EXPECT_TRUE(records[1].run);

    // A long change whose 65,535-byte pieces would put one at 0x454F46.
    Bytes split_target = source;
    const Bytes changes = test::noise(70'000, 1);
    // A full first piece from here would end at 0x454F45 and put the second at 0x454F46, so the
    // second has to begin one byte earlier.
    std::copy(changes.begin(), changes.end(), split_target.begin() + (0x454F46 - 65535));
    for (std::size_t i = 0x454F46 - 65535; i < 0x454F46 - 65535 + 70'000; ++i) {
        split_target[i] |= 1;  // every byte changed
    }
    EXPECT_EQ(round_trip(source, split_target), split_target);
    records = records_of(*make_ips(source, split_target));
    // The number of records is left open; only where the second one begins matters here.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1].offset, 0x454F45u);
}

TEST(IpsLongRuns, AreCutInto65535BytePieces) {
    const Bytes source(300'000, 0);
    Bytes literal = source;
    const Bytes changes = test::noise(200'000, 2);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Setting the low bit keeps a byte from matching the source's 0, so the 200,000 changes
        // are one unbroken stretch, longer than a single record can write.
        literal[50'000 + i] = changes[i] | 1;
    }
    EXPECT_EQ(round_trip(source, literal), literal);

    Bytes run = source;
    // The pieces begin at 10, 65,545, 131,080 and 196,615, all far below the offset that spells
    // "EOF".
    std::fill_n(run.begin() + 10, 200'000, 0x33);
    auto patch = make_ips(source, run);
    ASSERT_TRUE(patch);
    EXPECT_EQ(records_of(*patch).size(), 4u);  // 3 x 65,535 + 3,395
    EXPECT_EQ(round_trip(source, run), run);
}

TEST(IpsRoundTrip, GrowingShrinkingAndEmptyFiles) {
    const Bytes rom = test::noise(100'000, 3);
    Bytes edited = rom;
    // Changes 997 bytes apart are too far from each other to be worth bridging, and XOR with a
    // nonzero value changes the byte whatever it was.
    for (std::size_t i = 0; i < edited.size(); i += 997) {
        edited[i] ^= 0x5A;
    }
    EXPECT_EQ(round_trip(rom, edited), edited);

    Bytes longer = rom;
    // The 80,000 new zeros are more than one record can write.
    longer.resize(180'000, 0);  // an expanded ROM
    EXPECT_EQ(round_trip(rom, longer), longer);

    const Bytes shorter(rom.begin(), rom.begin() + 4321);
    EXPECT_EQ(round_trip(rom, shorter), shorter);
    EXPECT_EQ(round_trip({}, rom), rom);
    // Only a truncation size of 0 can empty the file, so 0 must count as a size. An empty result
    // from a failed step would match too, but round_trip has then already reported the failure.
    EXPECT_EQ(round_trip(rom, {}), Bytes{});
}

// Offsets have three bytes, so the last one a record can name is 0xFFFFFF, the final byte of a 16
// MiB file.
TEST(IpsLimits, SixteenMiBIsTheMost) {
    Bytes source(16 * kMiB, 0);
    Bytes target = source;
    target.back() = 1;
    auto patch = make_ips(source, target);
    ASSERT_TRUE(patch);
    EXPECT_EQ(records_of(*patch).at(0).offset, 0xFFFFFFu);

    // This byte would be at 0x1000000, which no longer fits in three bytes.
    target.push_back(2);
    auto too_big = make_ips(source, target);
    ASSERT_FALSE(too_big);
    EXPECT_EQ(too_big.error().kind, ErrorKind::TooLarge);
    // The message must name BPS, which can hold a target of this size: its limit here is
    // 67,108,864 bytes.
    EXPECT_NE(too_big.error().message.find("BPS"), std::string::npos);

    // Shrinking to 16 MiB needs a truncation size of four bytes.
    source.resize(16 * kMiB + 10);
    // Drops the byte pushed above. A target of this size was accepted with a source of equal
    // length, so it is the longer source that makes the call fail.
    target.resize(16 * kMiB);
    EXPECT_EQ(make_ips(source, target).error().kind, ErrorKind::TooLarge);
}

}  // namespace
}  // namespace mf
