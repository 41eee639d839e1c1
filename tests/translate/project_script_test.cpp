// Script files in a project: msgid is always the project's original, so
// that any version of a file imports any number of times; the statuses
// follow what the file says; the PO file is one gettext's tools accept.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/latin1.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom_builder.h"
#include "translate/project_script.h"
#include "translate/script_file.h"
#include "translate/script_po.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The demo script as loaded, and a German project of it.
struct Fixture {
    Fixture() {
        test::write_file(dir / "demo.smc", demo_rom_image());
        auto loaded = load_rom((dir / "demo.smc").string(), {}, {.whole_file = true});
        EXPECT_TRUE(loaded.ok());
        rom = std::move(*loaded);
        project = make_project(rom, "de", "2024-05-01 12:00+0000", "demo.smc");
        project.team = {"Jo Doe <jo@marrowfen-fans.net>", "Fen team <fen@marrowfen-fans.net>",
                        "https://marrowfen-fans.net/issues"};
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string text(const std::string& name) const {
        const auto bytes = test::read_file(dir / name);
        return std::string(bytes.begin(), bytes.end());
    }
    void write(const std::string& name, const std::string& text) const {
        test::write_file(dir / name, test::bytes_of(text));
    }

    test::TempDir dir;
    LoadedRom rom;
    Project project;
};

ScriptEntry file_entry(std::size_t number, std::string original, std::string translation,
                       bool fuzzy = false) {
    ScriptEntry e;
    e.number = number;
    e.original = std::move(original);
    e.translation = std::move(translation);
    e.fuzzy = fuzzy;
    return e;
}

TEST(ProjectScript, MsgidIsTheOriginalAndMsgstrTheTranslation) {
    Fixture f;
    auto entries = f.rom.entries;
    entries[0].text = "Willkommen in Moorfenn!";
    ASSERT_TRUE(f.project.set_status(1, EntryStatus::Translated).ok());
    ASSERT_TRUE(f.project.set_status(2, EntryStatus::NeedsReview).ok());
    entries[1].text = "Ich warte(return)an der M\xFChle.";
    ASSERT_TRUE(f.project.set_note(2, "mill: see the glossary").ok());
    ASSERT_TRUE(f.project.set_status(3, EntryStatus::Translated).ok());  // reads like its original
    const auto script = project_script_entries(f.project, entries);
    ASSERT_EQ(script.size(), 512u);
    EXPECT_EQ(script[0].original, "Welcome to Marrowfen!");
    EXPECT_EQ(script[0].translation, "Willkommen in Moorfenn!");
    EXPECT_FALSE(script[0].fuzzy);
    EXPECT_EQ(script[1].original, f.rom.entries[1].text);
    EXPECT_TRUE(script[1].fuzzy);
    EXPECT_EQ(script[1].notes, "mill: see the glossary");
    EXPECT_EQ(script[2].translation, f.rom.entries[2].text);
    EXPECT_EQ(script[3].translation, "");  // untranslated
}

TEST(ProjectScript, EveryVersionOfTheFileImportsAgainAndAgain) {
    Fixture f;
    // Day one: entries 1 and 4 translated, imported, saved.
    const std::vector<ScriptEntry> day_one{
        file_entry(1, "Welcome to Marrowfen!", "Willkommen in Moorfenn!"),
        file_entry(4, f.rom.entries[3].text, "Tritt nicht aufs(return)Moos!"),
        file_entry(5, f.rom.entries[4].text, ""),
    };
    auto first = import_into_project(f.project, f.rom.entries, day_one, {});
    ASSERT_TRUE(first.ok()) << error_text(first.error());
    EXPECT_THAT(first->translated, ElementsAre(1, 4));
    // Day two: the same file with entry 5 too, against the saved script.
    std::vector<ScriptEntry> day_two = day_one;
    day_two[2].translation = "Du brauchst ein Boot.";
    auto second = import_into_project(first->project, first->script.entries, day_two, {});
    ASSERT_TRUE(second.ok()) << error_text(second.error());
    EXPECT_THAT(second->script.changed, ElementsAre(5));
    EXPECT_THAT(second->translated, ElementsAre(5));
    EXPECT_EQ(second->script.entries[0].text, "Willkommen in Moorfenn!");
    // And day one's file again, older than the script: nothing is refused.
    auto again = import_into_project(second->project, second->script.entries, day_one, {});
    ASSERT_TRUE(again.ok()) << error_text(again.error());
    EXPECT_THAT(again->script.changed, IsEmpty());
    EXPECT_EQ(again->script.entries[4].text, "Du brauchst ein Boot.");
}

TEST(ProjectScript, AFileOfAnotherOriginalIsRefusedButOnlyWhereItBringsText) {
    Fixture f;
    const std::vector<ScriptEntry> file{
        file_entry(1, "Welcome to Marsh Town!", "Willkommen!"),
        file_entry(2, "Another original, untranslated", ""),
    };
    auto refused = import_into_project(f.project, f.rom.entries, file, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::WrongSource);
    ASSERT_EQ(refused.error().details.size(), 1u);
    EXPECT_EQ(refused.error().details[0].entry, 1u);
    EXPECT_THAT(refused.error().details[0].message, HasSubstr("not the project's original"));
    auto forced = import_into_project(f.project, f.rom.entries, file, {.force = true});
    ASSERT_TRUE(forced.ok());
    EXPECT_THAT(forced->script.forced, ElementsAre(1));
}

TEST(ProjectScript, TakenTranslationsAreCheckedAsTheEncoderChecksThem) {
    Fixture f;
    const std::vector<ScriptEntry> file{
        file_entry(1, "Welcome to Marrowfen!", "Hallo(Pause:x)"),
        file_entry(2, f.rom.entries[1].text, "Bis gleich{1}"),  // a code without its argument
        file_entry(3, f.rom.entries[2].text, "Gut."),
        file_entry(9, "not the original", "(Pause:"),  // untranslated? no: taken, so checked
    };
    const auto problems =
        check_import(f.rom.entries, file, {.project = true}, f.project.originals());
    std::vector<std::size_t> entries;
    for (const auto& p : problems) {
        entries.push_back(p.number);
    }
    EXPECT_THAT(entries, ElementsAre(1, 2, 9, 9));
    auto refused = import_into_project(f.project, f.rom.entries, file, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(refused.error().details.size(), 4u);
}

TEST(ProjectScript, AFuzzyEntryNeedsReviewWhenTaken) {
    Fixture f;
    const std::vector<ScriptEntry> file{
        file_entry(1, "Welcome to Marrowfen!", "Willkommen!", true),
        file_entry(4, f.rom.entries[3].text, "Moos!"),
    };
    auto left = import_into_project(f.project, f.rom.entries, file, {});
    ASSERT_TRUE(left.ok());
    EXPECT_THAT(left->script.fuzzy_left, ElementsAre(1));
    EXPECT_EQ(left->project.entries[0].status, EntryStatus::Untranslated);
    EXPECT_THAT(left->translated, ElementsAre(4));

    auto taken = import_into_project(f.project, f.rom.entries, file, {.use_fuzzy = true});
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken->script.entries[0].text, "Willkommen!");
    EXPECT_EQ(taken->project.entries[0].status, EntryStatus::NeedsReview);
    EXPECT_THAT(taken->needs_review, ElementsAre(1));

    // The reviewed file, no longer fuzzy: translated.
    auto reviewed = file;
    reviewed[0].fuzzy = false;
    auto done = import_into_project(taken->project, taken->script.entries, reviewed, {});
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done->project.entries[0].status, EntryStatus::Translated);
    EXPECT_THAT(done->translated, ElementsAre(1));
}

