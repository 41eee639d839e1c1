// Script files in a project: msgid is always the project's original and
// msgstr the translation as written, so that any version of a file imports
// any number of times; the statuses follow what the file says; the PO file
// and the template are ones gettext's tools accept.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "demo_project.h"
#include "table/entry_cells.h"
#include "table/portraits.h"
#include "translate/project_script.h"
#include "translate/script_file.h"
#include "translate/script_po.h"
#include "translate/store_import.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Builds an entry as if read from a script file. The number counts from 1, and the texts are
// UTF-8. Notes, portrait and colour keep their defaults, so a test that imports such entries
// exercises the texts and the fuzzy mark alone.
ScriptEntry file_entry(std::size_t number, std::string original, std::string translation,
                       bool fuzzy = false) {
    ScriptEntry e;
    e.number = number;
    e.original = std::move(original);
    e.translation = std::move(translation);
    e.fuzzy = fuzzy;
    return e;
}

// Wraps entries as the import functions take them. The language matches the demo project's, which
// the PO header test below reads back as "de".
ScriptFile file_of(std::vector<ScriptEntry> entries) {
    ScriptFile file;
    file.entries = std::move(entries);
    file.language = "de";
    return file;
}

// Sets the fields directly, past the project's own methods, so a test gets exactly the state it
// names. The number counts from 1 and is not checked: 0 would index out of range. A draft the
// entry already has stays.
void translate(Project& p, std::size_t number, std::string text,
               EntryStatus status = EntryStatus::Translated) {
    p.entries[number - 1].translation = std::move(text);
    p.entries[number - 1].status = status;
}

TEST(ProjectScript, MsgidIsTheOriginalAndMsgstrTheTranslationAsWritten) {
    test::DemoProject f;
    translate(f.project, 1, "Willkommen in Moorfenn!");
    // The bytes are UTF-8 for a u umlaut, an en dash and an oe ligature. The last two lie outside
    // Latin-1, so the exact comparison below shows that the text is passed on as written, not as
    // the game would spell it.
    translate(f.project, 2, "Ich warte(return)an der M\xC3\xBChle \xE2\x80\x93 \xC5\x93",
              EntryStatus::NeedsReview);
    ASSERT_TRUE(f.project.set_note(2, "mill: see the glossary").ok());
    // No text was typed for entry 3, so setting the status takes the original as its translation.
    // That is why its msgstr is filled, where entry 4's stays empty.
    ASSERT_TRUE(f.project.set_status(3, EntryStatus::Translated).ok());  // reads like its original
    f.project.entries[4].draft = "Ha ha! Zu sp\xC3\xA4t.";               // a draft, untranslated
    f.project.entries[5].portrait = Portrait::Ysa;                       // the translation's
    const auto script = project_script_entries(f.project);
    // One item for each of the project's entries, in order, so script[n - 1] is entry n.
    ASSERT_EQ(script.size(), 512u);
    EXPECT_EQ(script[0].original, "Welcome to Marrowfen!");
    EXPECT_EQ(script[0].translation, "Willkommen in Moorfenn!");
    EXPECT_FALSE(script[0].fuzzy);
    EXPECT_EQ(script[1].original, f.original(2));
    EXPECT_EQ(script[1].translation, "Ich warte(return)an der M\xC3\xBChle \xE2\x80\x93 \xC5\x93");
    EXPECT_TRUE(script[1].fuzzy);
    EXPECT_EQ(script[1].notes, "mill: see the glossary");
    EXPECT_EQ(script[2].translation, f.original(3));
    // An empty msgstr without the fuzzy mark says that no work exists. Only a draft or a
    // translation that needs review is marked fuzzy.
    EXPECT_EQ(script[3].translation, "");  // untranslated
    EXPECT_FALSE(script[3].fuzzy);
    // A draft comes back to the translator, marked for review.
    EXPECT_EQ(script[4].translation, "Ha ha! Zu sp\xC3\xA4t.");
    EXPECT_TRUE(script[4].fuzzy);
    // Entry 6 shows the portrait set in the project, while entry 1, left alone, still shows the
    // ROM's.
    EXPECT_EQ(script[5].portrait, "Ysa");
    EXPECT_EQ(script[0].portrait, portrait_name(f.rom.entries[0].portrait));
    EXPECT_EQ(script[0].coloured, colour_cell(f.rom.entries[0].colour));
}

