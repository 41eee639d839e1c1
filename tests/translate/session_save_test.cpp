// Saving a session: the ROM and its project written whole or not at all,
// into the files it works in or new ones; and what it makes for the
// translators and the release.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/latin1.h"
#include "patch/bps.h"
#include "rom/snes_header.h"
#include "session_fixture.h"
#include "translate/original_rom.h"
#include "translate/script_file.h"

namespace mf {
namespace {

using testing::HasSubstr;

const CharMapping kUe{"\xC3\xBC", {"ue", {}}};
const CharMapping kOe{"\xC5\x93", {"oe", {}}};

TEST(SessionSave, WritesTheWorkingRomAndTheStoreBesideIt) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "M\xC3\xBChle")));
    s.set_note(0, "the old mill");
    auto saved = s.save();
    ASSERT_TRUE(saved.ok()) << error_text(saved.error());
    EXPECT_FALSE(saved->project_unsaved);
    EXPECT_FALSE(s.modified());
    EXPECT_EQ(s.saved_entry(0).text, "Muehle");
    const auto rom = f.entries("de.smc");
    EXPECT_EQ(rom[0].text, "Muehle");
    const Project p = f.project();
    EXPECT_EQ(p.entries[0].translation, "M\xC3\xBChle");
    EXPECT_EQ(p.entries[0].note, "the old mill");
    EXPECT_EQ(p.chars, CharMap({kUe}));
    EXPECT_EQ(p, s.project());
    // A project's working ROM always has its checksum up to date.
    const auto header = find_snes_header(f.bytes("de.smc"));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->valid());
    // Saved again with nothing changed, nothing changes.
    const auto bytes = f.bytes("de.smc");
    const auto project = f.bytes("de.mftproj.json");
    ASSERT_TRUE(s.save().ok());
    EXPECT_EQ(f.bytes("de.smc"), bytes);
    EXPECT_EQ(f.bytes("de.mftproj.json"), project);
}

TEST(SessionSave, RefusesEntriesThatCannotBeMadeIntoGameBytesWritingNothing) {
    const test::SessionFiles f(CharMap({kUe, kOe}));
    Session s = f.open();
    s.perform(*s.plan_apply(1, test::typed(s, 1, "\xC5\x93uvre")));
    s.perform(*s.plan_apply(3, test::typed(s, 3, "\xC5\x93uf")));
    s.perform(s.plan_remove_char("\xC5\x93"));
    const auto rom = f.bytes("de.smc");
    const auto project = f.bytes("de.mftproj.json");
    auto saved = s.save();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().kind, ErrorKind::EncodeFailed);
    EXPECT_EQ(saved.error().message,
              "2 entries cannot be made into game bytes; nothing was written");
    ASSERT_EQ(saved.error().details.size(), 2u);
    EXPECT_EQ(saved.error().details[0].entry, 2u);
    EXPECT_EQ(saved.error().details[1].entry, 4u);
    EXPECT_THAT(saved.error().details[0].message, HasSubstr("U+0153"));
    EXPECT_EQ(f.bytes("de.smc"), rom);
    EXPECT_EQ(f.bytes("de.mftproj.json"), project);
    EXPECT_FALSE(s.save_as(f.path("other.smc")).ok());
    EXPECT_FALSE(std::filesystem::exists(f.dir / "other.smc"));
    EXPECT_TRUE(s.modified());
    // Mapped again, they save.
    ASSERT_TRUE(s.plan_set_char(kOe).ok());
    s.perform(*s.plan_set_char(kOe));
    ASSERT_TRUE(s.save().ok());
    EXPECT_EQ(f.entries("de.smc")[1].text, "oeuvre");
}

// Save As writes from the image in memory, so that the file opened need not
// be there any more; the session works in the new files from then on.
TEST(SessionSave, SaveAsWorksAfterTheOpenedFileIsGone) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "M\xC3\xBChle")));
    std::filesystem::remove(f.dir / "de.smc");
    std::filesystem::create_directory(f.dir / "copy");
    auto saved = s.save_as(f.path("copy/de2.smc"));
    ASSERT_TRUE(saved.ok()) << error_text(saved.error());
    EXPECT_EQ(s.rom_path(), f.path("copy/de2.smc"));
    EXPECT_EQ(s.project_path(), f.path("copy/de2.mftproj.json"));
    EXPECT_FALSE(s.modified());
    EXPECT_EQ(f.entries("copy/de2.smc")[0].text, "Muehle");
    // The new project finds the original from its own folder.
    const Project p = f.project("copy/de2.mftproj.json");
    EXPECT_EQ(p.original_rom.file, "../demo.smc");
    EXPECT_EQ(std::filesystem::weakly_canonical(recorded_original_path(p, s.project_path())),
              std::filesystem::weakly_canonical(f.dir / "demo.smc"));
    EXPECT_EQ(p.entries[0].translation, "M\xC3\xBChle");
    // The old project is as it was, and the next save goes to the new files.
    EXPECT_EQ(f.project().entries[0].translation, std::nullopt);
    s.perform(*s.plan_apply(1, test::typed(s, 1, "Nebel.")));
    ASSERT_TRUE(s.save().ok());
    EXPECT_EQ(f.entries("copy/de2.smc")[1].text, "Nebel.");
    EXPECT_FALSE(std::filesystem::exists(f.dir / "de.smc"));
    // Opened again, the copy is its project's working ROM.
    const Session again = f.open("copy/de2.smc");
    ASSERT_TRUE(again.in_project());
    EXPECT_EQ(again.stored(1).translation, "Nebel.");
    EXPECT_TRUE(again.notes().empty());
}

