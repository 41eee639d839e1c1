#include <gtest/gtest.h>

#include "codec/char_table.h"
#include "codec/markup.h"
#include "reference_markup.h"
#include "script_gen.h"
#include "table/string_table.h"

namespace mf {
namespace {

struct MarkupCase {
    const char* decoded;
    const char* marked;
    const char* display;  // after the head codes are read off
};

class MarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, MarksAndDisplays) {
    const auto& c = GetParam();
    EXPECT_EQ(TextSettings(c.decoded), c.marked);
    std::string record = std::string("0:") + c.decoded;
    EXPECT_EQ(make_row(1, record).text, c.display);
    EXPECT_EQ(record, std::string("0:") + c.marked);
}

// The worked examples: codes paired as the script lays them out.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MarkupTest,
    testing::Values(MarkupCase{"5143Hello15world.", "^1%3Hello@5world.", "Hello(Pause:5)world."},
                    MarkupCase{"5040I have &2 keys(return)3{A}Ok",
                               "^0%0I have &2 keys(return)${A}Ok",
                               "I have 2 keys(return)(Animation:{A})Ok"},
                    MarkupCase{"514{A}Hi", "^1%{A}Hi", "Hi"},
                    MarkupCase{"I'm 2{C}late", "I'm #{C}late", "I'm (TextSpeed:{C})late"},
                    MarkupCase{"Tea.26 end", "Tea.#6 end", "Tea.(TextSpeed:6) end"},
                    MarkupCase{"End..12", "End..@2", "End..(Pause:2)"},
                    MarkupCase{"Why?31no", "Why?$1no", "Why?(Animation:1)no"},
                    MarkupCase{"x3512y", "x$5@2y", "x(Animation:5)(Pause:2)y"},
                    MarkupCase{"2{A}1{B}Go", "#{A}@{B}Go", "(TextSpeed:{A})(Pause:{B})Go"},
                    MarkupCase{"At &1&9 pm", "At &1&9 pm", "At 19 pm"}, MarkupCase{"", "", ""},
                    MarkupCase{"51", "^1", ""}, MarkupCase{"1{F}", "@{F}", "(Pause:{F})"}));

// Where the old pairing ran out of step or lost bytes: a code is a code
// byte and the byte after it, and a byte no tag can show stays an escape.
INSTANTIATE_TEST_SUITE_P(
    ScriptStructure, MarkupTest,
    testing::Values(
        // a real digit before a code
        MarkupCase{"Room &513", "Room &5@3", "Room 5(Pause:3)"},
        MarkupCase{"I have &215", "I have &2@5", "I have 2(Pause:5)"},
        // a token that does not cut the text before a code
        MarkupCase{">13", ">@3", ">(Pause:3)"}, MarkupCase{"x{A}12y", "x{A}@2y", "x{A}(Pause:2)y"},
        // digits inside an escape are no code
        MarkupCase{"1{10}", "{1}{10}", "{1}{10}"},
        // codes whose argument no tag holds, and bytes that are no code
        MarkupCase{"Wait1(return)go", "Wait{1}(return)go", "Wait{1}(return)go"},
        MarkupCase{"Go2{1F}now", "Go{2}{1F}now", "Go{2}{1F}now"},
        MarkupCase{"Hi 70 yo", "Hi {7}{0} yo", "Hi {7}{0} yo"}, MarkupCase{"3", "{3}", "{3}"},
        MarkupCase{"Go1H", "Go{1}H", "Go{1}H"}, MarkupCase{"1&5", "{1}&5", "{1}5"}));

TEST(Good, ReplacesEachMarkerOnceAndDropsRealDigitMarks) {
    EXPECT_EQ(Good("@{B}"), "(Pause:{B})");
    EXPECT_EQ(Good("@@5"), "@(Pause:5)");
    EXPECT_EQ(Good("a&1b&&2"), "a1b2");
    EXPECT_EQ(Good("#x$"), "#x$");
    EXPECT_EQ(Good("^1%3"), "^1%3");
}

// For every string whose codes the first-described pairing finds, the rows
// are exactly the ones it gives.
TEST(Markup, AgreesWithTheOriginalPairingWhereverThatPairsCorrectly) {
    test::ScriptGen gen(20261221);
    int agreeing = 0;
    constexpr int kStrings = 10000;
    for (int n = 0; n < kStrings; ++n) {
        std::string decoded;
        for (std::uint8_t b : gen.clean_string()) {
            decoded.append(toascii(b));
        }
        if (test::reference_text_settings(decoded) != TextSettings(decoded)) {
            continue;
        }
        ++agreeing;
        const Row expected = test::reference_row(decoded);
        std::string record = "0:" + decoded;
        const Row row = make_row(1, record);
        EXPECT_EQ(row.text, expected.text) << decoded;
        EXPECT_EQ(row.portrait, expected.portrait) << decoded;
        EXPECT_EQ(row.coloured, expected.coloured) << decoded;
    }
    // Most strings pair the same either way; the rest are the ones the old
    // pairing put out of step.
    RecordProperty("agreeing", agreeing);
    EXPECT_GT(agreeing, kStrings / 2);
    EXPECT_LT(agreeing, kStrings);
}

}  // namespace
}  // namespace mf
