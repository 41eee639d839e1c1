#include <gtest/gtest.h>

#include <random>

#include "codec/char_table.h"
#include "codec/markup_decoder.h"
#include "reference_markup.h"
#include "table/entry_cells.h"
#include "table/entry_codec.h"

namespace mf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes whose tokens make up `decoded`, the longest token first.
Bytes bytes_of_tokens(std::string_view decoded) {
    Bytes bytes;
    while (!decoded.empty()) {
        int best = -1;
        std::size_t best_length = 0;
        for (int b = 0; b < 255; ++b) {
            const std::string_view token = byte_token(static_cast<std::uint8_t>(b));
            if (token.size() > best_length && decoded.substr(0, token.size()) == token) {
                best = b;
                best_length = token.size();
            }
        }
        if (best < 0) {
            ADD_FAILURE() << "no token at " << decoded;
            return bytes;
        }
        bytes.push_back(static_cast<std::uint8_t>(best));
        decoded.remove_prefix(best_length);
    }
    return bytes;
}

EntryCells cells_of(const Bytes& string) {
    return entry_cells(decode_entry(1, 0, string));
}

struct MarkupCase {
    const char* decoded;  // the tokens of the string's bytes
    const char* portrait;
    const char* text;
    const char* coloured;
};

class MarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, ReadsTheCellsAndTheText) {
    const auto& c = GetParam();
    const EntryCells cells = cells_of(bytes_of_tokens(c.decoded));
    EXPECT_EQ(cells.portrait, c.portrait) << c.decoded;
    EXPECT_EQ(cells.text, c.text) << c.decoded;
    EXPECT_EQ(cells.coloured, c.coloured) << c.decoded;
}

// Codes paired as the script lays them out.
INSTANTIATE_TEST_SUITE_P(
    Codes, MarkupTest,
    testing::Values(MarkupCase{"5143Hello15world.", "Tamsel", "Hello(Pause:5)world.", "Yes"},
                    MarkupCase{"5040I have &2 keys(return)3{A}Ok", "Irvela",
                               "I have 2 keys(return)(Animation:{A})Ok", "No"},
                    MarkupCase{"514{A}Hi", "Mad Ms. Odrun", "Hi", "Yes"},
                    MarkupCase{"I'm 2{C}late", "None", "I'm (TextSpeed:{C})late", "?"},
                    MarkupCase{"Tea.26 end", "None", "Tea.(TextSpeed:6) end", "?"},
                    MarkupCase{"End..12", "None", "End..(Pause:2)", "?"},
                    MarkupCase{"Why?31no", "None", "Why?(Animation:1)no", "?"},
                    MarkupCase{"x3512y", "None", "x(Animation:5)(Pause:2)y", "?"},
                    MarkupCase{"2{A}1{B}Go", "None", "(TextSpeed:{A})(Pause:{B})Go", "?"},
                    MarkupCase{"At &1&9 pm", "None", "At 19 pm", "?"},
                    MarkupCase{"", "None", "", "?"}, MarkupCase{"51", "None", "", "Yes"},
                    MarkupCase{"1{F}", "None", "(Pause:{F})", "?"}));

// Where pairing by position in the text ran out of step or lost bytes: a
// code is a code byte and the byte after it, and a byte no tag can show
// stays an escape.
INSTANTIATE_TEST_SUITE_P(ScriptStructure, MarkupTest,
                         testing::Values(
                             // a real digit before a code
                             MarkupCase{"Room &513", "None", "Room 5(Pause:3)", "?"},
                             MarkupCase{"I have &215", "None", "I have 2(Pause:5)", "?"},
                             // a token that does not cut the text before a code
                             MarkupCase{">13", "None", ">(Pause:3)", "?"},
                             MarkupCase{"x{A}12y", "None", "x{A}(Pause:2)y", "?"},
                             // digits inside an escape are no code
                             MarkupCase{"1{10}", "None", "{1}{10}", "?"},
                             // codes whose argument no tag holds, and bytes that are no code
                             MarkupCase{"Wait1(return)go", "None", "Wait{1}(return)go", "?"},
                             MarkupCase{"Go2{1F}now", "None", "Go{2}{1F}now", "?"},
                             MarkupCase{"Hi 70 yo", "None", "Hi {7}{0} yo", "?"},
                             MarkupCase{"3", "None", "{3}", "?"},
                             MarkupCase{"Go1H", "None", "Go{1}H", "?"},
                             MarkupCase{"1&5", "None", "{1}5", "?"},
                             // portrait and colour codes the cells cannot hold
                             MarkupCase{"57Hi", "None", "(Colour:7)Hi", "?"},
                             MarkupCase{"48Hi", "None", "(Portrait:8)Hi", "?"},
                             MarkupCase{"4140Hi", "Ms. Odrun", "(Portrait:0)Hi", "?"},
                             MarkupCase{"Hi51yo", "None", "Hi(Colour:1)yo", "?"},
                             MarkupCase{"5{A}Hi", "None", "(Colour:{A})Hi", "?"},
                             MarkupCase{"4{A}4{B}Hi", "Mad Ms. Odrun", "(Portrait:{B})Hi", "?"},
                             MarkupCase{"51Hi5{E}", "None", "Hi(Colour:{E})", "Yes"}));

