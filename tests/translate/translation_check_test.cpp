// A translation against its original: each row is one way a translator
// breaks what the game needs, and the problem kinds that must come of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/latin1.h"
#include "edit/translation_check.h"
#include "translate/project_check.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Runs check_translation and check_project on small hand-built entries and compares the problems
// they return, mostly as a list of kinds in order. The table kCases drives one parameterised test
// that works on a single original and translation pair; separate tests pin down message wording
// and the difference between the encoded text and the text as written. For whole projects, Script
// collects entries numbered from one, check() lints them with the chosen options, and kinds_of
// picks out the problems of one number. The entries, whether in a table row or a project, are
// built by entry(), whose default portrait and colour match on both sides, so a header problem
// appears only where a test changes one.
Entry entry(std::string text, Portrait portrait = Portrait::Tamsel, Colour colour = Colour::Yes) {
    Entry e;
    // A fixed number is enough for a lone pair; Script::add overwrites it, since there the entries
    // must be told apart.
    e.number = 1;
    e.portrait = portrait;
    e.colour = colour;
    e.text = std::move(text);
    return e;
}

// Keeps order and duplicates, so two misses of the same kind stay two elements and a matcher can
// count them.
std::vector<ProblemKind> kinds(const std::vector<Problem>& problems) {
    std::vector<ProblemKind> out;
    for (const auto& p : problems) {
        out.push_back(p.kind);
    }
    return out;
}

// Rows of kCases rely on these exact terms: "A lantern of Marrowfen" must hit two of them to give
// two misses. The renderings are UTF-8 bytes. A hex escape swallows any hex digits after it, so a
// rendering whose next letter is a to f would need its literal split there.
const std::vector<GlossaryTerm> kGlossary{
    {"Marrowfen", "Moorfenn", ""},
    {"lantern", "Laterne", "the lamp of the ferry"},
    {"mill", "M\xC3\xBChle", ""},
};

