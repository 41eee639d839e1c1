// The project file: what it holds comes back whole, its layout stays the
// same from save to save, and a file that is not a project of this program
// (or not of this ROM) is refused with every problem named.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom_builder.h"
#include "translate/project_file.h"
#include "translate/project_json.h"

namespace mf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Json = nlohmann::json;

// Three entries with every kind of cell, statuses, translations as
// written (in characters the game has no glyph for too), a draft, a
// translation's own portrait and colour, notes, a glossary and a character
// map.
Project sample() {
    Project p;
    p.language = "pt_BR";
    p.created = "2024-05-01 12:00+0000";
    // The block is filler, 0xA5 in every byte, and does not encode the three entries below. A
    // reader that compared the two would refuse the sample, and the round trip would fail.
    p.original_rom = {"../roms/demo.smc", 4194304, 0x704EFCA7,
                      std::vector<std::uint8_t>(kScriptBlockSize, 0xA5)};
    p.team = {"Jo Doe <jo@marrowfen-fans.net>", "Fen team", "https://marrowfen-fans.net/issues"};
    // The texts of the originals are Latin-1, so \xE9 is one whole character here, while
    // translations, notes and drafts are UTF-8. The last number of an entry is its pointer, 1024
    // plus its offset: 18 gives 1042, 30 gives 1054.
    const Entry originals[] = {
        {1, Portrait::Tamsel, Colour::Yes, "Hello(Pause:5)world.", 0, 1024},
        {2, Portrait::Unknown, Colour::Unspecified, "Caf\xE9 {7}(return)\xFF", 18, 1042},
        {3, Portrait::None, Colour::Absent, "", 30, 1054},
    };
    for (const Entry& o : originals) {
        p.entries.push_back(untranslated_entry(o));
    }
    // The references into the vector are taken after the last push_back; an entry added further
    // down could move the elements and leave them dangling.
    ProjectEntry& first = p.entries[0];
    first.translation = "Ol\xC3\xA1(Pause:5)mundo \xE2\x82\xAC\xE2\x80\xA6";
    first.status = EntryStatus::Translated;
    first.note = "ask Ysa \xE2\x9C\x93";
    ProjectEntry& second = p.entries[1];
    // The same text as the original, now in UTF-8: \xE9 has become \xC3\xA9 and \xFF has become
    // \xC3\xBF.
    second.translation = "Caf\xC3\xA9 {7}(return)\xC3\xBF";
    // An e followed by a combining accent, not the single character of the translation above. A
    // writer or reader that normalised Unicode would change these bytes and break the equality.
    second.draft = "Cafe\xCC\x81?";
    second.portrait = Portrait::Ysa;
    second.colour = Colour::No;
    second.status = EntryStatus::NeedsReview;
    second.checked = true;
    p.entries[2].draft = "(Pasue:3)";
    // The terms are added out of sorted order, so the file's order can be told from the order of
    // adding. Once sorted, Marrowfen is element 1 of the glossary, which the refusal cases below
    // rely on.
    EXPECT_TRUE(p.add_term({"Marrowfen", "Moorfenn", "the marsh"}).ok());
    EXPECT_TRUE(p.add_term({"Caf\xC3\xA9", "Kaffee", ""}).ok());
    // A mapping gives a spelling or a byte: the accented a becomes "a", the euro sign the byte
    // 0x80. The file sorts them as accented a, oe ligature, ellipsis, euro sign, so the euro sign,
    // added second, ends as element 3.
    EXPECT_TRUE(p.chars.set({"\xC3\xA1", {"a", {}}}).ok());
    EXPECT_TRUE(p.chars.set({"\xE2\x82\xAC", {"", 0x80}}).ok());
    EXPECT_TRUE(p.chars.set({"\xE2\x80\xA6", {"..", {}}}).ok());
    EXPECT_TRUE(p.chars.set({"\xC5\x93", {"", {}}}).ok());  // left out
    return p;
}

