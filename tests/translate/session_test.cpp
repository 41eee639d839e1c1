// The one session under both front ends: opening a ROM with its project,
// and the steps a person takes in it, planned, done, undone and done again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/latin1.h"
#include "session_fixture.h"
#include "translate/project_json.h"
#include "translate/script_file.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const CharMapping kUe{"\xC3\xBC", {"ue", {}}};
const CharMapping kOe{"\xC5\x93", {"oe", {}}};

TEST(SessionOpen, FindsTheProjectBesideTheRom) {
    const test::SessionFiles f;
    const Session s = f.open();
    ASSERT_TRUE(s.in_project());
    EXPECT_EQ(s.rom_path(), f.path("de.smc"));
    EXPECT_EQ(s.project_path(), f.path("de.mftproj.json"));
    EXPECT_THAT(s.notes(), IsEmpty());
    ASSERT_EQ(s.size(), f.originals.size());
    EXPECT_EQ(s.entry(0), f.originals[0]);
    EXPECT_EQ(s.text(0), latin1_to_utf8(f.originals[0].text));
    EXPECT_FALSE(s.modified());
    EXPECT_EQ(s.unencodable_count(), 0u);
    // The original has no project: it opens as a ROM of its own.
    const Session plain = f.open("demo.smc");
    EXPECT_FALSE(plain.in_project());
    EXPECT_EQ(plain.text(0), latin1_to_utf8(f.originals[0].text));
}

TEST(SessionOpen, RefusesAProjectOfAnotherRom) {
    const test::SessionFiles f;
    test::RomBuilder builder;
    builder.string("Hi").string("Bye");
    builder.write(f.dir / "small.smc");
    auto s = Session::load(f.path("small.smc"));
    ASSERT_TRUE(s.ok());
    const Status opened = s->open_project(f.path("de.mftproj.json"));
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().kind, ErrorKind::WrongSource);
    EXPECT_EQ(opened.error().path, f.path("de.mftproj.json"));
    EXPECT_FALSE(s->in_project());
}

// Entries the ROM holds that the store does not make (saved by mftext
// insert or another program) become translations where the entry was
// untranslated; a translated one keeps its translation (the ROM may be the
// older) and takes the ROM's text as its draft. The person is told both.
TEST(SessionOpen, TakesInWhatTheRomHoldsThatTheStoreDoesNotMake) {
    const test::SessionFiles f(CharMap({kUe}));
    {
        // A translation whose bytes are not its text's: "é" is written as
        // the game's "2", and reads back so. It is no change from outside.
        Session s = f.open();
        s.perform(*s.plan_apply(0, test::typed(s, 0, "Caf\xC3\xA9 M\xC3\xBChle")));
        ASSERT_TRUE(s.save().ok());
    }
    {
        Session again = f.open();
        EXPECT_THAT(again.notes(), IsEmpty());
        EXPECT_EQ(again.stored(0).translation, "Caf\xC3\xA9 M\xC3\xBChle");
        EXPECT_FALSE(again.modified());
    }
    {
        // Another program writes two entries of the working ROM.
        auto plain = Session::load(f.path("de.smc"));
        ASSERT_TRUE(plain.ok());
        plain->perform(*plain->plan_apply(4, test::typed(*plain, 4, "Von draussen")));
        plain->perform(*plain->plan_apply(0, test::typed(*plain, 0, "Caf\xC3\xA9 Muehle!")));
        ASSERT_TRUE(plain->save().ok());
    }
    const Session s = f.open();
    ASSERT_EQ(s.notes().size(), 2u);
    EXPECT_EQ(s.notes()[0],
              "1 entry holds a text the project did not know of (saved without the project, or "
              "by another program); the project takes it as its translation.");
    EXPECT_EQ(s.notes()[1],
              "1 entry of the ROM differs from the project's translation (the ROM was saved by "
              "another program, or is older than the project): the project's translations stay, "
              "and the ROM's texts are kept as drafts.");
    // Taken as the game's text reads: 8-bit characters as UTF-8.
    EXPECT_EQ(s.stored(4).translation, "Von draussen");
    EXPECT_EQ(s.stored(4).status, EntryStatus::Translated);
    EXPECT_EQ(s.entry(4).text, "Von draussen");
    // Nothing of the translator's is lost, nor of the other program's.
    EXPECT_EQ(s.stored(0).translation, "Caf\xC3\xA9 M\xC3\xBChle");
    EXPECT_EQ(s.stored(0).draft, "Caf2 Muehle!");
}

