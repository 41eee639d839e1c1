#include <gtest/gtest.h>

#include "translate/return_breaks.h"

namespace mf {
namespace {

struct BreakCase {
    const char* name;
    std::string text;     // as an entry holds it
    std::string in_file;  // as a PO file shows it
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

const BreakCase kCases[] = {
    {"NoReturn", "Hello(Pause:5)world.", "Hello(Pause:5)world."},
    {"OneReturn", "Hi(return)there", "Hi(return)\nthere"},
    {"TwoInARow", "a(return)(return)b", "a(return)\n(return)\nb"},
    {"AtTheEndNone", "Bye(return)", "Bye(return)"},
    {"AtTheStart", "(return)x", "(return)\nx"},
    {"Empty", "", ""},
};

class ReturnBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(ReturnBreaks, AreAddedAndTakenOutAgain) {
    EXPECT_EQ(with_return_breaks(GetParam().text), GetParam().in_file);
    EXPECT_EQ(without_return_breaks(GetParam().in_file), GetParam().text);
    // A file written without them reads the same.
    EXPECT_EQ(without_return_breaks(GetParam().text), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnBreaks, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReturnBreaks, WindowsLineEndsAreTakenOutToo) {
    EXPECT_EQ(without_return_breaks("Hi(return)\r\nthere"), "Hi(return)there");
}

TEST(ReturnBreaks, OnlyTheBreakRightAfterAReturnGoes) {
    // Any other line break is the translator's and stays, for import to refuse.
    EXPECT_EQ(without_return_breaks("Hi\nthere(return)\n\nx"), "Hi\nthere(return)\nx");
}

}  // namespace
}  // namespace mf