TEST(ProjectScript, EveryVersionOfTheFileImportsAgainAndAgain) {
    test::DemoProject f;
    // Day one: entries 1 and 4 translated.
    const std::vector<ScriptEntry> day_one{
        file_entry(1, "Welcome to Marrowfen!", "Willkommen in Moorfenn!"),
        file_entry(4, f.original(4), "Tritt nicht aufs(return)Moos!"),
        file_entry(5, f.original(5), ""),
    };
    // The import leaves the project it is given alone and returns the updated one in its result.
    // The later imports have to start from that result, or they would not build on this one.
    auto first = import_into_store(f.project, file_of(day_one), {});
    ASSERT_TRUE(first.ok()) << error_text(first.error());
    // Two separate reports: translated lists the entries whose status became Translated, changed
    // those whose translation text is new. They agree here, but the fuzzy test below has a case
    // where they differ.
    EXPECT_THAT(first->translated, ElementsAre(1, 4));
    EXPECT_THAT(first->changed, ElementsAre(1, 4));
    // Day two: the same file with entry 5 too.
    std::vector<ScriptEntry> day_two = day_one;
    // Index 2 is the third item of the file, which is entry 5. The list holds only three entries,
    // so positions in it are not entry numbers.
    day_two[2].translation = "Du brauchst ein Boot.";
    auto second = import_into_store(first->project, file_of(day_two), {});
    ASSERT_TRUE(second.ok()) << error_text(second.error());
    // Entries 1 and 4 are in this file too, but bring the text the project already has, so they
    // are not reported again.
    EXPECT_THAT(second->changed, ElementsAre(5));
    EXPECT_THAT(second->translated, ElementsAre(5));
    EXPECT_EQ(second->project.entries[0].translation, "Willkommen in Moorfenn!");
    // And day one's file again: nothing is refused, nothing taken away.
    auto again = import_into_store(second->project, file_of(day_one), {});
    ASSERT_TRUE(again.ok()) << error_text(again.error());
    // Day one's file has an empty msgstr for entry 5. Empty means that the file brings nothing,
    // not that the translation should go, so an older file cannot undo newer work.
    EXPECT_THAT(again->changed, IsEmpty());
    EXPECT_EQ(again->project.entries[4].translation, "Du brauchst ein Boot.");
}

TEST(ProjectScript, AFileOfAnotherOriginalIsRefusedButOnlyWhereItBringsText) {
    test::DemoProject f;
    // Both originals differ from the project's. Entry 2 brings no translation, so nothing could
    // land in the wrong place and its original is not held against it.
    const ScriptFile file = file_of({
        file_entry(1, "Welcome to Marsh Town!", "Willkommen!"),
        file_entry(2, "Another original, untranslated", ""),
    });
    auto refused = import_into_store(f.project, file, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::WrongSource);
    // One detail for each entry at fault: entry 1 only.
    ASSERT_EQ(refused.error().details.size(), 1u);
    EXPECT_EQ(refused.error().details[0].entry, 1u);
    EXPECT_THAT(refused.error().details[0].message, HasSubstr("not the project's original"));
    auto forced = import_into_store(f.project, file, {.force = true});
    ASSERT_TRUE(forced.ok());
    // With force the text is taken despite the mismatch, and the entry is listed so that the user
    // can look at it. Entry 2 is not listed, since nothing of it was taken.
    EXPECT_THAT(forced->forced, ElementsAre(1));
}

