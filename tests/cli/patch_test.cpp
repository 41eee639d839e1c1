/*
 * Runs mftext's patch and apply commands on made-up files and compares what they leave on disk
 * byte for byte. Tables of cases feed parameterised tests: one makes a patch from an original and
 * a changed file, applies it and expects the changed file back; another holds command lines that
 * must be refused without touching the folder; a third repeats the trip at very large sizes. The
 * inputs come from a seeded generator or the game ROM image, so a failure can be repeated. Each
 * test works in a temporary folder of its own and shares no files with the others.
 */
#include <gtest/gtest.h>

#include <map>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"

namespace mf::test {
namespace {

// Bytes that no run of equal values or repeated stretch makes easy.
Bytes noise(std::size_t size, std::uint32_t seed) {
    Bytes out(size);
    for (auto& b : out) {
        // Unsigned arithmetic wraps modulo 2 to the 32nd by definition, so a given seed yields the
        // same bytes on every run and platform.
        seed = seed * 1664525u + 1013904223u;
        // Takes the top eight bits, because the low bits of such a generator repeat quickly: with
        // an odd factor and an odd addend the lowest one just alternates between 0 and 1.
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// The functions are plain pointers, so the lambdas in the table can capture nothing. In return the
// large byte vectors are built when a test runs, not when the table is initialised.
struct Change {
    const char* name;
    Bytes (*original)();
    Bytes (*modified)(Bytes original);
};

// googletest finds this overload by argument-dependent lookup and uses it to print a parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

const Change kChanges[] = {
    {"ScatteredBytes", [] { return noise(70'000, 1); },
     [](Bytes b) {
         // Offsets 3, 1000, 1997 and so on up to 69793: 71 single-byte changes too far apart to
         // merge cheaply into one. XOR with a non-zero value guarantees that the byte differs,
         // which an assignment would not.
         for (std::size_t i = 3; i < b.size(); i += 997) {
             b[i] ^= 0x5A;
         }
         return b;
     }},
    {"LastByte", [] { return noise(4096, 2); },
     [](Bytes b) {
         b.back() ^= 0xFF;
         return b;
     }},
    {"FirstByte", [] { return noise(4096, 3); },
     [](Bytes b) {
         b.front() ^= 0xFF;
         return b;
     }},
    // A run longer than an IPS record can hold.
    {"LongRun", [] { return noise(200'000, 4); },
     [](Bytes b) {
         // Fills 149,990 bytes with one value. An IPS record has a 16-bit length, at most 65,535,
         // so the run has to be split over at least three records.
         std::fill(b.begin() + 10, b.begin() + 150'000, 0x42);
         return b;
     }},
    {"Grows", [] { return noise(5000, 5); },
     [](Bytes b) {
         const Bytes more = noise(3000, 6);
         b.insert(b.end(), more.begin(), more.end());
         return b;
     }},
    {"Shrinks", [] { return noise(5000, 7); },
     [](Bytes b) {
         // The first 3000 bytes stay equal, so the new length is the whole difference; a patch
         // that lists changed bytes alone would lose it.
         b.resize(3000);
         return b;
     }},
    {"Nothing", [] { return noise(5000, 8); }, [](Bytes b) { return b; }},
    // The offset an IPS reader would take for its "EOF" mark.
    {"ChangeAtTheEofOffset", [] { return noise(0x460000, 9); },
     [](Bytes b) {
         // The file has 0x460000 bytes, just enough to contain this offset, whose three bytes are
         // the letters E, O and F. A record starting exactly here would look like the end of the
         // patch.
         b[0x454F46] ^= 0x01;
         return b;
     }},
    {"ScriptEditOfAGameRom", [] { return game_rom_image(); },
     [](Bytes b) {
         b[kBlockAt + 4] = 0x20;
         b[kTable + 6] ^= 0x01;
         return b;
     }},
};

// The parameter pairs a change with an extension, which serves both as the file ending and as the
// choice of expected format name and magic.
class PatchRoundTrip : public testing::TestWithParam<std::tuple<Change, std::string>> {};

TEST_P(PatchRoundTrip, ApplyingThePatchGivesTheModifiedFileByteForByte) {
    const auto& [change, ext] = GetParam();
    TempDir dir;
    const auto original = dir / "original.smc";
    const auto modified = dir / "modified.smc";
    const auto patch = dir / ("changes." + ext);
    const auto result = dir / "result.smc";
    const Bytes before = change.original();
    const Bytes after = change.modified(before);
    write_file(original, before);
    write_file(modified, after);

    const Outcome made = mftext({"patch", original, modified, patch});
    // Stops here on failure, since the lines below read the patch file that this command should
    // have made.
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    const Bytes patch_bytes = file_bytes(patch);
    const std::string format = ext == "ips" ? "IPS" : "BPS";
    const std::string size = std::to_string(patch_bytes.size());
    // rfind with position 0 can match only at the very start, so this is a "begins with" test that
    // does not scan the rest.
    EXPECT_EQ(made.out.rfind("Wrote the " + format + " patch \"" + patch.string() + "\" (", 0), 0u)
        << made.out;
    const std::string magic = ext == "ips" ? "PATCH" : "BPS1";
    // Must come before the next line, which steps magic.size() bytes into the vector and would run
    // past the end of a shorter file.
    ASSERT_GE(patch_bytes.size(), magic.size());
    EXPECT_EQ(std::string(patch_bytes.begin(), patch_bytes.begin() + magic.size()), magic);

    const Outcome applied = mftext({"apply", patch, original, result});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(applied.err, "");
    EXPECT_TRUE(file_bytes(result) == after);
    EXPECT_NE(applied.out.find("the " + format + " patch \"" + patch.string() + "\""),
              std::string::npos)
        << applied.out;
    // The original is an input to both commands, so it must come through both of them unchanged.
    EXPECT_EQ(file_bytes(original), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, PatchRoundTrip,
                         testing::Combine(testing::ValuesIn(kChanges),
                                          testing::Values(std::string("ips"), std::string("bps"))),
                         [](const auto& info) {
                             // Gives names such as "Grows_bps". googletest requires parameter
                             // names to be unique and made of letters, digits and underscores, so
                             // a new change needs a name of that form.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

// The extension decides, in any case.
TEST(PatchFormatByExtension, UpperCaseNamesWork) {
    TempDir dir;
    write_file(dir / "a.smc", noise(100, 1));
    write_file(dir / "b.smc", noise(100, 2));
    ASSERT_EQ(mftext({"patch", dir / "a.smc", dir / "b.smc", dir / "P.BPS"}).status, 0);
    // One byte is enough to tell the formats apart: a BPS patch starts with "BPS1" and an IPS
    // patch with "PATCH".
    EXPECT_EQ(file_bytes(dir / "P.BPS")[0], 'B');
}

TEST(PatchBinary, RoundTripThroughTheProgram) {
    TempDir dir;
    const Bytes before = noise(10'000, 3);
    Bytes after = before;
    // Flips a single bit in the middle, so both files keep the same length and differ in one byte.
    after[5000] ^= 1;
    write_file(dir / "a.smc", before);
    write_file(dir / "b.smc", after);
    const Outcome made = mftext_binary({"patch", dir / "a.smc", dir / "b.smc", dir / "p.bps"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(lines_of(made.out).size(), 1u);
    const Outcome applied = mftext_binary({"apply", dir / "p.bps", dir / "a.smc", dir / "c.smc"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(file_bytes(dir / "c.smc"), after);
}

// The files a refusal must leave as they were: an original, a modified
// file, a patch of each kind from one to the other, and another ROM.
class PatchFiles {
  public:
    // The members are initialised before this body runs, so dir_ and original_ are ready for use.
    // The folder ends up with six files, because mftext_patch clears away its own.
    PatchFiles() {
        Bytes modified = original_;
        modified[100] ^= 0xFF;
        write_file(path("original.smc"), original_);
        write_file(path("modified.smc"), modified);
        // Same length as the original but from another seed, so a refusal to patch it has to rest
        // on the content and not on the size.
        write_file(path("other.smc"), noise(6000, 77));
        write_file(path("p.ips"), mftext_patch("p.ips"));
        write_file(path("p.bps"), mftext_patch("p.bps"));
        write_file(path("notes.txt"), bytes_of("not a patch"));
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string folder() const { return dir_.path().string(); }
    FolderState snapshot() const { return folder_state(dir_.path()); }

  private:
    // Makes the patch under temporary names in the same folder and returns its bytes. The change
    // to byte 100 must match the one in the constructor, or the patches would no longer lead from
    // original.smc to modified.smc.
    Bytes mftext_patch(const std::string& name) {
        Bytes modified = original_;
        modified[100] ^= 0xFF;
        write_file(dir_ / "m.tmp", modified);
        write_file(dir_ / "o.tmp", original_);
        // The prefix goes in front so that the ending survives, as the ending selects the format.
        const auto out = dir_ / ("tmp-" + name);
        // An ASSERT would not compile here, since it returns without a value from a function that
        // has to return one.
        EXPECT_EQ(mftext({"patch", dir_ / "o.tmp", dir_ / "m.tmp", out}).status, 0);
        const Bytes bytes = file_bytes(out);
        for (const auto& p : {dir_ / "m.tmp", dir_ / "o.tmp", out}) {
            std::filesystem::remove(p);
        }
        return bytes;
    }
    TempDir dir_;
    Bytes original_ = noise(6000, 42);
};

// The arguments come from a function because the folder, and so the paths, exist only once the
// test has built its PatchFiles.
struct Refusal {
    const char* name;
    std::vector<std::string> (*args)(const PatchFiles&);
    // In the table 2 stands for a command line that is wrong in itself, such as an output that is
    // also an input, and 1 for files that are missing or do not fit.
    int status;
    std::vector<std::string> says;
    // Optional extra setup, run before the snapshot so that its own changes are not blamed on the
    // command.
    void (*prepare)(const PatchFiles&) = nullptr;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

using Args = std::vector<std::string>;

const Refusal kRefusals[] = {
    {"PatchOtherExtension",
     [](const PatchFiles& f) {
         return Args{"patch", f.path("original.smc"), f.path("modified.smc"), f.path("p.xdelta")};
     },
     2,
     {"p.xdelta\"", "names no patch format", ".ips or .bps"}},
    {"PatchNoExtension",
     [](const PatchFiles& f) {
         return Args{"patch", f.path("original.smc"), f.path("modified.smc"), f.path("patch")};
     },
     2,
     {"names no patch format"}},
    {"PatchOverTheOriginal",
     [](const PatchFiles& f) {
         // The patch file plays the original here, so that the output can be an input and still
         // have a valid patch ending.
         return Args{"patch", f.path("p.ips"), f.path("modified.smc"), f.path("p.ips")};
     },
     2,
     {"is the input", "itself"}},
    {"PatchOverTheModifiedSpelledOtherwise",
     [](const PatchFiles& f) {
         // Differs from the input as a string but reaches the same file, so comparing the two
         // spellings would not catch it.
         return Args{"patch", f.path("original.smc"), f.path("p.bps"), f.folder() + "/./p.bps"};
     },
     2,
     {"is the input"}},
    {"PatchMissingOriginal",
     [](const PatchFiles& f) {
         return Args{"patch", f.path("gone.smc"), f.path("modified.smc"), f.path("new.bps")};
     },
     1,
     {"gone.smc\": does not exist"}},
    {"PatchMissingModified",
     [](const PatchFiles& f) {
         return Args{"patch", f.path("original.smc"), f.path("gone.smc"), f.path("new.ips")};
     },
     1,
     {"gone.smc\": does not exist"}},
    {"ApplyBpsToAnotherRom",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.bps"), f.path("other.smc"), f.path("out.smc")};
     },
     1,
     {"cannot apply", "p.bps\"", "other.smc\"", "this patch is for a different ROM",
      "nothing was written"}},
    {"ApplyOverTheRom",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.ips"), f.path("original.smc"), f.path("original.smc")};
     },
     2,
     {"is the ROM", "never patches in place"}},
    {"ApplyOverTheRomThroughALink",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.bps"), f.path("original.smc"), f.path("link.smc")};
     },
     2,
     {"is the ROM"},
     [](const PatchFiles& f) {
         std::filesystem::create_symlink(f.path("original.smc"), f.path("link.smc"));
     }},
    {"ApplyOverThePatch",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.bps"), f.path("original.smc"), f.path("p.bps")};
     },
     2,
     {"is the patch"}},
    {"ApplyNotAPatch",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("notes.txt"), f.path("original.smc"), f.path("out.smc")};
     },
     1,
     {"neither an IPS patch", "nor a BPS patch"}},
    {"ApplyDamagedBps",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.bps"), f.path("original.smc"), f.path("out.smc")};
     },
     1,
     {"BPS patch"},
     [](const PatchFiles& f) {
         Bytes p = file_bytes(f.path("p.bps"));
         // The middle lies beyond the four magic bytes, so the file is still recognised as BPS.
         // The format carries a checksum of the patch itself, which no longer agrees after one
         // flipped bit.
         p[p.size() / 2] ^= 0x10;
         write_file(f.path("p.bps"), p);
     }},
    {"ApplyCutShortIps",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.ips"), f.path("original.smc"), f.path("out.smc")};
     },
     1,
     {"IPS patch"},
     [](const PatchFiles& f) {
         Bytes p = file_bytes(f.path("p.ips"));
         // Takes off the three-byte "EOF" mark and one byte before it, while the "PATCH" at the
         // front stays to identify the format.
         p.resize(p.size() - 4);
         write_file(f.path("p.ips"), p);
     }},
    {"ApplyMissingPatch",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("gone.bps"), f.path("original.smc"), f.path("out.smc")};
     },
     1,
     {"gone.bps\": does not exist"}},
    {"ApplyMissingRom",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.bps"), f.path("gone.smc"), f.path("out.smc")};
     },
     1,
     {"gone.smc\": does not exist"}},
    {"ApplyIntoAMissingFolder",
     [](const PatchFiles& f) {
         return Args{"apply", f.path("p.bps"), f.path("original.smc"), f.path("no/out.smc")};
     },
     1,
     {"/no/out.smc\": ", "folder", "nothing was written"}},
};

class PatchRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(PatchRefuses, WithOneLineAndWritesNothing) {
    const Refusal& c = GetParam();
    const PatchFiles files;
    if (c.prepare) {
        c.prepare(files);
    }
    // Taken after prepare, so a link or a damaged patch made there belongs to the expected state.
    const auto before = files.snapshot();
    const Outcome run = mftext(c.args(files));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: ", 0), 0u) << run.err;
    // Each part is searched for from the start of the message, so the parts may appear in any
    // order but none may be missing.
    for (const auto& part : c.says) {
        EXPECT_NE(run.err.find(part), std::string::npos) << "no «" << part << "» in\n" << run.err;
    }
    EXPECT_EQ(files.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchRefuses, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// What patch writes, apply takes: at the largest sizes a ROM file may
// have, a patch is either refused when made or gives the modified file
// back. Noise does not shrink, so its patch is as large as the file.
struct AtTheLimit {
    const char* name;
    const char* out;
    std::size_t original_size;
    // Read only when the modified file is noise of its own; with one_byte_changed the length comes
    // from original_size.
    std::size_t modified_size;
    bool one_byte_changed;  // else the modified file is noise of its own
    int patch_status;
};

void PrintTo(const AtTheLimit& c, std::ostream* os) {
    *os << c.name;
}

constexpr std::size_t k64MiB = std::size_t{64} << 20;
// 16 MiB is 2 to the 24th, so the last byte sits at 0xFFFFFF, the highest offset that the three
// offset bytes of an IPS record can name.
constexpr std::size_t k16MiB = std::size_t{16} << 20;

// A patch for noise has to carry nearly the whole target plus its own headers, so at 64 MiB it
// outgrows the file. The one-byte case has the same size but succeeds, because BPS can copy the
// rest from the original.
const AtTheLimit kAtTheLimit[] = {
    {"BpsOfANoiseTargetOf64MiB", "p.bps", 1024, k64MiB, false, 1},
    {"BpsOfOneByteIn64MiB", "p.bps", k64MiB, k64MiB, true, 0},
    {"IpsOfANoiseTargetOf16MiB", "p.ips", 1024, k16MiB, false, 0},
    {"IpsOfANoiseTargetOf64MiB", "p.ips", 1024, k64MiB, false, 1},
};

class PatchAtTheLimit : public testing::TestWithParam<AtTheLimit> {};

TEST_P(PatchAtTheLimit, IsRefusedWhenMadeOrApplies) {
    const AtTheLimit& c = GetParam();
    TempDir dir;
    const Bytes original = noise(c.original_size, 11);
    // Seeds 11 and 12 give unrelated bytes, so the original offers next to nothing that a patch
    // could copy.
    Bytes modified = c.one_byte_changed ? original : noise(c.modified_size, 12);
    if (c.one_byte_changed) {
        modified[modified.size() / 2] ^= 0x01;
    }
    write_file(dir / "original.smc", original);
    write_file(dir / "modified.smc", modified);
    const std::string patch = (dir / c.out).string();

    const Outcome made = mftext({"patch", dir / "original.smc", dir / "modified.smc", patch});

    ASSERT_EQ(made.status, c.patch_status) << made.err;
    if (made.status != 0) {
        EXPECT_EQ(made.out, "");
        ASSERT_EQ(lines_of(made.err).size(), 1u) << made.err;
        EXPECT_NE(made.err.find(c.out), std::string::npos) << made.err;
        EXPECT_NE(made.err.find("nothing was written"), std::string::npos) << made.err;
        // The two entries are original.smc and modified.smc, so neither a partial patch nor a
        // temporary file may remain. A default-constructed directory_iterator is the end of the
        // range.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  2);
        // A refused patch leaves nothing to apply, so the second half of the test does not concern
        // this case.
        return;
    }
    const Outcome applied = mftext({"apply", patch, dir / "original.smc", dir / "out.smc"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_TRUE(file_bytes(dir / "out.smc") == modified);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PatchAtTheLimit, testing::ValuesIn(kAtTheLimit),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
