// Releasing a translation: mftext build from a PO file and mftext patch in
// a project, both verified against the project's original.

#include <gtest/gtest.h>

#include <thread>

#include "common/number_text.h"
#include "patch/crc32.h"
#include "project_files.h"

namespace mf::test {
namespace {

// Gives a CRC32 the way mftext prints it, as eight upper-case hex digits with leading zeros, so it
// can be pasted into the expected messages and notes. The ninth byte is the closing null.
std::string crc_text(const Bytes& bytes) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(crc32_of(bytes)));
    return crc;
}

// A project and a PO file of it with some entries translated, one of them
// in each language given.
std::string translated_po(const ProjectFiles& f, const std::string& greeting) {
    const Outcome run = mftext({"export", f.path("work.smc"), f.path("template.po")});
    // An expectation and not an assertion, because ASSERT_EQ returns without a value and so can't
    // be used in a function that returns a string.
    EXPECT_EQ(run.status, 0) << run.err;
    std::string po = f.text("template.po");
    // Entries 1 and 4 are finished and entry 20 is fuzzy. The tests rely on this split: a build
    // without --fuzzy counts 2 translations and leaves 1 out.
    translate_po(po, 1, greeting);
    translate_po(po, 4, "(return)" + greeting);
    translate_po(po, 20, greeting + "?", true);
    return po;
}

TEST(Build, GivesTheSameBytesEveryTime) {
    const ProjectFiles f;
    f.init();
    f.write("de.po", translated_po(f, "Hallo!"));
    std::vector<std::string> args{"build", f.path("de.po"), "--project", f.path("work.smc"),
                                  "-o",    f.path("de.bps")};
    const Outcome first = mftext(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Both files are read before the second run, which writes to the same paths. Read later, they
    // would only be compared with themselves.
    const Bytes patch = file_bytes(f.path("de.bps"));
    const Bytes notes = file_bytes(f.path("de.bps.txt"));
    const auto lines = lines_of(first.out);
    ASSERT_EQ(lines.size(), 3u) << first.out;
    EXPECT_EQ(lines[0], "Wrote the BPS patch \"" + f.path("de.bps") + "\" (" +
                            with_thousands(patch.size()) + " bytes): 2 translations from \"" +
                            f.path("de.po") + "\"");
    EXPECT_EQ(lines[1], "Left out 1 fuzzy translation; --fuzzy takes them");
    EXPECT_EQ(lines[2].rfind("Wrote \"" + f.path("de.bps.txt") +
                                 "\": the patched ROM has 4,194,304 bytes, CRC32 ",
                             0),
              0u)
        << lines[2];
    // The same arguments go through mftext_binary this time, so the two ways of running the
    // command are compared as well. The patch of the first run is still there, and build replaces
    // it without being forced.
    const Outcome second = mftext_binary(args);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(file_bytes(f.path("de.bps")), patch);
    EXPECT_EQ(file_bytes(f.path("de.bps.txt")), notes);
    // Nothing but the patch and its notes was written.
    EXPECT_EQ(file_bytes(f.path("work.smc")), demo_rom_image());
}

TEST(Build, LanguagesBuiltSideBySideInTheirOwnProcessesGiveWhatEachGivesAlone) {
    const ProjectFiles f;
    f.init();
    const std::vector<std::string> languages{"de", "fr", "es", "it"};
    const std::vector<std::string> greetings{"Hallo!", "Salut!", "Hola!", "Ciao!"};
    for (std::size_t i = 0; i < languages.size(); ++i) {
        f.write(languages[i] + ".po", translated_po(f, greetings[i]));
    }
    auto build = [&](const std::string& language, const std::string& out) {
        // Each build writes to a name of its own, so runs at the same time share only what they
        // read. With --fuzzy, entry 20 goes into the patch too.
        return mftext_binary({"build", f.path(language + ".po"), "--project", f.path("work.smc"),
                              "-o", f.path(out), "--fuzzy"});
    };
    std::vector<Bytes> alone;
    for (const auto& language : languages) {
        const Outcome run = build(language, language + "-alone.bps");
        ASSERT_EQ(run.status, 0) << run.err;
        alone.push_back(file_bytes(f.path(language + "-alone.bps")));
    }
    // Sized before any thread starts, so each thread can fill its own element without a lock.
    // Growing the vector while they run would move the elements under them.
    std::vector<Outcome> together(languages.size());
    {
        std::vector<std::thread> runs;
        for (std::size_t i = 0; i < languages.size(); ++i) {
            // i is captured by value, since the loop goes on counting while the thread runs; by
            // reference, a thread could build the wrong language.
            runs.emplace_back(
                [&, i] { together[i] = build(languages[i], languages[i] + "-together.bps"); });
        }
        // Every thread must be joined before the results are read, and before the vector goes:
        // destroying a std::thread that is still joinable ends the program.
        for (auto& t : runs) {
            t.join();
        }
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        ASSERT_EQ(together[i].status, 0) << together[i].err;
        EXPECT_EQ(file_bytes(f.path(languages[i] + "-together.bps")), alone[i]) << languages[i];
    }
    // Guards the test itself. If the patches did not depend on the PO file, all the comparisons
    // above would hold for nothing.
    EXPECT_NE(alone[0], alone[1]);
}

TEST(Build, FindsTheOriginalWhereTheProjectRecordsItOrWhereItIsToldAndVerifiesIt) {
    const ProjectFiles f;
    f.init();
    f.write("de.po", translated_po(f, "Hallo!"));
    // The project still records original.smc, so the first build looks for a file that is gone and
    // the second has to be told the new name.
    std::filesystem::rename(f.path("original.smc"), f.path("moved.smc"));
    std::vector<std::string> args{"build", f.path("de.po"), "--project", f.path("work.smc"),
                                  "-o",    f.path("de.bps")};
    const Outcome missing = mftext(args);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("original.smc\": does not exist"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(f.path("de.bps")));

    std::vector<std::string> told = args;
    told.insert(told.end(), {"--original", f.path("moved.smc")});
    const Outcome found = mftext(told);
    EXPECT_EQ(found.status, 0) << found.err;

    // Another ROM of the same size: refused, naming the size and CRC32 the
    // project expects and those it found.
    Bytes other = demo_rom_image();
    // Flipping all bits of one byte is sure to change it and keeps the size, so only the CRC32 can
    // tell this ROM from the original.
    other[0x100] ^= 0xFF;
    write_file(f.path("other.smc"), other);
    // The successful build left this patch. It has to go, or the check at the end could not show
    // that the refused build wrote none.
    std::filesystem::remove(f.path("de.bps"));
    // The last argument is the path after --original, so replacing it points the same command at
    // the other ROM.
    told.back() = f.path("other.smc");
    const Outcome wrong = mftext(told);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err, "mftext: \"" + f.path("other.smc") +
                             "\": is not the project's original ROM: that has 4,194,304 bytes and "
                             "CRC32 " +
                             crc_text(demo_rom_image()) + ", this file 4,194,304 bytes and CRC32 " +
                             crc_text(other) + "\n");
    EXPECT_FALSE(std::filesystem::exists(f.path("de.bps")));
}

