// mftext project char: the character map listed, changed a mapping at a
// time or from a Thingy table, and written as one; every change saves the
// working ROM made anew with its project, and every refusal writes nothing.

#include <gtest/gtest.h>

#include "project_files.h"

namespace mf::test {
namespace {

using Args = std::vector<std::string>;

// U+0153, which lies outside Latin-1, while "é" is U+00E9 and lies inside it. The tests use the
// pair because the game can write the second without a mapping but not the first.
const std::string kOe = "\xC5\x93";  // œ
const std::string kE = "\xC3\xA9";   // é
const std::string kArrow = " \xE2\x86\x92 ";

// The store's character map as its file has it: char → "text" or "{byte}".
std::map<std::string, std::string> map_of(const ProjectFiles& f) {
    // Reads the project file directly instead of the program's own listing, so the two can be
    // checked against each other. The braces keep a byte apart from a replacement text: "{81}" is
    // the byte, "81" would be two digits.
    std::map<std::string, std::string> out;
    const nlohmann::json project = f.json("work.mftproj.json");
    // The key must be present: on a const json object operator[] does not add a missing key, and
    // looking one up is undefined.
    for (const auto& m : project["characters"]) {
        out[m["char"].get<std::string>()] = m.contains("byte")
                                                ? "{" + m["byte"].get<std::string>() + "}"
                                                : m["text"].get<std::string>();
    }
    return out;
}

// Returns what the working ROM itself holds, decoded by dump, and not the translation kept in the
// project. Numbers start at 1, so entry 1 is index 0, and 0 would wrap around.
std::string rom_text(const ProjectFiles& f, std::size_t number) {
    const Outcome run = mftext({"dump", f.path("work.smc")});
    // The function returns a value, so this cannot be an ASSERT. After a failed dump the parse
    // below throws on output that is not JSON.
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out)["entries"][number - 1]["text"];
}

// Entry 1 translated with an "œ" and an "é" in it.
void translate_first(const ProjectFiles& f) {
    f.write("de.csv", "number,original,translation\r\n1,Welcome to Marrowfen!,S" + kOe + "ur Caf" +
                          kE + "\r\n");
    const Outcome run = mftext({"import", f.path("work.smc"), f.path("de.csv")});
    // Leaves only this helper when it fails; the calling test carries on with its next line.
    ASSERT_EQ(run.status, 0) << run.err;
}

TEST(ProjectChar, ListsTheMap) {
    const ProjectFiles f;
    f.init();
    const Outcome run = mftext({"project", "char", f.path("work.smc")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    const std::size_t n = map_of(f).size();
    // One line per mapping and a last one with the total. The count comes from the project file,
    // so the test does not depend on how many mappings a new project starts with.
    ASSERT_EQ(lines.size(), n + 1);
    EXPECT_EQ(lines.back(), std::to_string(n) + " mappings");
    EXPECT_NE(run.out.find("\"\xC3\xA4\"" + kArrow + "\"ae\"\n"), std::string::npos) << run.out;
    // U+00AD is the soft hyphen, which is mapped to nothing; the listing says so in words where an
    // empty pair of quotes would be easy to overlook.
    EXPECT_NE(run.out.find("\"\xC2\xAD\"" + kArrow + "nothing (left out)\n"), std::string::npos);
    // Named by the project file too; an empty map says so.
    const ProjectFiles bare;
    // Needs a fixture of its own, because the first one already holds a project with the standard
    // map.
    ASSERT_EQ(mftext({"project", "init", bare.path("original.smc"), bare.path("work.smc"),
                      "--language", "de", "--empty-char-map"})
                  .status,
              0);
    const Outcome empty = mftext({"project", "char", bare.path("work.mftproj.json")});
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out,
              "The character map of \"" + bare.path("work.mftproj.json") + "\" is empty\n");
}

// A mapping set, replaced by a byte, and removed: the translation stays as
// written, and the working ROM follows each time.
TEST(ProjectChar, SetsReplacesAndRemovesAndTheRomFollows) {
    const ProjectFiles f;
    f.init();
    // Both mappings come before the import, since a translation with an "œ" cannot be encoded
    // until that character has somewhere to go.
    ASSERT_EQ(mftext({"project", "char", f.path("work.smc"), kE, "e"}).status, 0);
    ASSERT_EQ(mftext({"project", "char", f.path("work.smc"), kOe, "oe"}).status, 0);
    translate_first(f);
    EXPECT_EQ(rom_text(f, 1), "Soeur Cafe");

    // The closing lines shared by the three changes below. The entry count is that of the whole
    // ROM, although one entry alone is translated, because the ROM is made anew.
    const std::string wrote = "Wrote 512 entries into \"" + f.path("work.smc") +
                              "\"\nWrote the project \"" + f.path("work.mftproj.json") + "\"\n";
    // Replaces the mapping to "oe" instead of adding a second one, so "Soeur" becomes "S{81}ur"
    // without a new import.
    Outcome run = mftext({"project", "char", f.path("work.smc"), kOe, "--byte", "81"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Mapped \"" + kOe + "\"" + kArrow + "byte {81}\n" + wrote);
    EXPECT_EQ(map_of(f)[kOe], "{81}");
    EXPECT_EQ(rom_text(f, 1), "S{81}ur Cafe");

    // Named by its project file this time; the messages and the ROM that gets written are the same
    // as when the ROM is named.
    run = mftext({"project", "char", f.path("work.mftproj.json"), kE, "ee"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Mapped \"" + kE + "\"" + kArrow + "\"ee\"\n" + wrote);
    EXPECT_EQ(rom_text(f, 1), "S{81}ur Cafee");

    // Without its mapping "é" is written as the game always wrote it.
    run = mftext({"project", "char", f.path("work.smc"), kE, "--remove"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Removed \"" + kE + "\" from the character map\n" + wrote);
    EXPECT_EQ(map_of(f).count(kE), 0u);
    EXPECT_EQ(rom_text(f, 1), "S{81}ur Caf2");
    // The project keeps the characters as they were typed. Mappings are applied when the ROM is
    // made, which is why changing one can alter the ROM without touching the translation.
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][0]["translation"], "S" + kOe + "ur Caf" + kE);
}

// A table written and read: the bytes the team drew, in the form other
// tools share.
TEST(ProjectChar, WritesAndReadsThingyTables) {
    const ProjectFiles f;
    f.init();
    ASSERT_EQ(mftext({"project", "char", f.path("work.smc"), kE, "--byte", "80"}).status, 0);
    Outcome run = mftext({"project", "char", f.path("work.smc"), "--export", f.path("de.tbl")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote the table \"" + f.path("de.tbl") + "\"\n");
    const std::string table = f.text("de.tbl");
    // The line break in front ties the match to the start of a line, so a longer code that merely
    // ends in 80 does not count.
    EXPECT_NE(table.find("\n80=" + kE + "\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\n20=A\n"), std::string::npos);

    f.write("font.tbl", "/FF\n20=A\n21=A\n81=" + kOe + "\n8283=x\n");
    run = mftext({"project", "char", f.path("work.smc"), "--import", f.path("font.tbl")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines_of(run.out)[0],
              "Took 1 byte of \"" + f.path("font.tbl") + "\" into the character map");
    EXPECT_EQ(lines_of(run.out)[1], "  \"" + kOe + "\"" + kArrow + "{81}");
    EXPECT_EQ(lines_of(run.err),
              (std::vector<std::string>{
                  "mftext: warning: \"" + f.path("font.tbl") +
                      "\": line 3: \"A\" is the game's byte 20, not 21; most likely a table of "
                      "another game",
                  "mftext: warning: \"" + f.path("font.tbl") +
                      "\": line 5: 8283 is a sequence of bytes, which a character map cannot "
                      "give"}));
    EXPECT_EQ(map_of(f)[kOe], "{81}");
    // An import adds to the map and does not replace it: the byte given to "é" before the export
    // is still there.
    EXPECT_EQ(map_of(f)[kE], "{80}");
    translate_first(f);
    EXPECT_EQ(rom_text(f, 1), "S{81}ur Caf{80}");
}

struct CharRefusal {
    const char* name;
    Args args;  // after "project char"; "@x" is the path of x
    int status;
    std::string says;
};

void PrintTo(const CharRefusal& c, std::ostream* os) {
    *os << c.name;
}

// Must stay below kOe, since objects in one source file are initialised in order and the rows copy
// its value. Status 2 marks arguments that cannot be used as given, 1 a file or map that does not
// fit them. "\xFC" alone is "ü" in Latin-1 but not valid UTF-8; "ö" and "€" get different messages
// because only the first lies within Latin-1.
const CharRefusal kCharRefusals[] = {
    {"TwoTargets", {"@work.smc", kOe, "oe", "--byte", "80"}, 2, "CHAR takes one of"},
    {"NoTarget", {"@work.smc", kOe}, 2, "CHAR takes one of REPLACEMENT, --byte XX and --remove"},
    {"ByteWithoutChar", {"@work.smc", "--byte", "80"}, 2, "need the CHAR they map"},
    {"TableWithAChar", {"@work.smc", kOe, "--export", "@t.tbl"}, 2, "take no CHAR"},
    {"CharNotUtf8", {"@work.smc", "\xFC", "ue"}, 2, "is not UTF-8"},
    {"ByteOfOneDigit", {"@work.smc", kOe, "--byte", "8"}, 2, "is not a byte in two hexadecimal"},
    {"ByteNotHex", {"@work.smc", kOe, "--byte", "GG"}, 2, "is not a byte in two hexadecimal"},
    {"ReplacementWithoutAGlyph",
     {"@work.smc", kOe, "\xC3\xB6"},
     2,
     "the replacement of \"" + kOe +
         "\" holds \"\xC3\xB6\", which has no glyph in the game either"},
    {"ReplacementBeyondLatin1",
     {"@work.smc", kOe, "\xE2\x82\xAC"},
     2,
     "holds a character the game has no glyph for"},
    {"ATag", {"@work.smc", "(", "x"}, 2, "holds a parenthesis or a brace"},
    {"TheTerminator", {"@work.smc", kOe, "--byte", "FF"}, 2, "it is the end of a string"},
    {"AControlCode", {"@work.smc", kOe, "--byte", "03"}, 2, "a control code"},
    {"RemoveWhatIsNotMapped",
     {"@work.smc", kOe, "--remove"},
     1,
     "its character map has no \"" + kOe + "\"; nothing was written"},
    {"ExportOverTheRom",
     {"@work.smc", "--export", "@work.smc"},
     2,
     "name a new file for the table"},
    {"ExportOverTheProject",
     {"@work.smc", "--export", "@work.mftproj.json"},
     2,
     "name a new file for the table"},
    {"ImportWhatIsNoTable",
     {"@work.smc", "--import", "@notes.txt"},
     1,
     "holds no \"XX=text\" line of a table"},
    {"ImportAMissingTable",
     {"@work.smc", "--import", "@gone.tbl"},
     1,
     "gone.tbl\": does not exist"},
    {"NoProject", {"@original.smc", kOe, "oe"}, 1, "has no translation project"},
};

class ProjectCharRefuses : public testing::TestWithParam<CharRefusal> {};

TEST_P(ProjectCharRefuses, WithOneLineAndWritesNothing) {
    const ProjectFiles f;
    f.init();
    // Input for ImportWhatIsNoTable. It is written for every case, before the snapshot, so that it
    // counts as part of the starting state.
    f.write("notes.txt", "; nothing but a comment\n");
    Args args{"project", "char"};
    for (const auto& a : GetParam().args) {
        // Turns "@work.smc" into the full path of work.smc and passes "oe" on as it is. The table
        // is built before a folder exists, so it cannot hold real paths.
        args.push_back(a.starts_with("@") ? f.path(a.substr(1)) : a);
    }
    const auto before = f.snapshot();
    const Outcome run = mftext(args);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    // Compares the description of the differences with the empty text, so a failure shows which
    // files changed.
    EXPECT_EQ(changes(before, f.snapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectCharRefuses, testing::ValuesIn(kCharRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A mapping taken away from a character a translation holds leaves it
// nowhere to go: the save is refused, naming the entry, and nothing is
// written.
TEST(ProjectChar, ARemovalThatLeavesATranslationUnencodableWritesNothing) {
    const ProjectFiles f;
    f.init();
    // Lets the import in translate_first succeed; without this mapping the "œ" would be refused
    // there already.
    ASSERT_EQ(mftext({"project", "char", f.path("work.smc"), kOe, "oe"}).status, 0);
    translate_first(f);
    // Taken after the import, so the state to keep includes the translation and the mapping that
    // the command tries to remove.
    const auto before = f.snapshot();
    const Outcome run = mftext({"project", "char", f.path("work.smc"), kOe, "--remove"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("1 entry cannot be made into game bytes; nothing was written"),
              std::string::npos)
        << run.err;
    // The position counts characters from 1 and not bytes: in "Sœur Café" the "S" is 1 and the "œ"
    // is 2.
    EXPECT_NE(run.err.find("entry 1: U+0153 \"" + kOe + "\" at character 2 has no glyph"),
              std::string::npos)
        << run.err;
    // The project file is covered too, so the refused removal leaves the mapping in place and the
    // ROM and project still agree.
    EXPECT_EQ(changes(before, f.snapshot()), "");
}

}  // namespace
}  // namespace mf::test
