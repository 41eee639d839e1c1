// A translation from its first session to the released patch, as a team
// works: start a project, map the characters the game has no glyph for,
// export, translate part, import, export again and find the text as it was
// written, translate more in the same file in a new process, check, build
// the patch, and apply it to the untouched original.

#include <gtest/gtest.h>

#include "project_files.h"
#include "rom/snes_header.h"
#include "translate/script_file.h"

namespace mf::test {
namespace {

// The entries of the demo script the translator works on.
constexpr std::size_t kWelcome = 1;  // "Welcome to Marrowfen!"
constexpr std::size_t kAnkle = 3;    // "(Animation:5)Ow! My ankle..."
constexpr std::size_t kMoss = 4;     // "Don't step on the(return)moss, it's slippery."
constexpr std::size_t kBoat = 5;     // "You'll need a boat(return)to cross the fen."

// Typed as a translator types them: "ü" and "ß" from the German starting
// map, "œ" mapped to a spelling, "é" to a byte the team drew a glyph for,
// "ç" mapped to nothing at all.
const std::string kWelcomeText = "Gr\xC3\xBC\xC3\x9F dich, s\xC5\x93ur!";
const std::string kMossText = "Nicht aufs Moos(return)im Caf\xC3\xA9 treten!";
const std::string kBoatText = "Du brauchst ein(return)Boot, gar\xC3\xA7on.";
const std::string kAnkleText = "Au! Mein Fu\xC3\x9F...";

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

// What an export of the project gives the translator for each entry.
ScriptFile exported(const ProjectFiles& f, const std::string& name) {
    const Outcome run = mftext({"export", f.path("work.smc"), f.path(name)});
    EXPECT_EQ(run.status, 0) << run.err;
    auto file = read_script(f.path(name));
    EXPECT_TRUE(file.ok()) << error_text(file.error());
    return file ? std::move(*file) : ScriptFile{};
}

const ScriptEntry& entry_of(const ScriptFile& file, std::size_t number) {
    for (const ScriptEntry& e : file.entries) {
        if (e.number == number) {
            return e;
        }
    }
    static const ScriptEntry none;
    ADD_FAILURE() << "no entry " << number;
    return none;
}

TEST(TranslationCycle, FromTheFirstExportToTheReleasedPatch) {
    const ProjectFiles f;
    f.init();
    ASSERT_EQ(f.text("work.smc"), f.text("original.smc"));
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"project", "term", f.path("work.smc"), "fen", "Moor"},
          {"project", "char", f.path("work.smc"), "\xC5\x93", "oe"},
          {"project", "char", f.path("work.smc"), "\xC3\xA9", "--byte", "80"}}) {
        const Outcome run = mftext(step);
        ASSERT_EQ(run.status, 0) << step[1] << ": " << run.err;
    }

    // Day one: export, translate two entries, import.
    Outcome run = mftext({"export", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string po = f.text("de.po");
    translate_po(po, kWelcome, kWelcomeText);
    translate_po(po, kMoss, kMossText);
    f.write("de.po", po);
    run = mftext({"import", f.path("work.smc"), f.path("de.po")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(status_of(f, kWelcome), "translated");
    EXPECT_EQ(status_of(f, kMoss), "translated");

    // The next export gives the translator the text exactly as written.
    const ScriptFile again = exported(f, "again.po");
    EXPECT_EQ(again.language, "de");
    EXPECT_EQ(entry_of(again, kWelcome).translation, kWelcomeText);
    EXPECT_EQ(entry_of(again, kMoss).translation, kMossText);
    EXPECT_EQ(entry_of(again, kWelcome).original, "Welcome to Marrowfen!");
    EXPECT_EQ(f.json("work.mftproj.json")["entries"][kWelcome - 1]["translation"], kWelcomeText);

    // Day two, a new process: more of the same file, one entry fuzzy.
    po = f.text("de.po");
    translate_po(po, kBoat, kBoatText);
    translate_po(po, kAnkle, kAnkleText, true);
    f.write("de.po", po);
    run = mftext_binary({"import", f.path("work.smc"), f.path("de.po"), "--fuzzy"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Imported 2 translations"), std::string::npos) << run.out;
    EXPECT_EQ(status_of(f, kBoat), "translated");
    EXPECT_EQ(status_of(f, kAnkle), "needs review");

    // The working ROM holds what the character map made of the texts.
    run = mftext_binary({"dump", f.path("work.smc")});
    ASSERT_EQ(run.status, 0);
    const auto entries = nlohmann::json::parse(run.out)["entries"];
    EXPECT_EQ(entries[kWelcome - 1]["text"], "Gruess dich, soeur!");
    EXPECT_EQ(entries[kMoss - 1]["text"], "Nicht aufs Moos(return)im Caf{80} treten!");
    // Nothing maps "ç": the game shows its own "0" for it, as it always did.
    EXPECT_EQ(entries[kBoat - 1]["text"], "Du brauchst ein(return)Boot, gar0on.");
    EXPECT_EQ(entries[kAnkle - 1]["text"], "Au! Mein Fuss...");

    const ScriptFile later = exported(f, "later.po");
    for (const auto& [number, text] :
         std::vector<std::pair<std::size_t, std::string>>{{kWelcome, kWelcomeText},
                                                          {kMoss, kMossText},
                                                          {kBoat, kBoatText},
                                                          {kAnkle, kAnkleText}}) {
        EXPECT_EQ(entry_of(later, number).translation, text) << number;
    }
    EXPECT_TRUE(entry_of(later, kAnkle).fuzzy);
    EXPECT_FALSE(entry_of(later, kBoat).fuzzy);

    // Check: the working ROM, and the PO file as CI would.
    run = mftext_binary({"check", f.path("work.smc"), "--json"});
    EXPECT_EQ(run.status, 1) << run.err;
    const auto rom_report = nlohmann::json::parse(run.out);
    EXPECT_EQ(kinds_of(rom_report, kWelcome), std::vector<std::string>{});
    EXPECT_EQ(kinds_of(rom_report, kMoss), std::vector<std::string>{});
    EXPECT_EQ(kinds_of(rom_report, kAnkle), std::vector<std::string>{"tag_dropped"});
    EXPECT_EQ(kinds_of(rom_report, kBoat), (std::vector<std::string>{"no_glyph", "glossary"}));
    for (const auto& p : rom_report["problems"]) {
        if (p["entry"] == kBoat && p["kind"] == "no_glyph") {
            EXPECT_NE(std::string(p["message"]).find("a mapping \"\xC3\xA7\" \xE2\x86\x92 \"c\""),
                      std::string::npos)
                << p["message"];
        }
    }
    run = mftext_binary(
        {"check", f.path("de.po"), "--project", f.path("work.smc"), "--json", "--fuzzy"});
    EXPECT_EQ(run.status, 1) << run.err;
    const auto po_report = nlohmann::json::parse(run.out);
    EXPECT_EQ(kinds_of(po_report, kAnkle), std::vector<std::string>{"tag_dropped"});
    EXPECT_EQ(kinds_of(po_report, kBoat), (std::vector<std::string>{"no_glyph", "glossary"}));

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
