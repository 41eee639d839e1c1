// A translation from its first session to the released patch, as a team
// works: start a project, export, translate part, import, save, open it
// again in a new process, translate more in the same file, import again,
// check, build the patch, and apply it to the untouched original.

#include <gtest/gtest.h>

#include "project_files.h"
#include "rom/snes_header.h"

namespace mf::test {
namespace {

// The entries of the demo script the translator works on.
constexpr std::size_t kWelcome = 1;  // "Welcome to Marrowfen!"
constexpr std::size_t kAnkle = 3;    // "(Animation:5)Ow! My ankle..."
constexpr std::size_t kMoss = 4;     // "Don't step on the(return)moss, it's slippery."
constexpr std::size_t kBoat = 5;     // "You'll need a boat(return)to cross the fen."

std::vector<std::string> kinds_of(const nlohmann::json& report, std::size_t entry) {
    std::vector<std::string> kinds;
    for (const auto& p : report["problems"]) {
        if (p["entry"] == entry) {
            kinds.push_back(p["kind"]);
        }
    }
    return kinds;
}

std::string status_of(const ProjectFiles& f, std::size_t entry) {
    return f.json("work.mftproj.json")["entries"][entry - 1]["status"];
}

TEST(TranslationCycle, FromTheFirstExportToTheReleasedPatch) {
    const ProjectFiles f;
    f.init();
    ASSERT_EQ(f.text("work.smc"), f.text("original.smc"));
    const Outcome term = mftext({"project", "term", f.path("work.smc"), "fen", "Moor"});
    ASSERT_EQ(term.status, 0) << term.err;

    // Day one: export, translate two entries, import.
    Outcome run = mftext({"export", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string po = f.text("de.po");
    translate_po(po, kWelcome, "Hallo, Moorfenn!");
    translate_po(po, kMoss, "Nicht auf das(return)Moos treten!");
    f.write("de.po", po);
    run = mftext({"import", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(status_of(f, kWelcome), "translated");
    EXPECT_EQ(status_of(f, kMoss), "translated");

    // Day two, a new process: more of the same file, one entry fuzzy.
    po = f.text("de.po");
    translate_po(po, kBoat, "Du brauchst ein(return)Boot.");
    translate_po(po, kAnkle, "Au! Mein Fu\xC3\x9F...", true);
    f.write("de.po", po);
    run = mftext_binary({"import", f.path("work.smc"), f.path("de.po"), "--fuzzy"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Imported 2 translations"), std::string::npos) << run.out;
    EXPECT_EQ(status_of(f, kBoat), "translated");
    EXPECT_EQ(status_of(f, kAnkle), "needs review");
    run = mftext_binary({"dump", f.path("work.smc")});
    ASSERT_EQ(run.status, 0);
    const auto entries = nlohmann::json::parse(run.out)["entries"];
    EXPECT_EQ(entries[kWelcome - 1]["text"], "Hallo, Moorfenn!");
    EXPECT_EQ(entries[kMoss - 1]["text"], "Nicht auf das(return)Moos treten!");
    EXPECT_EQ(entries[kBoat - 1]["text"], "Du brauchst ein(return)Boot.");

    // An export now still holds every original as msgid.
    run = mftext({"export", f.path("work.smc"), f.path("again.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        f.text("again.po").find("msgid \"Welcome to Marrowfen!\"\nmsgstr \"Hallo, Moorfenn!\""),
        std::string::npos);

    // Check: the working ROM, and the PO file as CI would.
    run = mftext_binary({"check", f.path("work.smc"), "--json"});
    EXPECT_EQ(run.status, 1) << run.err;
    const auto rom_report = nlohmann::json::parse(run.out);
    EXPECT_EQ(kinds_of(rom_report, kWelcome), std::vector<std::string>{});
    EXPECT_EQ(kinds_of(rom_report, kMoss), std::vector<std::string>{});
    EXPECT_EQ(kinds_of(rom_report, kAnkle), std::vector<std::string>{"tag_dropped"});
    EXPECT_EQ(kinds_of(rom_report, kBoat), std::vector<std::string>{"glossary"});
    run = mftext_binary(
        {"check", f.path("de.po"), "--project", f.path("work.smc"), "--json", "--fuzzy"});
    EXPECT_EQ(run.status, 1) << run.err;
    const auto po_report = nlohmann::json::parse(run.out);
    // The file still has the "ß" the game has no glyph for; the ROM has its stand-in.
    EXPECT_EQ(kinds_of(po_report, kAnkle), (std::vector<std::string>{"no_glyph", "tag_dropped"}));
    EXPECT_EQ(kinds_of(po_report, kBoat), std::vector<std::string>{"glossary"});

    // Release: the patch from the PO file, and from the working ROM.
    run = mftext_binary({"build", f.path("de.po"), "--project", f.path("work.smc"), "-o",
                         f.path("de.bps"), "--fuzzy"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = mftext_binary({"patch", f.path("original.smc"), f.path("work.smc"), f.path("rom.bps")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(f.path("de.bps")), file_bytes(f.path("rom.bps")));

    // Applied to the untouched original, the patch gives the working ROM,
    // whose checksum every save in the project kept right.
    run = mftext_binary({"apply", f.path("de.bps"), f.path("original.smc"), f.path("out.smc")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(f.path("out.smc")), file_bytes(f.path("work.smc")));
    const auto header = find_snes_header(file_bytes(f.path("out.smc")));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->valid());
    EXPECT_EQ(file_bytes(f.path("original.smc")), demo_rom_image());

    const std::string notes = f.text("de.bps.txt");
    EXPECT_NE(notes.find("Marrowfen translation (de)"), std::string::npos) << notes;
    EXPECT_NE(notes.find("Apply to: the original ROM, 4,194,304 bytes"), std::string::npos);
}

}  // namespace
}  // namespace mf::test
