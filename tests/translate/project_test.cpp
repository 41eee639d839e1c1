// What a project knows of each entry, and how that changes as a person
// works.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "translate/project.h"

namespace mf {
namespace {

using testing::ElementsAre;

// Makes an untranslated project with one entry per text, numbered from 1. The originals are taken
// as the ROM's 8-bit text, not as UTF-8; an empty string makes an entry without text.
Project project_of(const std::vector<std::string>& originals) {
    Project p;
    p.language = "de";
    for (std::size_t i = 0; i < originals.size(); ++i) {
        Entry e;
        e.number = i + 1;
        e.text = originals[i];
        p.entries.push_back(untranslated_entry(e));
    }
    return p;
}

// A status set by hand moves the text between the translation and the
// draft, so that no work is lost and the working ROM gets what the status
// says.
struct StatusCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::optional<std::string> translation;  // before
    std::optional<std::string> draft;
    EntryStatus from;
    EntryStatus to;
    std::optional<std::string> translation_after;
    std::optional<std::string> draft_after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StatusCase. Without it, a failure would show the struct as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ProjectStatus, MovesTheTextBetweenTranslationAndDraft) {
    const StatusCase& c = GetParam();
    // One byte, E9, for the accented e. Where the original becomes the translation it must turn
    // into the two bytes C3 A9, which the table and the check of text() expect.
    Project p = project_of({"Caf\xE9"});  // an original in the game's 8 bits
    // Set directly, so that set_status below is the only step under test.
    p.entries[0].translation = c.translation;
    p.entries[0].draft = c.draft;
    p.entries[0].status = c.from;
    ASSERT_TRUE(p.set_status(1, c.to).ok());
    EXPECT_EQ(p.entries[0].status, c.to);
    EXPECT_EQ(p.entries[0].translation, c.translation_after);
    EXPECT_EQ(p.entries[0].draft, c.draft_after);
    // What the editor shows: the translation, or the original while there
    // is none.
    EXPECT_EQ(p.entries[0].text(), c.translation_after.value_or("Caf\xC3\xA9"));
}

// Leaving Untranslated takes the draft if there is one, else the original; going back moves the
// translation into the draft. DraftTaken starts with the draft "Kaffee?", which becomes the
// translation and leaves the draft empty. Between the two other statuses no text moves, so a draft
// beside a translation stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectStatus,
    testing::Values(
        // A name that stays as it is: the original, in UTF-8, is the translation.
        StatusCase{"OriginalTaken", std::nullopt, std::nullopt, EntryStatus::Untranslated,
                   EntryStatus::Translated, "Caf\xC3\xA9", std::nullopt},
        StatusCase{"DraftTaken", std::nullopt, "Kaffee?", EntryStatus::Untranslated,
                   EntryStatus::NeedsReview, "Kaffee?", std::nullopt},
        StatusCase{"BackToDraft", "Kaffee", std::nullopt, EntryStatus::Translated,
                   EntryStatus::Untranslated, std::nullopt, "Kaffee"},
        StatusCase{"ReviewKeepsTheTranslation", "Kaffee", std::nullopt, EntryStatus::Translated,
                   EntryStatus::NeedsReview, "Kaffee", std::nullopt},
        StatusCase{"TranslatedKeepsTheDraftBeside", "Kaffee", "Kaffeehaus?",
                   EntryStatus::NeedsReview, EntryStatus::Translated, "Kaffee", "Kaffeehaus?"},
        StatusCase{"UntranslatedStaysSo", std::nullopt, "Kaffee?", EntryStatus::Untranslated,
                   EntryStatus::Untranslated, std::nullopt, "Kaffee?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Project, AStatusSetBackAndForthGivesTheTranslationBack) {
    Project p = project_of({"Hi"});
    p.entries[0].translation = "Hallo";
    p.entries[0].status = EntryStatus::Translated;
    const Project before = p;
    // "Hallo" becomes the draft here and the translation again in the next step. If the draft were
    // not preferred to the original, the entry would end up as "Hi".
    ASSERT_TRUE(p.set_status(1, EntryStatus::Untranslated).ok());
    ASSERT_TRUE(p.set_status(1, EntryStatus::Translated).ok());
    EXPECT_EQ(p, before);
}

TEST(Project, RefusesEntriesItDoesNotHave) {
    Project p = project_of({"Hi"});
    // The numbers just outside the only valid one, 1. Zero matters because entries count from 1
    // and an index of n - 1 would wrap around.
    for (const std::size_t n : {0u, 2u}) {
        const Status set = p.set_status(n, EntryStatus::Translated);
        ASSERT_FALSE(set.ok());
        EXPECT_EQ(set.error().entry, n);
        EXPECT_EQ(set.error().kind, ErrorKind::BadInput);
        EXPECT_FALSE(p.set_note(n, "x").ok());
        EXPECT_FALSE(p.set_checked(n, true).ok());
    }
    // Compared with a fresh project: a refused call must leave nothing half done.
    EXPECT_EQ(p, project_of({"Hi"}));
}

TEST(Project, AnUntranslatedEntryHasTheOriginalsCells) {
    Entry e{7, Portrait::Ysa, Colour::Yes, "Hi", 0, 1024};
    const ProjectEntry u = untranslated_entry(e);
    // The original is kept whole, while portrait and colour are also copied into fields of their
    // own, which a translation may change without touching the original.
    EXPECT_EQ(u.original, e);
    EXPECT_EQ(u.portrait, Portrait::Ysa);
    EXPECT_EQ(u.colour, Colour::Yes);
    EXPECT_EQ(u.status, EntryStatus::Untranslated);
    EXPECT_EQ(u.translation, std::nullopt);
    EXPECT_EQ(u.draft, std::nullopt);
}

TEST(Project, CountsItsProgressOverTheEntriesThatHaveAText) {
    Project p = project_of({"a", "b", "c", "", "d"});
    ASSERT_TRUE(p.set_status(1, EntryStatus::Translated).ok());
    ASSERT_TRUE(p.set_status(2, EntryStatus::NeedsReview).ok());
    // Of the four entries with text, one is translated, one needs review, and "c" and "d" are
    // untouched. The empty one is counted apart. That makes 1 of 4, or 25 percent: an entry under
    // review does not count as done.
    const ProjectProgress progress = project_progress(p);
    EXPECT_EQ(progress.translated, 1u);
    EXPECT_EQ(progress.needs_review, 1u);
    EXPECT_EQ(progress.untranslated, 2u);
    EXPECT_EQ(progress.empty, 1u);
    EXPECT_EQ(progress.percent(), 25);
    // 199 of 200 is 99.5 percent, which is rounded down. The counts not named here are zero.
    ProjectProgress almost{.translated = 199, .untranslated = 1};
    EXPECT_EQ(almost.percent(), 99);  // 100 only when done
    // With no entries there is nothing left to do, which counts as done and must not divide by
    // zero.
    EXPECT_EQ(ProjectProgress{}.percent(), 100);
}

TEST(Project, KeepsItsGlossarySortedWithEachTermOnce) {
    Project p = project_of({});
    ASSERT_TRUE(p.add_term({"mill", "M\xC3\xBChle", ""}).ok());
    ASSERT_TRUE(p.add_term({"Marrowfen", "Moorfenn", ""}).ok());
    // The same term again replaces the translation and the note instead of adding a second line,
    // so the size stays 2.
    ASSERT_TRUE(p.add_term({"mill", "Windm\xC3\xBChle", "the old one"}).ok());
    ASSERT_EQ(p.glossary.size(), 2u);
    EXPECT_EQ(p.glossary[0].term, "Marrowfen");
    EXPECT_EQ(p.glossary[1], (GlossaryTerm{"mill", "Windm\xC3\xBChle", "the old one"}));
    // A term and its translation must both have text; the note may be empty, as in the first two
    // calls.
    EXPECT_FALSE(p.add_term({"", "x", ""}).ok());
    EXPECT_FALSE(p.add_term({"x", "", ""}).ok());
    EXPECT_TRUE(p.remove_term("mill"));
    // The result says whether there was such a term, so the second removal gives false and changes
    // nothing.
    EXPECT_FALSE(p.remove_term("mill"));
    EXPECT_EQ(p.glossary.size(), 1u);
}

TEST(Project, StatusNamesRoundTripAndTakeAHyphen) {
    for (const EntryStatus s :
         {EntryStatus::Untranslated, EntryStatus::Translated, EntryStatus::NeedsReview}) {
        EXPECT_EQ(status_named(status_name(s)), s);
    }
    // A person may type the name with capitals and a hyphen. Unknown and empty names give nullopt
    // rather than some default status.
    EXPECT_EQ(status_named("Needs-Review"), EntryStatus::NeedsReview);
    EXPECT_EQ(status_named("done"), std::nullopt);
    EXPECT_EQ(status_named(""), std::nullopt);
}

struct LanguageCase {
    const char* code;
    bool valid;
};

class LanguageCode : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageCode, IsAsPoFilesNameLanguages) {
    EXPECT_EQ(valid_language_code(GetParam().code), GetParam().valid) << GetParam().code;
}

// The accepted codes have two or three small letters, then optionally an underscore with a region
// (BR, 419) or a script (Latn), then optionally an @ with a variant. The refused ones break one
// part each: length, case, a hyphen for the underscore, nothing after a separator, or a trailing
// space.
INSTANTIATE_TEST_SUITE_P(Codes, LanguageCode,
                         testing::Values(LanguageCase{"de", true}, LanguageCase{"fil", true},
                                         LanguageCase{"pt_BR", true}, LanguageCase{"es_419", true},
                                         LanguageCase{"sr_Latn", true},
                                         LanguageCase{"sr@latin", true},
                                         LanguageCase{"ca_ES@valencia", true},
                                         LanguageCase{"", false}, LanguageCase{"d", false},
                                         LanguageCase{"deut", false}, LanguageCase{"DE", false},
                                         LanguageCase{"de-DE", false}, LanguageCase{"de_de", false},
                                         LanguageCase{"de_", false}, LanguageCase{"de@", false},
                                         LanguageCase{"German", false},
                                         LanguageCase{"de ", false}));

}  // namespace
}  // namespace mf
