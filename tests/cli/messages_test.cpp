/*
 * Checks the texts that describe bad characters and the writing and reading of JSON scripts, by
 * calling the functions directly and not through the command line. The tests of
 * describe_non_latin1 and printable_utf8 cover broken UTF-8 and characters that do not fit in 8
 * bits. Scripts are written and read back, compared with the JSON library's own output, and read
 * by both the plain and the full reader, which must agree wherever the plain one accepts the
 * input. The last cases hold entry numbers that must be refused, each with the wording expected.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/json_script.h"
#include "cli/messages.h"
#include "cli/plain_json_script.h"
#include "common/latin1.h"
#include "script_rom.h"
#include "table/entry_cells.h"

namespace mf::cli {
namespace {

using test::entry;
using test::script_of;

struct NonLatin1 {
    std::string text;
    // Counted in bytes from 0, while the message gives a position in characters from 1.
    std::size_t offset;
    std::string says;
};

// There is no name field, so a failing case is shown by the message it expects. The cases also get
// no name generator, and GoogleTest numbers them from 0.
void PrintTo(const NonLatin1& c, std::ostream* os) {
    *os << c.says;
}

class DescribeNonLatin1 : public testing::TestWithParam<NonLatin1> {};

TEST_P(DescribeNonLatin1, NamesTheCharacterAndItsPosition) {
    EXPECT_EQ(describe_non_latin1(GetParam().text, GetParam().offset), GetParam().says);
}

// Positions count characters, not bytes: "é" before the fault is one.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescribeNonLatin1,
    testing::Values(
        NonLatin1{"\xC3\xA9\xE2\x82\xAC", 2,
                  "character U+20AC \"\xE2\x82\xAC\" at position 2 is above U+00FF, beyond "
                  "the game's 8-bit codes"},
        NonLatin1{"\xF0\x9F\x90\x9F", 0,
                  "character U+1F41F \"\xF0\x9F\x90\x9F\" at position 1 is above U+00FF, "
                  "beyond the game's 8-bit codes"},
        NonLatin1{"a\xE9z", 1, "byte E9 at position 2 is not UTF-8"},
        NonLatin1{"\xE0\x80\x80", 0, "byte E0 at position 1 is not UTF-8"},  // overlong
        NonLatin1{"\xED\xA0\x80", 0, "byte ED at position 1 is not UTF-8"},  // surrogate
        NonLatin1{"ab\xE2\x82", 2, "byte E2 at position 3 is not UTF-8"}));  // cut short

TEST(PrintableUtf8, KeepsGoodSequencesAndSpellsOutBrokenBytes) {
    // E9 announces a sequence of three bytes, but E2 does not continue it. So E9 alone is spelled
    // out and reading goes on at E2, which begins a good euro sign. The 80 has no leading byte and
    // is spelled out as well.
    EXPECT_EQ(printable_utf8("a\xC3\xA9\xE9\xE2\x82\xAC\x80z"), "a\xC3\xA9\\xE9\xE2\x82\xAC\\x80z");
}

TEST(JsonScript, EveryEightBitCharacterSurvivesTheJson) {
    std::string all;
    // Covers the values 1 to 255, among them quotes, backslashes and control characters, which
    // JSON has to escape, and the upper half, which takes two bytes each in UTF-8.
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    // The second entry has an empty text, an unknown portrait and an unspecified colour, so these
    // have to survive the round trip as well.
    const std::vector<Entry> entries{{1, Portrait::Tamsel, Colour::Yes, all, 0, 1024},
                                     {2, Portrait::Unknown, Colour::Unspecified, "", 18, 1042}};
    // The written JSON goes straight back into the reader, so a fault in either direction shows up
    // here.
    auto back = parse_script_json(script_to_json(entries), "s.json");
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_TRUE(back->faults.empty());
    ASSERT_EQ(back->entries.size(), 2u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The number is compared on its own, next to the comparison of content.
        EXPECT_EQ(back->entries[i].number, entries[i].number);
        EXPECT_TRUE(same_content(back->entries[i], entries[i])) << "entry " << i + 1;
    }
}

// dump's bytes are nlohmann's dump(2) of the same document, to the byte.
TEST(JsonScript, WritesWhatTheJsonLibraryWouldWrite) {
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    // The empty script checks how an empty list is laid out. The other has two entries, which
    // brings in the separator between elements, and a text with quotes and a backslash.
    for (const std::vector<Entry>& entries :
         {std::vector<Entry>{}, std::vector<Entry>{{1, Portrait::Tamsel, Colour::Yes, all, 0, 1024},
                                                   {512, Portrait::None, Colour::Absent,
                                                    "Say \"hi\"\\(return)", 7, 0x0407}}}) {
        // The ordered variant keeps keys in the order they are added; the default one would sort
        // them and the bytes would differ.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Entry& e : entries) {
            const EntryCells cells = entry_cells(e);
            // The library makes an object of a list of pairs that all begin with a string. The
            // cells are converted because it refuses to dump strings that are not valid UTF-8.
            list.push_back({{"number", e.number},
                            {"portrait", latin1_to_utf8(cells.portrait)},
                            {"text", latin1_to_utf8(cells.text)},
                            {"coloured", latin1_to_utf8(cells.coloured)},
                            {"pointer_value", latin1_to_utf8(cells.pointer_value)}});
        }
        nlohmann::ordered_json doc;
        doc["entries"] = std::move(list);
        // The writer ends its output with a line break, which dump does not add.
        EXPECT_EQ(script_to_json(entries), doc.dump(2) + "\n");
    }
}

// The fast reading of plain scripts gives what the full reading gives, or
// leaves the input to it: for dump's own output, and for every shape near
// it that the two libraries might read apart.
TEST(JsonScript, ThePlainReadingAgreesWithTheFullOne) {
    // A valid entry for building inputs around. Within this test the name hides the helper
    // function entry.
    const std::string entry =
        R"({"number": 2, "portrait": "Tamsel", "text": "Hi", "coloured": "Yes"})";
    const std::vector<std::pair<std::string, bool>> cases{
        // input, whether the plain reading takes it
        {R"({"entries": [)" + entry + "]}", true},
        {"\xEF\xBB\xBF"
         R"({"entries": [)" +
             entry + "]}",
         false},  // a byte order mark
        {R"({"entries": [)" + entry + "], \"entries\": []}", false},
        {R"({"entries": [{"number": 2, "number": 3, "portrait": "None", "text": "", "coloured": "?"}]})",
         false},
        {R"({"entries": [{"number": 2.0, "portrait": "None", "text": "", "coloured": "?"}]})",
         false},
        {R"({"entries": [{"number": 2, "portrait": "Bob", "text": "", "coloured": "?"}]})", false},
        {R"({"entries": [{"number": 2, "portrait": "None", "text": "\u20ac", "coloured": "?"}]})",
         false},
        {R"({"entries": [{"numb\u0065r": 7, "portrait": "None", "text": "\u00e9", "coloured": ""}]})",
         true},
        {R"({"entries": [{"number": 7, "portrait": "None", "text": "a", "coloured": "?", "x": [1]}]})",
         false},
        {R"({"entries": [{"number": 7, "portrait": "None", "text": "a", "coloured": "?", "pointer_value": "0004"}]})",
         true},
        {R"({"entries": [{"number": 7, "portrait": "None", "text": "a", "coloured": "?", "x\xFF": "y"}]})",
         false},  // a key that is not UTF-8, which the full reading refuses
        {R"({"entries": [{"number": 007, "portrait": "None", "text": "a", "coloured": "?"}]})",
         false},
        {R"({"entries": [{"number": 7, "portrait": "None", "text": "a\ud83d\ude00", "coloured": "?"}]})",
         false},
        {R"({"entries": [)" + entry + "," + entry + "]}", false},  // the number twice
        {R"({"entries": {}})", false},
        {R"([])", false},
        {R"({"entries": []})", true},
        {R"({"entries": [)" + entry + "]", false},  // cut short
    };
    for (const auto& [json, plain_expected] : cases) {
        const auto plain = read_plain_json_script(json);
        // Declining is checked too, so a plain reader that takes on more, or less, than listed
        // here fails even if its result is right.
        EXPECT_EQ(plain.has_value(), plain_expected) << json;
        // Runs for every input, also those the plain reading declines, but its result is only
        // looked at where there is something to compare.
        const auto full = read_json_script_fully(json, "s.json");
        if (!plain) {
            continue;
        }
        // What the plain reading accepts must be free of errors and faults in the full one.
        // Otherwise a script could pass or fail depending on which reader saw it.
        ASSERT_TRUE(full.ok()) << json;
        EXPECT_TRUE(full->faults.empty()) << json;
        ASSERT_EQ(plain->entries.size(), full->entries.size()) << json;
        for (std::size_t i = 0; i < plain->entries.size(); ++i) {
            EXPECT_EQ(plain->entries[i].number, full->entries[i].number) << json;
            EXPECT_TRUE(same_content(plain->entries[i], full->entries[i])) << json;
        }
    }
}

// The file's order is kept, and each entry has the number the file gives.
TEST(JsonScript, EntriesKeepTheNumbersTheFileGives) {
    // The numbers run downwards, so sorting the entries or numbering them by position would show.
    const std::string json = script_of({entry(7, "Ysa", "a", "No"), entry(2, "None", "b", "?")});
    auto script = parse_script_json(json, "s.json");
    ASSERT_TRUE(script) << script.error().message;
    // Ends the test on a wrong size, as the lines below index into the entries.
    ASSERT_EQ(script->entries.size(), 2u);
    EXPECT_EQ(script->entries[0].number, 7u);
    EXPECT_EQ(script->entries[0].portrait, Portrait::Ysa);
    EXPECT_EQ(script->entries[0].colour, Colour::No);
    EXPECT_EQ(script->entries[0].text, "a");
    EXPECT_EQ(script->entries[1].number, 2u);
}

struct BadNumber {
    const char* name;
    std::string json;
    std::string says;
};

void PrintTo(const BadNumber& c, std::ostream* os) {
    *os << c.name;
}

class JsonNumberRefused : public testing::TestWithParam<BadNumber> {};

TEST_P(JsonNumberRefused, AsBadInputNamingTheFile) {
    auto script = parse_script_json(GetParam().json, "s.json");
    // The error may be read only when there is no script, so this check has to stop the test.
    ASSERT_FALSE(script);
    EXPECT_EQ(script.error().kind, ErrorKind::BadInput);
    // The file is carried in its own field, apart from the wording of the message.
    EXPECT_EQ(script.error().path, "s.json");
    EXPECT_NE(script.error().message.find(GetParam().says), std::string::npos)
        << script.error().message;
}

// Puts the given text into the JSON as it stands, so a case can pass null, a fraction or, with its
// own quotes, a string.
std::string with_number(const std::string& number) {
    return R"({"entries":[{"number":)" + number +
           R"(,"portrait":"None","text":"","coloured":"?"}]})";
}

// 0 and 513 lie just outside the valid range of 1 to 512. In Twice the numbers are 3, 5 and 3, and
// the message counts elements from 1, so it names elements 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberRefused,
    testing::Values(
        BadNumber{"Missing", R"({"entries":[{"portrait":"None","text":"","coloured":"?"}]})",
                  "element 1 of \"entries\" has no \"number\""},
        BadNumber{"Zero", with_number("0"), "\"number\" is 0, not an entry number from 1 to 512"},
        BadNumber{"Above512", with_number("513"), "\"number\" is 513"},
        BadNumber{"Negative", with_number("-1"), "\"number\" is -1"},
        BadNumber{"Fraction", with_number("2.5"), "\"number\" is 2.5"},
        BadNumber{"String", with_number("\"5\""), "\"number\" is a string"},
        BadNumber{"Null", with_number("null"), "\"number\" is null"},
        BadNumber{"Twice",
                  script_of({entry(3, "None", "", "?"), entry(5, "None", "", "?"),
                             entry(3, "None", "", "?")}),
                  "entry 3 is given twice (elements 1 and 3 of \"entries\")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::cli