TEST(ProjectScript, TakenTranslationsAreCheckedAsTheEncoderChecksThem) {
    test::DemoProject f;
    const ScriptFile file = file_of({
        file_entry(1, "Welcome to Marrowfen!", "Hallo(Pause:x)"),
        file_entry(2, f.original(2), "Bis gleich{1}"),  // a code without its argument
        file_entry(3, f.original(3), "Gut."),
        file_entry(9, "not the original", "(Pause:"),  // taken, so checked
        file_entry(10, f.original(10), "Kalt", true),  // fuzzy, left as a draft: not checked
        file_entry(11, f.original(11), "{FF}", true),
    });
    // Gives the problems without importing. import_into_store below refuses the same file with the
    // same number of details.
    const auto problems = check_store_import(f.project, file, {});
    std::vector<std::size_t> entries;
    for (const auto& p : problems) {
        entries.push_back(p.number);
    }
    // Entry 9 appears twice: once for its original, which is not the project's, and once for the
    // tag that is never closed. Entry 3 is good, and the fuzzy entries 10 and 11 are not looked
    // at.
    EXPECT_THAT(entries, ElementsAre(1, 2, 9, 9));
    auto refused = import_into_store(f.project, file, {});
    ASSERT_FALSE(refused.ok());
    // Entry 9 alone would be a matter of the wrong source, but with broken texts in the same file
    // the refusal as a whole is BadInput.
    EXPECT_EQ(refused.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(refused.error().details.size(), 4u);
    // Taking the fuzzy ones checks them too.
    EXPECT_EQ(check_store_import(f.project, file, {.use_fuzzy = true}).size(), 5u);
}

TEST(ProjectScript, AFuzzyEntryIsADraftUntilTakenAndThenNeedsReview) {
    test::DemoProject f;
    const std::vector<ScriptEntry> entries{
        file_entry(1, "Welcome to Marrowfen!", "Willkommen!", true),
        file_entry(4, f.original(4), "Moos!"),
    };
    // Without use_fuzzy the text goes into the draft only: translation stays nullopt and the
    // status Untranslated. Entry 4 in the same file is not fuzzy and is taken as usual.
    auto left = import_into_store(f.project, file_of(entries), {});
    ASSERT_TRUE(left.ok());
    EXPECT_THAT(left->drafts, ElementsAre(1));
    EXPECT_EQ(left->project.entries[0].status, EntryStatus::Untranslated);
    EXPECT_EQ(left->project.entries[0].translation, std::nullopt);
    EXPECT_EQ(left->project.entries[0].draft, "Willkommen!");
    EXPECT_THAT(left->translated, ElementsAre(4));

    // The same file again, on the project that now holds the draft. The text moves to the
    // translation and the draft is cleared, so it is not kept twice.
    auto taken = import_into_store(left->project, file_of(entries), {.use_fuzzy = true});
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken->project.entries[0].translation, "Willkommen!");
    EXPECT_EQ(taken->project.entries[0].draft, std::nullopt);
    // Taking a fuzzy text does not vouch for it: it counts as needing review until a file brings
    // it without the mark.
    EXPECT_EQ(taken->project.entries[0].status, EntryStatus::NeedsReview);
    EXPECT_THAT(taken->needs_review, ElementsAre(1));

    // The reviewed file, no longer fuzzy: translated.
    auto reviewed = entries;
    reviewed[0].fuzzy = false;
    auto done = import_into_store(taken->project, file_of(reviewed), {});
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done->project.entries[0].status, EntryStatus::Translated);
    EXPECT_THAT(done->translated, ElementsAre(1));
    // The text is the one already taken, so only the status moves, from NeedsReview to Translated.
    // Entry 1 is therefore in translated but not in changed.
    EXPECT_THAT(done->changed, IsEmpty());
}