struct CheckCase {
    const char* name;
    Entry original;
    Entry translation;
    // True silences the tag comparison only: the rows that set it expect a lost pause to pass but
    // a changed portrait still to be reported.
    bool checked;
    // Compared element by element, so the order matters as well as the kinds; empty means the pair
    // must pass without a problem.
    std::vector<ProblemKind> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase; a failing row is then printed by its name.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Tag arguments compare by value, not spelling: {A} against 10 is no problem, while 5 against 9 is
// TagArgument. When a pause is lost and Animation:1 becomes Animation:2, the row expects one
// TagDropped and one TagAdded, not TagArgument. Glossary terms match from the start of a word, so
// "lanterns" counts as "lantern" but "windmill" does not count as "mill". The rendering is looked
// for more loosely, in any case and inside a compound, so "Schiffslaterne" satisfies "Laterne".
const CheckCase kCases[] = {
    {"SameTagsInTheSameOrder",
     entry("Hello(Pause:5)world(Animation:{A})."),
     entry("Hallo(Pause:5)Welt(Animation:{A})."),
     false,
     {}},
    {"TagDropped",
     entry("Hello(Pause:5)world(Animation:1)."),
     entry("Hallo Welt(Animation:1)."),
     false,
     {ProblemKind::TagDropped}},
    {"TagAdded",
     entry("Hello world."),
     entry("Hallo(TextSpeed:2) Welt."),
     false,
     {ProblemKind::TagAdded}},
    {"TagsReordered",
     entry("(Pause:5)Hello(Animation:1)"),
     entry("(Animation:1)Hallo(Pause:5)"),
     false,
     {ProblemKind::TagOrder}},
    {"ArgumentChanged",
     entry("Wait(Pause:5)..."),
     entry("Warte(Pause:9)..."),
     false,
     {ProblemKind::TagArgument}},
    {"ArgumentWrittenAnotherWay", entry("(Pause:{A})Hi"), entry("(Pause:10)Hallo"), false, {}},
    {"MidTextPortraitDropped",
     entry("Hi(Portrait:3)there"),
     entry("Hallo da"),
     false,
     {ProblemKind::TagDropped}},
    {"MidTextColourArgumentChanged",
     entry("Hi(Colour:1)yo"),
     entry("Hallo(Colour:0)du"),
     false,
     {ProblemKind::TagArgument}},
    {"DroppedAndAddedAtOnce",
     entry("(Pause:5)Hi(Animation:1)"),
     entry("(Animation:2)Hallo"),
     false,
     {ProblemKind::TagDropped, ProblemKind::TagAdded}},
    {"CheckedEntryKeepsItsTags", entry("Hello(Pause:5)world."), entry("Hallo Welt."), true, {}},
    {"PortraitChanged",
     entry("Hi", Portrait::Tamsel),
     entry("Hallo", Portrait::Ysa),
     false,
     {ProblemKind::PortraitChanged}},
    {"ColourChanged",
     entry("Hi", Portrait::Tamsel, Colour::Yes),
     entry("Hallo", Portrait::Tamsel, Colour::No),
     false,
     {ProblemKind::ColourChanged}},
    {"CheckedEntryStillKeepsItsPortrait",
     entry("Hi", Portrait::Tamsel),
     entry("Hallo", Portrait::None),
     true,
     {ProblemKind::PortraitChanged}},
    {"GlossaryMiss",
     entry("Welcome to Marrowfen!"),
     entry("Willkommen im Moor!"),
     false,
     {ProblemKind::GlossaryMiss}},
    {"GlossaryRenderingInAnyCase",
     entry("MARROWFEN awaits."),
     entry("MOORFENN wartet."),
     false,
     {}},
    {"GlossaryRenderingInsideACompound",
     entry("The lantern."),
     entry("Die Schiffslaterne."),
     false,
     {}},
    {"GlossaryTermAtTheStartOfAWord",
     entry("Two lanterns(return)lit."),
     entry("Zwei Lichter(return)an."),
     false,
     {ProblemKind::GlossaryMiss}},
    {"GlossaryTermNotInsideAWord",
     entry("The windmill turns."),
     entry("Das Windrad dreht sich."),
     false,
     {}},
    {"GlossaryTermAcrossALineBreak",
     entry("the old(return)Marrowfen"),
     entry("das alte(return)Moorfenn"),
     false,
     {}},
    {"GlossaryTermInsideATagIsNone", entry("(Pause:5)Hi"), entry("(Pause:5)Hallo"), false, {}},
    {"GlossaryTermRightAfterATag",
     entry("Hi(Pause:5)lanterns!"),
     entry("Hallo(Pause:5)Lichter!"),
     false,
     {ProblemKind::GlossaryMiss}},
    {"TwoGlossaryMisses",
     entry("A lantern of Marrowfen"),
     entry("Ein Licht im Moor"),
     false,
     {ProblemKind::GlossaryMiss, ProblemKind::GlossaryMiss}},
};

class TranslationCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(TranslationCheck, FindsWhatTheTranslationBreaks) {
    const CheckCase& c = GetParam();
    // The entry's text is Latin-1 while the glossary is UTF-8, so the text is converted before it
    // stands in for the translation as written.
    const auto problems = check_translation(
        c.original, c.translation, latin1_to_utf8(c.translation.text), c.checked, kGlossary);
    EXPECT_THAT(kinds(problems), ElementsAreArray(c.expected));
    for (const auto& p : problems) {
        // The table asks only that some message exists; exact wording is pinned in the separate
        // tests.
        EXPECT_FALSE(p.message.empty());
    }
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TranslationCheck, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised rows run under the suite name Cases/TranslationCheck, so these plain tests can
// share the bare name without mixing fixtures.
TEST(TranslationCheck, SaysWhichTagIsMissingAndWhichItBecame) {
    const auto dropped =
        check_translation(entry("A(Pause:5)B(Animation:{A})"), entry("A B(Animation:{A})"),
                          "A B(Animation:{A})", false, {});
    // An assertion that ends the test, because the next line indexes the first element.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].message, "the original's (Pause:5) is missing");
    const auto changed =
        check_translation(entry("A(Pause:5)"), entry("A(Pause:7)"), "A(Pause:7)", false, {});
    ASSERT_EQ(changed.size(), 1u);
    // Tags are counted from one in the message.
    EXPECT_EQ(changed[0].message, "tag 1 is (Pause:7) where the original has (Pause:5)");
}

// The glossary is UTF-8 and compared with the translation as written, not
// with what the character map made of it for the game.
TEST(TranslationCheck, GlossaryRenderingsAreFoundAsWritten) {
    const std::vector<GlossaryTerm> glossary{{"mill", "M\xC3\xBChle", ""},
                                             {"caf\xC3\xA9", "Kaffeehaus", ""}};
    const Entry original = entry("The old mill.");
    const Entry working = entry("Die alte Muehle.");
    EXPECT_TRUE(
        check_translation(original, working, "Die alte M\xC3\xBChle.", false, glossary).empty());
    // Only the text as written differs from the call before: the working entry is the same, yet
    // "Muehle" does not count as "Mühle".
    EXPECT_THAT(kinds(check_translation(original, working, "Die alte Muehle.", false, glossary)),
                ElementsAre(ProblemKind::GlossaryMiss));
    // Capitals beyond ASCII fold as well.
    EXPECT_TRUE(
        check_translation(original, working, "DIE ALTE M\xC3\x9CHLE.", false, glossary).empty());
    // A term the original spells in Latin-1.
    EXPECT_THAT(kinds(check_translation(entry("The caf\xE9."), entry("Das Lokal."), "Das Lokal.",
                                        false, glossary)),
                ElementsAre(ProblemKind::GlossaryMiss));
}

// The script-wide checks of a project's store: for translated entries lint
// of their working entry and the checks against their original; the
// untranslated originals' own lint only when asked for.
struct Script {
    Script() { project.language = "de"; }
    Project project;