// A project of the first version kept its translations in the working ROM:
// they are taken from there, with the statuses the file has.
TEST(SessionOpen, TakesTheTranslationsOfAFirstVersionProjectFromTheRom) {
    const test::SessionFiles f;
    {
        auto plain = Session::load(f.path("de.smc"));
        ASSERT_TRUE(plain.ok());
        plain->perform(*plain->plan_apply(0, test::typed(*plain, 0, "Willkommen!")));
        plain->perform(*plain->plan_apply(1, test::typed(*plain, 1, "Nebel.")));
        plain->perform(*plain->plan_apply(2, test::typed(*plain, 2, "Laterne?")));
        ASSERT_TRUE(plain->save().ok());
    }
    nlohmann::json j = nlohmann::json::parse(project_json(f.project()));
    j["version"] = 1;
    j.erase("characters");
    for (auto& e : j["entries"]) {
        e.erase("translation");
    }
    j["entries"][0]["status"] = "translated";
    j["entries"][1]["status"] = "needs review";
    j["entries"][3]["status"] = "translated";  // as its original
    test::write_file(f.dir / "de.mftproj.json", test::bytes_of(j.dump(2)));

    Session s = f.open();
    ASSERT_TRUE(s.in_project());
    EXPECT_FALSE(s.project().translations_in_rom);
    EXPECT_EQ(s.stored(0).translation, "Willkommen!");
    EXPECT_EQ(s.stored(0).status, EntryStatus::Translated);
    EXPECT_EQ(s.stored(1).translation, "Nebel.");
    EXPECT_EQ(s.stored(1).status, EntryStatus::NeedsReview);
    // Untranslated in the file but not the original in the ROM: translated.
    EXPECT_EQ(s.stored(2).translation, "Laterne?");
    EXPECT_EQ(s.stored(2).status, EntryStatus::Translated);
    EXPECT_EQ(s.stored(3).translation, latin1_to_utf8(f.originals[3].text));
    EXPECT_EQ(s.stored(4).translation, std::nullopt);
    EXPECT_EQ(s.stored(4).status, EntryStatus::Untranslated);
    ASSERT_EQ(s.notes().size(), 2u);
    EXPECT_THAT(s.notes()[0], HasSubstr("written by an earlier version of this program"));
    EXPECT_THAT(s.notes()[1], testing::StartsWith("1 entry holds a text the project did not"));
    // The next save writes the current version, the ROM's texts as they were.
    const auto rom = f.entries("de.smc");
    ASSERT_TRUE(s.save().ok());
    EXPECT_EQ(f.entries("de.smc"), rom);
    const Project written = f.project();
    EXPECT_FALSE(written.translations_in_rom);
    EXPECT_EQ(written.entries[1].translation, "Nebel.");
    EXPECT_EQ(written.entries[1].status, EntryStatus::NeedsReview);
    EXPECT_THAT(f.open().notes(), IsEmpty());
}

