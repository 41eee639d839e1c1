// Starting a project, saving a working ROM with it, and making the release
// patch: what is written, in which order, and what is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/file_io.h"
#include "patch/bps.h"
#include "patch/crc32.h"
#include "rom/demo_rom.h"
#include "rom/loader.h"
#include "rom/snes_header.h"
#include "rom_builder.h"
#include "translate/original_rom.h"
#include "translate/project_file.h"
#include "translate/project_json.h"
#include "translate/project_save.h"
#include "translate/project_start.h"
#include "translate/release_patch.h"
#include "translate/script_file.h"
#include "translate/starting_char_map.h"

namespace mf {
namespace {

using testing::HasSubstr;

// Gives a test a folder with demo.smc in it. The helpers read the files anew on each call, so a
// test sees what is on disk and not an earlier copy.
struct Files {
    Files() { test::write_file(dir / "demo.smc", demo_rom_image()); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    test::Bytes bytes(const std::string& name) const { return test::read_file(dir / name); }
    LoadedRom load(const std::string& name) const {
        // The whole file is kept because tests compare and rewrite rom.original, and the header is
        // asked for because the release test looks at its checksum.
        auto loaded = load_rom(path(name), {}, {.whole_file = true, .header = true});
        EXPECT_TRUE(loaded.ok());
        return loaded ? std::move(*loaded) : LoadedRom{};
    }
    // The creation time is fixed, so the project does not vary with the clock. The starting
    // character map is left at its default, which is on.
    Result<StartedProject> start(const std::string& working, bool replace = false) const {
        ProjectSettings settings;
        settings.language = "de";
        settings.created = "2024-05-01 12:00+0000";
        settings.replace = replace;
        return start_project(load("demo.smc"), path("demo.smc"), path(working), settings);
    }
    test::TempDir dir;
};

TEST(StartProject, CopiesTheOriginalAndRecordsItsScript) {
    const Files f;
    auto started = f.start("de.smc");
    ASSERT_TRUE(started.ok()) << error_text(started.error());
    EXPECT_EQ(started->path, f.path("de.mftproj.json"));
    EXPECT_EQ(f.bytes("de.smc"), demo_rom_image());
    auto read = read_project(started->path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, started->project);
    EXPECT_EQ(read->original_rom.file, "demo.smc");  // relative to the project
    EXPECT_EQ(read->original_rom.size, demo_rom_image().size());
    EXPECT_EQ(read->original_rom.crc32, crc32_of(demo_rom_image()));
    EXPECT_EQ(read->originals(), f.load("demo.smc").entries);
    // The recorded name is relative, so it has to be resolved against the project's folder, not
    // the current directory.
    EXPECT_EQ(recorded_original_path(*read, started->path), f.path("demo.smc"));
}

TEST(StartProject, BeginsWithTheLanguagesCharacterMapUnlessAskedNotTo) {
    const Files f;
    auto started = f.start("de.smc");
    ASSERT_TRUE(started.ok()) << error_text(started.error());
    EXPECT_EQ(started->project.chars, starting_char_map("de"));
    // Without this line the comparison above would also pass with two empty maps.
    EXPECT_FALSE(started->project.chars.empty());
    ProjectSettings settings;
    settings.language = "de";
    settings.starting_char_map = false;
    // Another working name is needed here: de.smc and its project exist by now, and replace is
    // off.
    auto empty =
        start_project(f.load("demo.smc"), f.path("demo.smc"), f.path("bare.smc"), settings);
    ASSERT_TRUE(empty.ok()) << error_text(empty.error());
    EXPECT_TRUE(empty->project.chars.empty());
    auto read = read_project(empty->path);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->chars.empty());
}

TEST(StartProject, RefusesWhatItWouldWriteOverUnlessAsked) {
    const Files f;
    ASSERT_TRUE(f.start("de.smc").ok());
    // Three bytes that no start would write, so a refused start that touches the file is noticed.
    // The ROM and its project both exist now, and the ROM is the one named.
    test::write_file(f.dir / "de.smc", test::Bytes{1, 2, 3});
    auto again = f.start("de.smc");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().kind, ErrorKind::FileExists);
    EXPECT_EQ(again.error().path, f.path("de.smc"));
    EXPECT_EQ(f.bytes("de.smc"), (test::Bytes{1, 2, 3}));

    // With just the project left, the start still has to refuse, and before it copies the ROM:
    // both targets must be checked ahead of the first write.
    std::filesystem::remove(f.dir / "de.smc");
    auto project_there = f.start("de.smc");
    ASSERT_FALSE(project_there.ok());
    EXPECT_EQ(project_there.error().kind, ErrorKind::FileExists);
    EXPECT_EQ(project_there.error().path, f.path("de.mftproj.json"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "de.smc"));