// A fuzzy suggestion for an entry that is translated already is kept beside
// the translation, which stays in the ROM.
TEST(ProjectScript, AFuzzySuggestionForATranslatedEntryIsADraftBesideIt) {
    test::DemoProject f;
    translate(f.project, 1, "Willkommen!");
    // The fuzzy text differs from the translation and use_fuzzy is off, so it must not replace
    // what is there or lower the status.
    auto imported = import_into_store(
        f.project, file_of({file_entry(1, "Welcome to Marrowfen!", "Herzlich willkommen!", true)}),
        {});
    ASSERT_TRUE(imported.ok());
    const ProjectEntry& e = imported->project.entries[0];
    EXPECT_EQ(e.translation, "Willkommen!");
    EXPECT_EQ(e.draft, "Herzlich willkommen!");
    EXPECT_EQ(e.status, EntryStatus::Translated);
    EXPECT_THAT(imported->drafts, ElementsAre(1));
}

TEST(ProjectScript, ThePoFileCarriesTheLanguageAndTheTeam) {
    test::DemoProject f;
    // The revision date is passed in rather than read from the clock, so the header can be
    // compared with fixed text. The creation date comes from the project.
    const PoHeader header = project_po_header(f.project, "2024-05-02 08:30+0000");
    auto po = script_po(project_script_entries(f.project), &header);
    ASSERT_TRUE(po.ok());
    // The doubled backslashes match the two characters \n that PO headers carry as text. The first
    // string is only a beginning, because the ROM's checksum follows it.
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
    auto read = parse_script_po(*po);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->language, "de");
}

// A tool of gettext's on a file; its exit status and everything it said.
// scripts/deps installs gettext and i18nspector.
struct ToolRun {
    // Stays -1 when the tool could not be started or did not end by exiting, so it can never be
    // mistaken for success.
    int status = -1;
    std::string said;
};

ToolRun run_tool(const std::string& command) {
    ToolRun run;
    // popen goes through the shell, which is what makes the redirection work. It brings warnings
    // written to stderr into the same pipe. A tool that is not installed gives the shell's own
    // message and status 127.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[512];
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminating
    // null, so the count has to be given to append.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.said.append(buffer, n);
    }
    // Called only once the output is read to its end, so the tool is not cut off while writing.
    // The result is a wait status, not an exit code, and WEXITSTATUS means something only if
    // WIFEXITED holds.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// An untouched export, one in the middle of the work (characters of every
// kind, a draft, notes), and a template.
enum class Export { Untouched, PartlyTranslated, Template };

// Runs each tool test on three exports of the demo project. exported() has to be called once per
// test, since it both prepares the project and writes the file.
class ExportedPo : public testing::TestWithParam<Export> {
  protected:
    std::string exported() {
        const bool pot = GetParam() == Export::Template;
        // The template case gets the same translation, draft and note as the half-finished one, so
        // the tools see a template made from a project with work in it.
        if (GetParam() != Export::Untouched) {
            translate(f_.project, 1, "Willkommen in Moorfenn!");
            translate(f_.project, 2,
                      "Ich warte bei der(return)alten M\xC3\xBChle \xE2\x80\xA6 \xC5\x93",
                      EntryStatus::NeedsReview);
            f_.project.entries[2].draft = "Hast du meine(return)Laterne gesehen?(Pause:5)";
            // EXPECT and not ASSERT, here and below: a failing ASSERT returns without a value,
            // which does not compile in a function that returns a string.
            EXPECT_TRUE(f_.project.set_note(2, "\"M\xC3\xBChle\": the mill").ok());
        }
        // The name matters: the ending .pot alone makes the export a template, as no third
        // argument is passed.
        const std::string path = f_.path(pot ? "de.pot" : "de.po");
        EXPECT_TRUE(export_project_script(path, f_.project).ok());
        // The quotes make the path one word for the shell, even if the temporary directory has a
        // space in its name.
        return "'" + path + "'";
    }
    test::DemoProject f_;
};

