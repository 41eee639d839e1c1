/*
 * Runs the encode command in this process and compares what it prints with bytes written out by
 * hand. The accepted cases pass portrait, colour and text and expect one line of hex, ending in
 * FF, and an empty standard error. The refused cases pass only a text and expect status 1, no
 * output and a single line that quotes the text and gives the cause.
 */
#include <gtest/gtest.h>

#include "common/quoted.h"

#include "cli_runner.h"

namespace mf::test {
namespace {

// The expected bytes run colour code, portrait code, text, FF. For Irvela, Yes and "Hello" that is
// 05 01, then 04 00, then 27 44 4B 4B 4E, then FF. A "?" or "None" portrait and a "?" colour add
// no bytes.
struct Encoding {
    const char* portrait;
    const char* coloured;
    std::string text;
    const char* hex;
};

void PrintTo(const Encoding& c, std::ostream* os) {
    *os << c.portrait << " | " << c.coloured << " | " << c.text;
}

class Encode : public testing::TestWithParam<Encoding> {};

TEST_P(Encode, PrintsTheEncodedStringInSpacedHex) {
    const auto& c = GetParam();
    const Outcome run =
        mftext({"encode", "--portrait", c.portrait, "--coloured", c.coloured, c.text});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(c.hex) + "\n");
    EXPECT_EQ(run.err, "");
}

// Portrait indices -1, 0, 5, 6, 7 by name; each coloured flag.
INSTANTIATE_TEST_SUITE_P(
    Entries, Encode,
    testing::Values(Encoding{"None", "?", "", "FF"}, Encoding{"?", "?", "", "FF"},
                    Encoding{"Irvela", "Yes", "Hello", "05 01 04 00 27 44 4B 4B 4E FF"},
                    Encoding{"Veska", "No", "Hi!", "05 00 04 05 27 48 74 FF"},
                    Encoding{"Mad Ms. Odrun", "?", "Go.", "04 0A 26 4E 5C FF"},
                    // A colour code of no known kind is written with argument 0.
                    Encoding{"None", "", "I'm", "05 00 28 3C FF"},
                    Encoding{"None", "?", "...", "5E 5C FF"},
                    Encoding{"None", "?", "'V", "5A 35 FF"},
                    Encoding{"None", "?", "10", "61 60 FF"},
                    Encoding{"None", "?", "(Pause:{A})A", "01 0A 20 FF"},
                    Encoding{"None", "?", "(Pause:10)A", "01 0A 20 FF"},
                    Encoding{"None", "?", "(TextSpeed:65)(Animation:2)", "02 41 03 02 FF"},
                    Encoding{"None", "?", "a(return)b", "40 0D 41 FF"},
                    Encoding{"None", "?", "{6A}{A}", "6A 0A FF"},
                    Encoding{"None", "?", "x{7B}{7D}", "57 7B 7D FF"},
                    Encoding{"None", "?", "Note:{A}", "2D 4E 53 44 3A 61 60 FF"},
                    Encoding{"None", "?", "(pause:5)", "28 4F 40 54 52 44 3A 65 29 FF"}));

// Portrait and colour codes in the text are written where they stand, as
// the same two bytes loading read them from.
INSTANTIATE_TEST_SUITE_P(
    CodesInTheText, Encode,
    testing::Values(Encoding{"None", "?", "(Portrait:7)Hi", "04 07 27 48 FF"},
                    Encoding{"None", "?", "(Colour:7)Hi", "05 07 27 48 FF"},
                    Encoding{"None", "Yes", "(Colour:0)H", "05 01 05 00 27 FF"},
                    Encoding{"None", "?", "H(Portrait:3)i", "27 04 03 48 FF"},
                    Encoding{"Ms. Odrun", "?", "(Portrait:0)Hi", "04 01 04 00 27 48 FF"},
                    Encoding{"None", "?", "Hi(Colour:1)yo", "27 48 05 01 58 4E FF"},
                    Encoding{"Tamsel", "No", "(Portrait:{A})", "05 00 04 03 04 0A FF"},
                    Encoding{"None", "?", "(Portrait:8)Hi", "04 08 27 48 FF"}));

// UTF-8 on the command line: U+0080..U+00FF are the 8-bit codes, which
// then go through the encoder like any other character (233 is the
// placeholder of the digit 2).
INSTANTIATE_TEST_SUITE_P(Latin1, Encode,
                         testing::Values(Encoding{"None", "?", "\xC3\x80", "C0 FF"},
                                         Encoding{"None", "?", "\xC3\xA9", "62 FF"},
                                         Encoding{"Tamsel", "?", "\xC2\x80", "04 03 80 FF"}));

// Without options only the text and the closing FF remain, so leaving them out equals "None" and
// "?".
TEST(EncodeDefaults, AreNoPortraitAndNoColourCode) {
    const Outcome run = mftext({"encode", "Hi"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "27 48 FF\n");
}

struct Unencodable {
    // Becomes the test's name suffix, so it must be unique in the list and made of letters, digits
    // or underscores.
    const char* name;
    std::string text;
    std::string says;
};

void PrintTo(const Unencodable& c, std::ostream* os) {
    *os << c.name;
}

class EncodeRefuses : public testing::TestWithParam<Unencodable> {};

TEST_P(EncodeRefuses, ExitsOneNamingTheText) {
    const Outcome run = mftext({"encode", GetParam().text});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The expected text goes through the shared quoting function because some cases hold bytes
    // that are not valid UTF-8.
    EXPECT_EQ(run.err.rfind("mftext: cannot encode " + mf::quoted(GetParam().text), 0), 0u)
        << run.err;
    // Positions count from 1: in "ok" followed by E9 the bad byte has index 2 and is reported at
    // position 3.
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

// Limits are tried just past what a byte holds: {100} is hexadecimal, so 256. {FF} would fit a
// byte but is refused, as FF is the value that closes an encoded string.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeRefuses,
    testing::Values(Unencodable{"ArgumentAbove255", "(Pause:300)", "outside 0 to 255"},
                    Unencodable{"EmptyArgument", "(Pause:)", "has no argument"},
                    Unencodable{"NoClose", "(Animation:3", "has no \")\""},
                    Unencodable{"EscapeFF", "{FF}", "{FF}"},
                    Unencodable{"EscapeAbove255", "{100}", "above FF"},
                    Unencodable{"AboveU00FF", "ok\xE2\x82\xAC",
                                "U+20AC \"\xE2\x82\xAC\" at position 3"},
                    Unencodable{"NotUtf8", "ok\xE9", "byte E9 at position 3 is not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
