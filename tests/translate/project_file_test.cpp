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

// Three entries with every kind of cell, statuses, notes and a glossary.
Project sample() {
    Project p;
    p.language = "pt_BR";
    p.created = "2024-05-01 12:00+0000";
    p.original_rom = {"../roms/demo.smc", 4194304, 0x704EFCA7,
                      std::vector<std::uint8_t>(kScriptBlockSize, 0xA5)};
    p.team = {"Jo Doe <jo@marrowfen-fans.net>", "Fen team", "https://marrowfen-fans.net/issues"};
    const Entry originals[] = {
        {1, Portrait::Tamsel, Colour::Yes, "Hello(Pause:5)world.", 0, 1024},
        {2, Portrait::Unknown, Colour::Unspecified, "Caf\xE9 {7}(return)\xFF", 18, 1042},
        {3, Portrait::None, Colour::Absent, "", 30, 1054},
    };
    const EntryStatus statuses[] = {EntryStatus::Translated, EntryStatus::NeedsReview,
                                    EntryStatus::Untranslated};
    for (std::size_t i = 0; i < 3; ++i) {
        p.entries.push_back(
            {originals[i], statuses[i], i == 1, i == 0 ? "ask Ysa \xE2\x9C\x93" : ""});
    }
    EXPECT_TRUE(p.add_term({"Marrowfen", "Moorfenn", "the marsh"}).ok());
    EXPECT_TRUE(p.add_term({"Caf\xE9", "Kaffee", ""}).ok());
    return p;
}

TEST(ProjectFile, ComesBackWholeAndWritesTheSameTextAgain) {
    const Project p = sample();
    const std::string text = project_json(p);
    auto read = parse_project(text);
    ASSERT_TRUE(read.ok()) << error_text(read.error());
    EXPECT_EQ(*read, p);
    EXPECT_EQ(project_json(*read), text);
}

TEST(ProjectFile, KeepsItsKeysInOrderAndEachEntryOnLinesOfItsOwn) {
    const std::string text = project_json(sample());
    EXPECT_THAT(text, testing::StartsWith("{\n  \"format\": \"Marrowfen translation project\",\n"
                                          "  \"version\": 1,\n  \"language\": \"pt_BR\",\n"));
    EXPECT_THAT(text, HasSubstr("    {\n"
                                "      \"number\": 1,\n"
                                "      \"portrait\": \"Tamsel\",\n"
                                "      \"coloured\": \"Yes\",\n"
                                "      \"original\": \"Hello(Pause:5)world.\",\n"
                                "      \"pointer_value\": \"0004\",\n"
                                "      \"status\": \"translated\",\n"
                                "      \"checked\": false,\n"
                                "      \"note\": \"ask Ysa \xE2\x9C\x93\"\n"
                                "    },\n"));
    // The glossary by term, whatever order it was given in.
    EXPECT_LT(text.find("\"term\": \"Caf\xC3\xA9\""), text.find("\"term\": \"Marrowfen\""));
}

TEST(ProjectFile, AChangeOfOneStatusIsAChangeOfOneLine) {
    Project p = sample();
    const std::string before = project_json(p);
    ASSERT_TRUE(p.set_status(3, EntryStatus::Translated).ok());
    const std::string after = project_json(p);
    std::istringstream a(before);
    std::istringstream b(after);
    std::size_t differing = 0;
    std::size_t lines = 0;
    for (std::string x, y; std::getline(a, x) && std::getline(b, y); ++lines) {
        differing += x != y;
    }
    EXPECT_EQ(differing, 1u);
    EXPECT_EQ(std::count(before.begin(), before.end(), '\n'),
              std::count(after.begin(), after.end(), '\n'));
}

// The sample's JSON with one change made to it.
std::string changed(const std::function<void(Json&)>& change) {
    Json j = Json::parse(project_json(sample()));
    change(j);
    return j.dump(2);
}

struct Refusal {
    const char* name;
    std::function<std::string()> text;
    ErrorKind kind;
    std::vector<std::optional<std::size_t>> entries;  // of the details, or of the error itself
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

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
     [] { return changed([](Json& j) { j["version"] = 2; }); },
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
         return changed([](Json& j) {
             j["language"] = "";
             j["entries"][0].erase("note");
             j["entries"][2]["checked"] = 1;
             j["entries"][2]["status"] = nullptr;
         });
     },
     ErrorKind::BadInput,
     {{}, 1, 3, 3}},
};

class ProjectRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ProjectRefusal, SaysWhatIsWrongAndWhere) {
    auto read = parse_project(GetParam().text());
    ASSERT_FALSE(read.ok());
    const Error& e = read.error();
    EXPECT_EQ(e.kind, GetParam().kind) << error_text(e);
    std::vector<std::optional<std::size_t>> entries;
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
    auto read = parse_project(changed([](Json& j) {
        j["version"] = 7;
        j.erase("entries");
    }));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::NewerFormat);
    EXPECT_TRUE(read.error().details.empty());
}

TEST(ProjectFile, APathFindsTheProjectBesideTheRom) {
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
    const std::string rom = (dir / "demo.smc").string();
    auto none = project_for_rom(rom);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());

    const std::string path = project_path_for(rom);
    ASSERT_TRUE(write_project(path, sample()).ok());
    auto found = project_for_rom(rom);
    ASSERT_TRUE(found.ok()) << error_text(found.error());
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->path, path);
    EXPECT_EQ((*found)->project, sample());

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
    p.original_rom.size += 1024;
    EXPECT_THAT(project_size_warning(p, *loaded), HasSubstr("4,194,304 bytes"));
}

}  // namespace
}  // namespace mf
