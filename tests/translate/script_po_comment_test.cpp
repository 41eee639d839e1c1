// Comments the PO writer writes must read back as they were written: the
// library joins a line that ends in a backslash with the next one, so a
// note or a portrait name ending in one would swallow the msgctxt below.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translate/script_po.h"

namespace mf {
namespace {

struct CommentCase {
    const char* name;
    std::string notes;
    std::string portrait;
    std::string notes_read;  // a blank keeps a backslash from joining the lines
};

void PrintTo(const CommentCase& c, std::ostream* os) {
    *os << c.name;
}

class PoComment : public testing::TestWithParam<CommentCase> {};

TEST_P(PoComment, EndingInABackslashKeepsTheMessageWhole) {
    ScriptEntry first;
    first.number = 3;
    first.original = "Hi";
    first.translation = "Servus";
    first.notes = GetParam().notes;
    first.portrait = GetParam().portrait;
    first.coloured = "Yes";
    ScriptEntry second = first;
    second.number = 4;
    second.original = "Yo";
    const auto written = script_po(std::vector<ScriptEntry>{first, second});
    ASSERT_TRUE(written.ok()) << error_text(written.error());

    const auto read = parse_script_po(*written);

    ASSERT_TRUE(read.ok()) << error_text(read.error()) << "\n" << *written;
    ASSERT_EQ(read->entries.size(), 2u) << *written;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read->entries[i].number, i + 3);
        EXPECT_EQ(read->entries[i].translation, "Servus");
        EXPECT_EQ(read->entries[i].coloured, "Yes");
        EXPECT_EQ(read->entries[i].notes, GetParam().notes_read);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Comments, PoComment,
    testing::Values(CommentCase{"Notes", "check this\\", "Tamsel", "check this\\ "},
                    CommentCase{"NotesLineInTheMiddle", "one\\\ntwo", "Tamsel", "one\\ \ntwo"},
                    CommentCase{"NotesOfABackslashOnly", "\\", "Tamsel", "\\ "},
                    CommentCase{"Portrait", "", "Tamsel\\", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
