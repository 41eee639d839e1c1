#include <gtest/gtest.h>

#include "edit/lint.h"

namespace mf {
namespace {

std::vector<ProblemKind> kinds(const Row& row) {
    std::vector<ProblemKind> out;
    for (const auto& p : lint_entry(row)) {
        out.push_back(p.kind);
    }
    return out;
}

Row entry(const char* text, const char* portrait = "None") {
    return {"1", portrait, text, "?", ""};
}

TEST(Lint, ACleanEntryHasNoProblems) {
    EXPECT_TRUE(lint_entry(entry("Hello(Pause:5)world.(return)Bye!", "Tamsel")).empty());
    EXPECT_TRUE(lint_entry(entry("(Pause:{A})x{3A}y")).empty());
}

TEST(Lint, NamesEachKindOfProblem) {
    using K = ProblemKind;
    EXPECT_EQ(kinds(entry("aaaaaaaaaaaaaaaaaaaaaa")), std::vector<K>{K::Overflow});
    EXPECT_EQ(kinds(entry("a(return)b(return)c")), std::vector<K>{K::Overflow});
    EXPECT_EQ(kinds(entry("a-b-c")), std::vector<K>{K::NoGlyph});
    EXPECT_EQ(kinds(entry("Wait{1}(return)")), std::vector<K>{K::UnknownCode});
    EXPECT_EQ(kinds(entry("a{7}b")), std::vector<K>{K::UnknownCode});
    EXPECT_EQ(kinds(entry("(Pause:abc)")), std::vector<K>{K::CannotEncode});
    EXPECT_EQ(kinds(entry("Hi", "Nobody")), std::vector<K>{K::CannotEncode});
}

TEST(Lint, SaysWhatTheGameShowsInstead) {
    const auto problems = lint_entry(entry("a-b"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("\"-\""), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[0].message.find("byte 2D"), std::string::npos);
    EXPECT_NE(problems[0].message.find("shows as \"N\""), std::string::npos);
}

TEST(Lint, CountsTheScriptAgainstTheBlock) {
    std::vector<Row> rows(2, entry("Hi"));
    const auto lint = lint_script(rows);
    EXPECT_TRUE(lint.clean());
    EXPECT_EQ(lint.used, 6u);
    rows[0].text = std::string(28095, 'a');
    EXPECT_TRUE(lint_script(rows).too_long);
}

}  // namespace
}  // namespace mf
