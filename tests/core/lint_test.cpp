/*
 * Checks the problems reported for one entry and the count of a whole script against its block.
 * Small helpers build an entry from a text and reduce its problems to their kinds, so most tests
 * compare a short list. Other tests look into the messages, which must say what the game would do
 * with the text.
 */
#include <gtest/gtest.h>

#include "edit/lint.h"
#include "table/portraits.h"

namespace mf {
namespace {

// Keeps order and repeats, so comparing with a one-element list also shows that nothing else was
// reported.
std::vector<ProblemKind> kinds(const Entry& entry) {
    std::vector<ProblemKind> out;
    for (const auto& p : lint_entry(entry)) {
        out.push_back(p.kind);
    }
    return out;
}

Entry entry(const char* text, Portrait portrait = Portrait::None) {
    Entry e;
    e.number = 1;
    e.portrait = portrait;
    e.text = text;
    return e;
}

TEST(Lint, ACleanEntryHasNoProblems) {
    EXPECT_TRUE(lint_entry(entry("Hello(Pause:5)world.(return)Bye!", Portrait::Tamsel)).empty());
    // An escape such as {3A} is accepted although it shows no glyph; the same colon typed as a
    // character would be reported.
    EXPECT_TRUE(lint_entry(entry("(Pause:{A})x{3A}y")).empty());
}

TEST(Lint, NamesEachKindOfProblem) {
    using K = ProblemKind;
    // 22 letters are two columns too many but give one problem, and the two dashes of "a-b-c" give
    // one as well. The bytes 4 and 3 form a portrait code even when written as escapes, while a 4
    // followed by the letter H does not.
    EXPECT_EQ(kinds(entry("aaaaaaaaaaaaaaaaaaaaaa")), std::vector<K>{K::Overflow});
    EXPECT_EQ(kinds(entry("a(return)b(return)c")), std::vector<K>{K::Overflow});
    EXPECT_EQ(kinds(entry("a-b-c")), std::vector<K>{K::NoGlyph});
    EXPECT_EQ(kinds(entry("Wait{1}(return)")), std::vector<K>{K::UnknownCode});
    EXPECT_EQ(kinds(entry("a{7}b")), std::vector<K>{K::UnknownCode});
    EXPECT_EQ(kinds(entry("(Pause:abc)")), std::vector<K>{K::CannotEncode});
    EXPECT_EQ(kinds(entry("a(Portrait:3)b")), std::vector<K>{K::InlineCode});
    EXPECT_EQ(kinds(entry("(Colour:7)b")), std::vector<K>{K::InlineCode});
    EXPECT_EQ(kinds(entry("{4}{3}b")), std::vector<K>{K::InlineCode});
    EXPECT_EQ(kinds(entry("b{4}H")), std::vector<K>{K::UnknownCode});
    EXPECT_EQ(kinds(entry("b{1}")), std::vector<K>{K::UnknownCode});
}

struct InlineCase {
    const char* text;
    const char* says;
};

// Portrait and colour codes the cells cannot hold say what they are.
TEST(Lint, NamesPortraitAndColourCodesInTheText) {
    // The number in a portrait tag is the byte in the string, not the catalogue index: 7 is
    // unknown here, and {A}, which is 10, is Mad Ms. Odrun.
    const std::vector<InlineCase> cases{
        {"Hi(Portrait:3)yo", "changes the portrait to \"Tamsel\" inside the text"},
        {"(Portrait:7)Hi", "argument 7, which is not in the catalogue"},
        {"Hi(Colour:1)yo", "changes the colour inside the text"},
        {"(Colour:7)Hi", "argument 7, neither 0 (No) nor 1 (Yes)"},
        {"(Portrait:{A})Hi", "(Portrait:{A}) changes the portrait to \"Mad Ms. Odrun\""},
        {"(Colour:{B})Hi", "(Colour:{B}) is a colour code with argument 11"},
    };
    for (const auto& c : cases) {
        const auto problems = lint_entry(entry(c.text));
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0].kind, ProblemKind::InlineCode);
        EXPECT_NE(problems[0].message.find(c.says), std::string::npos) << problems[0].message;
    }
}

TEST(Lint, SaysWhatTheGameShowsInstead) {
    const auto problems = lint_entry(entry("a-b"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("\"-\""), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[0].message.find("byte 2D"), std::string::npos);
    // Capitals count up from 20 hex, so 2D, the code of the dash, is the glyph N.
    EXPECT_NE(problems[0].message.find("shows as \"N\""), std::string::npos);
}

TEST(Lint, CountsTheScriptAgainstTheBlock) {
    std::vector<Entry> rows(2, entry("Hi"));
    const auto lint = lint_script(rows);
    EXPECT_TRUE(lint.clean());
    // Two letters and a terminator for each of the two rows.
    EXPECT_EQ(lint.used, 6u);
    // These letters would fill the block of 28095 bytes by themselves, leaving no room for a
    // terminator.
    rows[0].text = std::string(28095, 'a');
    EXPECT_TRUE(lint_script(rows).too_long);
}

}  // namespace
}  // namespace mf
