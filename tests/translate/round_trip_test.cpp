// Export, translate some entries by editing the file as a translator's tool
// would, import, and check the entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "common/latin1.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "rom_builder.h"
#include "translate/csv_records.h"
#include "translate/script_file.h"
#include "translate/script_import.h"

namespace mf {
namespace {

using testing::ElementsAre;

// Quotes a text as a PO string on one line, with a backslash before each quote and backslash: a"b
// becomes "a\"b". Line breaks are not escaped, so the text must not hold any.
std::string po_string(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        out += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
    }
    return out + "\"";
}

// The first `msgstr ""` after the entry's msgctxt gets the translation.
void translate_po(std::string& po, std::size_t number, const std::string& utf8) {
    // The quotes and the line break around the number keep entry 1 from matching entry 10 or 100.
    // A failing ASSERT leaves only this helper, not the test that called it.
    const std::size_t at = po.find("msgctxt \"" + std::to_string(number) + "\"\n");
    ASSERT_NE(at, std::string::npos) << number;
    // The entry must still be untranslated: if its msgstr were filled, the search would run on to
    // a later entry's.
    const std::size_t msgstr = po.find("msgstr \"\"\n", at);
    ASSERT_NE(msgstr, std::string::npos);
    // 9 is the length of msgstr "" without its line break, which therefore stays.
    po.replace(msgstr, 9, "msgstr " + po_string(utf8));
}

// Texts hold no line breaks, so a record is one line; it ends in the empty
// translation and notes fields and the status. The translator types the
// translation and leaves the status as it was.
void translate_csv(std::string& csv, std::size_t number, const std::string& utf8) {
    // The CR LF in front ties the number to the start of a record, so 5 does not match 15. The
    // header row gives even the first record a line end before it.
    const std::size_t at = csv.find("\r\n" + std::to_string(number) + ",");
    ASSERT_NE(at, std::string::npos) << number;
    // Starts after the two characters of the CR LF just found, which would otherwise be found
    // again.
    const std::size_t end = csv.find("\r\n", at + 2);
    const std::string_view tail = ",,,untranslated";
    // Makes sure the record ends as expected before it is cut, so a change in the columns shows up
    // here and not as a puzzling import error.
    ASSERT_EQ(csv.substr(end - tail.size(), tail.size()), tail);
    std::string field;
    // The program's own CSV writer does the quoting, so a text with commas or quotes stays one
    // field. "Ja." makes the record end in ,Ja.,,untranslated.
    append_csv_record(field, std::vector<std::string>{utf8});
    field.resize(field.size() - 2);  // its CR LF
    csv.replace(end - tail.size(), tail.size(), "," + field + ",,untranslated");
}

struct FormatCase {
    const char* name;
    // The ending chooses the format, for the export as for the import.
    const char* file;
    std::function<void(std::string&, std::size_t, const std::string&)> translate;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs each test once for PO and once for CSV. The tests go through path(), text() and rewrite()
// and edit the file with the format's own translate function, so their bodies name no format.
class RoundTrip : public testing::TestWithParam<FormatCase> {
  protected:
    std::string path() const { return (dir_ / GetParam().file).string(); }
    std::string text() const {
        const auto bytes = test::read_file(path());
        return std::string(bytes.begin(), bytes.end());
    }
    void rewrite(const std::string& text) const { test::write_file(path(), test::bytes_of(text)); }
    test::TempDir dir_;
};

TEST_P(RoundTrip, TranslatedEntriesComeBackIntoTheirRows) {
    const auto script = demo_entries();
    ASSERT_TRUE(export_script(path(), script).ok());
    std::string file = text();
    // Holds what the formats must quote or escape, a comma and quotation marks, beside the game's
    // tags and letters that take two bytes in UTF-8.
    const std::string german = "Hallo, \"Freund\"!(Pause:5)(return)Gr\xC3\xBC\xC3\x9F dich.";
    GetParam().translate(file, 2, german);
    GetParam().translate(file, 100, "Ja.");
    // The last entry, with a backslash that PO has to escape and a {7B} that must come back as
    // those four characters.
    GetParam().translate(file, 512, "\\ {7B}Ende");
    rewrite(file);

    auto result = import_script_file(path(), script, {});
    ASSERT_TRUE(result.ok()) << result.error().message;
    // Starts from a full copy, so the comparison also shows that the other 509 entries came
    // through unchanged.
    auto expected = script;
    // The file is UTF-8, but the entries hold Latin-1, one byte per character, so the expected
    // text is converted.
    expected[1].text = *utf8_to_latin1(german);
    expected[99].text = "Ja.";
    expected[511].text = "\\ {7B}Ende";
    EXPECT_EQ(result->entries, expected);
    EXPECT_THAT(result->changed, ElementsAre(2, 100, 512));
}

TEST_P(RoundTrip, AnUntouchedFileChangesNothing) {
    const auto script = demo_entries();
    ASSERT_TRUE(export_script(path(), script).ok());
    auto result = import_script_file(path(), script, {});
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result->entries, script);
    EXPECT_TRUE(result->changed.empty());
}

TEST_P(RoundTrip, AFileFromBeforeTheRomChangedNeedsForce) {
    auto script = demo_entries();
    ASSERT_TRUE(export_script(path(), script).ok());
    std::string file = text();
    GetParam().translate(file, 5, "F\xC3\xBCnf");
    rewrite(file);
    // Edited in memory after the export, so the file's originals for entries 5 and 7 are now out
    // of date.
    script[4].text = "Someone else's edit";
    script[6].text = "And another";

    // Entry 7 brings no translation, so its older original stops nothing.
    auto refused = import_script_file(path(), script, {});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::WrongSource);
    const auto& details = refused.error().details;
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].entry, 5u);
    EXPECT_THAT(details[0].message, testing::StartsWith("the original"));

    auto forced = import_script_file(path(), script, {.force = true});
    ASSERT_TRUE(forced.ok()) << forced.error().message;
    EXPECT_EQ(forced->entries[4].text, "F\xFCnf");
    EXPECT_EQ(forced->entries[6].text, "And another");  // no translation: kept
    // Only entry 5 needed the force. Entry 7's original differs as well, but nothing was taken for
    // it.
    EXPECT_THAT(forced->forced, ElementsAre(5));
}