    EXPECT_TRUE(f.start("de.smc", true).ok());
    EXPECT_EQ(f.bytes("de.smc"), demo_rom_image());
}

TEST(StartProject, NeverWritesTheOriginal) {
    const Files f;
    // Replacing is allowed here, so the refusal is BadInput and not FileExists: leave to replace
    // does not extend to the original.
    auto itself = f.start("demo.smc", true);
    ASSERT_FALSE(itself.ok());
    EXPECT_EQ(itself.error().kind, ErrorKind::BadInput);
    // A ROM whose project file would be the original: "demo.mftproj.json".
    std::filesystem::copy_file(f.dir / "demo.smc", f.dir / "x.mftproj.json");
    // The working name x.smc leads to x.mftproj.json, the very file this original is loaded from.
    // Copying the ROM would do no harm, but writing the project would destroy the original, so the
    // refusal has to come before either and leave no x.smc.
    ProjectSettings settings;
    settings.language = "de";
    settings.replace = true;
    auto over = start_project(f.load("x.mftproj.json"), f.path("x.mftproj.json"), f.path("x.smc"),
                              settings);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().path, f.path("x.mftproj.json"));
    EXPECT_EQ(f.bytes("demo.smc"), demo_rom_image());
    EXPECT_FALSE(std::filesystem::exists(f.dir / "x.smc"));
}

TEST(StartProject, RefusesALanguageThatIsNoCode) {
    const Files f;
    ProjectSettings settings;
    settings.language = "Deutsch";
    auto started =
        start_project(f.load("demo.smc"), f.path("demo.smc"), f.path("de.smc"), settings);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().kind, ErrorKind::BadInput);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "de.smc"));
}

TEST(StartProject, LeavesNoWorkingRomWhenItsProjectCannotBeWritten) {
    const Files f;
    // A directory of that name cannot be written as a file, and with replace on its mere existence
    // is not the reason to refuse. However far the start gets, no working ROM may be left without
    // its project.
    std::filesystem::create_directory(f.dir / "de.mftproj.json");  // in the way
    auto started = f.start("de.smc", true);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().path, f.path("de.mftproj.json"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "de.smc"));
}

// The original's script block, as a project records it.
std::vector<std::uint8_t> block_of(const LoadedRom& rom) {
    // Relies on rom.original reaching to the end of the block, so the ROM must be loaded with
    // whole_file; the iterator arithmetic checks nothing.
    const auto from = rom.original.begin() + static_cast<std::ptrdiff_t>(kScriptBlockOffset);
    return {from, from + static_cast<std::ptrdiff_t>(kScriptBlockSize)};
}

TEST(SaveWithProject, TheRomDependsOnTheScriptAloneNotOnEarlierSaves) {
    const Files f;
    const LoadedRom original = f.load("demo.smc");
    const SaveOptions options = project_save_options(original);
    auto longer = original.entries;
    for (auto& e : longer) {
        e.text += " and a good deal more";
    }
    auto shorter = original.entries;
    shorter[0].text = "Hi!";

    const auto block = block_of(original);
    // The long script is written first and the short one over it. What the short one does not
    // cover must come from the block, not from the image, or the end of the long script would stay
    // behind and the two images would differ.
    std::vector<std::uint8_t> twice = original.original;
    PointerTable table = original.pointer_buffer;
    ASSERT_TRUE(write_project_script(twice, longer, table, options, block).ok());
    ASSERT_TRUE(write_project_script(twice, shorter, table, options, block).ok());
    std::vector<std::uint8_t> once = original.original;
    // The table has been through the two writes above, so this run starts again from the
    // original's.
    table = original.pointer_buffer;
    ASSERT_TRUE(write_project_script(once, shorter, table, options, block).ok());
    EXPECT_EQ(twice, once);

    test::write_file(f.dir / "saved.smc", once);
    EXPECT_EQ(f.load("saved.smc").entries.size(), original.entries.size());
}

TEST(SaveWithProject, AScriptOfFewerStringsKeepsItsCount) {
    const Files f;
    test::RomBuilder builder;
    for (int i = 0; i < 300; ++i) {
        builder.string(test::Bytes{0x27, 0x48});  // "Hi"
    }
    test::write_file(f.dir / "short.smc", builder.image());
    const LoadedRom rom = f.load("short.smc");
    ASSERT_EQ(rom.entries.size(), 300u);
    auto entries = rom.entries;
    // Emptying the first string takes out two bytes, so the script ends at 898 instead of 900. The
    // original has the last letter and terminator of its 300th string there, and left as they are
    // they could be taken for a 301st.
    entries[0].text = "";
    std::vector<std::uint8_t> image = rom.original;
    PointerTable table = rom.pointer_buffer;
    ASSERT_TRUE(
        write_project_script(image, entries, table, project_save_options(rom), block_of(rom)).ok());
    test::write_file(f.dir / "short.smc", image);
    EXPECT_EQ(f.load("short.smc").entries.size(), 300u);
}

