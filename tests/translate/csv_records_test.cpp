/*
 * Checks the reading and writing of CSV records with tables of cases. Reading is tested for the
 * fields it splits, the line it gives a record and the message it refuses bad text with; writing
 * is tested for the exact text. Each written case is then read back through the same helper the
 * reading cases use, which ties the two halves together: a change to the quoting on one side has
 * to be matched on the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "translate/csv_records.h"

namespace mf {
namespace {

using Fields = std::vector<std::string>;

// A refused text fails the calling test and then gives an empty list, so the caller's comparison
// still runs without touching a missing result.
std::vector<Fields> fields_of(std::string_view text) {
    auto records = read_csv_records(text);
    EXPECT_TRUE(records.ok()) << records.error().message;
    std::vector<Fields> out;
    if (records) {
        for (const auto& r : *records) {
            out.push_back(r.fields);
        }
    }
    return out;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Fields> records;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, SplitsRecordsAndFields) {
    EXPECT_EQ(fields_of(GetParam().text), GetParam().records);
}

// A line end closes a record and does not open another, so text with and without a final one gives
// the same records. A comma always opens a field, even at the end of the text: \"a,\" has two.
// Empty text gives no record, but a blank line gives one with a single empty field. Of four quotes
// in a row, the outer two enclose the field and the inner two stand for one quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    testing::Values(ReadCase{"Empty", "", {}},
                    ReadCase{"LfEnds", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
                    ReadCase{"CrLfEnds", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                    ReadCase{"NoFinalLineEnd", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
                    ReadCase{"MixedEnds", "a\r\nb\nc", {{"a"}, {"b"}, {"c"}}},
                    ReadCase{"EmptyFields", ",,\n", {{"", "", ""}}},
                    ReadCase{"TrailingCommaAtEnd", "a,", {{"a", ""}}},
                    ReadCase{"BlankLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                    ReadCase{"Bom", "\xEF\xBB\xBFnumber,x\n", {{"number", "x"}}},
                    ReadCase{"QuotedComma", "\"a,b\",c\n", {{"a,b", "c"}}},
                    ReadCase{"DoubledQuotes", "\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
                    ReadCase{"OnlyAQuote", "\"\"\"\"\n", {{"\""}}},
                    ReadCase{"EmptyQuoted", "\"\",x\n", {{"", "x"}}},
                    ReadCase{"EmbeddedLf", "\"a\nb\",c\n", {{"a\nb", "c"}}},
                    ReadCase{"EmbeddedCrLfKept", "\"a\r\nb\"\r\n", {{"a\r\nb"}}},
                    ReadCase{"SpacesKept", " a , b \n", {{" a ", " b "}}},
                    ReadCase{"Latin1BytesPassThrough", "caf\xC3\xA9\n", {{"caf\xC3\xA9"}}}),
    [](const auto& info) { return info.param.name; });

TEST(CsvRead, TellsTheLineEachRecordStartsOn) {
    auto records = read_csv_records("h\n\"two\nlines\"\nnext\r\nlast");
    ASSERT_TRUE(records.ok());
    ASSERT_EQ(records->size(), 4u);
    EXPECT_EQ((*records)[0].line, 1u);
    EXPECT_EQ((*records)[1].line, 2u);
    EXPECT_EQ((*records)[2].line, 4u);
    EXPECT_EQ((*records)[3].line, 5u);
}

struct MalformedCase {
    const char* name;
    std::string text;
    std::string message_start;  // the line and field it names
    std::string says;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvMalformed : public testing::TestWithParam<MalformedCase> {};

// The place is matched at the start of the message and the reason anywhere in it, so the wording
// around them may change.
TEST_P(CsvMalformed, IsRefusedNamingTheLine) {
    auto records = read_csv_records(GetParam().text);
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.error().kind, ErrorKind::BadInput);
    EXPECT_THAT(records.error().message, testing::StartsWith(GetParam().message_start));
    EXPECT_THAT(records.error().message, testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvMalformed,
    testing::Values(MalformedCase{"UnclosedQuote", "a\nb,\"open\nstill\n",
                                  "line 2, field 2:", "never closed"},
                    MalformedCase{"TextAfterClosingQuote", "a\n\"x\"y,z\n",
                                  "line 2, field 1:", "after the closing quote"},
                    MalformedCase{"QuoteInsideUnquoted", "a,b\nc,d\"e\n",
                                  "line 2, field 2:", "a quote inside a field"},
                    MalformedCase{"LoneCr", "a\rb\n", "line 1, field 1:", "carriage return"},
                    MalformedCase{"LineCountedThroughQuotedBreaks", "\"1\n2\n3\",\"x\"!\n",
                                  "line 3, field 2:", "after the closing quote"}),
    [](const auto& info) { return info.param.name; });

struct WriteCase {
    const char* name;
    Fields fields;
    std::string line;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(CsvWrite, QuotesOnlyWhatMustBeQuoted) {
    std::string out;
    append_csv_record(out, GetParam().fields);
    EXPECT_EQ(out, GetParam().line);
}

// Both tests of this fixture run for every case below, so a new case is checked for its exact text
// and for its way back.
TEST_P(CsvWrite, ReadsBackTheSameFields) {
    std::string out;
    append_csv_record(out, GetParam().fields);
    EXPECT_EQ(fields_of(out), std::vector<Fields>{GetParam().fields});
}

// A carriage return forces quotes because the reader refuses a bare one. Spaces and empty fields
// need none, as the reader keeps them as they are, and the parentheses of tags have no meaning in
// CSV. Records end in CR LF whatever the breaks inside the fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvWrite,
    testing::Values(WriteCase{"Plain", {"1", "Tamsel", "Hi there"}, "1,Tamsel,Hi there\r\n"},
                    WriteCase{"Comma", {"a,b"}, "\"a,b\"\r\n"},
                    WriteCase{"Quote", {"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
                    WriteCase{"Lf", {"a\nb", "c"}, "\"a\nb\",c\r\n"},
                    WriteCase{"Cr", {"a\rb"}, "\"a\rb\"\r\n"},
                    WriteCase{"EmptyFieldsStayBare", {"", "x", ""}, ",x,\r\n"},
                    WriteCase{"SpacesStayBare", {" a "}, " a \r\n"},
                    WriteCase{"Parentheses", {"(Pause:5)(return)"}, "(Pause:5)(return)\r\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mf
