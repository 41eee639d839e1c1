// Texts a person typed or a translation file brought in that the game
// cannot hold though they encode: a control code right before the end, so
// that the game would take the terminator for its argument, and a NUL that
// would cut a PO translation short. insert and import refuse them, naming
// the file and the entry; the same code already in the ROM goes back as it
// was when its entry is not edited.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCodeAtEndEntry = 10;  // 20 01 FF in the ROM: "A" and code 1

// The known entries, then strings that end in a code without its
// argument (as a ROM may hold them), then empty ones up to 512.
const Bytes& rom_with_codes_at_the_end() {
    static const Bytes image = [] {
        std::vector<Bytes> strings = known_strings(false);
        strings.push_back({0x20, 0x01});        // entry 10
        strings.push_back({0x05});              // entry 11: colour code, nothing else
        strings.push_back({0x27, 0x48, 0x04});  // entry 12: "Hi", portrait code
        strings.resize(512);
        return rom_image_of(strings);
    }();
    return image;
}

const std::string kPoHead = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

// A file that translates entry 3 ("Hi") with `text`, as it stands in the
// file's own syntax.
std::string po_file(const std::string& text) {
    return kPoHead + "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"" + text + "\"\n";
}
std::string csv_file(const std::string& text) {
    return "number,original,translation\r\n3,Hi," + text + "\r\n";
}
std::string json_file(const std::string& text) {
    return script_of({entry(3, "Mad Ms. Odrun", text, "Yes")});
}