    void add(std::string original, std::optional<std::string> translation, bool checked = false) {
        Entry o = entry(std::move(original));
        // Numbers run from one in the order of the add calls, so entry n sits at project.entries[n
        // - 1].
        o.number = project.entries.size() + 1;
        ProjectEntry e = untranslated_entry(o);
        if (translation) {
            e.translation = std::move(translation);
            // Text and status are set together, because the checks against the original are for
            // translated entries.
            e.status = EntryStatus::Translated;
        }
        e.checked = checked;
        project.entries.push_back(e);
    }
    ScriptLint check(ProjectCheckOptions options = {}) const {
        return check_project(project, options);
    }
};

// An entry that is not listed and one listed without problems both give an empty result, so a test
// that cares about the difference must look at lint.entries itself.
std::vector<ProblemKind> kinds_of(const ScriptLint& lint, std::size_t number) {
    for (const auto& e : lint.entries) {
        if (e.number == number) {
            return kinds(e.problems);
        }
    }
    return {};
}

TEST(TranslationChecks, TheSameOriginalTranslatedTwoWaysIsNamedOnEachSide) {
    Script s;
    s.add("Come back soon!", "Bis bald!");
    s.add("Come back soon!", "Bis bald!");
    s.add("Come back soon!", "Komm bald wieder!");
    s.add("Come back soon!", std::nullopt);  // not translated yet: no opinion
    const auto lint = s.check();
    EXPECT_THAT(kinds_of(lint, 1), ElementsAre(ProblemKind::Inconsistent));
    EXPECT_THAT(kinds_of(lint, 2), ElementsAre(ProblemKind::Inconsistent));
    EXPECT_THAT(kinds_of(lint, 3), ElementsAre(ProblemKind::Inconsistent));
    EXPECT_THAT(kinds_of(lint, 4), IsEmpty());
    // Shows that the untranslated entry is left out of the list altogether, which the empty result
    // above cannot tell.
    ASSERT_EQ(lint.entries.size(), 3u);
    // Entry 2 shares this original too, but its translation is identical, so the message passes
    // over it and names entry 3.
    EXPECT_EQ(lint.entries[0].problems[0].message,
              "entry 3 has the same original, translated as \"Komm bald wieder!\"");
    // Both entries 1 and 2 differ from this one; the message names the first.
    EXPECT_EQ(lint.entries[2].problems[0].message,
              "entry 1 has the same original, translated as \"Bis bald!\"");
}

TEST(TranslationChecks, OnlyTranslatedEntriesAreComparedAndOriginalsOnlyWhenAskedFor) {
    Script s;
    s.add("Hi(Pause:5)", std::nullopt);                  // untranslated: its own text is fine
    s.add("Hi(Pause:5)", "Hallo");                       // translated: the tag is missing
    s.add("Bye", "Tsch\xC3\xBC\xC3\x9F");                // characters without a glyph or mapping
    s.add("far too long for the window", std::nullopt);  // the original game's own problem
    s.project.entries[0].draft = "Hallo";                // a draft is not checked
    const auto lint = s.check();
    EXPECT_THAT(kinds_of(lint, 1), IsEmpty());
    EXPECT_THAT(kinds_of(lint, 2), ElementsAre(ProblemKind::TagDropped));
    // One problem for each of the two characters, not one for the entry.
    EXPECT_THAT(kinds_of(lint, 3), ElementsAre(ProblemKind::NoGlyph, ProblemKind::NoGlyph));
    EXPECT_THAT(kinds_of(lint, 4), IsEmpty());
    EXPECT_THAT(kinds_of(s.check({.originals = true}), 4), ElementsAre(ProblemKind::Overflow));
    // Mapped, they are the game's characters.
    ASSERT_TRUE(s.project.chars.set({"\xC3\xBC", {"ue", {}}}).ok());
    ASSERT_TRUE(s.project.chars.set({"\xC3\x9F", {"ss", {}}}).ok());
    // The project is checked afresh, since the earlier result was made before the mappings; ü and
    // ß now become "ue" and "ss".
    EXPECT_THAT(kinds_of(s.check(), 3), IsEmpty());
}

TEST(TranslationChecks, AnUnencodableTranslationIsLintsAndItsCellsStillChecked) {
    Script s;
    s.add("Hi(Pause:5)", "Hallo(Pause:x)");
    // Changes the working entry only; the original keeps the default portrait, so the two now
    // differ.
    s.project.entries[0].portrait = Portrait::Veska;
    // Lint's own problem comes first. The malformed pause adds no tag problem of its own, but the
    // portrait is still compared.
    EXPECT_THAT(kinds_of(s.check(), 1),
                ElementsAre(ProblemKind::CannotEncode, ProblemKind::PortraitChanged));
}

}  // namespace
}  // namespace mf