TEST(SessionApply, InAProjectWritesTheTranslationAndTheWorkingEntryFromIt) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    auto edit = s.plan_apply(0, test::typed(s, 0, "M\xC3\xBChle"));
    ASSERT_TRUE(edit.ok()) << error_text(edit.error());
    ASSERT_EQ(edit->entries.size(), 1u);
    EXPECT_FALSE(s.modified());  // planned, not done
    s.redo(*edit);
    EXPECT_EQ(s.stored(0).translation, "M\xC3\xBChle");
    EXPECT_EQ(s.stored(0).status, EntryStatus::Translated);
    EXPECT_EQ(s.text(0), "M\xC3\xBChle");
    EXPECT_EQ(s.entry(0).text, "Muehle");
    EXPECT_TRUE(s.changed(0));
    EXPECT_EQ(s.changed_count(), 1u);
    EXPECT_TRUE(s.modified());
    EXPECT_TRUE(s.project_modified());
    s.undo(*edit);
    EXPECT_EQ(s.stored(0).translation, std::nullopt);
    EXPECT_EQ(s.stored(0).status, EntryStatus::Untranslated);
    EXPECT_EQ(s.entry(0), f.originals[0]);
    EXPECT_FALSE(s.modified());
    s.redo(*edit);
    EXPECT_EQ(s.entry(0).text, "Muehle");
}

TEST(SessionApply, InAProjectTheOriginalAppliedAsItIsChangesNothing) {
    const test::SessionFiles f;
    Session s = f.open();
    auto same = s.plan_apply(0, test::typed(s, 0, s.text(0)));
    ASSERT_TRUE(same.ok());
    EXPECT_TRUE(same->empty());
    // Its portrait changed, it is translated as it reads.
    EditorInput input = test::typed(s, 0, s.text(0));
    input.portrait = Portrait::Veska;
    auto portrait = s.plan_apply(0, input);
    ASSERT_TRUE(portrait.ok());
    s.perform(*portrait);
    EXPECT_EQ(s.stored(0).translation, s.text(0));
    EXPECT_EQ(s.stored(0).portrait, Portrait::Veska);
    EXPECT_EQ(s.stored(0).original.portrait, f.originals[0].portrait);
    EXPECT_EQ(s.entry(0).portrait, Portrait::Veska);
    EXPECT_EQ(s.stored(0).status, EntryStatus::Translated);
}

TEST(SessionApply, AnEditTakesTheDraftsPlaceAndAReviewEnds) {
    const test::SessionFiles f;
    Session s = f.open();
    auto file = parse_script_file(ScriptFormat::Csv, "number,original,translation,status\n1," +
                                                         latin1_to_utf8(f.originals[0].text) +
                                                         ",Willkommen?,needs review\n");
    ASSERT_TRUE(file.ok());
    auto imported = s.plan_import(*file, {});
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    s.perform(imported->edit);
    ASSERT_EQ(s.stored(0).draft, "Willkommen?");
    s.perform(*s.plan_apply(0, test::typed(s, 0, "Willkommen!")));
    EXPECT_EQ(s.stored(0).translation, "Willkommen!");
    EXPECT_EQ(s.stored(0).draft, std::nullopt);
    EXPECT_EQ(s.stored(0).status, EntryStatus::Translated);
}

struct ApplyRefusal {
    const char* name;
    bool project;
    std::string text;
    std::string says;
};

void PrintTo(const ApplyRefusal& c, std::ostream* os) {
    *os << c.name;
}

class SessionApplyRefusal : public testing::TestWithParam<ApplyRefusal> {};