struct Refusal {
    const char* name;
    const char* ext;
    std::string file;
    std::string says;  // after `"FILE", entry 3: ` or `"FILE": entry 3: `
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

const std::string kCodeAtEnd = "without its argument: the game would take the end of the string";
const std::string kNul = "a text holds a NUL character";

const Refusal kRefusals[] = {
    {"JsonCodeAsEscape", "json", json_file("A{1}"),
     "\"A{1}\" ends in the control code {1} " + kCodeAtEnd},
    {"JsonCodeAsTwoDigitEscape", "json", json_file("A{01}"),
     "ends in the control code {1} " + kCodeAtEnd},
    {"JsonCodeAsCharacter", "json", json_file("A\x01"),
     "\"A\\x01\" ends in the control code {1} " + kCodeAtEnd},
    {"JsonColourCode", "json", json_file("Hi{5}"), "ends in the control code {5} " + kCodeAtEnd},
    {"JsonPortraitCodeAlone", "json", json_file("{4}"),
     "ends in the control code {4} " + kCodeAtEnd},
    {"JsonAfterAFullCode", "json", json_file("(Pause:5){3}"),
     "ends in the control code {3} " + kCodeAtEnd},
    {"PoCodeAsEscape", "po", po_file("A{1}"),
     "\"A{1}\" ends in the control code {1} " + kCodeAtEnd},
    {"PoCodeAsOctal", "po", po_file("A\\001"), "the translation holds the control character 1"},
    {"PoCodeAsHex", "po", po_file("A\\x02"), "the translation holds the control character 2"},
    {"CsvCodeAsEscape", "csv", csv_file("A{1}"),
     "\"A{1}\" ends in the control code {1} " + kCodeAtEnd},
    {"CsvCodeAsCharacter", "csv", csv_file("A\x01"),
     "the translation holds the control character 1"},
    {"PoNulAsOctal", "po", po_file("A\\0B"), kNul},
    {"PoNulAsThreeDigits", "po", po_file("A\\000B"), kNul},
    {"PoNulAsHex", "po", po_file("A\\x00"), kNul},
    {"PoNulRaw", "po", po_file(std::string("A\0B", 3)), kNul},
    {"PoNulAtTheEnd", "po", po_file("Servus\\0"), kNul},
    // However the message is laid out: the library reads any spacing.
    {"PoNulInAnIndentedMessage", "po",
     kPoHead + "  msgctxt \"3\"\n\tmsgid \"Hi\"\n  msgstr \"A\\0B\"\n", kNul},
    {"PoNulInAMessageOnOneLine", "po", kPoHead + "msgctxt \"3\" msgid \"Hi\" msgstr \"A\\0B\"\n",
     kNul},
    {"PoNulInAContinuedString", "po",
     kPoHead + "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"\"\n\"A\" \"\\0B\"\n", kNul},
    {"PoNulInTheOriginal", "po", kPoHead + "msgctxt \"3\"\nmsgid \"Hi\\0\"\nmsgstr \"Servus\"\n",
     kNul},
    {"CsvNulRaw", "csv", csv_file(std::string("A\0B", 3)),
     "the translation holds the control character 0"},
};

class TypedTextRefused : public testing::TestWithParam<Refusal> {};

TEST_P(TypedTextRefused, NamingTheEntryAndNothingIsWritten) {
    const Refusal& c = GetParam();
    TempDir dir;
    write_file(dir / "game.smc", rom_with_codes_at_the_end());
    const std::string file = (dir / (std::string("t.") + c.ext)).string();
    write_file(file, bytes_of(c.file));
    const FolderState before = folder_state(dir.path());

    const std::string command = std::string(c.ext) == "json" ? "insert" : "import";
    const Outcome run = mftext({command, (dir / "game.smc").string(), file});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    const std::string named =
        command == "insert" ? "\"" + file + "\", entry 3: " : "\"" + file + "\": entry 3: ";
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(folder_state(dir.path()), before) << changes(before, folder_state(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Files, TypedTextRefused, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The strings that end in a code without its argument come back byte for
// byte when the file leaves them as they are, whichever way it does.
struct Unedited {
    const char* name;
    // Makes the file from the ROM's dump or export in `dir`, and returns
    // the command that takes it.
    std::vector<std::string> (*command)(const fs::path& dir);
    bool edits_entry_3 = false;  // else the whole ROM must stay as it was
};

void PrintTo(const Unedited& c, std::ostream* os) {
    *os << c.name;
}

std::string exported(const fs::path& dir, const std::string& name) {
    const Outcome run = mftext({"export", (dir / "game.smc").string(), (dir / name).string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return (dir / name).string();
}

const Unedited kUnedited[] = {
    {"DumpInsertedAsItIs",
     [](const fs::path& dir) {
         const Outcome dump = mftext({"dump", (dir / "game.smc").string()});
         EXPECT_EQ(dump.status, 0) << dump.err;
         write_file(dir / "s.json", bytes_of(dump.out));
         return std::vector<std::string>{"insert", (dir / "game.smc").string(),
                                         (dir / "s.json").string()};
     }},
    {"JsonOfTheseEntriesOnly",
     [](const fs::path& dir) {
         const auto entries =
             nlohmann::json::parse(mftext({"dump", (dir / "game.smc").string()}).out)["entries"];
         write_file(
             dir / "s.json",
             bytes_of(nlohmann::json{{"entries", {entries[9], entries[10], entries[11]}}}.dump()));
         return std::vector<std::string>{"insert", (dir / "game.smc").string(),
                                         (dir / "s.json").string()};
     }},
    {"ExportedPoImportedUntranslated",
     [](const fs::path& dir) {
         return std::vector<std::string>{"import", (dir / "game.smc").string(),
                                         exported(dir, "s.po")};
     }},
    {"ExportedCsvImportedUntranslated",
     [](const fs::path& dir) {
         return std::vector<std::string>{"import", (dir / "game.smc").string(),
                                         exported(dir, "s.csv")};
     }},
    // An import that changes another entry saves every string again.
    {"CsvTranslatingAnotherEntry",
     [](const fs::path& dir) {
         write_file(dir / "t.csv", bytes_of(csv_file("Servus")));
         return std::vector<std::string>{"import", (dir / "game.smc").string(),
                                         (dir / "t.csv").string()};
     },
     true},
};

// String `number` (from 1) of an image, found through its pointer.
Bytes string_at(const Bytes& image, std::size_t number) {
    const std::size_t offset = le16(image, kTable + 2 * (number - 1)) - 0x400;
    Bytes bytes;
    for (std::size_t at = kBlockAt + offset; image.at(at) != 0xFF; ++at) {
        bytes.push_back(image[at]);
    }
    return bytes;
}

class CodeAtTheEndInTheRom : public testing::TestWithParam<Unedited> {};

TEST_P(CodeAtTheEndInTheRom, SavesBackAsItWas) {
    TempDir dir;
    write_file(dir / "game.smc", rom_with_codes_at_the_end());
    const Outcome run = mftext(GetParam().command(dir.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Bytes saved = file_bytes((dir / "game.smc").string());
    const Bytes& before = rom_with_codes_at_the_end();
    for (const std::size_t n : {kCodeAtEndEntry, kCodeAtEndEntry + 1, kCodeAtEndEntry + 2}) {
        EXPECT_EQ(string_at(saved, n), string_at(before, n)) << "entry " << n;
    }
    if (GetParam().edits_entry_3) {
        EXPECT_EQ(string_at(saved, 3), (Bytes{0x05, 0x01, 0x04, 0x0A} + letters("Servus")));
    } else {
        EXPECT_EQ(saved, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CodeAtTheEndInTheRom, testing::ValuesIn(kUnedited),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