// Behind the last string stand the original's bytes, whatever they are,
// so that a save of nothing changed changes nothing, and a shorter script
// leaves what the original had there.
TEST(SaveWithProject, BehindTheLastStringStandTheOriginalsBytes) {
    const Files f;
    test::RomBuilder builder(0x3083BF + 4096, 0x00);
    for (int i = 0; i < 512; ++i) {
        builder.string(test::Bytes{0x27, 0x48, 0x4B});  // "Hil"
    }
    builder.raw({0x11, 0x22, 0xFF, 0x33});  // data of no string
    test::write_file(f.dir / "odd.smc", builder.image());
    const LoadedRom rom = f.load("odd.smc");
    const auto block = block_of(rom);

    std::vector<std::uint8_t> image = rom.original;
    PointerTable table = rom.pointer_buffer;
    ASSERT_TRUE(
        write_project_script(image, rom.entries, table, project_save_options(rom), block).ok());
    EXPECT_EQ(image, rom.original);

    auto shorter = rom.entries;
    shorter[0].text = "H";
    ASSERT_TRUE(write_project_script(image, shorter, table, project_save_options(rom), block).ok());
    // A string takes three letters and a terminator, 512 * 4 = 2048 bytes in all, and cutting
    // "Hil" to "H" saves two: 2046. The check thus begins with the last two bytes of the
    // original's script and goes on through the raw data behind it.
    const std::size_t used = 512 * 4 - 2;
    for (std::size_t i = used; i < kScriptBlockSize; ++i) {
        // Stops at the first difference and prints its place in the block, instead of failing once
        // for every byte after it.
        ASSERT_EQ(image[kScriptBlockOffset + i], block[i]) << i;
    }
}

TEST(ReleasePatch, IsVerifiedAgainstTheOriginalAndNamesBothCrcs) {
    const Files f;
    auto started = f.start("de.smc");
    ASSERT_TRUE(started.ok());
    const Project& project = started->project;

    // Without a path of its own the call goes by the name recorded in the project. The other ROM
    // below has the same size as the original, so its content alone gives it away.
    auto loaded = load_original_rom(project, started->path);
    ASSERT_TRUE(loaded.ok()) << error_text(loaded.error());
    test::write_file(f.dir / "other.smc", test::Bytes(demo_rom_image().size(), 0x11));
    auto other = load_original_rom(project, started->path, f.path("other.smc"));
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.error().kind, ErrorKind::WrongSource);
    EXPECT_EQ(other.error().path, f.path("other.smc"));
    EXPECT_THAT(other.error().message, HasSubstr(crc32_text(crc32_of(demo_rom_image()))));
    EXPECT_THAT(other.error().message, HasSubstr("4,194,304 bytes"));

    // A working ROM whose checksum another tool left stale.
    auto working = f.bytes("de.smc");
    working[0x301600] = 0x21;
    auto report = write_release_patch(project, demo_rom_image(), working, f.path("de.bps"));
    ASSERT_TRUE(report.ok()) << error_text(report.error());
    EXPECT_TRUE(report->checksum_fixed);
    auto patched = apply_bps(f.bytes("de.bps"), demo_rom_image());
    ASSERT_TRUE(patched.ok());
    EXPECT_EQ(report->result_crc, crc32_of(*patched));
    // The patch leads to the working ROM with its checksum put right, not to the bytes passed in,
    // so the expected image is a corrected copy. The reported CRC is that of the corrected image
    // too.
    auto fixed = working;
    ASSERT_TRUE(fix_snes_checksum(fixed).ok());
    EXPECT_EQ(*patched, fixed);

    EXPECT_EQ(report->notes_path, f.path("de.bps.txt"));
    const auto notes = f.bytes("de.bps.txt");
    // The notes name the patch by its file name alone, without the folder it was written to.
    EXPECT_EQ(std::string(notes.begin(), notes.end()),
              release_notes(project, "de.bps", PatchFormat::Bps, fixed.size(), crc32_of(fixed)));
    EXPECT_THAT(std::string(notes.begin(), notes.end()),
                HasSubstr("CRC32 " + crc32_text(crc32_of(demo_rom_image()))));
}

