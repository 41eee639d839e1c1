/*
 * Checks the encoder that turns a portrait index, a colour cell and marked-up text into the bytes
 * of one game string. Two tables of good input run through the same parameterised test, which
 * compares the result as spaced hex, and a third holds texts that must come back as an error. The
 * colour code, if there is one, comes first, then the portrait code, the text, and FF as
 * terminator. Since FF ends a string, a text that would put it into the body is refused.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "codec/encoder.h"

namespace mf {
namespace {

// The loop variable is unsigned because a signed char would reach %X sign-extended, and FF would
// print as more than two digits. Two digits and the closing zero fit into buf.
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
    // -1 and 6 write no portrait code; 7 writes 04 0A, so the index is not always the byte
    // written.
    std::int16_t portrait;
    // "?" writes no colour code and "Yes" writes 05 01; "No" and also "yes" write 05 00.
    const char* coloured;
    std::string text;
    const char* bytes;
};

class EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, WritesTheGameBytes) {
    const auto& c = GetParam();
    auto encoded = StringtoMF(c.portrait, c.coloured, c.text);
    // Has to stop the test on an error, because the next line reads the value.
    ASSERT_TRUE(encoded) << encoded.error().message;
    EXPECT_EQ(hex(*encoded), c.bytes);
}

// Capitals count up from 20, small letters from 40 and digits from 60, while a pair such as ".."
// takes one byte, so "..." becomes 5E 5C. Braces hold hex and tag arguments are decimal: {A} and
// 10 both give a Pause the byte 0A. An escape behind a colon turns into decimal digits even
// outside a tag, so "Note:{A}" ends in 61 60, the glyphs of "10".
INSTANTIATE_TEST_SUITE_P(
    Table, EncodeTest,
    testing::Values(EncodeCase{-1, "?", "", "FF"}, EncodeCase{6, "?", "", "FF"},
                    EncodeCase{0, "Yes", "Hello", "05 01 04 00 27 44 4B 4B 4E FF"},
                    EncodeCase{5, "No", "Hi!", "05 00 04 05 27 48 74 FF"},
                    EncodeCase{7, "?", "Go.", "04 0A 26 4E 5C FF"},
                    EncodeCase{-1, "yes", "I'm", "05 00 28 3C FF"},
                    EncodeCase{-1, "?", "...", "5E 5C FF"}, EncodeCase{-1, "?", "'V", "5A 35 FF"},
                    EncodeCase{-1, "?", "10", "61 60 FF"},
                    EncodeCase{-1, "?", "(Pause:{A})A", "01 0A 20 FF"},
                    EncodeCase{-1, "?", "(Pause:10)A", "01 0A 20 FF"},
                    EncodeCase{-1, "?", "(TextSpeed:65)(Animation:2)", "02 41 03 02 FF"},
                    EncodeCase{-1, "?", "a(return)b", "40 0D 41 FF"},
                    EncodeCase{-1, "?", "{6A}{A}", "6A 0A FF"},
                    EncodeCase{-1, "?", "x{7B}{7D}", "57 7B 7D FF"},
                    EncodeCase{-1, "?", "Note:{A}", "2D 4E 53 44 3A 61 60 FF"},
                    EncodeCase{-1, "?", "(pause:5)", "28 4F 40 54 52 44 3A 65 29 FF"}));

// In ":{A}{B}" the first escape follows a colon and becomes the text "10", while the second
// follows a brace and stays the byte 0B. The argument 12.7 is cut to 12, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Edges, EncodeTest,
    testing::Values(
        // an apostrophe pair: the contraction wins over the apostrophe
        EncodeCase{-1, "?", "''v", "5A 5D FF"},
        EncodeCase{-1, "?", "'s'l'r't'm", "3E 3B 3D 3F 3C FF"},
        // a character 231..254 is taken for a placeholder
        EncodeCase{-1, "?", std::string(1, '\xE9'), "62 FF"},
        EncodeCase{-1, "?", std::string(1, '\xFE'), "74 FF"},
        // a character no step changes goes in as its own code
        EncodeCase{-1, "?", "a-b", "40 2D 41 FF"},
        // blanks and a fraction in a tag argument
        EncodeCase{-1, "?", "(Pause: 12 )", "01 0C FF"},
        EncodeCase{-1, "?", "(Pause:12.7)", "01 0C FF"},
        // a "{" that no "}" closes is its own code, and the scan goes on
        EncodeCase{-1, "?", "a{b", "40 7B 41 FF"}, EncodeCase{-1, "?", "{{A}", "7B 0A FF"},
        EncodeCase{-1, "?", "{A}{", "0A 7B FF"},
        // each escape decided by its own preceding character
        EncodeCase{-1, "?", "(Pause:{A}){A}", "01 0A 0A FF"},
        EncodeCase{-1, "?", "{A}(Pause:{A})", "0A 01 0A FF"},
        EncodeCase{-1, "?", ":{A}{B}", "3A 61 60 0B FF"},
        // escapes for control bytes, kept from loading
        EncodeCase{-1, "?", "{1}{10}", "01 10 FF"}, EncodeCase{-1, "?", "{}", "00 FF"},
        // a raw byte never ends a tag nor starts one
        EncodeCase{-1, "?", "({29}", "28 29 FF"},
        // tags are case-sensitive and written where they stand
        EncodeCase{-1, "?", "a(Animation:1)b(Pause:2)c", "40 03 01 41 01 02 42 FF"},
        EncodeCase{3, "Yes", "(return)", "05 01 04 03 0D FF"}));

struct RefusalCase {
    std::string text;
    const char* says;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheTextAndTheFault) {
    auto encoded = StringtoMF(-1, "?", GetParam().text);
    // The streamed part is evaluated only when the assertion fails, so the value is read only if
    // there is one.
    ASSERT_FALSE(encoded) << hex(*encoded);
    EXPECT_EQ(encoded.error().kind, ErrorKind::EncodeFailed);
    EXPECT_NE(encoded.error().message.find(GetParam().says), std::string::npos)
        << encoded.error().message;
    // The message has to quote the start of the text; ten characters of "(TextSpeed:abc)" are
    // "(TextSpeed", and substr takes a shorter text whole.
    EXPECT_NE(encoded.error().message.find(GetParam().text.substr(0, 10)), std::string::npos)
        << encoded.error().message;
}

// 256 fails the range check, while 255 passes it and is refused as the terminator FF. In
// "(Pause:5{1})" the escape follows the 5 and not the colon, so it does not become digits.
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
                                         RefusalCase{"Hi\xFF", "would end the string"}));

TEST(Encoder, RefusesAPortraitOutsideTheCatalogue) {
    auto encoded = StringtoMF(8, "?", "Hi");
    ASSERT_FALSE(encoded);
    EXPECT_NE(encoded.error().message.find("portrait index 8"), std::string::npos);
}

TEST(Encoder, NeverPutsATerminatorInsideTheBody) {
    for (int c = 0; c < 256; ++c) {
        // The digits in braces are decimal here but read as hex: "{99}" asks for byte 99, and from
        // "{100}" on the value is above FF.
        for (const std::string& text :
             {std::string(1, static_cast<char>(c)), "{" + std::to_string(c) + "}",
              "(Pause:" + std::to_string(c) + ")"}) {
            auto encoded = StringtoMF(-1, "?", text);
            if (encoded) {
                // find gives the first FF, so finding it at the last position also shows that none
                // comes earlier.
                EXPECT_EQ(encoded->find('\xFF'), encoded->size() - 1) << text;
            }
        }
    }
}

TEST(YN, IsTrueExactlyForYes) {
    EXPECT_TRUE(YN("Yes"));
    for (const char* t : {"No", "?", "", "yes", "YES", "Yes "}) {
        EXPECT_FALSE(YN(t)) << t;
    }
}

}  // namespace
}  // namespace mf
