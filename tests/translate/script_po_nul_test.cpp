// A NUL in a PO string ends the text where the library reads it, so that
// "A\0B" would come in as "A": whatever the layout of the message, its
// entry gets a fault, and a NUL where the library reads no text (a
// comment, an obsolete message) is none.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "translate/script_po.h"

namespace mf {
namespace {

const std::string kHead = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
const std::string kClean = "msgctxt \"4\"\nmsgid \"Yo\"\nmsgstr \"Servus\"\n\n";

struct NulCase {
    const char* name;
    std::string messages;           // behind the header, before a clean entry 4
    std::set<std::size_t> faulted;  // the entries with a fault
};

void PrintTo(const NulCase& c, std::ostream* os) {
    *os << c.name;
}

const NulCase kCases[] = {
    {"Escape", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A\\0B\"\n\n", {3}},
    {"ThreeOctalDigits", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A\\000B\"\n\n", {3}},
    {"Hex", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A\\x00\"\n\n", {3}},
    {"RawByte", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A" + std::string(1, '\0') + "B\"\n\n", {3}},
    {"InTheOriginal", "msgctxt \"3\"\nmsgid \"H\\0i\"\nmsgstr \"A\"\n\n", {3}},
    {"InTheContext", "msgctxt \"3\\0\"\nmsgid \"Hi\"\nmsgstr \"A\"\n\n", {3}},
    {"Indented", "  msgctxt \"3\"\n\tmsgid \"Hi\"\n    msgstr \"A\\0B\"\n\n", {3}},
    {"OnOneLine", "msgctxt \"3\" msgid \"Hi\" msgstr \"A\\0B\"\n\n", {3}},
    {"WithoutSpaces", "msgctxt\"3\"msgid\"Hi\"msgstr\"A\\0B\"\n\n", {3}},
    {"InAContinuedString", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"\"\n\"A\" \"\\0B\"\n\n", {3}},
    {"WithCrLf", "msgctxt \"3\"\r\nmsgid \"Hi\"\r\nmsgstr \"A\\0B\"\r\n\r\n", {3}},
    {"AfterACommentHoldingAQuote",
     "# say \"hi\n#. portrait: \"x\nmsgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A\\0B\"\n\n",
     {3}},
    {"OnlyInALaterMessage",
     "msgctxt \"2\"\nmsgid \"Ho\"\nmsgstr \"B\"\n\nmsgctxt \"3\"\nmsgid \"Hi\"\nmsgstr "
     "\"A\\0\"\n\n",
     {3}},
    {"EscapedQuoteBeforeIt", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"\\\"\\0\"\n\n", {3}},
    {"EscapedBackslashBeforeIt", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"\\\\\\0\"\n\n", {3}},
    {"InAComment",
     "# a \\0 and a raw " + std::string(1, '\0') +
         "\nmsgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A\"\n\n",
     {}},
    {"BehindTheStringsOnTheLine", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"A\" # \"\\0\"\n\n", {}},
    {"InAnObsoleteMessage", "#~ msgctxt \"3\"\n#~ msgid \"Hi\"\n#~ msgstr \"A\\0B\"\n\n", {}},
    {"NotANul", "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"\\\\0 and \\x30\"\n\n", {}},
};

class PoNul : public testing::TestWithParam<NulCase> {};

TEST_P(PoNul, IsAFaultOfItsEntryOnly) {
    const auto entries = parse_script_po(kHead + GetParam().messages + kClean);
    ASSERT_TRUE(entries.ok()) << error_text(entries.error());
    std::set<std::size_t> faulted;
    for (const ScriptEntry& e : entries->entries) {
        if (!e.faults.empty()) {
            faulted.insert(e.number);
        }
    }
    EXPECT_EQ(faulted, GetParam().faulted);
    EXPECT_EQ(entries->entries.back().number, 4u);
    EXPECT_EQ(entries->entries.back().translation, "Servus");
}

INSTANTIATE_TEST_SUITE_P(Layouts, PoNul, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
