/*
 * Checks that oddities found while loading a ROM are reported as warnings on stderr and change
 * nothing else. Every command in kCommands is run on every image in kKinds, and the outcome is
 * compared with the same command on the clean image, which clean_run makes once and keeps. Files
 * gives a run its own folder with a ROM, a script and a CSV, so runs do not disturb each other.
 * Two single tests add the program run as a binary and a warning followed by a refusal.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "game_rom.h"

namespace mf::test {
namespace {

// A file that loads but is not quite the ROM the tool expects, and what a
// save of the known script makes of it (given what it makes of the clean
// image).
struct RomKind {
    const char* name;
    // Makes the image afresh at each call; the test calls it again after the run to check that the
    // input ROM is unchanged.
    Bytes (*image)();
    // Turns the bytes saved from the clean image into those expected from this one. A header stays
    // in place, while damage to the pointer table is gone.
    Bytes (*as_saved)(const Bytes& clean_saved);
    std::vector<std::vector<std::string>> warnings;  // per stderr line, parts it holds
};

void PrintTo(const RomKind& c, std::ostream* os) {
    *os << c.name;
}

// For kinds whose saved file must equal the clean one byte for byte, the stale and the zeroed
// pointers among them.
Bytes same(const Bytes& b) {
    return b;
}

// Three parts of a single warning line. It has to stay above kKinds, which copies it while the
// file's globals are initialised in order of definition.
const std::vector<std::string> kStale{
    "2 of 512 pointer entries do not match the strings",
    "the first is entry 3 (0x1234 in the table, 0x0429 by the strings)",
    "Saving will rebuild the table from the strings."};

// The order of the warnings is checked too: with both oddities the header comes first and the
// stale table second.
const RomKind kKinds[] = {
    {"Clean", [] { return game_rom_image(); }, same, {}},
    {"CopierHeader",
     [] { return with_copier_header(game_rom_image()); },
     with_copier_header,
     {{"Copier header detected: offsets +512"}}},
    {"StrippedOf512",
     [] { return stripped_by_512(game_rom_image()); },
     stripped_by_512,
     {{"Copier header missing: offsets -512"}}},
    {"StalePointers", [] { return with_stale_pointers(game_rom_image()); }, same, {kStale}},
    {"CopierHeaderAndStalePointers",
     [] { return with_copier_header(with_stale_pointers(game_rom_image())); },
     with_copier_header,
     {{"Copier header detected: offsets +512"}, kStale}},
    {"NotThisGame",
     [] { return with_zero_pointers(game_rom_image()); },
     same,
     {{"The pointer table does not match the strings",
       "this is very likely not a ROM of this game"}}},
};

// The files of one run: the ROM and what the commands read and write.
struct Files {
    explicit Files(const Bytes& image) {
        write_file(rom, image);
        // Dumped once, from the clean image and not from this run's ROM, so insert gets the same
        // script for every kind and its results can be compared.
        static const std::string known_script = mftext({"dump", known_json_rom().string()}).out;
        write_file(script, bytes_of(known_script));
        // A header without rows is a valid import that changes no entry, so the saved ROM shows
        // only what loading and saving do.
        write_file(csv, bytes_of("number,portrait,coloured,original,translation,notes\r\n"));
    }
    static std::filesystem::path known_json_rom() {
        // Static, so the folder lasts until the program ends and the path handed out stays good.
        // It is declared before path, which needs it.
        static TempDir dir;
        static const auto path = [] {
            const auto p = dir / "known.smc";
            write_file(p, game_rom_image());
            return p;
        }();
        return path;
    }
    TempDir dir;
    std::filesystem::path rom = dir / "game.smc";
    std::filesystem::path script = dir / "script.json";
    std::filesystem::path csv = dir / "script.csv";
    std::filesystem::path out = dir / "out.smc";
    std::filesystem::path po = dir / "out.po";
};

// Which file a command leaves behind, and so what the test compares after the run.
enum class Writes { Nothing, Rom, ScriptFile };

struct LoadingCommand {
    const char* name;
    // Gets the files of the run, since each run has its own paths. The paths turn into strings by
    // themselves on POSIX, where a path holds a std::string.
    std::vector<std::string> (*args)(const Files&);
    Writes writes;
    // When false, the comparison of stdout is left out; the status, the warnings and the files are
    // still checked.
    bool same_stdout = true;  // as for the clean image, paths aside
};

void PrintTo(const LoadingCommand& c, std::ostream* os) {
    *os << c.name;
}

const LoadingCommand kCommands[] = {
    {"Dump",
     [](const Files& f) {
         return std::vector<std::string>{"dump", f.rom};
     },
     Writes::Nothing},
    {"Lint",
     [](const Files& f) {
         return std::vector<std::string>{"lint", f.rom};
     },
     Writes::Nothing},
    {"Info",
     [](const Files& f) {
         return std::vector<std::string>{"info", f.rom};
     },
     Writes::Nothing, false},
    {"Insert",
     [](const Files& f) {
         return std::vector<std::string>{"insert", f.rom, f.script, "--output", f.out};
     },
     Writes::Rom},
    {"Export",
     [](const Files& f) {
         return std::vector<std::string>{"export", f.rom, f.po};
     },
     Writes::ScriptFile},
    {"Import",
     [](const Files& f) {
         return std::vector<std::string>{"import", f.rom, f.csv, "--output", f.out};
     },
     Writes::Rom},
};

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The command on the clean image, once per command: what every other kind
// of file is held against.
struct CleanRun {
    // Held for as long as the outcome, because the tests read the output files from its folder
    // later. A null pointer means that the command has not run yet.
    std::unique_ptr<Files> files;
    Outcome outcome;
};

// Runs the command on first use and returns the kept result after that. The key is the command's
// name, so names in kCommands must be unique. References into a std::map stay valid when more
// entries are added.
const CleanRun& clean_run(const LoadingCommand& command) {
    static std::map<std::string, CleanRun> runs;
    auto& run = runs[command.name];
    if (!run.files) {
        run.files = std::make_unique<Files>(game_rom_image());
        run.outcome = mftext(command.args(*run.files));
    }
    return run;
}

class LoadWarnings : public testing::TestWithParam<std::tuple<LoadingCommand, RomKind>> {};

TEST_P(LoadWarnings, GoToStderrAndChangeNeitherStatusNorStdoutNorTheResult) {
    const auto& [command, kind] = GetParam();
    const CleanRun& reference = clean_run(command);
    const Files& clean = *reference.files;
    const Outcome& want = reference.outcome;
    // The clean image must load without a warning, or it would be no baseline for the others.
    ASSERT_EQ(want.err, "");
    const Files files(kind.image());
    const Outcome run = mftext(command.args(files));

    EXPECT_EQ(run.status, want.status) << run.err;
    const auto lines = lines_of(run.err);
    // The number of lines must match exactly, so a warning too many fails as well, and the Clean
    // kind must give none.
    ASSERT_EQ(lines.size(), kind.warnings.size()) << run.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("mftext: warning: \"" + files.rom.string() + "\": ", 0), 0u)
            << lines[i];
        for (const auto& part : kind.warnings[i]) {
            EXPECT_NE(lines[i].find(part), std::string::npos) << "no «" << part << "» in\n"
                                                              << lines[i];
        }
    }
    if (command.same_stdout) {
        // The two runs work in different temporary folders, so the clean run's folder is swapped
        // for this one's before the texts are compared.
        EXPECT_EQ(run.out,
                  replaced(want.out, clean.dir.path().string(), files.dir.path().string()));
    }
    switch (command.writes) {
        case Writes::Rom:
            // Saving rebuilt the table from the strings, at the place found.
            EXPECT_EQ(file_bytes(files.out), kind.as_saved(file_bytes(clean.out)));
            // The result went to the path after --output, so the ROM that was read keeps its
            // oddities.
            EXPECT_EQ(file_bytes(files.rom), kind.image());
            break;
        case Writes::ScriptFile:
            // The exported file must not depend on the kind of image, so it is compared without
            // any adjustment.
            EXPECT_EQ(file_bytes(files.po), file_bytes(clean.po));
            break;
        case Writes::Nothing:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadWarnings,
                         testing::Combine(testing::ValuesIn(kCommands), testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                             // Joins the two names, as in Dump_CopierHeader. GoogleTest allows
                             // only letters, digits and underscores here.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// As other tools see it: the JSON on stdout stays whole and the status 0.
TEST(LoadWarningsBinary, DumpOfACopierHeaderRom) {
    const Files files(with_copier_header(with_stale_pointers(game_rom_image())));
    const Outcome run = mftext_binary({"dump", files.rom.string()});
    EXPECT_EQ(run.status, 0);
    // Both sides are parsed, so stdout must be one complete JSON document with no warning mixed
    // in.
    EXPECT_EQ(nlohmann::json::parse(run.out),
              nlohmann::json::parse(mftext({"dump", Files::known_json_rom().string()}).out));
    // One line for the header and one for the stale table.
    EXPECT_EQ(lines_of(run.err).size(), 2u) << run.err;
}

// A failing command still says first what it found while loading.
TEST(LoadWarnings, PrecedeARefusal) {
    const Files files(with_copier_header(game_rom_image()));
    // Replaces the good script from the constructor with one that is cut short, so the ROM loads
    // and the refusal comes from the script.
    write_file(files.script, bytes_of("{"));
    const Outcome run = mftext({"insert", files.rom.string(), files.script.string()});
    EXPECT_EQ(run.status, 1);
    const auto lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_NE(lines[0].find("Copier header detected"), std::string::npos);
    EXPECT_NE(lines[1].find("not valid JSON"), std::string::npos);
    EXPECT_EQ(file_bytes(files.rom), with_copier_header(game_rom_image()));
}

}  // namespace
}  // namespace mf::test