// Comparing the projects catches a field that is lost or altered; comparing the texts catches a
// layout that depends on whether the project was built by code or by parsing.
TEST(ProjectFile, ComesBackWholeAndWritesTheSameTextAgain) {
    const Project p = sample();
    const std::string text = project_json(p);
    auto read = parse_project(text);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(*read, p);
    EXPECT_FALSE(read->translations_in_rom);
    EXPECT_EQ(project_json(*read), text);
}

TEST(ProjectFile, KeepsItsKeysInOrderAndEachEntryOnLinesOfItsOwn) {
    const std::string text = project_json(sample());
    // Format, version, language is not alphabetical, and a plain nlohmann::json sorts its keys, so
    // the writer has to keep this order by other means.
    EXPECT_THAT(text, testing::StartsWith("{\n  \"format\": \"Marrowfen translation project\",\n"
                                          "  \"version\": 2,\n  \"language\": \"pt_BR\",\n"));
    // The pointer 1024 is 0x0400 and is written as two bytes, the low one first: "0004". Nothing
    // stands between translation and status, since this entry has no draft and its translation
    // keeps the original's portrait and colour.
    EXPECT_THAT(text, HasSubstr("    {\n"
                                "      \"number\": 1,\n"
                                "      \"portrait\": \"Tamsel\",\n"
                                "      \"coloured\": \"Yes\",\n"
                                "      \"original\": \"Hello(Pause:5)world.\",\n"
                                "      \"pointer_value\": \"0004\",\n"
                                "      \"translation\": \"Ol\xC3\xA1(Pause:5)mundo "
                                "\xE2\x82\xAC\xE2\x80\xA6\",\n"
                                "      \"status\": \"translated\",\n"
                                "      \"checked\": false,\n"
                                "      \"note\": \"ask Ysa \xE2\x9C\x93\"\n"
                                "    },\n"));
    // The translation's cells only where they are not the original's, the
    // draft only where there is one.
    EXPECT_THAT(text, HasSubstr("      \"translation\": \"Caf\xC3\xA9 {7}(return)\xC3\xBF\",\n"
                                "      \"translation_portrait\": \"Ysa\",\n"
                                "      \"translation_coloured\": \"No\",\n"
                                "      \"draft\": \"Cafe\xCC\x81?\",\n"
                                "      \"status\": \"needs review\",\n"));
    // A missing translation is written as null, not left out. The reader depends on that: an entry
    // without the key is refused, as the NoTranslationField case shows.
    EXPECT_THAT(text, HasSubstr("      \"translation\": null,\n"
                                "      \"draft\": \"(Pasue:3)\",\n"
                                "      \"status\": \"untranslated\",\n"));
    // The glossary by term, whatever order it was given in.
    EXPECT_LT(text.find("\"term\": \"Caf\xC3\xA9\""), text.find("\"term\": \"Marrowfen\""));
    // The map by character, a byte in hexadecimal, a spelling as text.
    EXPECT_THAT(text, HasSubstr("  \"characters\": [\n"
                                "    {\n"
                                "      \"char\": \"\xC3\xA1\",\n"
                                "      \"text\": \"a\"\n"
                                "    },\n"
                                "    {\n"
                                "      \"char\": \"\xC5\x93\",\n"
                                "      \"text\": \"\"\n"
                                "    },\n"
                                "    {\n"
                                "      \"char\": \"\xE2\x80\xA6\",\n"
                                "      \"text\": \"..\"\n"
                                "    },\n"
                                "    {\n"
                                "      \"char\": \"\xE2\x82\xAC\",\n"
                                "      \"byte\": \"80\"\n"
                                "    }\n"
                                "  ],\n"));
}

// A diff of two saves shows what a person changed, line for line.
struct OneLineCase {
    const char* name;
    // Must change one value that already has a line of its own. Adding an optional key, such as a
    // draft where there was none, would add a line and fail the comparison of line counts.
    std::function<void(Project&)> change;
};

