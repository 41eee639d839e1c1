// What a project knows of each entry, and how that changes as a person
// works.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "translate/project.h"

namespace mf {
namespace {

using testing::ElementsAre;

Project project_of(const std::vector<std::string>& originals) {
    Project p;
    p.language = "de";
    for (std::size_t i = 0; i < originals.size(); ++i) {
        Entry e;
        e.number = i + 1;
        e.text = originals[i];
        p.entries.push_back({e, EntryStatus::Untranslated, false, {}});
    }
    return p;
}

std::vector<EntryStatus> statuses(const Project& p) {
    std::vector<EntryStatus> out;
    for (const auto& e : p.entries) {
        out.push_back(e.status);
    }
    return out;
}

TEST(Project, ApplyOfAnotherTextTranslatesAndOfTheOriginalLeavesTheStatus) {
    Project p = project_of({"Hi", "Bye", "Yes"});
    ASSERT_TRUE(p.set_status(3, EntryStatus::NeedsReview).ok());
    ASSERT_TRUE(p.entry_applied(1, "Hallo").ok());
    ASSERT_TRUE(p.entry_applied(2, "Bye").ok());  // unchanged: still untranslated
    ASSERT_TRUE(p.entry_applied(3, "Yes").ok());  // a review is not taken away by that
    EXPECT_THAT(statuses(p), ElementsAre(EntryStatus::Translated, EntryStatus::Untranslated,
                                         EntryStatus::NeedsReview));
    ASSERT_TRUE(p.entry_applied(3, "Ja").ok());
    EXPECT_EQ(p.entries[2].status, EntryStatus::Translated);
}

TEST(Project, RefusesEntriesItDoesNotHave) {
    Project p = project_of({"Hi"});
    for (const std::size_t n : {0u, 2u}) {
        const Status applied = p.entry_applied(n, "x");
        ASSERT_FALSE(applied.ok());
        EXPECT_EQ(applied.error().entry, n);
        EXPECT_FALSE(p.set_status(n, EntryStatus::Translated).ok());
        EXPECT_FALSE(p.set_note(n, "x").ok());
        EXPECT_FALSE(p.set_checked(n, true).ok());
    }
    EXPECT_EQ(p, project_of({"Hi"}));
}

TEST(Project, EntriesChangedBehindItsBackCountAsTranslated) {
    Project p = project_of({"Hi", "Bye", "Yes", "No"});
    ASSERT_TRUE(p.set_status(4, EntryStatus::NeedsReview).ok());
    std::vector<Entry> rom = p.originals();
    rom[0].text = "Hallo";  // saved while its project could not be written
    rom[3].text = "Nein";
    EXPECT_EQ(reconcile_statuses(p, rom), 1u);
    EXPECT_THAT(statuses(p), ElementsAre(EntryStatus::Translated, EntryStatus::Untranslated,
                                         EntryStatus::Untranslated, EntryStatus::NeedsReview));
}

TEST(Project, CountsItsProgressOverTheEntriesThatHaveAText) {
    Project p = project_of({"a", "b", "c", "", "d"});
    ASSERT_TRUE(p.set_status(1, EntryStatus::Translated).ok());
    ASSERT_TRUE(p.set_status(2, EntryStatus::NeedsReview).ok());
    const ProjectProgress progress = project_progress(p);
    EXPECT_EQ(progress.translated, 1u);
    EXPECT_EQ(progress.needs_review, 1u);
    EXPECT_EQ(progress.untranslated, 2u);
    EXPECT_EQ(progress.empty, 1u);
    EXPECT_EQ(progress.percent(), 25);
    ProjectProgress almost{.translated = 199, .untranslated = 1};
    EXPECT_EQ(almost.percent(), 99);  // 100 only when done
    EXPECT_EQ(ProjectProgress{}.percent(), 100);
}

TEST(Project, KeepsItsGlossarySortedWithEachTermOnce) {
    Project p = project_of({});
    ASSERT_TRUE(p.add_term({"mill", "M\xFChle", ""}).ok());
    ASSERT_TRUE(p.add_term({"Marrowfen", "Moorfenn", ""}).ok());
    ASSERT_TRUE(p.add_term({"mill", "Windm\xFChle", "the old one"}).ok());
    ASSERT_EQ(p.glossary.size(), 2u);
    EXPECT_EQ(p.glossary[0].term, "Marrowfen");
    EXPECT_EQ(p.glossary[1], (GlossaryTerm{"mill", "Windm\xFChle", "the old one"}));
    EXPECT_FALSE(p.add_term({"", "x", ""}).ok());
    EXPECT_FALSE(p.add_term({"x", "", ""}).ok());
    EXPECT_TRUE(p.remove_term("mill"));
    EXPECT_FALSE(p.remove_term("mill"));
    EXPECT_EQ(p.glossary.size(), 1u);
}

TEST(Project, MarksAreWhatTheChecksNeed) {
    Project p = project_of({"a", "b", "c"});
    ASSERT_TRUE(p.set_status(2, EntryStatus::NeedsReview).ok());
    ASSERT_TRUE(p.set_checked(3, true).ok());
    const auto marks = translation_marks(p);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_FALSE(marks[0].translated);
    EXPECT_TRUE(marks[1].translated);
    EXPECT_FALSE(marks[2].translated);
    EXPECT_TRUE(marks[2].tags_checked);
}

TEST(Project, StatusNamesRoundTripAndTakeAHyphen) {
    for (const EntryStatus s :
         {EntryStatus::Untranslated, EntryStatus::Translated, EntryStatus::NeedsReview}) {
        EXPECT_EQ(status_named(status_name(s)), s);
    }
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
