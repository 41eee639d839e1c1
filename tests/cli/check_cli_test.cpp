// mftext check: the quality checks of a project, as text for people and
// as JSON for CI, with exit status 1 whenever there is a problem.

#include <gtest/gtest.h>

#include "game_rom.h"
#include "project_files.h"

namespace mf::test {
namespace {

// A ROM whose original script has nothing lint could object to: the known
// entries whose codes the cells cannot hold are plain texts here.
void write_clean_rom(const ProjectFiles& f) {
    // The insert below changes this copy of the game image, and the project is then made from it,
    // so the plain texts become the project's originals.
    f.write("clean.smc", text_of(game_rom_image()));
    std::vector<nlohmann::json> entries;
    // Entries 6 to 9 are the ones the --all test further down finds with code_in_the_text on the
    // unchanged image. Leaving one out here would give the clean project a problem of its own.
    for (std::size_t n = 6; n <= 9; ++n) {
        entries.push_back(entry(n, "None", "Hi", "?"));
    }
    f.write("clean.json", script_of(entries));
    const Outcome run = mftext({"insert", f.path("clean.smc"), f.path("clean.json")});
    // ASSERT_ macros return from the function they stand in, so this helper has to return void.
    ASSERT_EQ(run.status, 0) << run.err;
    const Outcome init = mftext({"project", "init", f.path("clean.smc"), f.path("work.smc"),
                                 "--language", "de", "--force"});
    ASSERT_EQ(init.status, 0) << init.err;
}

TEST(Check, AnUntouchedCleanProjectHasNoProblems) {
    const ProjectFiles f;
    write_clean_rom(f);
    const Outcome run = mftext({"check", f.path("work.smc")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole output is compared, so a changed sample image or a reworded line shows up here.
    // The text form groups the digits (28,095), while the JSON below holds the plain number 28095.
    EXPECT_EQ(run.out, "Used 567 of 28,095 bytes\nNo problems found\n");
    const Outcome json = mftext({"check", f.path("work.smc"), "--json"});
    EXPECT_EQ(json.status, 0);
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_TRUE(report["problems"].empty());
    EXPECT_EQ(report["entries_with_problems"], 0);
    EXPECT_EQ(report["capacity"], 28095);
    EXPECT_EQ(report["too_long"], false);
}

TEST(Check, NamesEachProblemOfEachEntryAndFailsInBothForms) {
    const ProjectFiles f;
    write_clean_rom(f);
    // The term has to be in the glossary before the check runs. It matches the "world" in entry
    // 1's original, and "Hallo Erde." does not contain "Welt".
    ASSERT_EQ(mftext({"project", "term", f.path("work.smc"), "world", "Welt"}).status, 0);
    // Entry 1 breaks two rules at once: it drops (Pause:5) and ignores the glossary. Entry 3 is
    // translated without a fault and must not appear in the report.
    f.write("de.csv",
            "number,original,translation\r\n"
            "1,Hello(Pause:5)world.,Hallo Erde.\r\n"
            "3,Hi,Hallo\r\n");
    ASSERT_EQ(mftext({"import", f.path("work.smc"), f.path("de.csv")}).status, 0);
    const Outcome run = mftext({"check", f.path("work.smc")});
    EXPECT_EQ(run.status, 1);
    // Both problems stand under one heading for their entry, and the last line counts entries, not
    // problems: two problems, yet "1 entry has problems".
    EXPECT_EQ(run.out,
              "Entry 1:\n"
              "  tag dropped: the original's (Pause:5) is missing\n"
              "  glossary: the original holds the term \"world\", but the translation lacks its "
              "rendering \"Welt\"\n"
              "Used 568 of 28,095 bytes\n"
              "1 entry has problems\n");
    const Outcome json = mftext({"check", f.path("work.smc"), "--json"});
    EXPECT_EQ(json.status, 1);
    const auto report = nlohmann::json::parse(json.out);
    // JSON has one element per problem, each with its own entry number, so the size is 2 while
    // entries_with_problems stays 1. The size is asserted first because the lines below index into
    // the array.
    ASSERT_EQ(report["problems"].size(), 2u);
    EXPECT_EQ(report["problems"][0]["entry"], 1);
    EXPECT_EQ(report["problems"][0]["kind"], "tag_dropped");
    EXPECT_EQ(report["problems"][1]["kind"], "glossary");
    EXPECT_EQ(report["entries_with_problems"], 1);

    // Once a person has looked at the tags, only the glossary is left.
    ASSERT_EQ(mftext({"project", "checked", f.path("work.smc"), "1"}).status, 0);
    // Marking entry 1 as checked takes away tag_dropped only, so the two problems become one.
    const Outcome checked = mftext({"check", f.path("work.smc"), "--json"});
    EXPECT_EQ(nlohmann::json::parse(checked.out)["problems"].size(), 1u);
}

TEST(Check, AScriptFileIsCheckedAgainstTheProjectsOriginalsWithoutAnyRom) {
    const ProjectFiles f;
    write_clean_rom(f);
    // Row 2 has no translation and row 4 has no original text. Neither may count as a problem.
    f.write("de.csv",
            "number,original,translation\r\n"
            "1,Hello(Pause:5)world.,Hallo(Pause:5)Welt.\r\n"
            "2,x,\r\n"
            "3,Hi,Hallo\r\n"
            "4,,Na gut\r\n");
    // What the project's store holds does not count here: entry 6 ("Hi",
    // as 3) is not translated in the file.
    ASSERT_EQ(mftext({"project", "status", f.path("work.mftproj.json"), "translated", "6"}).status,
              0);
    // With both ROMs gone, the originals can only come from the project file, so a check that
    // still opened a ROM would fail here.
    std::filesystem::remove(f.path("work.smc"));
    std::filesystem::remove(f.path("clean.smc"));
    const Outcome run =
        mftext({"check", f.path("de.csv"), "--project", f.path("work.mftproj.json")});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(lines_of(run.out).back(), "No problems found");

    // One row for each way a file can be refused: entry 1 quotes an original that differs from the
    // project's "Hello(Pause:5)world.", and entry 3 has a tag whose argument is not a number.
    f.write("bad.csv",
            "number,original,translation\r\n"
            "1,Another original,Hallo\r\n"
            "3,Hi,(Pause:x)\r\n");
    const Outcome bad =
        mftext({"check", f.path("bad.csv"), "--project", f.path("work.mftproj.json")});
    EXPECT_EQ(bad.status, 1);
    // A file that cannot be checked gives no partial report: everything goes to standard error,
    // and standard output stays empty.
    EXPECT_EQ(bad.out, "");
    const auto lines = lines_of(bad.err);
    // One heading with the count, then one line per problem: 1 + 2 = 3.
    ASSERT_EQ(lines.size(), 3u) << bad.err;
    EXPECT_NE(lines[0].find("bad.csv\": cannot be checked: 2 problems"), std::string::npos);
    EXPECT_NE(lines[1].find("entry 1: the original \"Another original\" is not the project's"),
              std::string::npos);
    EXPECT_NE(lines[2].find("entry 3: cannot encode"), std::string::npos);
}

// The original game's own problems are not the translators' to fix: only
// --all adds those of the untranslated entries.
TEST(Check, AllAddsTheUntranslatedOriginalsOwnProblems) {
    const ProjectFiles f;
    // The image is used as it is, without write_clean_rom, because its entries 6 to 9 must keep
    // their codes.
    f.write("game.smc", text_of(game_rom_image()));
    const Outcome init = mftext(
        {"project", "init", f.path("game.smc"), f.path("work.smc"), "--language", "de", "--force"});
    ASSERT_EQ(init.status, 0) << init.err;
    const Outcome run = mftext({"check", f.path("work.smc")});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(lines_of(run.out).back(), "No problems found");
    // Same project as the run above, so the change from status 0 to 1 comes from --all alone.
    const Outcome all = mftext({"check", f.path("work.smc"), "--all", "--json"});
    EXPECT_EQ(all.status, 1);
    const auto report = nlohmann::json::parse(all.out);
    std::vector<std::pair<int, std::string>> problems;
    // Reduced to pairs of entry and kind, so that wording and other fields do not matter, while
    // order and completeness still do.
    for (const auto& p : report["problems"]) {
        problems.emplace_back(p["entry"], p["kind"]);
    }
    EXPECT_EQ(problems, (std::vector<std::pair<int, std::string>>{{6, "code_in_the_text"},
                                                                  {7, "code_in_the_text"},
                                                                  {8, "code_in_the_text"},
                                                                  {9, "code_in_the_text"}}));
}

TEST(Check, NeedsAProject) {
    const ProjectFiles f;
    // A ROM without a project ends with status 1 and a pointer to lint. The script file below,
    // given without --project, ends with status 2.
    const Outcome rom = mftext({"check", f.path("original.smc")});
    EXPECT_EQ(rom.status, 1);
    EXPECT_NE(rom.err.find("has no translation project beside it"), std::string::npos) << rom.err;
    EXPECT_NE(rom.err.find("mftext lint checks a ROM without one"), std::string::npos);
    // The file is empty, yet the message is about the missing project, not about the content.
    f.write("de.po", "");
    const Outcome file = mftext({"check", f.path("de.po")});
    EXPECT_EQ(file.status, 2);
    EXPECT_NE(file.err.find("needs the project it translates (--project)"), std::string::npos);
}

}  // namespace
}  // namespace mf::test