TEST(ProjectScript, ThePoFileCarriesTheLanguageAndTheTeam) {
    Fixture f;
    const PoHeader header = project_po_header(f.project, "2024-05-02 08:30+0000");
    auto po = script_po(project_script_entries(f.project, f.rom.entries), &header);
    ASSERT_TRUE(po.ok());
    for (const char* field :
         {"\"Project-Id-Version: Marrowfen script (original ROM CRC32 ",
          "\"Report-Msgid-Bugs-To: https://marrowfen-fans.net/issues\\n\"",
          "\"POT-Creation-Date: 2024-05-01 12:00+0000\\n\"",
          "\"PO-Revision-Date: 2024-05-02 08:30+0000\\n\"",
          "\"Last-Translator: Jo Doe <jo@marrowfen-fans.net>\\n\"",
          "\"Language-Team: Fen team <fen@marrowfen-fans.net>\\n\"", "\"Language: de\\n\"",
          "\"Content-Type: text/plain; charset=UTF-8\\n\""}) {
        EXPECT_THAT(*po, HasSubstr(field));
    }
}

// A tool of gettext's on a file; its exit status and everything it said.
struct ToolRun {
    int status = -1;
    std::string said;
};

bool installed(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

ToolRun run_tool(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.said.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// An untouched export and one in the middle of the work.
class ExportedPo : public testing::TestWithParam<bool> {
  protected:
    std::string exported() {
        auto entries = f_.rom.entries;
        if (GetParam()) {
            entries[0].text = "Willkommen in Moorfenn!";
            entries[1].text = "Ich warte bei der(return)alten M\xFChle.";
            EXPECT_TRUE(f_.project.set_status(1, EntryStatus::Translated).ok());
            EXPECT_TRUE(f_.project.set_status(2, EntryStatus::NeedsReview).ok());
            EXPECT_TRUE(f_.project.set_note(2, "\"M\xC3\xBChle\": the mill").ok());
        }
        const std::string path = f_.path("de.po");
        EXPECT_TRUE(export_project_script(path, f_.project, entries).ok());
        return "'" + path + "'";
    }
    Fixture f_;
};

TEST_P(ExportedPo, PassesMsgfmtCheckWithoutAWord) {
    if (!installed("msgfmt")) {
        GTEST_SKIP() << "msgfmt is not installed (scripts/deps installs gettext)";
    }
    const ToolRun run = run_tool("msgfmt -c -o /dev/null " + exported());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.said, "");
}

TEST_P(ExportedPo, PassesI18nspectorWithoutAWord) {
    if (!installed("i18nspector")) {
        GTEST_SKIP() << "i18nspector is not installed (scripts/deps installs it)";
    }
    const ToolRun run = run_tool("i18nspector " + exported());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.said, "");
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportedPo, testing::Bool(), [](const auto& info) {
    return info.param ? "PartlyTranslated" : "Untouched";
});

