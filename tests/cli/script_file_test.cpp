/*
 * Runs the export and import commands on a known ROM in a temporary folder and checks exit status,
 * messages and the files left behind. The accepted cases export or write a script file, edit its
 * text the way a translator would, import it and read the ROM back through the dump command, so an
 * import is judged by what another command sees. The refused cases write their inputs first, take
 * a snapshot of the folder, run the command and compare the folder with the snapshot. Entry
 * numbers in script files and messages count from 1, while the dumped JSON array is indexed from
 * 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"

namespace mf::test {
namespace {

// Returns a value, so it can't use ASSERT, which needs a void function. A failed dump is recorded
// and the parse goes ahead, throwing if the output is not JSON.
nlohmann::json entries_of(const std::filesystem::path& rom) {
    const Outcome run = mftext({"dump", rom.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out)["entries"];
}

// Callers search the result for "\r\n" as well as for lone "\n", so line ends must arrive here
// unconverted.
std::string text_file(const std::filesystem::path& path) {
    return text_of(file_bytes(path));
}

// Edits the first match only, so `from` has to be specific enough to name one place. ASSERT_NE
// leaves just this function: when `from` is absent the text stays unchanged, the test is marked
// failed and the caller carries on.
void replace_once(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "no «" << from << "» in the exported file";
    text.replace(at, from.size(), to);
}

// What a translator does to the exported file: fills in the translation of
// entry `number` (1-based, one of the known entries).
void translate(std::string& file, const std::string& ext, std::size_t number,
               const std::string& translation) {
    // `number` must be at least 1 and within the known entries; 0 would wrap around to a huge
    // index.
    const KnownEntry& e = known_entries()[number - 1];
    if (ext == "po") {
        // The text is pasted in unescaped, so neither the entry nor the translation may hold a
        // quote, a backslash or a line break. Entries 1 and 3, the ones used here, are plain.
        const std::string message =
            "msgctxt \"" + std::to_string(number) + "\"\nmsgid \"" + e.text + "\"\nmsgstr \"";
        // The closing quote makes the match demand an empty msgstr. An entry that already has a
        // translation is not found, and the test fails instead of overwriting it.
        replace_once(file, message + "\"", message + translation + "\"");
    } else {
        // The status the export wrote stays as it is: a translation typed
        // beside "untranslated" is taken all the same.
        const std::string record =
            std::to_string(number) + "," + e.portrait + "," + e.coloured + "," + e.text + ",";
        // Entry 1 is exported as "1,Tamsel,Yes,Hello(Pause:5)world.,,,untranslated". The record
        // ends after the original's comma, so the translation goes in there, followed by the empty
        // notes and the status. No cell is quoted, so a text with a comma would shift the columns.
        replace_once(file, record + ",,untranslated\r\n",
                     record + translation + ",,untranslated\r\n");
    }
}

// The parameters are the script file's extension, which picks the format, and whether the import
// saves to a copy (true) or into the ROM itself (false).
class ScriptFileRoundTrip : public testing::TestWithParam<std::tuple<std::string, bool>> {
  protected:
    void SetUp() override {
        write_file(rom_, image_);
        script_ = dir_ / ("script." + std::get<0>(GetParam()));
    }
    std::filesystem::path target() const { return std::get<1>(GetParam()) ? out_ : rom_; }

    // Members are initialised in this order and the paths below are built from `dir_`, so it has
    // to stay first.
    TempDir dir_;
    Bytes image_ = game_rom_image();
    std::filesystem::path rom_ = dir_ / "game.smc";
    std::filesystem::path out_ = dir_ / "game Hack.smc";
    std::filesystem::path script_;
};

// Exports, fills in entries 1 and 3, imports, then compares the entries before and after, so that
// both the change and the absence of other changes are checked.
TEST_P(ScriptFileRoundTrip, TranslationsComeBackFromDumpAndTheRestStays) {
    const auto& [ext, to_copy] = GetParam();
    const Outcome exported = mftext({"export", rom_.string(), script_.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    // An export only reads the ROM.
    EXPECT_EQ(file_bytes(rom_), image_);

    std::string file = text_file(script_);
    translate(file, ext, 1, "Hallo(Pause:5)Welt.");
    translate(file, ext, 3, "Servus");
    write_file(script_, bytes_of(file));

    // Must be read before the import: when saving in place, `rom_` is overwritten and the old
    // entries are gone.
    const auto before = entries_of(rom_);
    std::vector<std::string> args{"import", rom_.string(), script_.string()};
    if (to_copy) {
        args.insert(args.end(), {"--output", out_.string()});
    }
    const Outcome imported = mftext(args);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    // The separator is reported for CSV only. All 512 entries are counted as written although just
    // two were translated, since the whole script is saved.
    EXPECT_EQ(lines_of(imported.out),
              (std::vector<std::string>{"Imported 2 translations from \"" + script_.string() +
                                            "\"" + (ext == "csv" ? " (comma-separated)" : ""),
                                        "Wrote 512 entries into \"" + target().string() + "\""}));

    const auto after = entries_of(target());
    ASSERT_EQ(after.size(), 512u);
    EXPECT_EQ(after[0]["text"], "Hallo(Pause:5)Welt.");
    EXPECT_EQ(after[2]["text"], "Servus");
    // Indexes 0 and 2 are entries 1 and 3. A translation replaces the text alone; portrait and
    // coloured keep their values.
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(after[i]["portrait"], before[i]["portrait"]);
        EXPECT_EQ(after[i]["coloured"], before[i]["coloured"]);
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != 0 && i != 2) {
            EXPECT_EQ(after[i]["text"], before[i]["text"]) << "entry " << i + 1;
        }
    }
    // With --output the source ROM must stay byte for byte the same, not just keep its entries.
    if (to_copy) {
        EXPECT_EQ(file_bytes(rom_), image_);
    }
}

// Two formats times two destinations give four tests, named like "po_InPlace" and "csv_Output".
// The names must be unique and may hold only letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Formats, ScriptFileRoundTrip,
                         testing::Combine(testing::Values(std::string("po"), std::string("csv")),
                                          testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "_Output" : "_InPlace");
                         });

// The exported files as a translation tool reads them.
TEST(Export, CsvHasEveryEntryAndPoEveryNonEmptyOne) {
    TempDir dir;
    const auto rom = dir / "game.smc";
    write_file(rom, game_rom_image());
    const Outcome csv = mftext({"export", rom.string(), (dir / "s.csv").string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "Wrote 512 entries to \"" + (dir / "s.csv").string() + "\"\n");
    // Records end in CR LF; a cell breaks its line (LF) after each (return).
    std::vector<std::string> records;
    const std::string csv_text = text_file(dir / "s.csv");
    // Splits at CR LF only, so a lone LF inside a cell stays within its record. Text after the
    // last CR LF would be dropped, which is why the count below also shows that the last record is
    // terminated.
    for (std::size_t from = 0, end; (end = csv_text.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
        records.push_back(csv_text.substr(from, end - from));
    }
    // One header and 512 entries, so entry n sits at index n.
    ASSERT_EQ(records.size(), 513u);
    EXPECT_EQ(records[0], "number,portrait,coloured,original,translation,notes,status");
    EXPECT_EQ(records[1], "1,Tamsel,Yes,Hello(Pause:5)world.,,,untranslated");
    EXPECT_EQ(records[512], "512,None,?,,,,untranslated");
    EXPECT_NE(csv_text.find("(return)\n"), std::string::npos);

    // Entries 4 and 5 and the 503 behind the known ones are empty.
    const Outcome po = mftext({"export", rom.string(), (dir / "s.po").string()});
    ASSERT_EQ(po.status, 0) << po.err;
    // 2 + 503 = 505 entries are empty, and 512 - 505 leaves the 7 that are written.
    EXPECT_EQ(po.out, "Wrote 7 entries to \"" + (dir / "s.po").string() +
                          "\" (505 empty entries left out)\n");
    const std::string text = text_file(dir / "s.po");
    EXPECT_NE(text.find("#. portrait: Tamsel\n#. coloured: Yes\n#: script:1\nmsgctxt \"1\"\n"
                        "msgid \"Hello(Pause:5)world.\"\nmsgstr \"\"\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("msgctxt \"4\""), std::string::npos);
}

// The files a refused import or export must leave as they were.
class ScriptFiles {
  public:
    ScriptFiles() {
        write_file(dir_ / "game.smc", game_rom_image());
        write_file(dir_ / "rom.csv", game_rom_image());  // a ROM with an odd name
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Const because it changes the folder on disk and not the object, which lets tests hold a
    // const ScriptFiles. Call it before snapshot(), or the new file shows up as a change.
    void write(const std::string& name, const std::string& text) const {
        write_file(dir_ / name, bytes_of(text));
    }
    FolderState snapshot() const { return folder_state(dir_.path()); }

  private:
    TempDir dir_;
};

const std::string kCsvHead = "number,original,translation\r\n";

// A CSV that must be refused, with the fragments its message must contain, in no particular order.
struct ImportRefusal {
    const char* name;
    std::string csv;  // the file t.csv
    std::vector<std::string> says;
    // A single problem fits on one line. Several take a heading and one line each, so two problems
    // make 3 lines and three make 4.
    std::size_t lines = 1;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ImportRefusal& c, std::ostream* os) {
    *os << c.name;
}

class ImportRefuses : public testing::TestWithParam<std::tuple<ImportRefusal, bool>> {};

// Each case runs in place and with --output; the snapshot comparison also catches an out.smc that
// was created despite the refusal.
TEST_P(ImportRefuses, ListsEveryProblemAndWritesNothing) {
    const auto& [c, to_copy] = GetParam();
    const ScriptFiles files;
    files.write("t.csv", c.csv);
    std::vector<std::string> args{"import", files.path("game.smc"), files.path("t.csv")};
    if (to_copy) {
        args.insert(args.end(), {"--output", files.path("out.smc")});
    }
    const auto before = files.snapshot();
    const Outcome run = mftext(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const auto lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), c.lines) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: ", 0), 0u) << run.err;
    // Lines after the heading are indented by two spaces, one problem on each.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("  ", 0), 0u) << lines[i];
    }
    for (const auto& part : c.says) {
        EXPECT_NE(run.err.find(part), std::string::npos) << "no «" << part << "» in\n" << run.err;
    }
    EXPECT_EQ(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportRefuses,
    testing::Combine(
        testing::Values(
            ImportRefusal{"ChangedOriginal",
                          kCsvHead + "1,Hello world,Hallo\r\n",
                          {"cannot import \"",
                           "t.csv\": entry 1: the original \"Hello world\" is "
                           "no longer the ROM's text \"Hello(Pause:5)world.\"",
                           "nothing was written", "--force imports it anyway"}},
            ImportRefusal{"TwoChangedOriginals",
                          kCsvHead + "1,Hello world,Hallo\r\n3,Ho,Servus\r\n",
                          {"2 problems; nothing was written; --force imports them anyway:",
                           "\n  entry 1: the original", "\n  entry 3: the original \"Ho\""},
                          3},
            ImportRefusal{"UnknownEntry",
                          kCsvHead + "600,x,y\r\n",
                          {"entry 600: there is no such entry; the script has 512"}},
            ImportRefusal{"DuplicateEntry",
                          kCsvHead + "3,Hi,A\r\n3,Hi,B\r\n",
                          {"entry 3: is in the file twice (lines 2 and 3)"}},
            ImportRefusal{"BadTag",
                          kCsvHead + "1,Hello(Pause:5)world.,Hallo(Pause:300)\r\n",
                          {"entry 1: cannot encode \"Hallo(Pause:300)\"", "outside 0 to 255"}},
            ImportRefusal{"TagWithoutClose",
                          kCsvHead + "3,Hi,(Animation:2\r\n",
                          {"entry 3: cannot encode", "has no \")\""}},
            ImportRefusal{"BeyondLatin1",
                          kCsvHead + "3,Hi,Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\r\n",
                          {"entry 3: the translation holds U+20AC"}},
            // A line break was read as a (return); any other control
            // character is no text's.
            ImportRefusal{"ControlCharacterInATranslation",
                          kCsvHead + "3,Hi,\"a\tb\"\r\n",
                          {"entry 3: the translation holds the control character 9 at position 2"}},
            // Every problem at once, and --force said to help with only one.
            ImportRefusal{"SeveralKinds",
                          kCsvHead + "1,Hello world,Hallo\r\n3,Hi,(Pause:300)\r\n600,x,y\r\n",
                          {"3 problems; nothing was written; --force would take the entry whose "
                           "original differs, but not mend the others:",
                           "\n  entry 1: the original", "\n  entry 3: cannot encode",
                           "\n  entry 600: there is no such entry"},
                          4},
            ImportRefusal{"MalformedCsv",
                          kCsvHead + "1,\"Hello,Hallo\r\n",
                          {"mftext: \"", "t.csv\": line 2", "nothing was written"}},
            ImportRefusal{"NoOriginalColumn",
                          "number,translation\r\n1,Hallo\r\n",
                          {"t.csv\": line 1: ", "original", "nothing was written"}},
            // Said of the ROM it would be saved into, which has no room.
            ImportRefusal{"TooLongForTheBlock",
                          kCsvHead + "3,Hi," + std::string(28'000, 'a') + "\r\n",
                          {".smc\": the script takes 28,577 bytes, 482 more than the 28,095",
                           "nothing was written"}}),
        testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_Output" : "_InPlace");
    });

// `args` is a function and not a ready list because the paths depend on a temporary folder that
// exists only once the test runs. Lambdas without captures convert to this pointer type.
struct ArgumentRefusal {
    const char* name;
    std::vector<std::string> (*args)(const ScriptFiles&);
    int status;
    std::string says;
};

void PrintTo(const ArgumentRefusal& c, std::ostream* os) {
    *os << c.name;
}

using Args = std::vector<std::string>;

// Status 2 is for arguments that are wrong in themselves, such as an unknown extension or an
// output that is also an input. Status 1 is for files or folders that turn out to be missing.
const ArgumentRefusal kArgumentRefusals[] = {
    {"ExportToAnUnknownFormat",
     [](const ScriptFiles& f) {
         return Args{"export", f.path("game.smc"), f.path("s.txt")};
     },
     2, "names no script file format: end it in .po, .pot or .csv"},
    {"ExportOverTheRom",
     [](const ScriptFiles& f) {
         // The ROM is called rom.csv so that its extension passes as a script format and the
         // refusal has to come from the two paths being the same.
         return Args{"export", f.path("rom.csv"), f.path("rom.csv")};
     },
     2, "is the ROM"},
    {"ExportFromAMissingRom",
     [](const ScriptFiles& f) {
         return Args{"export", f.path("gone.smc"), f.path("s.po")};
     },
     1, "gone.smc\": does not exist"},
    {"ExportIntoAMissingFolder",
     [](const ScriptFiles& f) {
         // The fragment ends in the closing quote, so the message must quote the missing folder
         // and not the file inside it.
         return Args{"export", f.path("game.smc"), f.path("no/s.po")};
     },
     1, "no\""},
    {"ImportFromAnUnknownFormat",
     [](const ScriptFiles& f) {
         // t.xlsx is never created, yet the expected complaint is about the format: the extension
         // is judged before the file is opened.
         return Args{"import", f.path("game.smc"), f.path("t.xlsx")};
     },
     2, "names no script file format"},
    {"ImportOutputOverTheScriptFile",
     [](const ScriptFiles& f) {
         return Args{"import", f.path("game.smc"), f.path("t.csv"), "--output", f.path("t.csv")};
     },
     2, "is the script file"},
    {"ImportMissingFile",
     [](const ScriptFiles& f) {
         return Args{"import", f.path("game.smc"), f.path("gone.po")};
     },
     1, "gone.po\": does not exist"},
    {"ImportIntoAMissingRom",
     [](const ScriptFiles& f) {
         return Args{"import", f.path("gone.smc"), f.path("t.csv")};
     },
     1, "gone.smc\": does not exist"},
};

class ScriptArgumentsRefused : public testing::TestWithParam<ArgumentRefusal> {};

// t.csv is valid in every case, so a refusal can't be due to its content.
TEST_P(ScriptArgumentsRefused, WithOneLineAndWritesNothing) {
    const ScriptFiles files;
    files.write("t.csv", kCsvHead + "3,Hi,Servus\r\n");
    const auto before = files.snapshot();
    const Outcome run = mftext(GetParam().args(files));
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptArgumentsRefused, testing::ValuesIn(kArgumentRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Entry 1's original differs from the ROM and is taken and reported; entry 3 matches and is taken
// without remark. Entry 8 has no translation, so it counts neither as imported nor as forced.
TEST(ImportForce, TakesEntriesWhoseOriginalChangedAndSaysWhich) {
    const ScriptFiles files;
    files.write("t.csv", kCsvHead + "1,Hello world,Hallo\r\n3,Hi,Servus\r\n8,Hey,\r\n");
    const Outcome run = mftext({"import", files.path("game.smc"), files.path("t.csv"), "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Entry 8 brings no translation: its original is never looked at.
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{
                  "Imported 2 translations from \"" + files.path("t.csv") + "\" (comma-separated)",
                  "Taken with --force although the original is no longer the ROM's text: entry 1",
                  "Wrote 512 entries into \"" + files.path("game.smc") + "\""}));
    const auto after = entries_of(files.path("game.smc"));
    EXPECT_EQ(after[0]["text"], "Hallo");
    EXPECT_EQ(after[2]["text"], "Servus");
    EXPECT_EQ(after[7]["text"], known_entries()[7].text);  // an empty translation keeps it
}

// The parameter says whether --fuzzy is passed.
class ImportFuzzy : public testing::TestWithParam<bool> {};

TEST_P(ImportFuzzy, TranslationsMarkedFuzzyWaitForTheOption) {
    const bool take = GetParam();
    const ScriptFiles files;
    ASSERT_EQ(mftext({"export", files.path("game.smc"), files.path("t.po")}).status, 0);
    std::string po = text_file(files.path("t.po"));
    // Entry 3 gets its translation and the fuzzy flag in one edit, while entry 1 below gets an
    // ordinary translation, so each run has one of both kinds.
    replace_once(po, "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"\"",
                 "#, fuzzy\nmsgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"Servus\"");
    translate(po, "po", 1, "Hallo");
    files.write("t.po", po);
    std::vector<std::string> args{"import", files.path("game.smc"), files.path("t.po")};
    if (take) {
        args.push_back("--fuzzy");
    }
    const Outcome run = mftext(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = entries_of(files.path("game.smc"));
    EXPECT_EQ(after[0]["text"], "Hallo");
    // Without the option the import still succeeds, but entry 3 keeps the ROM's "Hi".
    EXPECT_EQ(after[2]["text"], take ? "Servus" : "Hi");
    const std::string left = "Left out 1 fuzzy translation (entry 3); --fuzzy takes them";
    // The notice must appear exactly when the option is absent, so one comparison covers both
    // runs.
    EXPECT_EQ(run.out.find(left) != std::string::npos, !take) << run.out;
    EXPECT_NE(run.out.find(take ? "Imported 2 translations" : "Imported 1 translation from"),
              std::string::npos)
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(Option, ImportFuzzy, testing::Bool());

// Latin-1 in the file is the game's 8-bit codes, as in JSON.
TEST(ImportLatin1, CharactersUpToU00FFBecomeTheirByte) {
    const ScriptFiles files;
    // C3 80 is the UTF-8 form of U+00C0. It is stored as the single byte C0, which the dump shows
    // as "{C0}".
    files.write("t.csv", kCsvHead + "3,Hi,\xC3\x80\r\n");
    ASSERT_EQ(mftext({"import", files.path("game.smc"), files.path("t.csv")}).status, 0);
    EXPECT_EQ(entries_of(files.path("game.smc"))[2]["text"], "{C0}");
}

}  // namespace
}  // namespace mf::test