TEST(ReleasePatch, NotesSayWhatTheOriginalIs) {
    Project p;
    p.language = "fr";
    // The size is 3,145,728 plus 512 bytes, the length of a copier header, which the notes then
    // mention. The small CRC shows the padding to eight digits: 0xABCD is written as 0000ABCD.
    p.original_rom = {"x.smc", 3146240, 0x0000ABCD,
                      std::vector<std::uint8_t>(kScriptBlockSize, 0x5A)};
    EXPECT_EQ(release_notes(p, "fr.ips", PatchFormat::Ips, 3146240, 0xDEADBEEF),
              "Marrowfen translation (fr)\n\n"
              "Patch:    fr.ips (IPS)\n"
              "Apply to: the original ROM, 3,146,240 bytes (with a copier header), CRC32 "
              "0000ABCD\n"
              "Result:   3,146,240 bytes, CRC32 DEADBEEF\n");
}

// From a translation file to the release: the file's translations through
// the character map into a copy of the original; the project's own store
// does not count, and the patch applied to the original is the working ROM
// that file makes.
TEST(BuildRelease, ThePatchMakesTheWorkingRomOfTheFile) {
    const Files f;
    auto started = f.start("de.smc");
    ASSERT_TRUE(started.ok());
    Project project = started->project;
    // This translation is in the store but not in the file, so it must not reach the ROM: entry 3
    // is expected to keep its original text below.
    project.entries[2].translation = "Nicht in der Datei";  // the store's own
    project.entries[2].status = EntryStatus::Translated;
    const LoadedRom original = f.load("demo.smc");
    auto file = parse_script_file(ScriptFormat::Csv,
                                  "number,original,translation\n"
                                  "1,Welcome to Marrowfen!,Gr\xC3\xBC\xC3\x9F \xE2\x80\x9E"
                                  "dich\xE2\x80\x9C!\n");
    ASSERT_TRUE(file.ok()) << error_text(file.error());
    auto built = build_release(project, original, *file, {}, f.path("de.bps"));
    ASSERT_TRUE(built.ok()) << error_text(built.error());
    EXPECT_THAT(built->imported.changed, testing::ElementsAre(1));
    auto patched = apply_bps(f.bytes("de.bps"), demo_rom_image());
    ASSERT_TRUE(patched.ok());
    test::write_file(f.dir / "patched.smc", *patched);
    const LoadedRom result = f.load("patched.smc");
    // Traced through the German map: the u with umlaut gives "ue", the sharp s gives "ss", and
    // both quotation marks give an apostrophe.
    EXPECT_EQ(result.entries[0].text, "Gruess 'dich'!");
    EXPECT_EQ(result.entries[2].text, original.entries[2].text);
    ASSERT_TRUE(result.snes_header);
    EXPECT_TRUE(result.snes_header->valid());
    // The same as the working image of that store, byte for byte.
    auto image = working_image(built->imported.project, original);
    ASSERT_TRUE(image.ok());
    // The release corrects the checksum before it makes the patch, so the working image needs the
    // same correction before the two can be equal.
    auto fixed = *image;
    ASSERT_TRUE(fix_snes_checksum(fixed).ok());
    EXPECT_EQ(*patched, fixed);
    EXPECT_EQ(built->release.result_crc, crc32_of(*patched));
}

TEST(BuildRelease, RefusesWhatCannotBeMadeIntoGameBytesWritingNothing) {
    const Files f;
    auto started = f.start("de.smc", false);
    ASSERT_TRUE(started.ok());
    auto file = parse_script_file(ScriptFormat::Csv,
                                  "number,original,translation\n"
                                  "1,Welcome to Marrowfen!,5 \xE2\x82\xAC\n");
    ASSERT_TRUE(file.ok());
    Project project = started->project;
    // With the starting map gone, the euro sign has neither a byte nor a spelling. The refusal has
    // to come before the first write, so that neither the patch nor its notes exist afterwards.
    project.chars = {};
    auto built = build_release(project, f.load("demo.smc"), *file, {}, f.path("de.bps"));
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error().kind, ErrorKind::BadInput);
    EXPECT_THAT(error_text(built.error()), HasSubstr("U+20AC"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "de.bps"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "de.bps.txt"));
    // A store that holds such a translation makes no working image either.
    project.entries[0].translation = "5 \xE2\x82\xAC";
    // The store is changed directly, past any import, so working_image has to find the problem
    // itself. The kind is then EncodeFailed, not BadInput, and the one detail names entry 1.
    project.entries[0].status = EntryStatus::Translated;
    auto image = working_image(project, f.load("demo.smc"));
    ASSERT_FALSE(image.ok());
    EXPECT_EQ(image.error().kind, ErrorKind::EncodeFailed);
    ASSERT_EQ(image.error().details.size(), 1u);
    EXPECT_EQ(image.error().details[0].entry, 1u);
}

}  // namespace
}  // namespace mf