// A template's header is left for the translator to fill in: msgfmt says
// so of those fields, and of nothing else.
TEST_P(ExportedPo, PassesMsgfmtCheck) {
    // -c turns on msgfmt's checks of header, format and domain. The compiled catalogue is not
    // wanted, so it goes to /dev/null.
    const ToolRun run = run_tool("msgfmt -c -o /dev/null " + exported());
    EXPECT_EQ(run.status, 0) << run.said;
    // A copy to strike the expected warnings from. Whatever is left at the end is a complaint
    // nobody expected, and run.said keeps the full output for the failure message.
    std::string said = run.said;
    if (GetParam() == Export::Template) {
        for (const char* field :
             {"PO-Revision-Date", "Last-Translator", "Language-Team", "Language"}) {
            // The closing quote after the field name keeps 'Language' from matching the warning
            // for 'Language-Team'.
            const std::string warning = "warning: header field '" + std::string(field) +
                                        "' still has the initial default value\n";
            const std::size_t at = said.find(warning);
            ASSERT_NE(at, std::string::npos) << field << " in " << said;
            // The warning is preceded on its line by the file's name and position, so the cut
            // starts after the previous line break. With a break at 20 and the warning at 35, it
            // erases from 21 on, 14 characters more than the warning. On the first line there is
            // no break and the cut starts at 0.
            const std::size_t line = said.rfind('\n', at);
            said.erase(line == std::string::npos ? 0 : line + 1,
                       at + warning.size() - (line == std::string::npos ? 0 : line + 1));
        }
    }
    EXPECT_EQ(said, "");
}

TEST_P(ExportedPo, PassesI18nspectorWithoutAWord) {
    const ToolRun run = run_tool("i18nspector " + exported());
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_EQ(run.said, "");
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportedPo,
                         testing::Values(Export::Untouched, Export::PartlyTranslated,
                                         Export::Template),
                         [](const auto& info) {
                             // Template leaves the switch and is returned after it, so the lambda
                             // has a return on every path. The names become part of the test names
                             // and must differ.
                             switch (info.param) {
                                 case Export::Untouched:
                                     return "Untouched";
                                 case Export::PartlyTranslated:
                                     return "PartlyTranslated";
                                 case Export::Template:
                                     break;
                             }
                             return "Template";
                         });

// A template is the same bytes for the same project, whenever it is made,
// and holds nothing of the translations, drafts or notes.
TEST(ProjectScript, ATemplateHoldsNoTranslationAndIsTheSameEveryTime) {
    test::DemoProject f;
    translate(f.project, 1, "Willkommen in Moorfenn!");
    f.project.entries[2].draft = "Laterne?";
    ASSERT_TRUE(f.project.set_note(1, "a note of the team").ok());
    ASSERT_TRUE(export_project_script(f.path("a.pot"), f.project).ok());
    // The two ways to ask for a template: by the ending .pot, or by the third argument for a file
    // named otherwise. Equal bytes show that neither the file's name nor the way of asking gets
    // into the text.
    ASSERT_TRUE(export_project_script(f.path("b.po"), f.project, true).ok());
    const std::string pot = f.text("a.pot");
    EXPECT_EQ(pot, f.text("b.po"));
    for (const char* absent :
         {"Willkommen", "Laterne", "a note of the team", "Jo Doe", "Language: de"}) {
        EXPECT_THAT(pot, Not(HasSubstr(absent))) << absent;
    }
    auto read = parse_script_po(pot);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    std::size_t with_text = 0;
    for (const ProjectEntry& e : f.project.entries) {
        // Entries whose original is empty are left out of the PO file, so the number parsed back
        // is that of the originals with text, not 512.
        with_text += e.original.text.empty() ? 0 : 1;
    }
    EXPECT_EQ(read->entries.size(), with_text);
    for (const ScriptEntry& e : read->entries) {
        // ASSERT stops at the first bad entry instead of reporting hundreds of the same kind.
        ASSERT_EQ(e.translation, "") << e.number;
        ASSERT_FALSE(e.fuzzy) << e.number;
    }
    // A template is a PO file: a CSV one is refused, writing nothing.
    const Status csv = export_project_script(f.path("t.csv"), f.project, true);
    ASSERT_FALSE(csv.ok());
    EXPECT_EQ(csv.error().kind, ErrorKind::BadInput);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "t.csv"));
}