// Strings made of glyphs, line breaks, codes 1 to 3 with tag arguments and
// head codes the cells hold: the kind whose codes the text-level reading
// can find.
Bytes clean_string(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static constexpr std::uint8_t kPortraits[] = {0, 1, 2, 3, 4, 5, 10};
    static constexpr std::uint8_t kPunctuation[] = {59, 60, 61, 62, 63,  90,  91,
                                                    92, 93, 94, 95, 115, 116, 117};
    Bytes s;
    if (pick(0, 2) > 0) {
        s.insert(s.end(), {5, static_cast<std::uint8_t>(pick(0, 1))});
    }
    if (pick(0, 2) > 0) {
        s.insert(s.end(), {4, kPortraits[pick(0, 6)]});
    }
    for (int n = pick(0, 40); n > 0; --n) {
        switch (pick(0, 6)) {
            case 0:
                s.push_back(static_cast<std::uint8_t>(pick(32, 57)));
                break;
            case 1:
                s.push_back(static_cast<std::uint8_t>(pick(64, 89)));
                break;
            case 2:
                s.push_back(static_cast<std::uint8_t>(pick(96, 105)));
                break;
            case 3:
                s.push_back(kPunctuation[pick(0, 13)]);
                break;
            case 4:
                s.push_back(13);
                break;
            default: {
                const int arg = pick(0, 14);
                s.push_back(static_cast<std::uint8_t>(pick(1, 3)));
                s.push_back(static_cast<std::uint8_t>(arg >= 13 ? arg + 1 : arg));
            }
        }
    }
    return s;
}

// The marked text of a string whose codes are paired by their bytes.
std::string marked_by_bytes(const Bytes& s) {
    static constexpr char kMarkers[] = "?@#$%^";
    std::string marked;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool tag_argument =
            i + 1 < s.size() && (s[i + 1] <= 12 || s[i + 1] == 14 || s[i + 1] == 15);
        if (s[i] >= 1 && s[i] <= 5 && tag_argument) {
            marked += kMarkers[s[i]];
            marked += byte_token(s[++i]);
        } else {
            marked += byte_token(s[i]);
        }
    }
    return marked;
}

// Wherever the text-level reading pairs every code as the bytes pair them,
// its cells are the ones the decoder gives.
TEST(Markup, AgreesWithTheTextLevelReadingWhereverThatPairsCorrectly) {
    std::mt19937 rng(20261221);
    int compared = 0;
    constexpr int kStrings = 10000;
    for (int n = 0; n < kStrings; ++n) {
        const Bytes s = clean_string(rng);
        std::string decoded;
        for (const std::uint8_t b : s) {
            decoded += byte_token(b);
        }
        if (test::reference_marked(decoded) != marked_by_bytes(s)) {
            continue;  // the reference itself is out of step here
        }
        ++compared;
        const test::ReferenceCells expected = test::reference_cells(decoded);
        const EntryCells cells = cells_of(s);
        EXPECT_EQ(cells.text, expected.text) << decoded;
        EXPECT_EQ(cells.portrait, expected.portrait) << decoded;
        EXPECT_EQ(cells.coloured, expected.coloured) << decoded;
    }
    // The text-level reading pairs most strings correctly; the rest are
    // those where a real digit or a token put it out of step.
    RecordProperty("compared", compared);
    EXPECT_GT(compared, kStrings / 2);
    EXPECT_LT(compared, kStrings);
}

}  // namespace
}  // namespace mf