TEST_P(SessionApplyRefusal, NamesTheEntryAndWhatStopsIt) {
    const test::SessionFiles f;
    Session s = f.open(GetParam().project ? "de.smc" : "demo.smc");
    auto edit = s.plan_apply(2, test::typed(s, 2, GetParam().text));
    ASSERT_FALSE(edit.ok());
    EXPECT_EQ(edit.error().entry, 3u);
    EXPECT_THAT(edit.error().message, HasSubstr(GetParam().says));
    EXPECT_FALSE(s.modified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionApplyRefusal,
    testing::Values(
        ApplyRefusal{"UnmappedInAProject", true, "5 \xE2\x82\xAC",
                     "U+20AC \"\xE2\x82\xAC\" at character 3 has no glyph in the game and no "
                     "mapping"},
        ApplyRefusal{"BeyondLatin1WithoutAProject", false, "5 \xE2\x82\xAC",
                     "U+20AC \"\xE2\x82\xAC\" at character 3 is a character this ROM's texts "
                     "cannot hold"},
        ApplyRefusal{"BadTagInAProject", true, "Hi(Pause:x)", "cannot encode"},
        ApplyRefusal{"BadTagWithoutAProject", false, "Hi(Pause:x)", "cannot encode"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionApply, WithoutAProjectWritesTheEntryItself) {
    const test::SessionFiles f;
    Session s = f.open("demo.smc");
    auto edit = s.plan_apply(0, test::typed(s, 0, "Caf\xC3\xA9"));
    ASSERT_TRUE(edit.ok()) << error_text(edit.error());
    s.perform(*edit);
    EXPECT_EQ(s.entry(0).text, "Caf\xE9");
    EXPECT_EQ(s.text(0), "Caf\xC3\xA9");
    EXPECT_TRUE(s.changed(0));
    s.undo(*edit);
    EXPECT_EQ(s.entry(0), f.originals[0]);
    EXPECT_FALSE(s.modified());
    // No project: none of its steps.
    EXPECT_TRUE(s.plan_marks(0, EntryStatus::Translated, true).empty());
    EXPECT_FALSE(s.plan_set_char(kUe).ok());
    EXPECT_FALSE(s.plan_add_term({"mill", "M\xC3\xBChle", ""}).ok());
}

// A status set by hand moves the translation out of the working ROM and
// back, keeping it as a draft meanwhile.
TEST(SessionMarks, AStatusMovesTheTranslationOutOfTheRomAndBack) {
    const test::SessionFiles f;
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "Willkommen!")));
    const Edit back = s.plan_marks(0, EntryStatus::Untranslated, false);
    ASSERT_FALSE(back.empty());
    s.perform(back);
    EXPECT_EQ(s.stored(0).translation, std::nullopt);
    EXPECT_EQ(s.stored(0).draft, "Willkommen!");
    EXPECT_EQ(s.entry(0), f.originals[0]);
    EXPECT_EQ(s.text(0), latin1_to_utf8(f.originals[0].text));
    const Edit again = s.plan_marks(0, EntryStatus::NeedsReview, false);
    s.perform(again);
    EXPECT_EQ(s.stored(0).translation, "Willkommen!");
    EXPECT_EQ(s.stored(0).status, EntryStatus::NeedsReview);
    EXPECT_EQ(s.entry(0).text, "Willkommen!");
    s.undo(again);
    EXPECT_EQ(s.stored(0).draft, "Willkommen!");
    EXPECT_EQ(s.entry(0), f.originals[0]);
    // Nothing to change: no step.
    EXPECT_TRUE(s.plan_marks(0, EntryStatus::Untranslated, false).empty());
    // The checked mark alone.
    const Edit checked = s.plan_marks(0, EntryStatus::Untranslated, true);
    ASSERT_FALSE(checked.empty());
    s.perform(checked);
    EXPECT_TRUE(s.stored(0).checked);
    EXPECT_EQ(s.stored(0).draft, "Willkommen!");
    // An untranslated entry without a draft set translated takes its original.
    s.perform(s.plan_marks(5, EntryStatus::Translated, false));
    EXPECT_EQ(s.stored(5).translation, latin1_to_utf8(f.originals[5].text));
    EXPECT_EQ(s.entry(5), f.originals[5]);
}