TEST(ProjectScript, BothWaysOfWritingAReturnImport) {
    test::DemoProject f;
    ASSERT_TRUE(export_project_script(f.path("de.po"), f.project).ok());
    std::string po = f.text("de.po");
    // Entry 2's msgid as exported, with the break after (return).
    const std::string msgid =
        "msgid \"\"\n\"I'll wait by the(return)\\n\"\n\"old mill.\"\nmsgstr \"\"\n";
    // The match covers the empty msgstr after the msgid, so one replacement can put in both the
    // msgid's form and the translation.
    const auto at = po.find(msgid);
    ASSERT_NE(at, std::string::npos) << po.substr(0, 2000);
    std::string two_forms = po;
    // Here a line break follows each (return), in msgid and msgstr alike. Reading has to drop
    // both: the first for the original to match, the second for the translation to be stored
    // without it.
    two_forms.replace(at, msgid.size(),
                      "msgid \"\"\n\"I'll wait by the(return)\\n\"\n\"old mill.\"\n"
                      "msgstr \"\"\n\"Ich warte bei der(return)\\n\"\n\"alten M\xC3\xBChle.\"\n");
    f.write("with.po", two_forms);
    // Starts from the untouched export again, so the position found above is still right.
    std::string one_line = po;
    one_line.replace(at, msgid.size(),
                     "msgid \"I'll wait by the(return)old mill.\"\n"
                     "msgstr \"Ich warte bei der(return)alten M\xC3\xBChle.\"\n");
    f.write("without.po", one_line);
    for (const char* name : {"with.po", "without.po"}) {
        auto file = read_script(f.path(name));
        ASSERT_TRUE(file.ok()) << name << ": " << error_text(file.error());
        // Each form is imported into the original project and not into the other's result, so
        // entry 2 counts as changed both times.
        auto imported = import_into_store(f.project, *file, {});
        ASSERT_TRUE(imported.ok()) << name << ": " << error_text(imported.error());
        EXPECT_EQ(imported->project.entries[1].translation,
                  "Ich warte bei der(return)alten M\xC3\xBChle.");
        EXPECT_THAT(imported->changed, ElementsAre(2));
    }
}

TEST(ProjectScript, ACsvExportImportsBackWithNothingChanged) {
    test::DemoProject f;
    ASSERT_TRUE(f.project.chars.set({"\xE2\x80\x9E", {"'", {}}}).ok());
    ASSERT_TRUE(f.project.chars.set({"\xE2\x80\x9C", {"'", {}}}).ok());
    // The literal is split because a hex escape takes every hex digit that follows: joined, the F
    // of Freund would be read as part of \x9E.
    translate(f.project, 1,
              "Willkommen \xE2\x80\x9E"
              "Freund\xE2\x80\x9C!");
    translate(f.project, 2, "Nebel", EntryStatus::NeedsReview);
    f.project.entries[3].draft = "Langsam...";
    ASSERT_TRUE(f.project.set_note(1, "note, with \"quotes\"").ok());
    ASSERT_TRUE(export_project_script(f.path("de.csv"), f.project).ok());
    auto file = read_script(f.path("de.csv"));
    ASSERT_TRUE(file.ok()) << error_text(file.error());
    EXPECT_EQ(file->csv_separator, ',');
    auto imported = import_into_store(f.project, *file, {});
    ASSERT_TRUE(imported.ok()) << error_text(imported.error());
    EXPECT_THAT(imported->changed, IsEmpty());
    // Entry 4 has a draft and the file carries it, but it is the one the project already holds.
    // The lists report what is new, not what is there.
    EXPECT_THAT(imported->drafts, IsEmpty());
    EXPECT_THAT(imported->notes, IsEmpty());
    EXPECT_EQ(imported->csv_separator, ',');
    // Compares the whole project, and so also catches a lost status, portrait or character setting
    // that no list would mention.
    EXPECT_EQ(imported->project, f.project);
}

}  // namespace
}  // namespace mf