TEST(SessionSave, ASaveAsThatCannotWriteItsProjectWritesNothing) {
    const test::SessionFiles f;
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "Hallo")));
    std::filesystem::create_directory(f.dir / "x.mftproj.json");  // in the way
    auto saved = s.save_as(f.path("x.smc"));
    ASSERT_FALSE(saved.ok());
    EXPECT_FALSE(std::filesystem::exists(f.dir / "x.smc"));
    EXPECT_EQ(s.rom_path(), f.path("de.smc"));
    EXPECT_EQ(s.project_path(), f.path("de.mftproj.json"));
    EXPECT_EQ(s.project().original_rom.file, "demo.smc");
    EXPECT_TRUE(s.modified());
    ASSERT_TRUE(s.save().ok());
    EXPECT_EQ(f.entries("de.smc")[0].text, "Hallo");
}

// A translation set back to untranslated leaves the ROM with the original
// and the project with the draft; opened again, it stays so.
TEST(SessionSave, AnEntrySetBackToUntranslatedStaysSo) {
    const test::SessionFiles f;
    {
        Session s = f.open();
        s.perform(*s.plan_apply(0, test::typed(s, 0, "Willkommen!")));
        ASSERT_TRUE(s.save().ok());
        s.perform(s.plan_marks(0, EntryStatus::Untranslated, false));
        ASSERT_TRUE(s.save().ok());
    }
    EXPECT_EQ(f.entries("de.smc")[0], f.originals[0]);
    const Session s = f.open();
    EXPECT_TRUE(s.notes().empty());
    EXPECT_EQ(s.stored(0).status, EntryStatus::Untranslated);
    EXPECT_EQ(s.stored(0).translation, std::nullopt);
    EXPECT_EQ(s.stored(0).draft, "Willkommen!");
    EXPECT_FALSE(s.modified());
}

TEST(SessionSave, WithoutAProjectWritesTheRomAlone) {
    const test::SessionFiles f;
    std::filesystem::copy_file(f.dir / "demo.smc", f.dir / "plain.smc");
    Session s = f.open("plain.smc");
    ASSERT_FALSE(s.in_project());
    s.perform(*s.plan_apply(0, test::typed(s, 0, "Caf\xC3\xA9")));
    ASSERT_TRUE(s.save({.fix_checksum = true}).ok());
    // The game has no glyph for "é": it reads back as what it shows.
    EXPECT_EQ(f.entries("plain.smc")[0].text, "Caf2");
    EXPECT_FALSE(std::filesystem::exists(f.dir / "plain.mftproj.json"));
    const auto header = find_snes_header(f.bytes("plain.smc"));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->valid());
    EXPECT_FALSE(s.write_release(LoadedRom{}, f.path("x.bps")).ok());
}

TEST(SessionRelease, ThePatchOfTheOriginalIsTheSavedWorkingRom) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "M\xC3\xBChle")));
    ASSERT_TRUE(s.save().ok());
    auto original = load_original_rom(s.project(), s.project_path());
    ASSERT_TRUE(original.ok()) << error_text(original.error());
    auto report = s.write_release(*original, f.path("de.bps"));
    ASSERT_TRUE(report.ok()) << error_text(report.error());
    EXPECT_FALSE(report->checksum_fixed);
    auto patched = apply_bps(f.bytes("de.bps"), f.bytes("demo.smc"));
    ASSERT_TRUE(patched.ok());
    EXPECT_EQ(*patched, f.bytes("de.smc"));
    EXPECT_TRUE(std::filesystem::exists(f.dir / "de.bps.txt"));
}

TEST(SessionExport, InAProjectWritesTheStoreAndWithoutOneTheEdits) {
    const test::SessionFiles f(CharMap({kUe}));
    Session s = f.open();
    s.perform(*s.plan_apply(0, test::typed(s, 0, "M\xC3\xBChle")));
    ASSERT_TRUE(s.export_script(f.path("de.po")).ok());
    auto file = read_script(f.path("de.po"));
    ASSERT_TRUE(file.ok()) << error_text(file.error());
    EXPECT_EQ(file->language, "de");
    EXPECT_EQ(file->entries[0].translation, "M\xC3\xBChle");
    EXPECT_EQ(file->entries[0].original, latin1_to_utf8(f.originals[0].text));
    ASSERT_TRUE(s.export_script(f.path("de.pot")).ok());
    auto pot = read_script(f.path("de.pot"));
    ASSERT_TRUE(pot.ok());
    EXPECT_EQ(pot->entries[0].translation, "");

    Session plain = f.open("demo.smc");
    plain.perform(*plain.plan_apply(0, test::typed(plain, 0, "Caf\xC3\xA9")));
    ASSERT_TRUE(plain.export_script(f.path("plain.csv")).ok());
    auto csv = read_script(f.path("plain.csv"));
    ASSERT_TRUE(csv.ok());
    EXPECT_EQ(csv->entries[0].translation, "Caf\xC3\xA9");
    EXPECT_EQ(csv->entries[1].translation, "");
    ASSERT_TRUE(plain.export_script(f.path("plain.po"), true).ok());
    auto plain_pot = read_script(f.path("plain.po"));
    ASSERT_TRUE(plain_pot.ok());
    EXPECT_EQ(plain_pot->entries[0].translation, "");
}

}  // namespace
}  // namespace mf
