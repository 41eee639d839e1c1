// A refusal over many problems lists twenty and says how many more there
// are, whichever command and file it comes from: a file of a million bad
// rows must not write a million lines to the terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

// Puts n rows under the header. The row function gets an index from 0 and must end its row with a
// line break itself. It is a plain function pointer, so only lambdas without captures fit.
std::string csv_rows(std::size_t n, std::string (*row)(std::size_t)) {
    std::string text = "number,original,translation\r\n";
    for (std::size_t i = 0; i < n; ++i) {
        text += row(i);
    }
    return text;
}

// Makes a script of n entries numbered from 1 that differ only in their number, so a fault in the
// portrait or the text is repeated in all n of them.
std::string json_of(std::size_t n, const std::string& portrait, const std::string& text) {
    std::vector<nlohmann::json> entries;
    for (std::size_t number = 1; number <= n; ++number) {
        entries.push_back(entry(number, portrait, text, "?"));
    }
    return script_of(entries);
}

// Makes a PO file of n messages after the header entry that declares the charset. With an empty
// context the msgctxt is the bare number, "1", "2" and so on, which names an entry; with "x" it is
// "x1", "x2", which names none. The translation goes in unescaped, so the caller writes PO escapes
// itself.
std::string po_of(std::size_t n, const std::string& context, const std::string& translation) {
    std::string text = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    for (std::size_t i = 1; i <= n; ++i) {
        text += "msgctxt \"" + (context.empty() ? std::to_string(i) : context + std::to_string(i)) +
                "\"\nmsgid \"m" + std::to_string(i) + "\"\nmsgstr \"" + translation + "\"\n\n";
    }
    return text;
}

struct Listing {
    const char* name;
    const char* file;  // its name tells the command
    // A function rather than a string, so the large inputs are built only when their test runs and
    // not while the table is set up.
    std::string (*content)();
    std::size_t lines;  // on stderr
    std::string last;   // the last line
};

void PrintTo(const Listing& c, std::ostream* os) {
    *os << c.name;
}

// A capped listing has 22 lines: the refusal, twenty problems and the count of the rest. The count
// is the number of faults less twenty, so 1000 gives 980, 500,000 gives 499,980 and 512 gives 492.
const Listing kListings[] = {
    {"CsvThousandBadNumbers", "t.csv",
     [] {
         // The leading x makes the number cell of each row unreadable as a number.
         return csv_rows(1000, [](std::size_t i) { return "x" + std::to_string(i) + ",a,b\r\n"; });
     },
     22, "  (and 980 more)"},
    {"CsvHalfAMillionBadNumbers", "t.csv",
     [] { return csv_rows(500'000, [](std::size_t) { return std::string("0,a,b\r\n"); }); }, 22,
     "  (and 499,980 more)"},
    {"CsvThousandRowsOfTheWrongWidth", "t.csv",
     [] { return csv_rows(1000, [](std::size_t) { return std::string("1,a\r\n"); }); }, 22,
     "  (and 980 more)"},
    // Well-formed rows whose originals are not the ROM's.
    {"CsvThousandChangedOriginals", "t.csv",
     [] {
         // The numbers run from 1 to 500 and then again, so they stay within the ROM's 512 entries
         // and the rows fail on their originals. Index 499 gives 500 and index 500 gives 1.
         return csv_rows(
             1000, [](std::size_t i) { return std::to_string(i % 500 + 1) + ",not it,b\r\n"; });
     },
     22, "  (and 980 more)"},
    {"PoThousandBadContexts", "t.po", [] { return po_of(1000, "x", "t"); }, 22, "  (and 980 more)"},
    {"PoEveryTranslationWithANul", "t.po", [] { return po_of(512, "", "a\\0b"); }, 22,
     "  (and 492 more)"},
    {"JsonEveryEntryUnencodable", "t.json", [] { return json_of(512, "None", "(Pause:300)"); }, 22,
     "  (and 492 more; mftext lint lists them)"},
    {"JsonEveryEntryEndingInACode", "t.json", [] { return json_of(512, "None", "A{1}"); }, 22,
     "  (and 492 more; mftext lint lists them)"},
    // Faults of the file's values are one line that names the first.
    {"JsonEveryEntryOfAnUnknownPortrait", "t.json", [] { return json_of(512, "Bob", "Hi"); }, 1,
     ""},
};

class LongListing : public testing::TestWithParam<Listing> {};

TEST_P(LongListing, ShowsTwentyAndHowManyMore) {
    const Listing& c = GetParam();
    TempDir dir;
    write_file(dir / "game.smc", game_rom_image());
    const fs::path file = dir / c.file;
    write_file(file, bytes_of(c.content()));
    // Taken after both files are written and before the command runs, so a later difference can
    // only come from the command.
    const FolderState before = folder_state(dir.path());
    // JSON scripts go in with insert, CSV and PO files with import.
    const std::string command = file.extension() == ".json" ? "insert" : "import";

    const Outcome run = mftext({command, (dir / "game.smc").string(), file.string()});

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const auto lines = lines_of(run.err);
    // Stops the test on a wrong count, since the checks below index into the lines. The output is
    // cut to 4000 characters because a broken cap could make it huge.
    ASSERT_EQ(lines.size(), c.lines) << run.err.substr(0, 4000);
    // Calling rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(lines.front().rfind("mftext: ", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find(file.string()), std::string::npos) << lines.front();
    if (c.lines == 1) {
        // The first fault is named in the line itself, which leaves 511 of the 512.
        EXPECT_NE(lines.front().find("(and 511 more faults; mftext lint lists them)"),
                  std::string::npos)
            << lines.front();
    } else {
        EXPECT_EQ(lines.back(), c.last) << run.err;
        // Looks at the lines between the first and the last, 1 to 20 of the 22. They must be
        // indented items, and the count of the rest must not turn up among them.
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind("  ", 0), 0u) << lines[i];
            EXPECT_EQ(lines[i].find("more"), std::string::npos) << lines[i];
        }
    }
    // A refusal leaves the folder as it was, with the ROM unchanged and no stray files.
    EXPECT_EQ(folder_state(dir.path()), before) << changes(before, folder_state(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Refusals, LongListing, testing::ValuesIn(kListings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