TEST(SessionTexts, InAProjectReplacesTranslationsOnly) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "Willkommen!")));
    s.perform(*s.plan_apply(1, test::typed(s, 1, "Nebel.")));
    auto edit = s.plan_texts({{0,
                               "Gr\xC3\xBC"
                               "ezi!"},
                              {1, "Nebel."}});
    ASSERT_TRUE(edit.ok()) << error_text(edit.error());
    ASSERT_EQ(edit->entries.size(), 1u);  // entry 2 stays as it is
    s.perform(*edit);
    EXPECT_EQ(s.stored(0).translation,
              "Gr\xC3\xBC"
              "ezi!");
    EXPECT_EQ(s.entry(0).text, "Grueezi!");
    // An untranslated entry's original is no replacement's to change, and
    // what cannot be encoded is refused: every refusal at once, nothing
    // changed.
    auto refused = s.plan_texts({{2, "x"}, {0, "5 \xE2\x82\xAC"}, {1, "ok"}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "2 entries cannot be changed so");
    ASSERT_EQ(refused.error().details.size(), 2u);
    EXPECT_EQ(refused.error().details[0].entry, 3u);
    EXPECT_THAT(refused.error().details[0].message, HasSubstr("has no translation yet"));
    EXPECT_EQ(refused.error().details[1].entry, 1u);
    EXPECT_THAT(refused.error().details[1].message, HasSubstr("U+20AC"));
    auto one = s.plan_texts({{2, "x"}});
    ASSERT_FALSE(one.ok());
    EXPECT_EQ(one.error().entry, 3u);
    EXPECT_EQ(one.error().kind, ErrorKind::BadInput);
}

TEST(SessionTexts, WithoutAProjectReplacesTheEntries) {
    const test::SessionFiles f;
    Session s = f.open("demo.smc");
    auto edit = s.plan_texts({{2, "Caf\xC3\xA9"}});
    ASSERT_TRUE(edit.ok()) << error_text(edit.error());
    s.perform(*edit);
    EXPECT_EQ(s.entry(2).text, "Caf\xE9");
    auto refused = s.plan_texts({{2, "\xE2\x82\xAC"}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().entry, 3u);
}

// The character map is part of what makes the working entries: a change of
// it makes every entry again, and taking it back makes them as they were.
TEST(SessionChars, AMappingChangedMakesEveryEntryAgain) {
    const test::SessionFiles f(CharMap({kUe, kOe}));
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "M\xC3\xBChle")));
    s.perform(*s.plan_apply(1, test::typed(s, 1, "\xC5\x93uvre")));
    s.perform(*s.plan_apply(2, test::typed(s, 2,
                                           "Br\xC3\xBC"
                                           "cke")));

    auto drawn = s.plan_set_char({"\xC3\xBC", {"", 0x80}});
    ASSERT_TRUE(drawn.ok());
    s.perform(*drawn);
    EXPECT_EQ(s.entry(0).text, "M{80}hle");
    EXPECT_EQ(s.entry(2).text, "Br{80}cke");
    EXPECT_EQ(s.stored(0).translation, "M\xC3\xBChle");  // the translation stays as written

    // Without its mapping "œ" has nowhere to go: the entry cannot be made,
    // and says why.
    const Edit removed = s.plan_remove_char("\xC5\x93");
    ASSERT_FALSE(removed.empty());
    s.perform(removed);
    EXPECT_EQ(s.unencodable_count(), 1u);
    ASSERT_TRUE(s.unencodable(1).has_value());
    EXPECT_EQ(s.unencodable(1)->entry, 2u);
    EXPECT_THAT(s.unencodable(1)->message, HasSubstr("U+0153"));
    EXPECT_EQ(s.stored(1).translation, "\xC5\x93uvre");
    s.undo(removed);
    EXPECT_EQ(s.unencodable_count(), 0u);
    EXPECT_EQ(s.entry(1).text, "oeuvre");
    s.undo(*drawn);
    EXPECT_EQ(s.entry(0).text, "Muehle");

    // A mapping the map refuses, one it has already and one it lacks.
    EXPECT_FALSE(s.plan_set_char({"(", {"x", {}}}).ok());
    auto same = s.plan_set_char(kUe);
    ASSERT_TRUE(same.ok());
    EXPECT_TRUE(same->empty());
    EXPECT_TRUE(s.plan_remove_char("x").empty());
    // A whole map at once, as a table import brings it.
    const Edit whole = s.plan_chars(CharMap({{"\xC3\xBC", {"u", {}}}, kOe}));
    s.perform(whole);
    EXPECT_EQ(s.entry(0).text, "Muhle");
    EXPECT_TRUE(s.project_modified());
}

