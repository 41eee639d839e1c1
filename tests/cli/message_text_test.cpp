// Messages as a terminal shows them: control characters and escape
// sequences from file names, CSV cells, PO strings and JSON texts are
// escaped, never sent raw, and a refusal says "nothing was written" once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"
#include "small_tmpfs.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

const std::string kEsc = "\x1b[2J\x1b[31m";  // clear the screen, turn red
// The doubled backslash puts a backslash and an n into the file, which is PO's own escape for a
// line break; the others are real line breaks.
const std::string kPoHead = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

struct Hostile {
    const char* name;
    std::string file_name;  // in the test's folder
    std::string content;    // "" leaves the file missing
    // Written as the message spells it, so "\\x1B" here means the four visible characters and not
    // the control character.
    std::string shown;      // how the message shows the hostile part
};

void PrintTo(const Hostile& c, std::ostream* os) {
    *os << c.name;
}

// The expected text depends on where the hostile part sits: most cases show it escaped, the CSV
// translation names the character by its decimal code, 27 for 0x1B. PoLongMsgid has 38 letters
// before the escape sequence and is cut after "[", which is 40 characters of the msgid itself. The
// cut therefore counts characters before escaping and does not split an escape.
const Hostile kHostile[] = {
    {"MissingScriptNamedWithEscapes", "s" + kEsc + "\n.json", "", "s\\x1B[2J\\x1B[31m\\n.json"},
    {"CsvNumberCell", "t.csv", "number,original,translation\r\n" + kEsc + ",Hi,x\r\n",
     "the number \"\\x1B[2J\\x1B[31m\""},
    {"CsvOriginalCell", "t.csv", "number,original,translation\r\n3," + kEsc + "Hi\a,x\r\n",
     "\"\\x1B[2J\\x1B[31mHi\\x07\""},
    {"CsvTranslationCell", "t.csv", "number,original,translation\r\n3,Hi," + kEsc + "\r\n",
     "control character 27"},
    {"PoContext", "t.po", kPoHead + "msgctxt \"" + kEsc + "\"\nmsgid \"Hi\"\nmsgstr \"x\"\n",
     "the msgctxt \"\\x1B[2J\\x1B[31m\""},
    {"PoMsgidWithoutContext", "t.po", kPoHead + "msgid \"" + kEsc + "\"\nmsgstr \"x\"\n",
     "msgid \"\\x1B[2J\\x1B[31m\" has no msgctxt"},
    {"PoLongMsgid", "t.po",
     kPoHead + "msgctxt \"x\"\nmsgid \"" + std::string(38, 'a') + kEsc + "\"\nmsgstr \"x\"\n",
     "msgid \"" + std::string(38, 'a') + "\\x1B[...\""},
    {"JsonUnencodableText", "s.json", script_of({entry(3, "None", kEsc + "(Pause:300)", "?")}),
     "cannot encode \"\\x1B[2J\\x1B[31m(Pause:300)\""},
    {"JsonPortrait", "s.json", script_of({entry(3, kEsc, "Hi", "?")}),
     "portrait \"\\x1B[2J\\x1B[31m\""},
    {"JsonColouredFlag", "s.json", script_of({entry(3, "None", "Hi", kEsc)}),
     "coloured \"\\x1B[2J\\x1B[31m\""},
};

// Tells whether the text holds a control character other than a line break, which messages need at
// their end. Tabs count as control characters here.
bool has_raw_control(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 characters are negative and would pass for
        // control characters without this cast.
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\n') || b == 0x7F) {
            return true;
        }
    }
    return false;
}

class HostileMessage : public testing::TestWithParam<Hostile> {};

TEST_P(HostileMessage, ReachesTheTerminalEscaped) {
    const Hostile& c = GetParam();
    TempDir dir;
    write_file(dir / "game.smc", game_rom_image());
    const fs::path file = dir / c.file_name;
    // An empty content stands for a missing file, so the file name alone reaches the message.
    if (!c.content.empty()) {
        write_file(file, bytes_of(c.content));
    }
    // The hostile file name still ends in .json, so its extension picks insert like that of an
    // ordinary script.
    const bool json = file.extension() == ".json";

    const Outcome run = mftext({json ? "insert" : "import", (dir / "game.smc").string(), file});

    EXPECT_EQ(run.status, 1) << run.err;
    // On failure the text is printed in escaped form, so the test log does not send the sequences
    // to the terminal either.
    EXPECT_FALSE(has_raw_control(run.err)) << testing::PrintToString(run.err);
    // Also catches a raw line break taken over from the input, which has_raw_control lets through.
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    EXPECT_EQ(file_bytes((dir / "game.smc").string()), game_rom_image());
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileMessage, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts matches, overlapping ones included. The unnamed namespace keeps it apart from the
// function of the same name in lint_test.cpp.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// A ROM that cannot be written: said once, with the reason.
struct Unwritable {
    const char* name;
    bool read_only_file_system;  // else a file without write bits
    // What must follow the quoted path directly in the message.
    std::string reason;
};

void PrintTo(const Unwritable& c, std::ostream* os) {
    *os << c.name;
}

// The second parameter is the command, so both ways of writing a ROM are held to the same message.
class UnwritableRom : public testing::TestWithParam<std::tuple<Unwritable, std::string>> {};

TEST_P(UnwritableRom, SaysNothingWasWrittenOnce) {
    const auto& [c, command] = GetParam();
    TempDir dir;
    // Both inputs change entry 3 and must be acceptable in themselves, so that the only thing left
    // to refuse is the ROM.
    write_file(dir / "s.json", bytes_of(script_of({entry(3, "None", "Servus", "?")})));
    write_file(dir / "t.csv", bytes_of("number,original,translation\r\n3,Hi,Servus\r\n"));
    // Has room for 8 MiB. The trailing underscore keeps the name from hiding the namespace fs,
    // which is used below.
    const SmallTmpfs fs_(8 << 20);
    fs::path rom = dir / "game.smc";
    if (c.read_only_file_system) {
        // Only the cases that need the file system are skipped where it cannot be had; those with
        // a read-only file still run.
        if (!fs_.unavailable().empty()) {
            GTEST_SKIP() << fs_.unavailable();
        }
        rom = fs_ / "game.smc";
    }
    // The image has to be written before the write protection below, which would stop the test
    // itself as well.
    write_file(rom, game_rom_image());
    if (c.read_only_file_system) {
        ASSERT_TRUE(fs_.make_read_only());
    } else {
        // This replaces the whole mode and does not add to it, so only the read bits of owner and
        // group are left.
        fs::permissions(rom, fs::perms::owner_read | fs::perms::group_read);
    }
    const std::string script = (dir / (command == "insert" ? "s.json" : "t.csv")).string();

    const Outcome run = mftext({command, rom.string(), script});

    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: \"" + rom.string() + "\": " + c.reason, 0), 0u) << run.err;
    // The phrase may come neither twice, from two layers that each add it, nor not at all.
    EXPECT_EQ(count_of(run.err, "nothing was written"), 1u) << run.err;
    EXPECT_EQ(file_bytes(rom.string()), game_rom_image());
}

// Two obstacles and two commands make four tests, with names such as ReadOnlyFile_insert.
INSTANTIATE_TEST_SUITE_P(
    Roms, UnwritableRom,
    testing::Combine(testing::Values(Unwritable{"ReadOnlyFileSystem", true,
                                                "is on a read-only file system"},
                                     Unwritable{"ReadOnlyFile", false, "is read-only"}),
                     testing::Values(std::string("insert"), std::string("import"))),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

}  // namespace
}  // namespace mf::test
