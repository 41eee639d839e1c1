// The project's store through mftext: a translation set back to
// untranslated, templates for new translators, and projects of the first
// version, whose translations lived in the working ROM.

#include <gtest/gtest.h>

#include <cstdio>

#include "project_files.h"
#include "translate/script_file.h"

namespace mf::test {
namespace {

using Args = std::vector<std::string>;

nlohmann::json entries_of(const ProjectFiles& f) {
    const Outcome run = mftext({"dump", f.path("work.smc")});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out)["entries"];
}

void import_csv(const ProjectFiles& f, const std::string& rows) {
    f.write("de.csv", "number,original,translation\r\n" + rows);
    const Outcome run = mftext({"import", f.path("work.smc"), f.path("de.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
}

// Set back to untranslated, a translation leaves the working ROM and stays
// in the project as a draft; saves after that leave it so, and setting it
// translated again brings it back.
TEST(ProjectStatus, UntranslatedKeepsTheDraftAndGivesTheRomTheOriginal) {
    const ProjectFiles f;
    f.init();
    import_csv(f, "1,Welcome to Marrowfen!,Willkommen!\r\n");
    ASSERT_EQ(entries_of(f)[0]["text"], "Willkommen!");

    Outcome run = mftext({"project", "status", f.path("work.smc"), "untranslated", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(entries_of(f)[0]["text"], "Welcome to Marrowfen!");
    auto stored = f.json("work.mftproj.json")["entries"][0];
    EXPECT_EQ(stored["status"], "untranslated");
    EXPECT_EQ(stored["translation"], nullptr);
    EXPECT_EQ(stored["draft"], "Willkommen!");

    // Another save, and a command that reads the ROM: the entry stays
    // untranslated, and nobody is told of a text the project did not know.
    run = mftext({"project", "status", f.path("work.smc"), "translated", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = mftext({"export", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    stored = f.json("work.mftproj.json")["entries"][0];
    EXPECT_EQ(stored["status"], "untranslated");
    EXPECT_EQ(stored["draft"], "Willkommen!");
    EXPECT_EQ(entries_of(f)[0]["text"], "Welcome to Marrowfen!");
    // The draft goes to the translator again, marked for review.
    auto file = read_script(f.path("de.po"));
    ASSERT_TRUE(file.ok()) << error_text(file.error());
    EXPECT_EQ(file->entries[0].translation, "Willkommen!");
    EXPECT_TRUE(file->entries[0].fuzzy);
    // An import of that export changes nothing.
    const auto before = f.snapshot();
    run = mftext({"import", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Imported 0 translations"), std::string::npos) << run.out;
    EXPECT_EQ(entries_of(f)[0]["text"], "Welcome to Marrowfen!");
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][0]["draft"], "Willkommen!");

    run = mftext({"project", "status", f.path("work.smc"), "translated", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(entries_of(f)[0]["text"], "Willkommen!");
    stored = f.json("work.mftproj.json")["entries"][0];
    EXPECT_EQ(stored["translation"], "Willkommen!");
    EXPECT_FALSE(stored.contains("draft"));
}

TEST(ImportDrafts, AreSaidAndKeptOutOfTheRom) {
    const ProjectFiles f;
    f.init();
    ASSERT_EQ(mftext({"export", f.path("work.smc"), f.path("de.po")}).status, 0);
    std::string po = f.text("de.po");
    translate_po(po, 1, "Willkommen?", true);
    translate_po(po, 2, "Nebel", true);
    f.write("de.po", po);
    const Outcome run = mftext({"import", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Kept 2 fuzzy translations as drafts (entries 1, 2), not in the ROM; "
                           "--fuzzy takes them"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(entries_of(f)[0]["text"], "Welcome to Marrowfen!");
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][1]["draft"], "Nebel");
    const Outcome shown = mftext({"project", "show", f.path("work.smc")});
    EXPECT_EQ(lines_of(shown.out).back(), "Drafts not taken: 2");
}

TEST(ImportNotes, TranslatorCommentsBecomeTheNotes) {
    const ProjectFiles f;
    f.init();
    ASSERT_EQ(mftext({"export", f.path("work.smc"), f.path("de.po")}).status, 0);
    std::string po = f.text("de.po");
    // A translator comment as Poedit writes it, at the head of the message.
    po.insert(po.rfind("\n\n", po.find("msgctxt \"3\"")) + 2, "# Laterne oder Lampe?\n");
    f.write("de.po", po);
    const Outcome run = mftext({"import", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Took the notes of entry 3\n"), std::string::npos) << run.out;
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][2]["note"], "Laterne oder Lampe?");
    ASSERT_EQ(mftext({"export", f.path("work.smc"), f.path("again.po")}).status, 0);
    auto again = read_script(f.path("again.po"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->entries[2].notes, "Laterne oder Lampe?");
}

// A tool of gettext's on a file; its exit status and everything it said.
struct ToolRun {
    int status = -1;
    std::string said;
};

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

// A template for a new translator holds the originals and nothing of the
// project's translations, drafts or notes; gettext's tools take it.
TEST(ExportTemplate, HoldsNoTranslationAndPassesGettextsChecks) {
    const ProjectFiles f;
    f.init();
    import_csv(f, "1,Welcome to Marrowfen!,Willkommen!\r\n");
    ASSERT_EQ(mftext({"project", "note", f.path("work.smc"), "2", "a team note"}).status, 0);
    Outcome run = mftext({"export", f.path("work.smc"), f.path("de.pot")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 512 entries to the template \"" + f.path("de.pot") + "\"\n");
    run = mftext({"export", f.path("work.smc"), f.path("t.po"), "--template"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The same project gives the same bytes, whenever it is exported.
    const std::string pot = f.text("de.pot");
    EXPECT_EQ(f.text("t.po"), pot);
    for (const char* absent : {"Willkommen", "a team note", "Jo Doe", "Language: de"}) {
        EXPECT_EQ(pot.find(absent), std::string::npos) << absent;
    }
    const ToolRun spector = run_tool("i18nspector '" + f.path("de.pot") + "'");
    EXPECT_EQ(spector.status, 0) << spector.said;
    EXPECT_EQ(spector.said.find("translation-in-template"), std::string::npos) << spector.said;
    EXPECT_EQ(spector.said, "");
    const ToolRun msgfmt = run_tool("msgfmt -c -o /dev/null '" + f.path("de.pot") + "'");
    EXPECT_EQ(msgfmt.status, 0) << msgfmt.said;
    EXPECT_EQ(msgfmt.said.find("error"), std::string::npos) << msgfmt.said;

    // A template is a PO file; a ROM without a project makes one too.
    const auto before = f.snapshot();
    run = mftext({"export", f.path("work.smc"), f.path("t.csv"), "--template"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("a template is a PO file"), std::string::npos) << run.err;
    EXPECT_EQ(changes(before, f.snapshot()), "");
    run = mftext({"export", f.path("original.smc"), f.path("plain.pot")});
    ASSERT_EQ(run.status, 0) << run.err;
    const ToolRun plain = run_tool("i18nspector '" + f.path("plain.pot") + "'");
    EXPECT_EQ(plain.said.find("translation-in-template"), std::string::npos) << plain.said;
}

// A project of the first version kept its translations in the working ROM
// only. Commands that change the project alone take them from there, so
// that the file they write in the current version has every translation
// and reads again.
TEST(FirstVersionProject, CommandsOnTheProjectAloneKeepItsTranslations) {
    const ProjectFiles f;
    f.init();
    const Outcome dumped = mftext({"dump", f.path("work.smc")});
    auto script = nlohmann::json::parse(dumped.out);
    script["entries"][0]["text"] = "Willkommen!";
    f.write("s.json", script.dump());
    ASSERT_EQ(mftext({"insert", f.path("work.smc"), f.path("s.json")}).status, 0);
    auto project = f.json("work.mftproj.json");
    project["version"] = 1;
    project.erase("characters");
    for (auto& e : project["entries"]) {
        e.erase("translation");
    }
    project["entries"][0]["status"] = "translated";
    f.write("work.mftproj.json", project.dump(2));

    for (const Args& args : {Args{"project", "note", f.path("work.smc"), "3", "later"},
                             Args{"project", "checked", f.path("work.smc"), "4"},
                             Args{"project", "term", f.path("work.smc"), "fen", "Moor"},
                             Args{"project", "set", f.path("work.smc"), "--team", "Fen"}}) {
        const Outcome run = mftext(args);
        ASSERT_EQ(run.status, 0) << args[1] << ": " << run.err;
        const Outcome show = mftext({"project", "show", f.path("work.smc")});
        ASSERT_EQ(show.status, 0) << "after " << args[1] << ": " << show.err;
        const auto written = f.json("work.mftproj.json");
        if (written["version"] == 2) {
            EXPECT_EQ(written["entries"][0]["translation"], "Willkommen!") << args[1];
            EXPECT_EQ(written["entries"][0]["status"], "translated");
        }
    }
    const Outcome run = mftext({"export", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    auto file = read_script(f.path("de.po"));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->entries[0].translation, "Willkommen!");
    EXPECT_EQ(file->entries[2].notes, "later");
}

}  // namespace
}  // namespace mf::test
