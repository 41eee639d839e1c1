#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "translate/script_csv.h"

namespace mf {
namespace {

using testing::HasSubstr;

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
    const std::vector<ScriptEntry> entries{entry(1, "Hello(Pause:5)world."), quoted};
    EXPECT_EQ(
        script_csv(entries),
        "number,portrait,coloured,original,translation,notes\r\n"
        "1,Tamsel,Yes,Hello(Pause:5)world.,,\r\n"
        "2,Tamsel,,\"Well, \"\"so\"\" it goes\",\"Nun, \"\"so\"\" ist es\",\"two\nlines\"\r\n");
}

TEST(ScriptCsv, WritesLatin1TextsAsUtf8) {
    const std::vector<ScriptEntry> entries{entry(1, "Caf\xE9", "\xC7\xE0 va\xFF")};
    EXPECT_THAT(script_csv(entries),
                HasSubstr("1,Tamsel,Yes,Caf\xC3\xA9,\xC3\x87\xC3\xA0 va\xC3\xBF,"));
}

TEST(ScriptCsv, ReadsBackWhatItWrites) {
    ScriptEntry odd = entry(7, "a,b \"c\"\r\nd", "\xE9\xE8 ,\"");
    odd.notes = "note, with \"quotes\"";
    const std::vector<ScriptEntry> entries{entry(1, "Hi"), odd, entry(512, "", "new")};
    auto read = parse_script_csv(script_csv(entries));
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ((*read)[k].number, entries[k].number);
        EXPECT_EQ((*read)[k].portrait, entries[k].portrait);
        EXPECT_EQ((*read)[k].coloured, entries[k].coloured);
        EXPECT_EQ((*read)[k].original, entries[k].original);
        EXPECT_EQ((*read)[k].translation, entries[k].translation);
        EXPECT_EQ((*read)[k].notes, entries[k].notes);
        EXPECT_TRUE((*read)[k].faults.empty());
    }
    EXPECT_EQ((*read)[1].line, 3u);
    EXPECT_EQ((*read)[2].line, 5u);  // entry 7's original spans two lines
}

// The cell breaks its line after each (return) that text follows; reading
// takes exactly that break out again, so a line break the text itself holds
// there survives.
TEST(ScriptCsv, BreaksLinesAfterReturnsAndReadsEveryTextBack) {
    const std::vector<ScriptEntry> entries{
        entry(1, "a(return)b(return)", "c(return)(return)d"),
        entry(2, "a(return)\nb", "(return)\r\n(return)\n"),
    };
    const std::string written = script_csv(entries);
    EXPECT_THAT(written,
                HasSubstr("1,Tamsel,Yes,\"a(return)\nb(return)\",\"c(return)\n(return)\nd\""));
    auto read = parse_script_csv(written);
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ((*read)[k].original, entries[k].original);
        EXPECT_EQ((*read)[k].translation, entries[k].translation);
    }
}

TEST(ScriptCsv, TakesColumnsByNameInAnyOrderAndCase) {
    auto read = parse_script_csv(
        "\xEF\xBB\xBF Translation ,NUMBER,extra,Original\n"
        "Hallo,3,x,Hello\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].number, 3u);
    EXPECT_EQ((*read)[0].original, "Hello");
    EXPECT_EQ((*read)[0].translation, "Hallo");
    EXPECT_EQ((*read)[0].portrait, "");
}

TEST(ScriptCsv, SkipsRecordsWithNothingInThem) {
    auto read = parse_script_csv(
        "number,original,translation\r\n"
        ",,\r\n"
        "\r\n"
        "4,a,b\r\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].number, 4u);
}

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
                     "number,portrait,coloured,original,translation,notes"}},
        BadFileCase{
            "HeaderIsARecord", "1,None,?,Hi,,\n", {"line 1: the header has no \"number\" column"}},
        BadFileCase{"TwoNumberColumns",
                    "number,original,translation,Number\n",
                    {"line 1: the header has two \"number\" columns"}},
        // Every bad record is listed, not only the first.
        BadFileCase{"EveryBadRecordAtOnce",
                    "number,original,translation\n"
                    "1,a,b\n"
                    "x,a,b\n"
                    "3,a\n"
                    "0,a,b\n"
                    "-4,a,b\n"
                    "5,\"a\nb\",c,d\n",
                    {"line 3: the number \"x\" is not an entry number",
                     "line 4: 2 fields where the header has 3",
                     "line 5: the number \"0\" is not an entry number",
                     "line 6: the number \"-4\" is not an entry number",
                     "line 7: 4 fields where the header has 3"}},
        BadFileCase{"MalformedCsv",
                    "number,original,translation\n1,\"a,b\n",
                    {"line 2, field 2: the quoted field that starts here is never closed"}}),
    [](const auto& info) { return info.param.name; });

TEST(ScriptCsv, TextsBeyondLatin1BecomeFaultsOfTheirEntry) {
    auto read = parse_script_csv(
        "number,original,translation,notes\n"
        "1,Hi,It\xE2\x80\x99s,\xE6\x97\xA5\xE6\x9C\xAC\n"  // curly apostrophe; a note in Japanese
        "2,Hi,ok\xFF,\n"                                   // not UTF-8 at all
        "3,Hi,\xC3\xA9t\xC3\xA9,\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->size(), 3u);
    EXPECT_THAT((*read)[0].faults,
                testing::ElementsAre("the translation holds U+2019 at character 3, which is not a "
                                     "Latin-1 character and cannot be in a text; write ' instead"));
    EXPECT_EQ((*read)[0].notes, "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_THAT((*read)[1].faults,
                testing::ElementsAre("the translation is not valid UTF-8 (byte 3)"));
    EXPECT_TRUE((*read)[2].faults.empty());
    EXPECT_EQ((*read)[2].translation, "\xE9t\xE9");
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

TEST_P(CsvSeparator, IsToldByTheHeaderLine) {
    char used = 0;
    auto read = parse_script_csv(GetParam().text, &used);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(used, GetParam().separator);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].number, 1u);
    EXPECT_EQ((*read)[0].original, "Hello(Pause:5)world.");
    EXPECT_EQ((*read)[0].translation, "Hallo; Welt, ja");
    EXPECT_EQ((*read)[1].number, 2u);
    EXPECT_EQ((*read)[1].original, "Bye");
    EXPECT_EQ((*read)[1].translation, "Tsch\xFCss\t\"du\"");
}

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
    char used = 0;
    auto read = parse_script_csv("number;text\n1;Hi\n", &used);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(used, ';');
    EXPECT_THAT(read.error().message, HasSubstr("no \"original\" column"));
}

TEST(CsvSeparator, ALineBreakAfterAReturnIsTakenOut) {
    auto read =
        parse_script_csv("number,original,translation\n1,\"a(return)\nb\",\"c(return)\r\nd\"\n");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ((*read)[0].original, "a(return)b");
    EXPECT_EQ((*read)[0].translation, "c(return)d");
}

}  // namespace
}  // namespace mf