TEST(ProjectScript, BothWaysOfWritingAReturnImport) {
    Fixture f;
    ASSERT_TRUE(export_project_script(f.path("de.po"), f.project, f.rom.entries).ok());
    std::string po = f.text("de.po");
    // Entry 2's msgid as exported, with the break after (return).
    const std::string msgid =
        "msgid \"\"\n\"I'll wait by the(return)\\n\"\n\"old mill.\"\nmsgstr \"\"\n";
    const auto at = po.find(msgid);
    ASSERT_NE(at, std::string::npos) << po.substr(0, 2000);
    std::string two_forms = po;
    two_forms.replace(at, msgid.size(),
                      "msgid \"\"\n\"I'll wait by the(return)\\n\"\n\"old mill.\"\n"
                      "msgstr \"\"\n\"Ich warte bei der(return)\\n\"\n\"alten M\xC3\xBChle.\"\n");
    f.write("with.po", two_forms);
    std::string one_line = po;
    one_line.replace(at, msgid.size(),
                     "msgid \"I'll wait by the(return)old mill.\"\n"
                     "msgstr \"Ich warte bei der(return)alten M\xC3\xBChle.\"\n");
    f.write("without.po", one_line);
    for (const char* name : {"with.po", "without.po"}) {
        auto imported = import_project_file(f.path(name), f.project, f.rom.entries, {});
        ASSERT_TRUE(imported.ok()) << name << ": " << error_text(imported.error());
        EXPECT_EQ(imported->script.entries[1].text, "Ich warte bei der(return)alten M\xFChle.");
        EXPECT_THAT(imported->script.changed, ElementsAre(2));
    }
}

TEST(ProjectScript, ACsvExportImportsBackWithNothingChanged) {
    Fixture f;
    ASSERT_TRUE(export_project_script(f.path("de.csv"), f.project, f.rom.entries).ok());
    auto imported = import_project_file(f.path("de.csv"), f.project, f.rom.entries, {});
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    EXPECT_THAT(imported->script.changed, IsEmpty());
    EXPECT_EQ(imported->script.csv_separator, ',');
    EXPECT_EQ(imported->project, f.project);
}

}  // namespace
}  // namespace mf