void PrintTo(const OneLineCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectFileLines : public testing::TestWithParam<OneLineCase> {};

TEST_P(ProjectFileLines, AChangeOfOneThingIsAChangeOfOneLine) {
    Project p = sample();
    const std::string before = project_json(p);
    GetParam().change(p);
    const std::string after = project_json(p);
    std::istringstream a(before);
    std::istringstream b(after);
    std::size_t differing = 0;
    // Lines are compared by position, and the loop ends with the shorter text. An inserted line
    // shifts what follows and is counted many times, but one added at the very end would go
    // unseen, which is why the numbers of line breaks are compared as well.
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);) {
        differing += x != y;
    }
    EXPECT_EQ(differing, 1u);
    EXPECT_EQ(std::count(before.begin(), before.end(), '\n'),
              std::count(after.begin(), after.end(), '\n'));
}

// Status takes entry 2 from needs review to translated; its checked mark has to stay, or a second
// line would differ. Note fills the empty note of entry 3, which passes because an empty note is
// written on a line too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectFileLines,
    testing::Values(
        OneLineCase{"Status",
                    [](Project& p) { ASSERT_TRUE(p.set_status(2, EntryStatus::Translated).ok()); }},
        OneLineCase{"Translation", [](Project& p) { p.entries[0].translation = "Oi"; }},
        OneLineCase{"Note", [](Project& p) { ASSERT_TRUE(p.set_note(3, "later").ok()); }},
        OneLineCase{"Mapping",
                    [](Project& p) {
                        // The sample already maps this character to "a", so set has to replace
                        // that mapping; a second one beside it would add lines.
                        ASSERT_TRUE(p.chars.set({"\xC3\xA1", {"A", {}}}).ok());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the first version kept the translations in the working ROM
// only: it is read with the statuses it has and no translations, to be
// taken from the ROM, and written in the current version.
TEST(ProjectFile, AFileOfTheFirstVersionIsReadForItsRom) {
    // The old file is made from a current one by taking away what version 1 lacked. The plain Json
    // type sorts its keys, so the reader also meets them in another order than the writer's.
    Json j = Json::parse(project_json(sample()));
    j["version"] = 1;
    j.erase("characters");
    for (Json& e : j["entries"]) {
        // Erasing a key that is not there does nothing in nlohmann::json, so the optional ones
        // need no check first: the first entry, for example, has neither a draft nor cells of its
        // own.
        e.erase("translation");
        e.erase("translation_portrait");
        e.erase("translation_coloured");
        e.erase("draft");
    }
    auto read = parse_project(j.dump(2));
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_TRUE(read->translations_in_rom);
    ASSERT_EQ(read->entries.size(), 3u);
    // Translated without a translation is refused in version 2. Here it has to be let through,
    // because the text is still to come from the ROM.
    EXPECT_EQ(read->entries[0].status, EntryStatus::Translated);
    EXPECT_EQ(read->entries[0].translation, std::nullopt);
    EXPECT_EQ(read->entries[1].status, EntryStatus::NeedsReview);
    EXPECT_EQ(read->entries[1].portrait, Portrait::Unknown);  // the original's
    EXPECT_TRUE(read->entries[1].checked);
    EXPECT_EQ(read->entries[0].note, "ask Ysa \xE2\x9C\x93");
    EXPECT_TRUE(read->chars.empty());
    EXPECT_EQ(read->glossary, sample().glossary);
    EXPECT_THAT(project_json(*read), HasSubstr("  \"version\": 2,\n"));
}

// The sample's JSON with one change made to it.
std::string changed(const std::function<void(Json&)>& change) {
    Json j = Json::parse(project_json(sample()));
    change(j);
    return j.dump(2);
}

struct Refusal {
    const char* name;
    // A function, not a string: the JSON is built when its test runs, not while the table is
    // initialised, so a failed expectation inside sample() is counted against that test.
    std::function<std::string()> text;
    ErrorKind kind;
    // One element for each problem, in the order reported; an empty optional is a problem outside
    // the entries. So {{}} is one such problem, not an empty list, and {2} is one problem in entry
    // 2.
    std::vector<std::optional<std::size_t>> entries;  // of the details, or of the error itself
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

// Indices into the JSON count from 0 and entry numbers from 1, so a change to j["entries"][1] is
// expected as entry 2. Characters are indexed in the file's sorted order: characters[3] is the
// euro sign, the one mapping with a byte. Each case but the last breaks one thing and expects one
// problem.
const Refusal kRefusals[] = {
    {"NotJson", [] { return std::string("{\n  \"format\": \n}"); }, ErrorKind::BadInput, {{}}},
    {"NotAnObject", [] { return std::string("[1, 2]"); }, ErrorKind::BadInput, {{}}},
    {"NoFormat",
     [] { return changed([](Json& j) { j.erase("format"); }); },
     ErrorKind::BadInput,
     {{}}},
    {"AnotherFormat",
     [] { return changed([](Json& j) { j["format"] = "Some other project"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"NewerVersion",
     [] { return changed([](Json& j) { j["version"] = 3; }); },
     ErrorKind::NewerFormat,
     {{}}},
    {"VersionZero",
     [] { return changed([](Json& j) { j["version"] = 0; }); },
     ErrorKind::BadInput,
     {{}}},
    {"VersionAsText",
     [] { return changed([](Json& j) { j["version"] = "1"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"NoLanguage",
     [] { return changed([](Json& j) { j.erase("language"); }); },
     ErrorKind::BadInput,
     {{}}},
    {"LanguageNoCode",
     [] { return changed([](Json& j) { j["language"] = "German"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"CreatedNoTime",
     [] { return changed([](Json& j) { j["created"] = "yesterday"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"CrcNotHex",
     [] { return changed([](Json& j) { j["original_rom"]["crc32"] = "XYZ"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"SizeNegative",
     [] { return changed([](Json& j) { j["original_rom"]["size"] = -4; }); },
     ErrorKind::BadInput,
     {{}}},
    {"NoTeam", [] { return changed([](Json& j) { j.erase("team"); }); }, ErrorKind::BadInput, {{}}},
    {"GlossaryTermTwice",
     [] { return changed([](Json& j) { j["glossary"][1]["term"] = "Caf\xC3\xA9"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"GlossaryRenderingEmpty",
     [] { return changed([](Json& j) { j["glossary"][0]["rendering"] = ""; }); },
     ErrorKind::BadInput,
     {{}}},
    {"NoEntries",
     [] { return changed([](Json& j) { j.erase("entries"); }); },
     ErrorKind::BadInput,
     {{}}},
    {"EntryWithoutStatus",
     [] { return changed([](Json& j) { j["entries"][1].erase("status"); }); },
     ErrorKind::BadInput,
     {2}},
    {"StatusUnknown",
     [] { return changed([](Json& j) { j["entries"][2]["status"] = "done"; }); },
     ErrorKind::BadInput,
     {3}},
    {"CheckedNotABoolean",
     [] { return changed([](Json& j) { j["entries"][0]["checked"] = "yes"; }); },
     ErrorKind::BadInput,
     {1}},
    {"PortraitUnknown",
     [] { return changed([](Json& j) { j["entries"][0]["portrait"] = "Nobody"; }); },
     ErrorKind::BadInput,
     {1}},
    {"ColouredUnknown",
     [] { return changed([](Json& j) { j["entries"][0]["coloured"] = "maybe"; }); },
     ErrorKind::BadInput,
     {1}},
    {"PointerBeforeTheBlock",
     [] { return changed([](Json& j) { j["entries"][0]["pointer_value"] = "0000"; }); },
     ErrorKind::BadInput,
     {1}},
    {"OriginalBeyondLatin1",
     [] { return changed([](Json& j) { j["entries"][0]["original"] = "\xE2\x82\xAC"; }); },
     ErrorKind::BadInput,
     {1}},
    {"UntranslatedWithATranslation",
     [] { return changed([](Json& j) { j["entries"][2]["translation"] = "x"; }); },
     ErrorKind::BadInput,
     {3}},
    {"TranslatedWithoutATranslation",
     [] { return changed([](Json& j) { j["entries"][0]["translation"] = nullptr; }); },
     ErrorKind::BadInput,
     {1}},
    {"NoTranslationField",
     [] { return changed([](Json& j) { j["entries"][2].erase("translation"); }); },
     ErrorKind::BadInput,
     {3}},
    {"TranslationNotText",
     [] { return changed([](Json& j) { j["entries"][0]["translation"] = 5; }); },
     ErrorKind::BadInput,
     {1}},
    {"DraftNotText",
     [] { return changed([](Json& j) { j["entries"][2]["draft"] = false; }); },
     ErrorKind::BadInput,
     {3}},
    {"TranslationPortraitUnknown",
     [] { return changed([](Json& j) { j["entries"][1]["translation_portrait"] = "Nobody"; }); },
     ErrorKind::BadInput,
     {2}},
    {"TranslationColouredUnknown",
     [] { return changed([](Json& j) { j["entries"][1]["translation_coloured"] = "maybe"; }); },
     ErrorKind::BadInput,
     {2}},
    {"NoCharacters",
     [] { return changed([](Json& j) { j.erase("characters"); }); },
     ErrorKind::BadInput,
     {{}}},
    {"CharacterByteNotHex",
     [] { return changed([](Json& j) { j["characters"][3]["byte"] = "8G"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"CharacterByteTheTerminator",
     [] { return changed([](Json& j) { j["characters"][3]["byte"] = "FF"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"CharacterMappedTwice",
     [] { return changed([](Json& j) { j["characters"][1]["char"] = "\xC3\xA1"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"CharacterATag",
     [] { return changed([](Json& j) { j["characters"][0]["char"] = "("; }); },
     ErrorKind::BadInput,
     {{}}},
    {"CharacterTextWithoutAGlyph",
     [] { return changed([](Json& j) { j["characters"][0]["text"] = "\xC3\xA4"; }); },
     ErrorKind::BadInput,
     {{}}},
    {"EntriesOutOfOrder",
     [] { return changed([](Json& j) { j["entries"][1]["number"] = 3; }); },
     ErrorKind::BadInput,
     {2}},
    {"EntryNotAnObject",
     [] { return changed([](Json& j) { j["entries"][2] = 3; }); },
     ErrorKind::BadInput,
     {3}},
    {"EveryProblemAtOnce",
     [] {
         // Five changes, five problems. Those outside the entries are expected first, then the
         // others by entry number, whatever the order of the changes here. Entry 3 has two, so the
         // reader must go on after the first it finds.
         return changed([](Json& j) {
             j["language"] = "";
             j["entries"][0].erase("note");
             j["entries"][2]["checked"] = 1;
             j["entries"][2]["status"] = nullptr;
             j["characters"][0]["char"] = 7;
         });
     },
     ErrorKind::BadInput,
     {{}, {}, 1, 3, 3}},
};

class ProjectRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ProjectRefusal, SaysWhatIsWrongAndWhere) {
    auto read = parse_project(GetParam().text());
    ASSERT_FALSE(read.ok());
    const Error& e = read.error();
    EXPECT_EQ(e.kind, GetParam().kind) << error_text(e);
    std::vector<std::optional<std::size_t>> entries;
    // A lone problem may be told by the error itself, without details. Its entry is then taken
    // from the error, so that one list of expected entries serves both forms.
    if (e.details.empty()) {
        entries.push_back(e.entry);
    }
    for (const auto& d : e.details) {
        entries.push_back(d.entry);
    }
    EXPECT_EQ(entries, GetParam().entries) << error_text(e);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFile, BrokenJsonIsNamedByLineAndColumn) {
    auto read = parse_project("{\n  \"format\": \n}");
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error().message, HasSubstr("line 3, column 1"));
}

TEST(ProjectFile, ANewerVersionIsNotReadInPart) {
    // With the entries gone as well, a full reading would have that to report too. Empty details
    // show that the version is judged first and ends the reading.
    auto read = parse_project(changed([](Json& j) {
        j["version"] = 7;
        j.erase("entries");
    }));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::NewerFormat);
    EXPECT_TRUE(read.error().details.empty());
}

TEST(ProjectFile, APathFindsTheProjectBesideTheRom) {
    // The last extension of the file name is replaced. A dot in a folder's name or at the start of
    // the file name begins no extension: a.b/game and .hidden stay whole, and v1.2.sfc loses just
    // .sfc.
    EXPECT_EQ(project_path_for("/x/demo DE.smc"), "/x/demo DE.mftproj.json");
    EXPECT_EQ(project_path_for("game"), "game.mftproj.json");
    EXPECT_EQ(project_path_for("a.b/game"), "a.b/game.mftproj.json");
    EXPECT_EQ(project_path_for("v1.2.sfc"), "v1.2.mftproj.json");
    EXPECT_EQ(project_path_for(".hidden"), ".hidden.mftproj.json");
    EXPECT_TRUE(is_project_path("x/demo.mftproj.json"));
    EXPECT_FALSE(is_project_path("x/demo.smc"));
}

TEST(ProjectFile, IsWrittenAndFoundBesideItsRomAndRefusedNamingItself) {
    test::TempDir dir;
    // The ROM itself is not created in this test; its path alone leads to the project beside it.
    const std::string rom = (dir / "demo.smc").string();
    auto none = project_for_rom(rom);
    // No project beside the ROM is an ordinary answer: the result succeeds and holds an empty
    // optional. An error means that a project is there but was refused.
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());

    const std::string path = project_path_for(rom);
    ASSERT_TRUE(write_project(path, sample()).ok());
    auto found = project_for_rom(rom);
    ASSERT_TRUE(found.ok()) << error_text(found.error());
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->path, path);
    EXPECT_EQ((*found)->project, sample());

    // A refused project must come out as an error, not as an empty optional, and the error names
    // the project file although the call was given the ROM's path.
    test::write_file(path, test::bytes_of(changed([](Json& j) { j["version"] = 3; })));
    auto refused = project_for_rom(rom);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::NewerFormat);
    EXPECT_EQ(refused.error().path, path);
}

TEST(ProjectFile, ARomOfAnotherScriptDoesNotBelongToIt) {
    test::TempDir dir;
    const auto rom = dir / "demo.smc";
    test::write_file(rom, demo_rom_image());
    auto loaded = load_rom(rom.string(), {}, {.whole_file = true});
    ASSERT_TRUE(loaded.ok());
    Project p = sample();  // three entries; the demo has 512
    const Status fits = project_fits_rom(p, "p.mftproj.json", *loaded, rom.string());
    ASSERT_FALSE(fits.ok());
    EXPECT_EQ(fits.error().kind, ErrorKind::WrongSource);
    EXPECT_EQ(fits.error().path, "p.mftproj.json");

    p = make_project(*loaded, "de", "2024-05-01 12:00+0000", "demo.smc");
    EXPECT_TRUE(project_fits_rom(p, "p.mftproj.json", *loaded, rom.string()).ok());
    EXPECT_EQ(project_size_warning(p, *loaded), "");
    // A differing size is told in a warning text of its own. The project now records 4,195,328
    // bytes, so the figure expected in the text is the size of the ROM that was loaded.
    p.original_rom.size += 1024;
    EXPECT_THAT(project_size_warning(p, *loaded), HasSubstr("4,194,304 bytes"));
}

}  // namespace
}  // namespace mf
