/*
 * Checks search and replace in marked-up text, where a tag must never be changed and an escape
 * never cut. One table of cases runs through two tests: the first compares the result and its
 * counts, the second compares the tags before and after. Further tests cover stepping from hit to
 * hit and the check that turns down replacements which could form or break a tag.
 */
#include <gtest/gtest.h>

#include "edit/markup_parts.h"
#include "edit/replace.h"

namespace mf {
namespace {

// `in_tags` counts the hits that were skipped because they touch a tag or cut an escape; they are
// not part of `replaced`. `name` becomes part of the test's name, so it must be unique in the
// table and hold only letters, digits and underscores.
struct ReplaceCase {
    const char* name;
    const char* text;
    const char* needle;
    const char* replacement;
    SearchOptions options;
    const char* result;
    std::size_t replaced;
    std::size_t in_tags;
};

class ReplaceAllTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, ReplacesOutsideTagsOnly) {
    const auto& c = GetParam();
    const Replaced out = replace_all_in(c.text, c.needle, c.replacement, c.options);
    EXPECT_EQ(out.text, c.result);
    EXPECT_EQ(out.replaced, c.replaced);
    EXPECT_EQ(out.in_tags, c.in_tags);
    // The separate list of hits must agree with what the replacing did, so a count shown
    // beforehand matches the outcome.
    EXPECT_EQ(replaceable_hits(c.text, c.needle, c.options).size(), c.replaced);
}

TEST_P(ReplaceAllTest, KeepsEveryTagAsItWas) {
    const auto& c = GetParam();
    const Replaced out = replace_all_in(c.text, c.needle, c.replacement, c.options);
    auto tags = [](std::string_view text) {
        std::vector<std::string> all;
        for (const Range& part : whole_parts(text)) {
            // whole_parts returns escapes too, and those may be replaced as a whole, so only the
            // parts that open with "(" are compared.
            if (text[part.start] == '(') {
                all.emplace_back(text.substr(part.start, part.length));
            }
        }
        return all;
    };
    EXPECT_EQ(tags(out.text), tags(c.text));
}

// The defaults ignore case and accept hits inside words. Each of the other two sets changes one
// option, so kWords still ignores case.
constexpr SearchOptions kAnyCase{};
constexpr SearchOptions kCase{.match_case = true};
constexpr SearchOptions kWords{.whole_words = true};

// In "Pause(Pause:5)pause" there are three hits: two are replaced, and the one in the tag is only
// counted. "{e9}" may replace "{E9}" because the hit covers the whole escape, while "3A" inside
// "{3A}" is skipped. An apostrophe belongs to the word, so "cat" does not match "cat's". Some
// literals are split after a \x escape because the letters behind it, such as "caf", would be read
// as further hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    testing::Values(
        ReplaceCase{"Plain", "the cat and the hat", "the", "a", kAnyCase, "a cat and a hat", 2, 0},
        ReplaceCase{"IgnoresCase", "The the", "the", "a", kAnyCase, "a a", 2, 0},
        ReplaceCase{"MatchesCase", "The the", "the", "a", kCase, "The a", 1, 0},
        // UTF-8: the capitals of Latin-1 fold as ASCII's do, and a whole
        // word ends at a letter beyond ASCII too.
        ReplaceCase{"LatinOneCase", "\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", kAnyCase, "ete", 2, 0},
        ReplaceCase{"LatinOneMatchesCase", "\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", kCase,
                    "\xC3\x89te", 1, 0},
        ReplaceCase{"WholeWordsBesideLettersBeyondAscii",
                    "caf\xC3\xA9 caf\xC3\xA9s \xC3\xA9"
                    "caf\xC3\xA9",
                    "caf\xC3\xA9", "bar", kWords,
                    "bar caf\xC3\xA9s \xC3\xA9"
                    "caf\xC3\xA9",
                    1, 0},
        ReplaceCase{"WholeWordsBesidePunctuationBeyondAscii",
                    "\xE2\x80\x9E"
                    "cat\xE2\x80\x9C \xC2\xAB"
                    "cat\xC2\xBB",
                    "cat", "dog", kWords,
                    "\xE2\x80\x9E"
                    "dog\xE2\x80\x9C \xC2\xAB"
                    "dog\xC2\xBB",
                    2, 0},
        ReplaceCase{"WholeWords", "cat catalog cat's bobcat cat", "cat", "dog", kWords,
                    "dog catalog cat's bobcat dog", 2, 0},
        ReplaceCase{"WordBesideATag", "Hi(Pause:5)there", "there", "you", kWords, "Hi(Pause:5)you",
                    1, 0},
        ReplaceCase{"HitInATagIsSkipped", "Pause(Pause:5)pause", "pause", "Rest", kAnyCase,
                    "Rest(Pause:5)Rest", 2, 1},
        ReplaceCase{"HitAcrossATagIsSkipped", "ab(Pause:5)cd", "b(P", "x", kAnyCase,
                    "ab(Pause:5)cd", 0, 1},
        ReplaceCase{"LineBreakTagIsKept", "return(return)", "return", "back", kAnyCase,
                    "back(return)", 1, 1},
        ReplaceCase{"EscapeIsNotCut", "a{3A}b3A", "3A", "x", kAnyCase, "a{3A}bx", 1, 1},
        ReplaceCase{"WholeEscapeIsReplaced", "caf{E9} {E9}", "{e9}", "e", kAnyCase, "cafe e", 2, 0},
        ReplaceCase{"NotOverlapping", "aaaa", "aa", "b", kAnyCase, "bb", 2, 0},
        ReplaceCase{"EmptyNeedle", "abc", "", "x", kAnyCase, "abc", 0, 0},
        ReplaceCase{"Nothing", "abc", "z", "x", kAnyCase, "abc", 0, 0},
        ReplaceCase{"ToNothing", "a b c", " ", "", kAnyCase, "abc", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The start position is included: from 0 the hit at 0 is found, from 1 the search passes the tag
// and finds 13, and from 14 only "b" is left. "use" occurs only inside "(Pause:5)", so it gives no
// hit at all.
TEST(NextHit, GoesFromWhereItIsAskedPastTags) {
    const std::string_view text = "ab (Pause:5) ab";
    EXPECT_EQ(next_hit(text, "ab", 0, {}), (Range{0, 2}));
    EXPECT_EQ(next_hit(text, "ab", 1, {}), (Range{13, 2}));
    EXPECT_EQ(next_hit(text, "ab", 14, {}), std::nullopt);
    EXPECT_EQ(next_hit(text, "use", 0, {}), std::nullopt);
}

struct RefusalCase {
    const char* replacement;
    bool refused;
};

class ReplacementTest : public testing::TestWithParam<RefusalCase> {};

// A parenthesis is refused even in a complete "(Pause:5)". Braces are accepted only as whole
// escapes, since a single one could pair up with a brace in the text around the hit.
TEST_P(ReplacementTest, RefusesWhatWouldMakeOrBreakATag) {
    const auto refusal = refuse_replacement(GetParam().replacement);
    EXPECT_EQ(refusal.has_value(), GetParam().refused) << GetParam().replacement;
    if (refusal) {
        EXPECT_EQ(refusal->kind, ErrorKind::BadInput);
    }
}

// The empty replacement is allowed, as it deletes the hits. "{{E9}" is refused although it
// contains a whole escape, because its first "{" is left open.
INSTANTIATE_TEST_SUITE_P(Texts, ReplacementTest,
                         testing::Values(RefusalCase{"plain", false}, RefusalCase{"", false},
                                         RefusalCase{"caf{E9}", false}, RefusalCase{"(", true},
                                         RefusalCase{")", true}, RefusalCase{"(Pause:5)", true},
                                         RefusalCase{"{E9", true}, RefusalCase{"E9}", true},
                                         RefusalCase{"{{E9}", true}));

}  // namespace
}  // namespace mf
