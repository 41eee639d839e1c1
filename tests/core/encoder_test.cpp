#include <gtest/gtest.h>

#include <cstdio>

#include "codec/encoder.h"
#include "common/latin1.h"
#include "table/entry_codec.h"

namespace mf {
namespace {

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

struct EncodeCase {
    Portrait portrait;
    Colour colour;
    std::string text;
    const char* bytes;
};

Result<std::string> encode(Portrait portrait, Colour colour, std::string text) {
    Entry entry;
    entry.number = 1;
    entry.portrait = portrait;
    entry.colour = colour;
    entry.text = std::move(text);
    return encode_entry(entry);
}

class EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, WritesTheGameBytes) {
    const auto& c = GetParam();
    auto encoded = encode(c.portrait, c.colour, c.text);
    ASSERT_TRUE(encoded) << error_text(encoded.error());
    EXPECT_EQ(hex(*encoded), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeTest,
    testing::Values(
        EncodeCase{Portrait::None, Colour::Absent, "", "FF"},
        EncodeCase{Portrait::Unknown, Colour::Absent, "", "FF"},
        EncodeCase{Portrait::Irvela, Colour::Yes, "Hello", "05 01 04 00 27 44 4B 4B 4E FF"},
        EncodeCase{Portrait::Veska, Colour::No, "Hi!", "05 00 04 05 27 48 74 FF"},
        EncodeCase{Portrait::MadMsOdrun, Colour::Absent, "Go.", "04 0A 26 4E 5C FF"},
        EncodeCase{Portrait::None, Colour::Unspecified, "I'm", "05 00 28 3C FF"},
        EncodeCase{Portrait::None, Colour::Absent, "...", "5E 5C FF"},
        EncodeCase{Portrait::None, Colour::Absent, "'V", "5A 35 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "10", "61 60 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "(Pause:{A})A", "01 0A 20 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "(Pause:10)A", "01 0A 20 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "(TextSpeed:65)(Animation:2)", "02 41 03 02 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "a(return)b", "40 0D 41 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "{6A}{A}", "6A 0A FF"},
        EncodeCase{Portrait::None, Colour::Absent, "x{7B}{7D}", "57 7B 7D FF"},
        EncodeCase{Portrait::None, Colour::Absent, "Note:{A}", "2D 4E 53 44 3A 61 60 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "(pause:5)", "28 4F 40 54 52 44 3A 65 29 FF"}));

INSTANTIATE_TEST_SUITE_P(
    Edges, EncodeTest,
    testing::Values(
        // an apostrophe pair: the contraction wins over the apostrophe
        EncodeCase{Portrait::None, Colour::Absent, "''v", "5A 5D FF"},
        EncodeCase{Portrait::None, Colour::Absent, "'s'l'r't'm", "3E 3B 3D 3F 3C FF"},
        // a character 231..254 is taken for a placeholder
        EncodeCase{Portrait::None, Colour::Absent, std::string(1, '\xE9'), "62 FF"},
        EncodeCase{Portrait::None, Colour::Absent, std::string(1, '\xFE'), "74 FF"},
        // a character no step changes goes in as its own code
        EncodeCase{Portrait::None, Colour::Absent, "a-b", "40 2D 41 FF"},
        // blanks and a fraction in a tag argument
        EncodeCase{Portrait::None, Colour::Absent, "(Pause: 12 )", "01 0C FF"},
        EncodeCase{Portrait::None, Colour::Absent, "(Pause:12.7)", "01 0C FF"},
        // a "{" that no "}" closes is its own code, and the scan goes on
        EncodeCase{Portrait::None, Colour::Absent, "a{b", "40 7B 41 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "{{A}", "7B 0A FF"},
        EncodeCase{Portrait::None, Colour::Absent, "{A}{", "0A 7B FF"},
        // each escape decided by its own preceding character
        EncodeCase{Portrait::None, Colour::Absent, "(Pause:{A}){A}", "01 0A 0A FF"},
        EncodeCase{Portrait::None, Colour::Absent, "{A}(Pause:{A})", "0A 01 0A FF"},
        EncodeCase{Portrait::None, Colour::Absent, ":{A}{B}", "3A 61 60 0B FF"},
        // escapes for control bytes, kept from loading
        EncodeCase{Portrait::None, Colour::Absent, "{1}{10}", "01 10 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "{}", "00 FF"},
        // a raw byte never ends a tag nor starts one
        EncodeCase{Portrait::None, Colour::Absent, "({29}", "28 29 FF"},
        // tags are case-sensitive and written where they stand
        EncodeCase{Portrait::None, Colour::Absent, "a(Animation:1)b(Pause:2)c",
                   "40 03 01 41 01 02 42 FF"},
        EncodeCase{Portrait::Tamsel, Colour::Yes, "(return)", "05 01 04 03 0D FF"},
        // portrait and colour codes in the text, as loading leaves them there
        EncodeCase{Portrait::None, Colour::Absent, "(Portrait:7)Hi", "04 07 27 48 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "(Portrait:{B})Hi", "04 0B 27 48 FF"},
        EncodeCase{Portrait::None, Colour::Yes, "(Colour:0)H", "05 01 05 00 27 FF"},
        EncodeCase{Portrait::Tamsel, Colour::Absent, "(Colour:1)", "04 03 05 01 FF"},
        EncodeCase{Portrait::None, Colour::Absent, "H(Portrait:3)i", "27 04 03 48 FF"}));

struct RefusalCase {
    std::string text;
    const char* says;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheTextAndTheFault) {
    auto encoded = encode(Portrait::None, Colour::Absent, GetParam().text);
    ASSERT_FALSE(encoded) << hex(*encoded);
    EXPECT_EQ(encoded.error().kind, ErrorKind::EncodeFailed);
    EXPECT_EQ(encoded.error().entry, 1u);
    EXPECT_NE(encoded.error().message.find(GetParam().says), std::string::npos)
        << encoded.error().message;
    EXPECT_NE(encoded.error().message.find(latin1_to_utf8(GetParam().text.substr(0, 10))),
              std::string::npos)
        << encoded.error().message;
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest,
                         testing::Values(RefusalCase{"ab{100}", "above FF"},
                                         RefusalCase{"x:{1FF}", "above FF"},
                                         RefusalCase{"(Pause:5", "no \")\""},
                                         RefusalCase{"(Pause:)", "no argument"},
                                         RefusalCase{"(Pause:  )", "no argument"},
                                         RefusalCase{"(TextSpeed:abc)", "not a number"},
                                         RefusalCase{"(Animation:1 2)", "not a number"},
                                         RefusalCase{"(Pause:256)", "outside 0 to 255"},
                                         RefusalCase{"(Pause:-1)", "outside 0 to 255"},
                                         RefusalCase{"(Pause:5{1})", "not a number"},
                                         RefusalCase{"(Pause:255)", "would end the string"},
                                         RefusalCase{"Hi{FF}", "would end the string"},
                                         RefusalCase{"Hi\xFF", "would end the string"},
                                         RefusalCase{"(Colour:256)", "outside 0 to 255"},
                                         RefusalCase{"(Portrait:x)", "not a number"}));

// A refusal quotes the text in UTF-8, whatever 8-bit characters it holds.
TEST(Encoder, QuotesTheTextInUtf8) {
    auto encoded = encode(Portrait::None, Colour::Absent, "\xC4rger{100}");
    ASSERT_FALSE(encoded);
    EXPECT_NE(encoded.error().message.find("\"\xC3\x84rger"), std::string::npos)
        << encoded.error().message;
}

TEST(Encoder, NeverPutsATerminatorInsideTheBody) {
    for (int c = 0; c < 256; ++c) {
        for (const std::string& text :
             {std::string(1, static_cast<char>(c)), "{" + std::to_string(c) + "}",
              "(Pause:" + std::to_string(c) + ")"}) {
            auto encoded = encode(Portrait::None, Colour::Absent, text);
            if (encoded) {
                EXPECT_EQ(encoded->find('\xFF'), encoded->size() - 1) << text;
            }
        }
    }
}

}  // namespace
}  // namespace mf