TEST(Build, ListsEveryProblemOfTheFileAndWritesNothing) {
    const ProjectFiles f;
    f.init();
    std::string po = translated_po(f, "Hallo!");
    // Entries 2 and 3 get texts that can't be built, while 1 and 4 stay good. The expected three
    // lines are a heading and one line for each problem, so the command must not stop at the
    // first.
    translate_po(po, 2, "(Pause:x)");
    translate_po(po, 3, "Au{1}");
    f.write("de.po", po);
    const auto before = f.snapshot();
    const Outcome run =
        mftext({"build", f.path("de.po"), "--project", f.path("work.smc"), "-o", f.path("de.bps")});
    EXPECT_EQ(run.status, 1);
    const auto lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err;
    EXPECT_NE(lines[0].find("cannot build from \"" + f.path("de.po") +
                            "\": 2 problems; nothing was written:"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(lines[1].rfind("  entry 2: cannot encode", 0), 0u) << run.err;
    EXPECT_EQ(lines[2].rfind("  entry 3: ", 0), 0u) << run.err;
    EXPECT_EQ(f.snapshot(), before);
}

TEST(Build, RefusesAnOutputThatWouldWriteOverAnInput) {
    const ProjectFiles f;
    f.init();
    f.write("de.po", translated_po(f, "Hallo!"));
    const auto before = f.snapshot();
    // The project file itself is given to --project here, where other tests name the ROM beside
    // it. The snapshot shows that the PO file and the project keep their bytes.
    for (const std::string& out :
         {f.path("de.po"), f.path("work.mftproj.json"), f.path("de.txt")}) {
        const Outcome run =
            mftext({"build", f.path("de.po"), "--project", f.path("work.mftproj.json"), "-o", out});
        EXPECT_EQ(run.status, 2) << out << ": " << run.err;
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(PatchInAProject, ComesFromTheVerifiedOriginalWithItsNotes) {
    const ProjectFiles f;
    f.init();
    f.write("de.po", translated_po(f, "Hallo!"));
    ASSERT_EQ(mftext({"import", f.path("work.smc"), f.path("de.po")}).status, 0);
    const Outcome run =
        mftext({"patch", f.path("original.smc"), f.path("work.smc"), f.path("de.ips")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Read after the import, so it holds the translations. The notes must name its CRC32, and
    // applying the patch to the original must give these very bytes.
    const Bytes working = file_bytes(f.path("work.smc"));
    EXPECT_EQ(lines_of(run.out)[1], "Wrote \"" + f.path("de.ips.txt") +
                                        "\": the patched ROM has 4,194,304 bytes, CRC32 " +
                                        crc_text(working));
    // The whole text is compared, so the notes may hold nothing that changes from run to run.
    EXPECT_EQ(f.text("de.ips.txt"),
              "Marrowfen translation (de)\n\n"
              "Patch:    de.ips (IPS)\n"
              "Apply to: the original ROM, 4,194,304 bytes (without a copier header), CRC32 " +
                  crc_text(demo_rom_image()) + "\nResult:   4,194,304 bytes, CRC32 " +
                  crc_text(working) + "\n");
    const Outcome applied =
        mftext({"apply", f.path("de.ips"), f.path("original.smc"), f.path("out.smc")});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(file_bytes(f.path("out.smc")), working);

    // The working ROM stands in for the original here. This is refused only because the import
    // changed it; straight after init it would have the original's bytes.
    const Outcome wrong =
        mftext({"patch", f.path("work.smc"), f.path("work.smc"), f.path("x.bps")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("is not the project's original ROM"), std::string::npos) << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(f.path("x.bps")));
}

}  // namespace
}  // namespace mf::test
