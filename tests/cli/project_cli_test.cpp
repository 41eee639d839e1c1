// mftext project: starting a translation and marking its entries, and the
// commands that find a project beside the ROM they are given.

#include <gtest/gtest.h>

#include "patch/crc32.h"
#include "project_files.h"

namespace mf::test {
namespace {

using Args = std::vector<std::string>;

// The run writes two files, the working ROM and the project, so the test checks both, as well as
// the three lines the command prints about them.
TEST(ProjectInit, CopiesTheOriginalAndSaysWhatItWrote) {
    const ProjectFiles f;
    const Outcome run = mftext(
        {"project", "init", f.path("original.smc"), f.path("work.smc"), "--language", "pt_BR"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Nine bytes hold the eight hex digits that %08X gives, leading zeros included, and the
    // closing null. A shorter buffer would make snprintf cut the last digit.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(crc32_of(demo_rom_image())));
    const auto project = f.json("work.mftproj.json");
    // The count is read from the project just written rather than fixed here, so the default map
    // for pt_BR can grow without breaking the expected output below. It must not be 0, or the test
    // would no longer show that a map was filled in.
    const std::size_t mappings = project["characters"].size();
    EXPECT_GT(mappings, 0u);
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  "Wrote \"" + f.path("work.smc") + "\", a copy of \"" + f.path("original.smc") +
                      "\" (4,194,304 bytes, CRC32 " + crc + ")",
                  "Wrote the project \"" + f.path("work.mftproj.json") +
                      "\" (language pt_BR, 512 entries)",
                  "Character map: " + std::to_string(mappings) +
                      " mappings to start pt_BR with (mftext project char lists and changes "
                      "them)"}));
    EXPECT_EQ(file_bytes(f.path("work.smc")), demo_rom_image());
    EXPECT_EQ(project["version"], 2);
    EXPECT_EQ(project["language"], "pt_BR");
    EXPECT_EQ(project["original_rom"]["file"], "original.smc");
    EXPECT_EQ(project["original_rom"]["crc32"], crc);
    EXPECT_EQ(project["entries"].size(), 512u);
    // An untouched entry holds an explicit JSON null. The key itself has to be there, because
    // operator[] on a const nlohmann object may not be used with a key it lacks.
    EXPECT_EQ(project["entries"][0]["translation"], nullptr);
}

TEST(ProjectInit, CanStartWithAnEmptyCharacterMap) {
    const ProjectFiles f;
    const Outcome run = mftext({"project", "init", f.path("original.smc"), f.path("work.smc"),
                                "--language", "de", "--empty-char-map"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Just the two "Wrote" lines remain; the third line, which counts the mappings, is left out
    // rather than printed with a 0.
    EXPECT_EQ(lines_of(run.out).size(), 2u) << run.out;
    EXPECT_EQ(run.out.find("Character map"), std::string::npos);
    EXPECT_EQ(f.json("work.mftproj.json")["characters"], nlohmann::json::array());
}

// One way to start a project that must fail. The test runs prepare in a fresh folder, then the
// command, and looks for says as a part of the one line on stderr.
struct InitRefusal {
    const char* name;
    std::function<void(const ProjectFiles&)> prepare;
    Args args;  // after "project init"; "@x" stands for the path of x
    // In the table, 2 goes with arguments that are wrong in themselves, such as a missing
    // language, and 1 with what the folder holds or lacks, such as a file that exists already.
    int status;
    std::string says;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as InitRefusal. Without it a failing case would be shown as a dump of the struct's
// bytes.
void PrintTo(const InitRefusal& r, std::ostream* os) {
    *os << r.name;
}

// The expected texts start at the file name, because the folder before it differs from run to run.
// WorkingIsTheOriginal passes --force on purpose: forcing must not let the original be replaced.
// The names become test names, so they have to be unique and made of letters, digits or
// underscores.
const InitRefusal kInitRefusals[] = {
    {"WorkingExists",
     [](const ProjectFiles& f) { f.write("work.smc", "mine"); },
     {"@original.smc", "@work.smc", "--language", "de"},
     1,
     "work.smc\": exists already; replacing a working ROM must be asked for (--force replaces it)"},
    {"ProjectExists",
     [](const ProjectFiles& f) { f.write("work.mftproj.json", "{}"); },
     {"@original.smc", "@work.smc", "--language", "de"},
     1,
     "work.mftproj.json\": exists already"},
    {"WorkingIsTheOriginal",
     [](const ProjectFiles&) {},
     {"@original.smc", "@original.smc", "--language", "de", "--force"},
     2,
     "is the original"},
    {"LanguageNoCode",
     [](const ProjectFiles&) {},
     {"@original.smc", "@work.smc", "--language", "Deutsch"},
     2,
     "not a language code"},
    {"NoLanguage", [](const ProjectFiles&) {}, {"@original.smc", "@work.smc"}, 2, "--language"},
    {"NoOriginal",
     [](const ProjectFiles&) {},
     {"@gone.smc", "@work.smc", "--language", "de"},
     1,
     "gone.smc\": does not exist"},
    {"OriginalTooShort",
     [](const ProjectFiles& f) { f.write("tiny.smc", "tiny"); },
     {"@tiny.smc", "@work.smc", "--language", "de"},
     1,
     "tiny.smc\""},
};

class ProjectInitRefuses : public testing::TestWithParam<InitRefusal> {};

TEST_P(ProjectInitRefuses, WithOneLineAndWritesNothing) {
    const ProjectFiles f;
    GetParam().prepare(f);
    Args args{"project", "init"};
    for (const auto& a : GetParam().args) {
        // "@work.smc" becomes the full path of work.smc in this test's folder, while "--language"
        // and "de" pass through unchanged. The table can't hold the paths itself, as the folder
        // exists only once the test runs.
        args.push_back(a.starts_with("@") ? f.path(a.substr(1)) : a);
    }
    // Taken after prepare, so a file that a case plants, such as the "mine" in work.smc, counts as
    // part of the folder and must come through with its bytes unchanged.
    const auto before = f.snapshot();
    const Outcome run = mftext(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(f.snapshot(), before);
}

// The last argument names each case after its row, so that a failure ends in /WorkingExists rather
// than in an index that shifts when rows are added.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectInitRefuses, testing::ValuesIn(kInitRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectInit, ForceReplacesAnEarlierStart) {
    const ProjectFiles f;
    f.init();
    // Other bytes are put in the ROM first, since init had already left a copy of the original
    // there and a command that skipped the copy would pass. In the same way fr differs from the de
    // that init records.
    f.write("work.smc", "an old working ROM");
    const Outcome run = mftext({"project", "init", f.path("original.smc"), f.path("work.smc"),
                                "--language", "fr", "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(f.path("work.smc")), demo_rom_image());
    EXPECT_EQ(f.json("work.mftproj.json")["language"], "fr");
}

TEST(ProjectMarks, SetStatusNoteCheckedTermAndTeam) {
    const ProjectFiles f;
    f.init();
    const std::string rom = f.path("work.smc");
    const std::string project = f.path("work.mftproj.json");
    // A status moves a translation into the working ROM or out of it: the
    // ROM is written with the project.
    const std::string wrote =
        "Wrote 512 entries into \"" + rom + "\"\nWrote the project \"" + project + "\"\n";
    // The order matters: the first command marks entries 3, 4, 5 and 9, hence "4 entries", and the
    // second moves entry 4 on to translated. One names the ROM and the other the project file, and
    // both must find the same pair of files.
    for (const auto& [args, says] : std::vector<std::pair<Args, std::string>>{
             {{"project", "status", rom, "needs-review", "3-5", "9"},
              "Marked 4 entries needs review"},
             {{"project", "status", project, "translated", "4"}, "Marked 1 entry translated"}}) {
        const Outcome run = mftext(args);
        ASSERT_EQ(run.status, 0) << args[1] << ": " << run.err;
        EXPECT_EQ(run.out, says + "\n" + wrote);
    }
    // These commands touch the project alone, so each prints one line and none about the ROM. The
    // term heron is added and then removed, which leaves one glossary term for the check below.
    // The note's literal is split because a hex escape takes in every hex digit after it, and the
    // "a" of "angrily" is one.
    const std::vector<std::pair<Args, std::string>> steps{
        {{"project", "note", rom, "9",
          "Ysa says it \xE2\x80\x9C"
          "angrily\xE2\x80\x9D"},
         "Set the note of entry 9"},
        {{"project", "checked", rom, "5"}, "Marked the tags of 1 entry checked"},
        {{"project", "term", rom, "Marrowfen", "Moorfenn", "--note", "the marsh"},
         "Set the glossary term \"Marrowfen\", rendered \"Moorfenn\""},
        {{"project", "term", rom, "heron", "Reiher"},
         "Set the glossary term \"heron\", rendered \"Reiher\""},
        {{"project", "term", rom, "heron", "--remove"}, "Removed the glossary term \"heron\""},
        {{"project", "set", rom, "--team", "Fen team <fen@marrowfen-fans.net>"},
         "Set the team of the PO header"},
    };
    for (const auto& [args, says] : steps) {
        const Outcome run = mftext(args);
        ASSERT_EQ(run.status, 0) << args[1] << ": " << run.err;
        EXPECT_EQ(run.out, says + " in \"" + project + "\"\n");
    }
    // Entries are numbered from 1 on the command line and from 0 in the JSON array, so e[2] is
    // entry 3 and e[8] is entry 9. Entry 10, e[9], was never named and shows that the marks did
    // not spill over.
    const auto p = f.json("work.mftproj.json");
    const auto& e = p["entries"];
    EXPECT_EQ(e[2]["status"], "needs review");
    EXPECT_EQ(e[3]["status"], "translated");
    EXPECT_EQ(e[4]["status"], "needs review");
    EXPECT_EQ(e[4]["checked"], true);
    EXPECT_EQ(e[8]["status"], "needs review");
    EXPECT_EQ(e[8]["note"],
              "Ysa says it \xE2\x80\x9C"
              "angrily\xE2\x80\x9D");
    EXPECT_EQ(e[9]["status"], "untranslated");
    ASSERT_EQ(p["glossary"].size(), 1u);
    EXPECT_EQ(p["glossary"][0]["rendering"], "Moorfenn");
    EXPECT_EQ(p["glossary"][0]["note"], "the marsh");
    EXPECT_EQ(p["team"]["language_team"], "Fen team <fen@marrowfen-fans.net>");
    // The translator came from init. Setting the team alone must leave it as it was.
    EXPECT_EQ(p["team"]["translator"], "Jo Doe <jo@marrowfen-fans.net>");

    // Clearing stores false rather than dropping the key, which the comparison below depends on.
    const Outcome cleared = mftext({"project", "checked", rom, "5", "--clear"});
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][4]["checked"], false);
}

// Status 2 is for arguments that are wrong whatever the project holds: an unknown status, a range
// that runs backwards, entry 0, text that is not UTF-8. Status 1 is for well-formed ones that do
// not fit, such as entry 513 of 512 or a term the glossary lacks. In the row with 2 and 1000 the
// first number is valid, and still nothing may be marked.
const std::vector<std::pair<Args, int>> kMarkRefusals{
    {{"project", "status", "@work.smc", "done", "3"}, 2},
    {{"project", "status", "@work.smc", "translated", "3-x"}, 2},
    {{"project", "status", "@work.smc", "translated", "7-3"}, 2},
    {{"project", "status", "@work.smc", "translated", "513"}, 1},
    {{"project", "note", "@work.smc", "0", "x"}, 2},
    {{"project", "note", "@work.smc", "600", "x"}, 1},
    {{"project", "checked", "@work.smc", "2", "1000"}, 1},
    {{"project", "term", "@work.smc", "Marrowfen"}, 2},
    {{"project", "term", "@work.smc", "\xFC", "Euro"}, 2},  // not UTF-8
    {{"project", "note", "@work.smc", "3", "\xFC"}, 2},
    {{"project", "term", "@work.smc", "gone", "--remove"}, 1},
    {{"project", "set", "@work.smc"}, 2},
    {{"project", "show", "@original.smc"}, 1},
    {{"project", "status", "@gone.smc", "translated", "1"}, 1},
};

TEST(ProjectMarks, RefusalsWriteNothing) {
    const ProjectFiles f;
    f.init();
    // One snapshot serves all rows because each must leave the folder as it found it. If one row
    // did write, the rows after it would fail as well, so the first failure is the one to look at.
    const auto before = f.snapshot();
    for (const auto& [args, status] : kMarkRefusals) {
        Args real;
        for (const auto& a : args) {
            real.push_back(a.starts_with("@") ? f.path(a.substr(1)) : a);
        }
        // Built from the unexpanded arguments, so a failure message reads like the row of the
        // table, "@work.smc" and all, without the folder's path.
        std::string named;
        for (const auto& a : args) {
            named += " " + a;
        }
        const Outcome run = mftext(real);
        EXPECT_EQ(run.status, status) << named << ": " << run.err;
        EXPECT_EQ(run.out, "") << named;
        EXPECT_EQ(lines_of(run.err).size(), 1u) << named << ": " << run.err;
        EXPECT_EQ(changes(before, f.snapshot()), "") << named;
    }
}

TEST(ProjectShow, TellsHowFarTheTranslationIs) {
    const ProjectFiles f;
    f.init();
    // 128 of 512 entries make exactly 25%, so no rounding is involved. With entry 200 under
    // review, 512 - 128 - 1 = 383 are left as untranslated.
    ASSERT_EQ(mftext({"project", "status", f.path("work.smc"), "translated", "1-128"}).status, 0);
    ASSERT_EQ(mftext({"project", "status", f.path("work.smc"), "needs-review", "200"}).status, 0);
    const Outcome run = mftext({"project", "show", f.path("work.smc")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    // An assertion rather than an expectation, since the checks below index up to lines[12].
    ASSERT_EQ(lines.size(), 13u) << run.out;
    EXPECT_EQ(lines[0], "Project: \"" + f.path("work.mftproj.json") + "\"");
    EXPECT_EQ(lines[1], "Language: de");
    // rfind with position 0 can match only at the start of the line, so this tests for a prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(
        lines[3].rfind("Original ROM: \"" + f.path("original.smc") + "\", 4,194,304 bytes", 0), 0u);
    EXPECT_EQ(lines[4], "Translator: Jo Doe <jo@marrowfen-fans.net>");
    EXPECT_EQ(lines[5], "Language team: (none)");
    EXPECT_EQ(lines[7], "Translated: 128 of 512 entries (25%)");
    EXPECT_EQ(lines[8], "Needs review: 1");
    EXPECT_EQ(lines[9], "Untranslated: 383");
    EXPECT_EQ(lines[11], "Glossary: 0 terms");
    EXPECT_EQ(lines[12],
              "Character map: " + std::to_string(f.json("work.mftproj.json")["characters"].size()) +
                  " mappings");
    // Drafts are said when there are any.
    ASSERT_EQ(mftext({"project", "status", f.path("work.smc"), "untranslated", "1-3"}).status, 0);
    const Outcome drafts = mftext({"project", "show", f.path("work.smc")});
    ASSERT_EQ(drafts.status, 0) << drafts.err;
    EXPECT_EQ(lines_of(drafts.out).back(), "Drafts not taken: 3");
}

// The commands that take a ROM find its project beside it by themselves,
// and refuse one that cannot be read or does not belong to the ROM.
TEST(ProjectBesideTheRom, ABrokenOneStopsEveryCommandThatUsesIt) {
    const ProjectFiles f;
    f.init();
    // The file holds nothing but its format and a version too high, yet the message expected is
    // about the version. So the version has to be judged before the fields that are absent.
    f.write("work.mftproj.json", "{\"format\": \"Marrowfen translation project\", \"version\": 9}");
    const auto before = f.snapshot();
    // de.po is not in the folder, so import must report the broken project even though its own
    // input is absent too. For patch the project is the one beside the second ROM, the working
    // one.
    for (const Args& args : std::vector<Args>{
             {"export", f.path("work.smc"), f.path("de.po")},
             {"import", f.path("work.smc"), f.path("de.po")},
             {"check", f.path("work.smc")},
             {"patch", f.path("original.smc"), f.path("work.smc"), f.path("de.bps")},
         }) {
        const Outcome run = mftext(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_NE(run.err.find("work.mftproj.json\": was written by a newer version"),
                  std::string::npos)
            << args[0] << ": " << run.err;
        EXPECT_EQ(f.snapshot(), before) << args[0];
    }
}

TEST(ProjectBesideTheRom, AProjectOfAnotherScriptIsRefused) {
    const ProjectFiles f;
    f.init();
    auto project = f.json("work.mftproj.json");
    // Dropping the last of 512 entries keeps the file valid JSON of the current version, so the
    // count is what gives the mismatch away.
    project["entries"].erase(project["entries"].size() - 1);
    f.write("work.mftproj.json", project.dump(2));
    const Outcome run = mftext({"export", f.path("work.smc"), f.path("de.po")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("does not belong to"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("511 entries, the ROM 512"), std::string::npos) << run.err;
}

TEST(ProjectBesideTheRom, EditsMadeWithoutItCountAsTranslatedAndAreSaid) {
    const ProjectFiles f;
    f.init();
    // The text is changed by way of dump and insert, which puts it into the ROM and leaves the
    // project file unaware of it. Index 6 is entry 7.
    const Outcome dumped = mftext({"dump", f.path("work.smc")});
    auto script = nlohmann::json::parse(dumped.out);
    script["entries"][6]["text"] = "Eine Zeile";
    f.write("s.json", script.dump());
    ASSERT_EQ(mftext({"insert", f.path("work.smc"), f.path("s.json")}).status, 0);
    const Outcome run = mftext({"export", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    // This goes to stderr although the export succeeds: it is a notice, not a refusal.
    EXPECT_NE(run.err.find("work.mftproj.json\": 1 entry holds a text the project did not "
                           "know of (saved without the project, or by another program); the "
                           "project takes it as its translation."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][6]["translation"], nullptr);  // not saved
    EXPECT_NE(f.text("de.po").find("msgstr \"Eine Zeile\""), std::string::npos);
}

TEST(ProjectBesideTheRom, ImportInAProjectSavesIntoItsWorkingRomOnly) {
    const ProjectFiles f;
    f.init();
    // The file is a plain export, so there is nothing in it to object to and the refusal can come
    // only from --output.
    ASSERT_EQ(mftext({"export", f.path("work.smc"), f.path("de.csv")}).status, 0);
    const auto before = f.snapshot();
    const Outcome run =
        mftext({"import", f.path("work.smc"), f.path("de.csv"), "--output", f.path("x.smc")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--output is for ROMs without a project"), std::string::npos) << run.err;
    EXPECT_EQ(f.snapshot(), before);
}

TEST(ProjectBesideTheRom, AnotherProjectCanBeNamed) {
    const ProjectFiles f;
    f.init("work.smc");
    // No project file goes by the name of copy.smc, so the export depends on --project to find
    // one.
    std::filesystem::copy_file(f.path("work.smc"), f.path("copy.smc"));
    const Outcome run = mftext(
        {"export", f.path("copy.smc"), f.path("de.po"), "--project", f.path("work.mftproj.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Project \"" + f.path("work.mftproj.json") + "\" (de)"),
              std::string::npos)
        << run.out;
    // The header is matched as the PO file spells it, with a backslash and an n inside the quotes,
    // not with a line break.
    EXPECT_NE(f.text("de.po").find("\"Language: de\\n\""), std::string::npos);
}

// CSV files from spreadsheets, separated by semicolons or tabs.
struct SeparatorCase {
    char separator;
    std::string name;
    std::string field;        // the translation as the file writes it
    std::string translation;  // as it reads
};

class ImportCsvSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ImportCsvSeparator, IsTakenAndSaid) {
    const SeparatorCase& c = GetParam();
    const ProjectFiles f;
    f.init();
    const std::string s(1, c.separator);
    // For the semicolon this gives number;original;translation and then 1;Welcome to
    // Marrowfen!;"Hallo, du!", each line ending in CR LF. No option names the separator, so the
    // command must work it out from the file.
    f.write("de.csv", "number" + s + "original" + s + "translation\r\n1" + s +
                          "Welcome to Marrowfen!" + s + c.field + "\r\n");
    const Outcome run = mftext({"import", f.path("work.smc"), f.path("de.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.out)[0], "Imported 1 translation from \"" + f.path("de.csv") + "\" (" +
                                        c.name + "-separated)");
    const Outcome dumped = mftext({"dump", f.path("work.smc")});
    EXPECT_EQ(nlohmann::json::parse(dumped.out)["entries"][0]["text"], c.translation);
}

// The translation contains a comma in all three cases. The comma-separated file has to quote it,
// and the tab-separated one leaves it bare to show that a comma does not split a field there.
INSTANTIATE_TEST_SUITE_P(
    Separators, ImportCsvSeparator,
    testing::Values(SeparatorCase{',', "comma", "\"Hallo, du!\"", "Hallo, du!"},
                    SeparatorCase{';', "semicolon", "\"Hallo, du!\"", "Hallo, du!"},
                    SeparatorCase{'\t', "tab", "Hallo, du!", "Hallo, du!"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mf::test
