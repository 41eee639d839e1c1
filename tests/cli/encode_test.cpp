#include <gtest/gtest.h>

#include "cli_runner.h"

namespace mf::test {
namespace {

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

// The encoder's worked examples; portrait indices -1, 0, 5, 6, 7 by name.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Encode,
    testing::Values(Encoding{"None", "?", "", "FF"}, Encoding{"?", "?", "", "FF"},
                    Encoding{"Irvela", "Yes", "Hello", "05 01 04 00 27 44 4B 4B 4E FF"},
                    Encoding{"Veska", "No", "Hi!", "05 00 04 05 27 48 74 FF"},
                    Encoding{"Mad Ms. Odrun", "?", "Go.", "04 0A 26 4E 5C FF"},
                    Encoding{"None", "yes", "I'm", "05 00 28 3C FF"},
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

// UTF-8 on the command line: U+0080..U+00FF are the 8-bit codes, which
// then go through the encoder like any other character (233 is the
// placeholder of the digit 2).
INSTANTIATE_TEST_SUITE_P(Latin1, Encode,
                         testing::Values(Encoding{"None", "?", "\xC3\x80", "C0 FF"},
                                         Encoding{"None", "?", "\xC3\xA9", "62 FF"},
                                         Encoding{"Tamsel", "?", "\xC2\x80", "04 03 80 FF"}));

TEST(EncodeDefaults, AreNoPortraitAndNoColourCode) {
    const Outcome run = mftext({"encode", "Hi"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "27 48 FF\n");
}

struct Unencodable {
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
    EXPECT_EQ(run.err.rfind("mftext: cannot encode \"" + GetParam().text + "\"", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
}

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
