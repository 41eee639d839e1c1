/*
 * Covers laying a script's translations over the ROM's rows. check_import lists what is wrong with
 * the entries as ImportProblem values, while import_script returns either the new rows, with the
 * numbers of those changed, forced or left out as fuzzy, or one error whose details name the
 * entries at fault. The options lift single rules: force accepts outdated originals and use_fuzzy
 * takes translations marked for review. An optional last argument gives the loaded rows to compare
 * originals with, in place of the current ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/result.h"
#include "translate/script_import.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Entry row(std::size_t number, Portrait portrait, Colour colour, std::string text,
          std::uint16_t offset) {
    // The sum is promoted to at least an int, and the braces below refuse to narrow it, so it is
    // cast back to 16 bits first.
    const auto pointer = static_cast<std::uint16_t>(kPointerBase + offset);
    return {number, portrait, colour, std::move(text), offset, pointer};
}

// Row texts hold the ROM's 8-bit characters: row 3 ends in the one byte E9, where a script entry
// must bring the UTF-8 pair C3 A9 to match it. Row 4 is empty but still a valid target. Entry n
// sits at index n - 1.
std::vector<Entry> rows() {
    return {
        row(1, Portrait::Tamsel, Colour::Yes, "Hello(Pause:5)world.", 0),
        row(2, Portrait::None, Colour::Absent, "Bye", 18),
        row(3, Portrait::Irvela, Colour::No, "Caf\xE9", 41),
        row(4, Portrait::None, Colour::Absent, "", 48),
    };
}

// A line of 0 means that the entry's place in the file is not known, which changes how a duplicate
// is reported.
ScriptEntry entry(std::size_t number, std::string original, std::string translation,
                  std::size_t line = 0) {
    ScriptEntry e;
    e.number = number;
    e.original = std::move(original);
    e.translation = std::move(translation);
    e.line = line;
    return e;
}

// Reduces problems to their kinds but keeps order and repeats, so one ElementsAre checks count,
// kind and order together.
std::vector<ImportFault> faults(const std::vector<ImportProblem>& problems) {
    std::vector<ImportFault> out;
    for (const auto& p : problems) {
        out.push_back(p.fault);
    }
    return out;
}

// The entries an error's details name, in order.
std::vector<std::size_t> detail_entries(const Error& error) {
    std::vector<std::size_t> out;
    for (const auto& d : error.details) {
        // A detail that names no entry shows up as 0, which is no valid entry number, so it cannot
        // pass for one of the expected rows.
        out.push_back(d.entry.value_or(0));
    }
    return out;
}

TEST(ScriptImport, PutsTranslationsIntoTheirRowsAndKeepsTheRest) {
    const auto before = rows();
    // The entries are deliberately out of order: they are matched to rows by number and not by
    // position, so entry 3, first in the list, changes index 2.
    const std::vector<ScriptEntry> entries{
        entry(3, "Caf\xC3\xA9", "Kaffee (Pause:2)\xC3\xBC"),
        entry(1, "Hello(Pause:5)world.", ""),  // not translated yet
        entry(2, "Bye", "Bye"),                // translated to the same
        entry(4, "", "Nouveau(return)texte"),  // an empty entry gets a text
    };
    auto result = import_script(before, entries, {});
    ASSERT_TRUE(result.ok()) << result.error().message;
    auto expected = before;
    expected[2].text = "Kaffee (Pause:2)\xFC";  // the file's UTF-8 as the ROM's 8 bits
    expected[3].text = "Nouveau(return)texte";
    EXPECT_EQ(result->entries, expected);
    // Entry 2 was translated to the text it already had, so it does not count as changed; entry 1
    // brought no translation and keeps its text.
    EXPECT_THAT(result->changed, ElementsAre(3, 4));
    EXPECT_TRUE(result->forced.empty());
}

TEST(ScriptImport, RefusesChangedOriginalsListingThem) {
    const std::vector<ScriptEntry> entries{
        entry(1, "Hello(Pause:5)world.", "Hallo(Pause:5)Welt."),
        entry(2, "Bye!", "Tschau!"),
        entry(3, "Cafe", ""),
    };
    auto result = import_script(rows(), entries, {});
    ASSERT_FALSE(result.ok());
    // Only changed originals: the caller may offer to go on. Entry 3 brings
    // no translation, so its original is never compared.
    EXPECT_EQ(result.error().kind, ErrorKind::WrongSource);
    ASSERT_THAT(detail_entries(result.error()), ElementsAre(2));
    EXPECT_EQ(result.error().details[0].message,
              "the original \"Bye!\" is no longer the ROM's text \"Bye\"");
    // Messages are UTF-8: the ROM's 8-bit text is converted when quoted.
    const std::vector<ScriptEntry> cafe{entry(3, "Cafe", "Kaffee")};
    auto refused = import_script(rows(), cafe, {});
    ASSERT_FALSE(refused.ok());
    ASSERT_THAT(detail_entries(refused.error()), ElementsAre(3));
    EXPECT_EQ(refused.error().details[0].message,
              "the original \"Cafe\" is no longer the ROM's text \"Caf\xC3\xA9\"");
}

TEST(ScriptImport, ForceTakesChangedOriginalsAndSaysWhich) {
    const std::vector<ScriptEntry> entries{
        entry(1, "Hello(Pause:5)world.", "Hallo(Pause:5)Welt."),
        entry(2, "Bye!", "Tschau!"),
    };
    auto result = import_script(rows(), entries, {.force = true});
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result->entries[0].text, "Hallo(Pause:5)Welt.");
    EXPECT_EQ(result->entries[1].text, "Tschau!");
    EXPECT_THAT(result->changed, ElementsAre(1, 2));
    // Forced names just the entries whose originals differed. Entry 1 was changed too, but its
    // original matched.
    EXPECT_THAT(result->forced, ElementsAre(2));
}

TEST(ScriptImport, ForceStillRefusesEverythingElse) {
    // Force lifts the check of originals alone. "Bye!" no longer counts against entry 2, but its
    // argument x is still not a number, and entry 5 is still beyond the four rows.
    const std::vector<ScriptEntry> entries{entry(2, "Bye!", "(Pause:x)"), entry(5, "a", "b")};
    auto result = import_script(rows(), entries, {.force = true});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::BadInput);
    EXPECT_THAT(faults(check_import(rows(), entries, {.force = true})),
                ElementsAre(ImportFault::CannotEncode, ImportFault::UnknownEntry));
}

struct RefusalCase {
    const char* name;
    ScriptEntry entry;
    ImportFault fault;
    // Compared whole and not as a fragment, so any change of wording has to be made here as well.
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ImportRefusal, NamesTheEntryAndTheFault) {
    const auto problems = check_import(rows(), std::vector<ScriptEntry>{GetParam().entry}, {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].number, GetParam().entry.number);
    EXPECT_EQ(problems[0].fault, GetParam().fault);
    EXPECT_EQ(problems[0].message, GetParam().message);
}

// Works on its own copy and returns it, so a faulty entry can be built inside the table of cases.
ScriptEntry with_fault(ScriptEntry e, std::string fault) {
    e.faults.push_back(std::move(fault));
    return e;
}

// Positions count from 1: in "Tsch(Pause:5" the bracket is the fifth character, and in "a{FF}" the
// brace is the second. Escapes are hexadecimal, so {100} means 256 and does not fit a byte, while
// {FF} fits but is the string's terminator. EntryZero and FaultFromReading bring no translation
// and are refused all the same: an unknown number or a fault found while reading counts even when
// there is nothing to import.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefusal,
    testing::Values(
        RefusalCase{"EntryBeyondTheRows", entry(5, "x", "y"), ImportFault::UnknownEntry,
                    "there is no such entry; the script has 4"},
        RefusalCase{"EntryZero", entry(0, "x", ""), ImportFault::UnknownEntry,
                    "there is no such entry; the script has 4"},
        RefusalCase{"TagNotClosed", entry(2, "Bye", "Tsch(Pause:5"), ImportFault::CannotEncode,
                    "cannot encode \"Tsch(Pause:5\": the tag (Pause: has no \")\" after "
                    "it at position 5"},
        RefusalCase{"TagArgumentNotANumber", entry(2, "Bye", "(TextSpeed:fast)"),
                    ImportFault::CannotEncode,
                    "cannot encode \"(TextSpeed:fast)\": the argument of "
                    "(TextSpeed:fast) is not a number at position 11"},
        RefusalCase{"EscapeAboveFF", entry(2, "Bye", "a{100}"), ImportFault::CannotEncode,
                    "cannot encode \"a{100}\": escape {100} is above FF (256) at "
                    "position 2"},
        RefusalCase{"Terminator", entry(2, "Bye", "a{FF}"), ImportFault::CannotEncode,
                    "cannot encode \"a{FF}\": the escape {FF} would end the string at "
                    "position 2"},
        // Reading made every line break a (return): one left is no text's.
        RefusalCase{"LineBreak", entry(2, "Bye", "Tsch\nau"), ImportFault::BadText,
                    "the translation holds the control character 10 at position 5"},
        RefusalCase{"BeyondLatin1", entry(2, "Bye", "5 \xE2\x82\xAC"), ImportFault::BadText,
                    "the translation holds U+20AC \"\xE2\x82\xAC\", which a ROM without a "
                    "translation project cannot hold (a project's character map can map it)"},
        RefusalCase{"NotUtf8", entry(2, "Bye", "Tsch\xFC"), ImportFault::BadText,
                    "the translation holds a byte, which a ROM without a translation project "
                    "cannot hold (a project's character map can map it)"},
        RefusalCase{"Tab", entry(2, "Bye", "a\tb"), ImportFault::BadText,
                    "the translation holds the control character 9 at position 2"},
        RefusalCase{"FaultFromReading",
                    with_fault(entry(2, "Bye", ""), "the translation is not valid UTF-8 (byte 3)"),
                    ImportFault::BadText, "the translation is not valid UTF-8 (byte 3)"}),
    [](const auto& info) { return info.param.name; });

TEST(ScriptImport, NamesBothLinesOfADuplicate) {
    // The two entries make one problem, not two, and its message gives both lines. Their
    // translations differ, so there is no telling which one was meant.
    const std::vector<ScriptEntry> entries{entry(2, "Bye", "a", 3), entry(2, "Bye", "b", 9)};
    const auto problems = check_import(rows(), entries, {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].fault, ImportFault::DuplicateEntry);
    EXPECT_EQ(problems[0].message, "is in the file twice (lines 3 and 9)");
    // Without line numbers the message falls back to a wording that names no place.
    const std::vector<ScriptEntry> unplaced{entry(2, "Bye", "a"), entry(2, "Bye", "b")};
    EXPECT_EQ(check_import(rows(), unplaced, {})[0].message, "is in the file more than once");
}

TEST(ScriptImport, ListsEveryProblemAtOnceAndChangesNothing) {
    // Three bad entries give four problems. Entry 2 fails twice, for its original and for a tag
    // without an argument, so one fault does not hide the next. Entry 9 is refused although both
    // its texts are empty, and 300 in entry 3 does not fit the range 0 to 255.
    const std::vector<ScriptEntry> entries{
        entry(1, "Hello(Pause:5)world.", "Hallo(Pause:5)Welt."),  // fine on its own
        entry(2, "Bye!", "(Pause:)"),                             // changed and bad
        entry(9, "", ""),
        entry(3, "Caf\xC3\xA9", "a(Animation:300)"),
    };
    const auto before = rows();
    auto result = import_script(before, entries, {});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::BadInput);
    EXPECT_THAT(faults(check_import(before, entries, {})),
                ElementsAre(ImportFault::ChangedOriginal, ImportFault::CannotEncode,
                            ImportFault::UnknownEntry, ImportFault::CannotEncode));
    // One detail per problem, each naming its entry, in the file's order.
    const Error& error = result.error();
    EXPECT_THAT(detail_entries(error), ElementsAre(2, 2, 9, 3));
    ASSERT_EQ(error.details.size(), 4u);
    EXPECT_THAT(error.details[0].message,
                testing::StartsWith("the original \"Bye!\" is no longer"));
    EXPECT_THAT(error.details[1].message,
                HasSubstr("cannot encode \"(Pause:)\": the tag (Pause:) has no argument"));
    EXPECT_THAT(error.details[2].message, testing::StartsWith("there is no such entry"));
    EXPECT_THAT(error.details[3].message,
                HasSubstr("cannot encode \"a(Animation:300)\": the argument of (Animation:300) is "
                          "outside 0 to 255"));
    // The one wording: each detail on an indented line of its own.
    EXPECT_THAT(error_text(error), HasSubstr("\n  entry 9: there is no such entry"));
    // Entry 1 has no fault and so no line in the message, although the import as a whole was
    // refused and its translation was not taken either.
    EXPECT_THAT(error_text(error), testing::Not(HasSubstr("entry 1:")));
}

TEST(ScriptImport, ComparesOriginalsWithTheTextsAsLoaded) {
    // The window exports after an Apply: the originals are the loaded
    // texts, and the row already holds the edit.
    const auto loaded = rows();
    auto current = rows();
    current[1].text = "Ciao";
    current[2].text = "Salut";
    // Entry 3's original equals the loaded text but not the row's current "Salut". With the loaded
    // rows given, it matches and "Servus" replaces the edit; without them, the last check below
    // meets a changed original and refuses.
    const std::vector<ScriptEntry> entries{entry(2, "Bye", ""), entry(3, "Caf\xC3\xA9", "Servus")};
    auto result = import_script(current, entries, {}, loaded);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result->entries[1].text, "Ciao");  // an empty translation keeps the edit
    EXPECT_EQ(result->entries[2].text, "Servus");
    EXPECT_THAT(result->changed, ElementsAre(3));
    // Against the current rows, the same file would be out of date.
    EXPECT_FALSE(import_script(current, entries, {}).ok());
}

TEST(ScriptImport, LeavesFuzzyTranslationsOutUnlessAsked) {
    ScriptEntry fuzzy = entry(2, "Bye", "Tschau");
    fuzzy.fuzzy = true;
    ScriptEntry bad_fuzzy = entry(3, "Caf\xC3\xA9", "(Pause:");
    bad_fuzzy.fuzzy = true;
    // The second entry has a tag that is never closed. Left out by default, it does no harm, and
    // both numbers are handed back in fuzzy_left so that the caller can tell what was not taken.
    const std::vector<ScriptEntry> entries{fuzzy, bad_fuzzy};
    auto left = import_script(rows(), entries, {});
    ASSERT_TRUE(left.ok()) << left.error().message;  // an unused translation is not checked
    EXPECT_EQ(left->entries, rows());
    EXPECT_THAT(left->fuzzy_left, ElementsAre(2, 3));
    EXPECT_TRUE(left->changed.empty());

    auto taken = import_script(rows(), std::vector<ScriptEntry>{fuzzy}, {.use_fuzzy = true});
    ASSERT_TRUE(taken.ok()) << taken.error().message;
    EXPECT_EQ(taken->entries[1].text, "Tschau");
    EXPECT_TRUE(taken->fuzzy_left.empty());
    // With use_fuzzy the broken translation of entry 3 would be used, so it is checked like any
    // other and refuses the whole import.
    EXPECT_FALSE(import_script(rows(), entries, {.use_fuzzy = true}).ok());
}

}  // namespace
}  // namespace mf
