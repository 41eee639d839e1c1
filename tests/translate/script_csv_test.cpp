/*
 * Pins down how a translation script travels through CSV. script_csv turns a list of entries into
 * text, and parse_script_csv turns text back into entries, together with what the file showed of
 * itself: its separator and whether it had notes and status columns. The first tests fix the
 * written bytes, the next feed written text straight back into the reader, and the rest mostly
 * give the reader hand-made files with odd headers, separators, statuses or faults. Tables of
 * named cases drive the parametrised tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "translate/script_csv.h"

namespace mf {
namespace {

using testing::HasSubstr;

// Portrait and coloured get fixed values, so a record written from this entry starts
// "N,Tamsel,Yes," unless the test overwrites them. Leaving the translation out makes an
// untranslated entry.
ScriptEntry entry(std::size_t number, std::string original, std::string translation = "") {
    ScriptEntry e;
    e.number = number;
    e.portrait = "Tamsel";
    e.coloured = "Yes";
    e.original = std::move(original);
    e.translation = std::move(translation);
    return e;
}

TEST(ScriptCsv, WritesTheHeaderAndOneRecordPerEntry) {
    ScriptEntry quoted = entry(2, "Well, \"so\" it goes", "Nun, \"so\" ist es");
    quoted.coloured = "";
    quoted.notes = "two\nlines";
    ScriptEntry review = entry(3, "Hm", "Hm?");
    review.fuzzy = true;
    const std::vector<ScriptEntry> entries{entry(1, "Hello(Pause:5)world."), quoted, review};
    // The status is derived from the entry: no translation gives "untranslated", the fuzzy flag
    // gives "needs review", and other text gives "translated". Fields with a comma, quote or line
    // break are quoted, with inner quotes doubled. The line feed in the note stays a lone LF,
    // while records end in CR LF.
    EXPECT_EQ(script_csv(entries),
              "number,portrait,coloured,original,translation,notes,status\r\n"
              "1,Tamsel,Yes,Hello(Pause:5)world.,,,untranslated\r\n"
              "2,Tamsel,,\"Well, \"\"so\"\" it goes\",\"Nun, \"\"so\"\" ist es\",\"two\nlines\","
              "translated\r\n"
              "3,Tamsel,Yes,Hm,Hm?,,needs review\r\n");
}

// The texts are UTF-8 already, in any character: they are written byte for
// byte.
TEST(ScriptCsv, WritesUtf8TextsAsTheyAre) {
    const std::vector<ScriptEntry> entries{
        entry(1, "Caf\xC3\xA9", "\xC3\x87\xC3\xA0 co\xC3\xBBte 5 \xE2\x82\xAC, \xC5\x93uf")};
    EXPECT_THAT(
        script_csv(entries),
        HasSubstr("1,Tamsel,Yes,Caf\xC3\xA9,\"\xC3\x87\xC3\xA0 co\xC3\xBBte 5 \xE2\x82\xAC, "
                  "\xC5\x93uf\",,translated\r\n"));
}

TEST(ScriptCsv, ReadsBackWhatItWrites) {
    ScriptEntry odd = entry(7, "a,b \"c\"(return)d", "\xC3\xA9\xC3\xA8 ,\" \xE2\x80\x99");
    odd.notes = "note, with \"quotes\"";
    ScriptEntry review = entry(9, "Hm", "Hm?");
    review.fuzzy = true;
    // The numbers leave gaps and entry 512 has an empty original, so reading must neither renumber
    // entries nor drop one for its missing original.
    const std::vector<ScriptEntry> entries{entry(1, "Hi"), odd, entry(512, "", "new"), review};
    auto read = parse_script_csv(script_csv(entries));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->csv_separator, ',');
    EXPECT_TRUE(read->has_notes);
    EXPECT_TRUE(read->has_status);
    EXPECT_EQ(read->language, "");
    ASSERT_EQ(read->entries.size(), entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ScriptEntry& back = read->entries[k];
        EXPECT_EQ(back.number, entries[k].number);
        EXPECT_EQ(back.portrait, entries[k].portrait);
        EXPECT_EQ(back.coloured, entries[k].coloured);
        EXPECT_EQ(back.original, entries[k].original);
        EXPECT_EQ(back.translation, entries[k].translation);
        EXPECT_EQ(back.notes, entries[k].notes);
        EXPECT_EQ(back.fuzzy, entries[k].fuzzy) << back.number;
        EXPECT_TRUE(back.faults.empty());
    }
    // An entry's line is where its record starts, counted in lines and not in records: the header
    // is 1, entry 1 is 2, and entry 7 starts on 3 and also fills 4, so entry 512 is on 5.
    EXPECT_EQ(read->entries[1].line, 3u);
    EXPECT_EQ(read->entries[2].line, 5u);  // entry 7's original spans two lines
}

// The cell breaks its line after each (return) that text follows; reading
// takes exactly that break out again, and any other line break in a cell
// (Alt+Enter in a spreadsheet) is a (return) too.
struct BreakCase {
    const char* name;
    std::string written;  // the entry's text
    std::string cell;     // how the file shows it
    std::string read;     // what reading gives
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BreakCase. A failure then shows the case's name instead of a dump of its bytes.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptCsvBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(ScriptCsvBreaks, ReadAsReturns) {
    const BreakCase& c = GetParam();
    // The same text goes in as original and translation, so one case covers both columns.
    const std::vector<ScriptEntry> entries{entry(1, c.written, c.written)};
    const std::string text = script_csv(entries);
    EXPECT_THAT(text, HasSubstr(c.cell));
    auto read = parse_script_csv(text);
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].original, c.read);
    EXPECT_EQ(read->entries[0].translation, c.read);
}

// In TwoReturns the second (return) counts as text after the first, so a break follows both; the
// last (return) of Returns has nothing after it and gets none. In BreakAfterReturn the cell holds
// two line feeds: writing added the first and reading takes it out, while the second is the text's
// own and becomes a (return), which gives a(return)(return)b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCsvBreaks,
    testing::Values(BreakCase{"Returns", "a(return)b(return)", "\"a(return)\nb(return)\"",
                              "a(return)b(return)"},
                    BreakCase{"TwoReturns", "c(return)(return)d", "\"c(return)\n(return)\nd\"",
                              "c(return)(return)d"},
                    // A line break of the text's own is one more (return).
                    BreakCase{"BareLineFeed", "a\nb", "\"a\nb\"", "a(return)b"},
                    BreakCase{"BareCrLf", "a\r\nb", "\"a\r\nb\"", "a(return)b"},
                    BreakCase{"BareCr", "a\rb", "\"a\rb\"", "a(return)b"},
                    BreakCase{"BreakAfterReturn", "a(return)\nb", "\"a(return)\n\nb\"",
                              "a(return)(return)b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptCsv, TakesColumnsByNameInAnyOrderAndCase) {
    // The byte order mark and the spaces around the first name must be stripped before names are
    // compared. The header decides where a value belongs: "Hallo" comes first in its record and
    // still lands in the translation. The unknown column "extra" is passed over without a fault.
    auto read = parse_script_csv(
        "\xEF\xBB\xBF Translation ,NUMBER,extra,Original\n"
        "Hallo,3,x,Hello\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].number, 3u);
    EXPECT_EQ(read->entries[0].original, "Hello");
    EXPECT_EQ(read->entries[0].translation, "Hallo");
    EXPECT_EQ(read->entries[0].portrait, "");
    // Neither notes nor statuses: the file says nothing of them.
    EXPECT_FALSE(read->has_notes);
    EXPECT_FALSE(read->has_status);
    EXPECT_FALSE(read->entries[0].fuzzy);
}

TEST(ScriptCsv, SkipsRecordsWithNothingInThem) {
    // Neither ",," nor the blank line has a number, yet both are skipped and not refused. A record
    // with other content and a bad number is refused, as ScriptCsvRefused shows.
    auto read = parse_script_csv(
        "number,original,translation\r\n"
        ",,\r\n"
        "\r\n"
        "4,a,b\r\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].number, 4u);
}

// The status column: "needs review" (and the ways tools spell it) marks an
// entry for review; text beside "untranslated" is a draft, marked so too.
struct StatusCase {
    const char* name;
    std::string status;
    std::string translation;
    // Whether the entry must come back marked for review; in the table, "needs review" in both
    // spellings and "fuzzy" do that.
    bool fuzzy;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptCsvStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ScriptCsvStatus, MarksForReview) {
    const StatusCase& c = GetParam();
    // The values are pasted in without quoting, so those in the table must not hold a comma, quote
    // or line break. NeedsReview gives the record 1,Hi,Hallo,needs review.
    auto read = parse_script_csv("number,original,translation,status\n1,Hi," + c.translation + "," +
                                 c.status + "\n");
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_TRUE(read->has_status);
    EXPECT_FALSE(read->has_notes);
    ASSERT_EQ(read->entries.size(), 1u);
    EXPECT_EQ(read->entries[0].fuzzy, c.fuzzy);
    EXPECT_EQ(read->entries[0].translation, c.translation);
}

// Letter case and surrounding blanks do not count, and a hyphen may stand for the space. A word
// outside the known ones refuses the file, as "done" does among the BadFileCase rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCsvStatus,
    testing::Values(StatusCase{"Translated", "translated", "Hallo", false},
                    StatusCase{"NeedsReview", "needs review", "Hallo", true},
                    StatusCase{"NeedsReviewHyphen", "Needs-Review", "Hallo", true},
                    StatusCase{"Fuzzy", " FUZZY ", "Hallo", true},
                    StatusCase{"Untranslated", "untranslated", "", false},
                    // Typed beside the status the export wrote: taken.
                    StatusCase{"UntranslatedWithText", "untranslated", "Hallo", false},
                    StatusCase{"Empty", "", "Hallo", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFileCase {
    const char* name;
    std::string text;
    std::vector<std::string> says;  // each a line of the message
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptCsvRefused : public testing::TestWithParam<BadFileCase> {};

TEST_P(ScriptCsvRefused, NamesTheLines) {
    auto read = parse_script_csv(GetParam().text);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::BadInput);
    // Searches the full error_text and not the bare message, because several faults are kept as
    // details of the error. Each fragment is looked for on its own, so their order is not checked
    // here.
    for (const auto& s : GetParam().says) {
        EXPECT_THAT(error_text(read.error()), HasSubstr(s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCsvRefused,
    testing::Values(
        BadFileCase{"Empty", "", {"the file is empty"}},
        BadFileCase{"NoTranslationColumn",
                    "number,original\n1,a\n",
                    {"line 1: the header has no \"translation\" column",
                     "number,portrait,coloured,original,translation,notes,status"}},
        BadFileCase{
            "HeaderIsARecord", "1,None,?,Hi,,\n", {"line 1: the header has no \"number\" column"}},
        BadFileCase{"TwoNumberColumns",
                    "number,original,translation,Number\n",
                    {"line 1: the header has two \"number\" columns"}},
        BadFileCase{"TwoStatusColumns",
                    "number,original,translation,status,Status\n",
                    {"line 1: the header has two \"status\" columns"}},
        // Every bad record is listed, not only the first.
        BadFileCase{"EveryBadRecordAtOnce",
                    "number,original,translation,status\n"
                    "1,a,b,translated\n"
                    "x,a,b,\n"
                    "3,a,\n"
                    "0,a,b,\n"
                    "-4,a,b,\n"
                    "5,\"a\nb\",c,d,e\n"
                    "6,a,b,done\n",
                    {"line 3: the number \"x\" is not an entry number",
                     "line 4: 3 fields where the header has 4",
                     "line 5: the number \"0\" is not an entry number",
                     "line 6: the number \"-4\" is not an entry number",
                     "line 7: 5 fields where the header has 4",
                     "line 9: the status \"done\" is none of \"translated\", \"needs review\" and "
                     "\"untranslated\""}},
        BadFileCase{"MalformedCsv",
                    "number,original,translation\n1,\"a,b\n",
                    {"line 2, field 2: the quoted field that starts here is never closed"}}),
    [](const auto& info) { return info.param.name; });

// Any character is taken as written; only text that is no UTF-8 at all is a
// fault of its entry (a note that is none is left out).
TEST(ScriptCsv, OnlyTextsThatAreNotUtf8BecomeFaultsOfTheirEntry) {
    // The byte FF occurs nowhere in UTF-8, and E9 opens a sequence of three bytes that the comma
    // cuts short. The file still reads as a whole; the faults travel with their entries.
    auto read = parse_script_csv(
        "number,original,translation,notes\n"
        "1,Hi,It\xE2\x80\x99s \xE2\x82\xAC,\xE6\x97\xA5\xE6\x9C\xAC\n"  // a note in Japanese
        "2,Hi,ok\xFF,\n"                                                // not UTF-8 at all
        "3,Hi\xE9,\xC3\xA9t\xC3\xA9,bad\xFF\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->entries.size(), 3u);
    EXPECT_TRUE(read->entries[0].faults.empty());
    EXPECT_EQ(read->entries[0].translation, "It\xE2\x80\x99s \xE2\x82\xAC");
    EXPECT_EQ(read->entries[0].notes, "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_THAT(read->entries[1].faults,
                testing::ElementsAre("the translation is not valid UTF-8"));
    EXPECT_THAT(read->entries[2].faults, testing::ElementsAre("the original is not valid UTF-8"));
    EXPECT_EQ(read->entries[2].translation, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(read->entries[2].notes, "");
}

// Spreadsheets in many locales write semicolons or tabs; the header line
// tells which, and quoting works the same with each.
struct SeparatorCase {
    const char* name;
    std::string text;
    char separator;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvSeparator : public testing::TestWithParam<SeparatorCase> {};

// The cases share one pair of entries, so the expectations are fixed here. The texts hold a
// semicolon, a comma and a tab, so splitting at the wrong character would tear a field apart.
TEST_P(CsvSeparator, IsToldByTheHeaderLine) {
    auto read = parse_script_csv(GetParam().text);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(read->csv_separator, GetParam().separator);
    ASSERT_EQ(read->entries.size(), 2u);
    EXPECT_EQ(read->entries[0].number, 1u);
    EXPECT_EQ(read->entries[0].original, "Hello(Pause:5)world.");
    EXPECT_EQ(read->entries[0].translation, "Hallo; Welt, ja");
    EXPECT_EQ(read->entries[1].number, 2u);
    EXPECT_EQ(read->entries[1].original, "Bye");
    EXPECT_EQ(read->entries[1].translation, "Tsch\xC3\xBCss\t\"du\"");
}

// In the Tab case "Hallo; Welt, ja" stands bare, since neither mark separates there, while the
// second text needs quotes for its tab and its own quotes. QuotedHeaderNames checks that the
// separator is found between quoted names too.
INSTANTIATE_TEST_SUITE_P(
    Separators, CsvSeparator,
    testing::Values(
        SeparatorCase{
            "Comma",
            "number,original,translation\r\n1,Hello(Pause:5)world.,\"Hallo; Welt, ja\"\r\n"
            "2,Bye,\"Tsch\xC3\xBCss\t\"\"du\"\"\"\r\n",
            ','},
        SeparatorCase{"Semicolon",
                      "\xEF\xBB\xBFNumber;Original;Translation;Notes\r\n"
                      "1;Hello(Pause:5)world.;\"Hallo; Welt, ja\";\r\n"
                      "2;Bye;\"Tsch\xC3\xBCss\t\"\"du\"\"\";\r\n",
                      ';'},
        SeparatorCase{"Tab",
                      "number\toriginal\ttranslation\n1\tHello(Pause:5)world.\tHallo; Welt, ja\n"
                      "2\tBye\t\"Tsch\xC3\xBCss\t\"\"du\"\"\"\n",
                      '\t'},
        SeparatorCase{
            "QuotedHeaderNames",
            "\"number\";\"original\";\"translation\"\n1;Hello(Pause:5)world.;\"Hallo; Welt, "
            "ja\"\n2;Bye;\"Tsch\xC3\xBCss\t\"\"du\"\"\"\n",
            ';'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvSeparator, AHeaderWithoutTheColumnsIsRefusedWhateverItsSeparator) {
    // The semicolon must be recognised although two needed names are missing: taken as a single
    // field, the header would lack "number" as well, and the complaint would be about that.
    auto read = parse_script_csv("number;text\n1;Hi\n");
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error().message, HasSubstr("no \"original\" column"));
}

TEST(CsvSeparator, ALineBreakAfterAReturnIsTakenOut) {
    // One cell breaks with LF and the other with CR LF; both count as the single break after a
    // (return).
    auto read =
        parse_script_csv("number,original,translation\n1,\"a(return)\nb\",\"c(return)\r\nd\"\n");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->entries[0].original, "a(return)b");
    EXPECT_EQ(read->entries[0].translation, "c(return)d");
}

}  // namespace
}  // namespace mf