TEST_P(RoundTrip, EveryLatin1CharacterSurvives) {
    std::string all;
    // An int, because a char could not count to 256. The 224 characters include the quote, the
    // backslash and the comma, which PO or CSV must escape.
    for (int c = 32; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    // The same characters in another order, so the text differs from its original and passes
    // through the translation field as well.
    const std::string reversed(all.rbegin(), all.rend());
    const std::vector<Entry> loaded{{1, Portrait::Unknown, Colour::Unspecified, all, 0, 1024},
                                    {2, Portrait::None, Colour::Absent, "x", 0, 1024}};
    std::vector<Entry> current = loaded;
    current[1].text = reversed;
    // With a third argument the originals come from loaded and the translations from current.
    // Entry 2 differs between them, so it is exported as "x" with the reversed text as its
    // translation.
    ASSERT_TRUE(export_script(path(), current, loaded).ok());
    auto file = read_script(path());
    ASSERT_TRUE(file.ok()) << file.error().message;
    const auto& entries = file->entries;
    ASSERT_EQ(entries.size(), 2u);
    // The file's texts are UTF-8.
    EXPECT_EQ(entries[0].original, latin1_to_utf8(all));
    // An unknown portrait is written as a question mark and an unspecified colour as an empty
    // cell.
    EXPECT_EQ(entries[0].portrait, "?");
    EXPECT_EQ(entries[0].coloured, "");
    EXPECT_EQ(entries[1].original, "x");
    EXPECT_EQ(entries[1].translation, latin1_to_utf8(reversed));
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(FormatCase{"Po", "script.po", translate_po},
                                         FormatCase{"Csv", "script.csv", translate_csv}),
                         [](const auto& info) { return info.param.name; });

// The whole road: a ROM's script out to a translator and back into the ROM.
TEST(RoundTripThroughRom, ImportedTranslationsAreSavedAndLoadedAgain) {
    test::TempDir dir;
    test::RomBuilder builder;
    builder.string(test::Bytes{0x05, 0x01, 0x04, 0x03, 0x27, 0x44, 0x4B, 0x4B, 0x4E});  // Hello
    builder.string(test::Bytes{0x27, 0x48, 0x74});                                      // Hi!
    builder.pad_to_512();
    const std::string rom_path = builder.write(dir / "game.smc").string();
    auto rom = load_rom(rom_path);
    ASSERT_TRUE(rom.ok());
    // Refers into rom, which therefore has to outlive the import and the comparisons.
    const auto& script = rom->entries;
    ASSERT_EQ(script[0].text, "Hello");

    const std::string po_path = (dir / "de.po").string();
    ASSERT_TRUE(export_script(po_path, script).ok());
    const auto bytes = test::read_file(po_path);
    std::string po(bytes.begin(), bytes.end());
    translate_po(po, 1, "Hallo(Pause:3)");
    translate_po(po, 2, "Gr\xC3\xBC\xC3\x9F Gott!");
    test::write_file(po_path, test::bytes_of(po));

    auto imported = import_script_file(po_path, script, {});
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    PointerTable pointers = rom->pointer_buffer;
    // Writes over the ROM that was loaded, so the load after it sees what was saved and not what
    // is in memory.
    ASSERT_TRUE(save_rom(rom_path, imported->entries, pointers).ok());

    auto again = load_rom(rom_path);
    ASSERT_TRUE(again.ok());
    const auto& reloaded = again->entries;
    // The translation brought only text. The portrait and the colour are the ones from the ROM and
    // must survive being written and read again.
    EXPECT_EQ(reloaded[0], (Entry{1, Portrait::Tamsel, Colour::Yes, "Hallo(Pause:3)", 0, 1024}));
    // The game has no glyph for these two: they come back as what it shows.
    EXPECT_THAT(reloaded[1].text, testing::StartsWith("Gr"));
    EXPECT_THAT(reloaded[1].text, testing::EndsWith(" Gott!"));
}

}  // namespace
}  // namespace mf
