/*
 * Checks how script entries become PO text and how PO text becomes entries again: the exact
 * layout, the round trip, the refusals and the templates. Writer tests build entries with entry()
 * and look for fragments in the text they get back; reader tests put messages behind kUtf8Header
 * and hand the string straight to the parser. The temporary folder comes in where a real path
 * matters, through read_script. Bad input shows up in two ways, and the tests keep them apart:
 * either the whole read fails with an error, or it succeeds and the entry concerned lists a fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "rom_builder.h"
#include "translate/script_file.h"
#include "translate/script_po.h"

namespace mf {
namespace {

using testing::HasSubstr;
using testing::Not;

// The portrait and colour set here are repeated as literals in the layout, round trip and template
// tests, so a change here has to be made there too.
ScriptEntry entry(std::size_t number, std::string original, std::string translation = "") {
    ScriptEntry e;
    e.number = number;
    e.portrait = "Mad Ms. Odrun";
    e.coloured = "No";
    e.original = std::move(original);
    e.translation = std::move(translation);
    return e;
}

// A failed write is reported with EXPECT, as ASSERT cannot be used in a function that returns a
// value. The test then goes on with an empty string, so its later text checks fail as well instead
// of reading a result that is not there.
std::string po_of(const std::vector<ScriptEntry>& entries) {
    auto text = script_po(entries);
    EXPECT_TRUE(text.ok()) << text.error().message;
    return text ? *text : "";
}

// GoogleTest constructs the fixture anew for each test, so tests do not share dir_ and cannot see
// one another's files.
class PoFile : public testing::Test {
  protected:
    // The name is fixed, so a second call in the same test aims at the same script.po; the path
    // comes back as a string because read_script is called with one.
    std::string write(const std::string& text) {
        const auto path = dir_ / "script.po";
        test::write_file(path, test::bytes_of(text));
        return path.string();
    }
    Result<ScriptFile> parse(const std::string& text) { return parse_script_po(text); }
    test::TempDir dir_;
};

constexpr const char* kUtf8Header =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

// The expected fragments are contiguous, so they fix the order too: note, portrait, colour,
// reference, then the message. A text without (return) stays on the msgid line, and (Pause:5) does
// not split it; one with (return) starts with an empty string and continues on lines of its own.
TEST_F(PoFile, WritesAHeaderAndOneMessagePerEntry) {
    ScriptEntry noted = entry(2, "Hi(return)\"you\"", "Salut");
    noted.notes = "check the length";
    const std::string po = po_of({entry(1, "Hello(Pause:5)world."), noted});
    EXPECT_THAT(po, testing::StartsWith("msgid \"\"\nmsgstr \"\"\n"));
    EXPECT_THAT(po, HasSubstr("\"Content-Type: text/plain; charset=UTF-8\\n\"\n"));
    EXPECT_THAT(po, HasSubstr("\"Content-Transfer-Encoding: 8bit\\n\"\n"));
    EXPECT_THAT(po, HasSubstr("#. portrait: Mad Ms. Odrun\n"
                              "#. coloured: No\n"
                              "#: script:1\n"
                              "msgctxt \"1\"\n"
                              "msgid \"Hello(Pause:5)world.\"\n"
                              "msgstr \"\"\n"));
    // A line break after (return), so that a PO editor shows the game's lines.
    EXPECT_THAT(po, HasSubstr("# check the length\n"
                              "#. portrait: Mad Ms. Odrun\n"
                              "#. coloured: No\n"
                              "#: script:2\n"
                              "msgctxt \"2\"\n"
                              "msgid \"\"\n"
                              "\"Hi(return)\\n\"\n"
                              "\"\\\"you\\\"\"\n"
                              "msgstr \"Salut\"\n"));
}

// The other entries keep their numbers: 1 and 3 are written as 1 and 3, not renumbered to close
// the gap, because the msgctxt is what ties a message to its entry.
TEST_F(PoFile, LeavesOutEntriesWithAnEmptyText) {
    const std::string po = po_of({entry(1, "a"), entry(2, ""), entry(3, "c")});
    EXPECT_THAT(po, HasSubstr("msgctxt \"1\""));
    EXPECT_THAT(po, Not(HasSubstr("msgctxt \"2\"")));
    EXPECT_THAT(po, HasSubstr("msgctxt \"3\""));
}

TEST_F(PoFile, RefusesATextWithANul) {
    // The length 3 is needed: built from the bare literal, the string would end at the NUL and
    // hold just "a", and nothing would be refused.
    auto po = script_po(std::vector<ScriptEntry>{entry(9, std::string("a\0b", 3))});
    ASSERT_FALSE(po.ok());
    EXPECT_EQ(po.error().kind, ErrorKind::BadInput);
    EXPECT_EQ(po.error().entry, 9u);
    EXPECT_EQ(po.error().message, "a text holds a NUL character, which a PO file cannot hold");
}

TEST_F(PoFile, ReadsBackWhatItWrites) {
    // Holds what escaping or trimming could damage: a backslash, a tab at the very end, and
    // characters of two and three bytes in UTF-8. The note has two lines, so it also has to be
    // joined again from two comment lines.
    ScriptEntry noted = entry(40, "caf\xC3\xA9 \\ {7B} \t", "\xC3\x80 bient\xC3\xB4t \xE2\x82\xAC");
    noted.notes = "line one\nline two";
    noted.fuzzy = true;
    const std::vector<ScriptEntry> entries{entry(1, "Hello"), noted};
    auto read = parse_script_po(po_of(entries));
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const ScriptEntry& e = read->entries[k];
        EXPECT_EQ(e.number, entries[k].number);
        EXPECT_EQ(e.original, entries[k].original);
        EXPECT_EQ(e.translation, entries[k].translation);
        EXPECT_EQ(e.portrait, "Mad Ms. Odrun");
        EXPECT_EQ(e.coloured, "No");
        EXPECT_EQ(e.notes, entries[k].notes);
        EXPECT_EQ(e.fuzzy, entries[k].fuzzy);
        EXPECT_TRUE(e.faults.empty());
    }
}

// Fuzzy and obsolete differ in outcome: entry 3 comes back with its mark, while entry 4, behind
// "#~", leaves neither an entry nor an error.
TEST_F(PoFile, SkipsObsoleteMessagesAndKeepsFuzzyOnesMarked) {
    auto read = parse(std::string(kUtf8Header) +
                      "#, fuzzy\nmsgctxt \"3\"\nmsgid \"q\"\nmsgstr \"r\"\n\n"
                      "#~ msgctxt \"4\"\n#~ msgid \"old\"\n#~ msgstr \"o\"\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].number, 3u);
    EXPECT_TRUE(read->entries[0].fuzzy);
}

TEST_F(PoFile, ReadsAFileWithoutHeader) {
    auto read = parse("msgctxt \"2\"\nmsgid \"a\"\nmsgstr \"b\"\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].translation, "b");
    EXPECT_EQ(read->language, "");
}

TEST_F(PoFile, ListsEverySyntaxErrorWithItsLine) {
    auto read = parse(std::string(kUtf8Header) +
                      "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\n\n"  // line 7, not closed
                      "msgctxt \"2\"\nmsgid \"x\"\nmsgstr \"y\"\n"
                      "bogus\n");  // line 12
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::BadInput);
    // More than one: each a detail of its own.
    EXPECT_EQ(read.error().message, "cannot be read");
    // The exact count is left open, as just the first and last errors are checked. It has to be an
    // ASSERT, since front() and back() on an empty list are undefined.
    ASSERT_GE(read.error().details.size(), 2u);
    // The library names the line after the unclosed string.
    EXPECT_THAT(read.error().details.front().message,
                testing::StartsWith("line 8: end-of-line within string"));
    EXPECT_THAT(read.error().details.back().message, testing::StartsWith("line 12: "));
}

// One good message does not save the file: entry 3 is fine, yet the read fails as a whole, with
// one detail for each of the other two. The header has no msgctxt either but is not counted, as
// its msgid is empty.
TEST_F(PoFile, RefusesMessagesWithoutAnEntryNumber) {
    auto read = parse(std::string(kUtf8Header) +
                      "msgid \"Hello\"\nmsgstr \"\"\n\n"
                      "msgctxt \"first\"\nmsgid \"Bye\"\nmsgstr \"\"\n\n"
                      "msgctxt \"3\"\nmsgid \"fine\"\nmsgstr \"\"\n");
    ASSERT_FALSE(read.ok());
    ASSERT_EQ(read.error().details.size(), 2u);
    EXPECT_EQ(read.error().details[0].message,
              "the message with msgid \"Hello\" has no msgctxt, which holds the entry number");
    EXPECT_EQ(read.error().details[1].message,
              "the msgctxt \"first\" of the message with msgid \"Bye\" is not an entry number");
}

TEST_F(PoFile, RefusesACharsetOtherThanUtf8) {
    auto read = parse(
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
        "msgctxt \"1\"\nmsgid \"caf\xE9\"\nmsgstr \"\"\n");
    ASSERT_FALSE(read.ok());
    // The header says ISO-8859-1 and the message has it in lower case, so the comparison must
    // expect that form. As the sole error, it stands in the message itself rather than among the
    // details.
    EXPECT_THAT(read.error().message,
                HasSubstr(": it is written in iso-8859-1; only UTF-8 PO files can be read"));
}

// The last step reads a good file after both refusals, to show that a failed read leaves nothing
// behind that would spoil the next one.
TEST_F(PoFile, AMissingFileOrAFolderIsRefusedBeforeTheLibraryReadsIt) {
    auto read = read_script((dir_ / "none.po").string());
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::FileMissing);
    EXPECT_EQ(read.error().path, (dir_ / "none.po").string());

    std::filesystem::create_directory(dir_ / "folder.po");
    read = read_script((dir_ / "folder.po").string());
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::NotAFile);

    // The library reads the next file as ever.
    auto again = read_script(write("msgctxt \"2\"\nmsgid \"a\"\nmsgstr \"b\"\n"));
    ASSERT_TRUE(again.ok()) << error_text(again.error());
    EXPECT_EQ(again->entries[0].translation, "b");
}

// Any character is taken as written; only what a text cannot be at all is
// a fault of its entry.
TEST_F(PoFile, TextsOfAnyCharacterAreTakenAndPluralsAreFaults) {
    auto read = parse(std::string(kUtf8Header) +
                      "msgctxt \"1\"\nmsgid \"Wait...\"\nmsgstr \"Warte\xE2\x80\xA6 \xC5\x93\"\n\n"
                      "msgctxt \"2\"\nmsgid \"one\"\nmsgid_plural \"many\"\n"
                      "msgstr[0] \"a\"\nmsgstr[1] \"b\"\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    // The plural message still counts as an entry and the read succeeds, unlike a message without
    // a number, which fails the whole file. The first text has U+2026 and U+0153, neither of which
    // is in Latin-1, and still gets no fault.
    ASSERT_EQ(read->entries.size(), 2u);
    EXPECT_TRUE(read->entries[0].faults.empty());
    EXPECT_EQ(read->entries[0].translation, "Warte\xE2\x80\xA6 \xC5\x93");
    EXPECT_THAT(read->entries[1].faults, testing::ElementsAre(HasSubstr("plural forms")));
}

TEST_F(PoFile, ReadsTheHeadersLanguage) {
    auto read = parse(
        "msgid \"\"\nmsgstr \"\"\n\"Language: pt_BR\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\"\n");
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(read->language, "pt_BR");
    // A PO file has no separator, hence 0. The two flags below are true although this message has
    // neither a note nor a fuzzy mark, so they do not depend on finding one.
    EXPECT_EQ(read->csv_separator, 0);
    EXPECT_TRUE(read->has_notes);
    EXPECT_TRUE(read->has_status);
}

// Editors on Windows start UTF-8 files with a byte order mark; the library
// would read it as a syntax error.
TEST_F(PoFile, SkipsAByteOrderMark) {
    auto read = parse("\xEF\xBB\xBF" + std::string(kUtf8Header) +
                      "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"\xC3\xBC\"\n");
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].translation, "\xC3\xBC");
}

// Enter in Poedit is a line break of the text: the game's is "(return)".
// The break written after a "(return)" is taken out, any other is one.
struct PoBreakCase {
    // Also becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores.
    const char* name;
    // Goes into the file unchanged, so it needs its own quotes and may run over several lines.
    std::string msgstr;  // as in the file
    std::string read;
};

// GoogleTest finds this by its name and argument type; without it, a failure would show the case
// as raw bytes.
void PrintTo(const PoBreakCase& c, std::ostream* os) {
    *os << c.name;
}

class PoLineBreaks : public testing::TestWithParam<PoBreakCase> {};

TEST_P(PoLineBreaks, ReadAsReturns) {
    auto read = parse_script_po(std::string(kUtf8Header) + "msgctxt \"1\"\nmsgid \"a\"\nmsgstr " +
                                GetParam().msgstr + "\n");
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].translation, GetParam().read);
}

// In AfterAReturn the strings join to "x(return)", a break and "y", and that break goes, leaving
// one (return). CR LF counts as a single break, and a lone CR as one too. TwoBare guards against
// looking for "(return)" in the converted text: the second break would then seem to follow one and
// be dropped, giving "x(return)y".
INSTANTIATE_TEST_SUITE_P(
    Cases, PoLineBreaks,
    testing::Values(PoBreakCase{"AfterAReturn", "\"\"\n\"x(return)\\n\"\n\"y\"", "x(return)y"},
                    PoBreakCase{"Bare", "\"\"\n\"x\\n\"\n\"y\"", "x(return)y"},
                    PoBreakCase{"BareCrLf", "\"x\\r\\ny\"", "x(return)y"},
                    PoBreakCase{"BareCr", "\"x\\ry\"", "x(return)y"},
                    PoBreakCase{"TwoBare", "\"x\\n\\ny\"", "x(return)(return)y"}),
    [](const auto& info) { return std::string(info.param.name); });

// A template has the originals and nothing of any translation: every msgstr
// empty, no translator's notes or fuzzy marks, and a header for the
// translator to fill in. The same entries give the same bytes.
TEST_F(PoFile, TemplatesHoldNoTranslation) {
    // Carries a translation, a note and a fuzzy mark, so that there is something of each kind for
    // the template to leave out.
    ScriptEntry noted = entry(2, "Hi(return)you", "Salut");
    noted.notes = "a note of the team";
    noted.fuzzy = true;
    const std::vector<ScriptEntry> entries{entry(1, "Hello", "Hallo"), noted};
    // The values are chosen to be told apart in the output: the two dates differ, so a leaked
    // revision date is not mistaken for the creation date, which stays. Designated initializers
    // must follow the order in which the struct declares its fields.
    const PoHeader header{.project_id = "Marrowfen script",
                          .report_bugs_to = "bugs@example.org",
                          .created = "2024-05-01 12:00+0000",
                          .revised = "2024-06-01 12:00+0000",
                          .translator = "Ana <ana@example.org>",
                          .language_team = "German",
                          .language = "de"};
    auto pot = script_pot(entries, header);
    ASSERT_TRUE(pot.ok()) << error_text(pot.error());
    auto again = script_pot(entries, header);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*pot, *again);
    // The header is a template's too, marked fuzzy, its translator's fields
    // placeholders.
    EXPECT_THAT(*pot, testing::StartsWith("#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n"));
    EXPECT_THAT(*pot, HasSubstr("\"Project-Id-Version: Marrowfen script\\n\""));
    EXPECT_THAT(*pot, HasSubstr("\"Report-Msgid-Bugs-To: bugs@example.org\\n\""));
    EXPECT_THAT(*pot, HasSubstr("\"POT-Creation-Date: 2024-05-01 12:00+0000\\n\""));
    EXPECT_THAT(*pot, HasSubstr("\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\""));
    EXPECT_THAT(*pot, HasSubstr("\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\""));
    EXPECT_THAT(*pot, HasSubstr("\"Language-Team: LANGUAGE <LL@li.org>\\n\""));
    EXPECT_THAT(*pot, HasSubstr("\"Language: \\n\""));
    // A word listed here must not occur in anything the template keeps, such as the project name,
    // the bug address or the originals, or the check would fail without a leak.
    for (const char* absent :
         {"Hallo", "Salut", "a note of the team", "Ana", "German", "2024-06-01"}) {
        EXPECT_THAT(*pot, Not(HasSubstr(absent))) << absent;
    }
    // The search starts at 1 to pass over the header's own mark at position 0; a second one would
    // come from the fuzzy entry.
    EXPECT_EQ(pot->find("#, fuzzy", 1), std::string::npos);
    // Every message is there, untranslated.
    auto read = parse(*pot);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    ASSERT_EQ(read->entries.size(), 2u);
    for (const ScriptEntry& e : read->entries) {
        EXPECT_EQ(e.translation, "");
        EXPECT_EQ(e.notes, "");
        EXPECT_FALSE(e.fuzzy);
        EXPECT_EQ(e.portrait, "Mad Ms. Odrun");
    }
    // The writer puts a line break after (return) and the reader takes it out again, so the
    // original comes back with no second (return).
    EXPECT_EQ(read->entries[1].original, "Hi(return)you");
}

}  // namespace
}  // namespace mf