TEST(SessionGlossary, TermsAreStepsToo) {
    const test::SessionFiles f;
    Session s = f.open();
    auto added = s.plan_add_term({"mill", "M\xC3\xBChle", "the old one"});
    ASSERT_TRUE(added.ok());
    s.perform(*added);
    ASSERT_EQ(s.project().glossary.size(), 1u);
    EXPECT_TRUE(s.project_modified());
    auto same = s.plan_add_term({"mill", "M\xC3\xBChle", "the old one"});
    ASSERT_TRUE(same.ok());
    EXPECT_TRUE(same->empty());
    EXPECT_FALSE(s.plan_add_term({"", "x", ""}).ok());
    const Edit removed = s.plan_remove_term("mill");
    s.perform(removed);
    EXPECT_THAT(s.project().glossary, IsEmpty());
    s.undo(removed);
    EXPECT_EQ(s.project().glossary.size(), 1u);
    s.undo(*added);
    EXPECT_FALSE(s.project_modified());
    EXPECT_TRUE(s.plan_remove_term("lantern").empty());
}

TEST(SessionImport, IsOneStepThatUndoTakesBack) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    const std::string csv = "number,original,translation,notes\n1," +
                            latin1_to_utf8(f.originals[0].text) + ",M\xC3\xBChle,eine Notiz\n";
    test::write_file(f.dir / "de.csv", test::bytes_of(csv));
    auto plan = s.plan_import(f.path("de.csv"), {});
    ASSERT_TRUE(plan.ok()) << error_text(plan.error());
    EXPECT_THAT(plan->changed, ElementsAre(1));
    EXPECT_THAT(plan->translated, ElementsAre(1));
    EXPECT_THAT(plan->notes, ElementsAre(1));
    EXPECT_EQ(plan->csv_separator, ',');
    s.perform(plan->edit);
    EXPECT_EQ(s.entry(0).text, "Muehle");
    EXPECT_EQ(s.stored(0).note, "eine Notiz");
    s.undo(plan->edit);
    EXPECT_FALSE(s.modified());
    // A refusal names the file.
    test::write_file(f.dir / "bad.csv",
                     test::bytes_of("number,original,translation\n1,x,\xE2\x82\xAC\n"));
    auto refused = s.plan_import(f.path("bad.csv"), {.force = true});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().path, f.path("bad.csv"));
}

TEST(SessionImport, WithoutAProjectTakesTheTextsIn8Bits) {
    const test::SessionFiles f;
    Session s = f.open("demo.smc");
    ScriptFile file;
    ScriptEntry e;
    e.number = 1;
    e.original = latin1_to_utf8(f.originals[0].text);
    e.translation = "Caf\xC3\xA9";
    ScriptEntry fuzzy = e;
    fuzzy.number = 2;
    fuzzy.original = latin1_to_utf8(f.originals[1].text);
    fuzzy.fuzzy = true;
    file.entries = {e, fuzzy};
    auto plan = s.plan_import(file, {});
    ASSERT_TRUE(plan.ok()) << error_text(plan.error());
    EXPECT_THAT(plan->changed, ElementsAre(1));
    EXPECT_THAT(plan->fuzzy_left, ElementsAre(2));
    s.perform(plan->edit);
    EXPECT_EQ(s.entry(0).text, "Caf\xE9");
    EXPECT_EQ(s.entry(1), f.originals[1]);
}

}  // namespace
}  // namespace mf
