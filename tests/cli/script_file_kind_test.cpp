// Script files that are not what a script file is: a FIFO nobody writes
// to, a device that never ends, a sparse file of gigabytes, a file whose
// size is not what it reads. Each command that reads a script refuses them
// at once, naming the file, and writes nothing. Run through the binary, as
// a FIFO that blocked would hang the test process.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "folder_state.h"
#include "game_rom.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kScriptLimit = std::size_t{8} << 20;

// A command that reads a script file, and the extension it needs.
struct Reader {
    const char* name;
    const char* ext;
    std::vector<std::string> (*args)(const std::string& rom, const std::string& script);
};

const Reader kReaders[] = {
    {"Lint", "json",
     [](const std::string&, const std::string& s) {
         return std::vector<std::string>{"lint", s};
     }},
    {"Insert", "json",
     [](const std::string& r, const std::string& s) {
         return std::vector<std::string>{"insert", r, s};
     }},
    {"InsertToCopy", "json",
     [](const std::string& r, const std::string& s) {
         return std::vector<std::string>{"insert", r, s, "--output", r + ".out"};
     }},
    {"ImportPo", "po",
     [](const std::string& r, const std::string& s) {
         return std::vector<std::string>{"import", r, s};
     }},
    {"ImportCsv", "csv",
     [](const std::string& r, const std::string& s) {
         return std::vector<std::string>{"import", r, s};
     }},
};

// A script file of `size` bytes that any of the commands would take:
// JSON, PO or CSV of one translated entry, padded with blank lines.
std::string valid_script(const std::string& ext, std::size_t size) {
    std::string text;
    if (ext == "json") {
        text = script_of({entry(3, "Mad Ms. Odrun", "Servus", "Yes")});
    } else if (ext == "po") {
        text =
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "msgctxt \"3\"\nmsgid \"Hi\"\nmsgstr \"Servus\"\n";
    } else {
        text = "number,original,translation\r\n3,Hi,Servus\r\n";
    }
    text.resize(size, '\n');
    return text;
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file whose size says more than it holds: files under /sys report a
// page and read a line. Empty when the system has none of them.
std::string shorter_than_its_size() {
    for (const char* path : {"/sys/devices/system/cpu/online", "/sys/devices/system/cpu/possible",
                             "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        struct stat st {};
        if (::stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 4096 &&
            ::access(path, R_OK) == 0) {
            return path;
        }
    }
    return {};
}

// Where the script comes from. `make` lays it out in `dir` as a file with
// extension `ext` and returns the path to hand over, or "" where this
// system cannot make it (`skip_reason` says why).
struct Source {
    const char* name;
    std::function<std::string(const fs::path& dir, const std::string& ext)> make;
    std::string says;       // in the one line of the refusal
    bool any_name = false;  // the path has no extension of its own: JSON readers only
};

std::string link_to(const fs::path& dir, const std::string& ext, const std::string& target) {
    const fs::path link = dir / ("s." + ext);
    fs::create_symlink(target, link);
    return link.string();
}

const char* const kNotRegular = "is not a regular file (a device, a pipe or a socket)";
const char* const kTooLarge = "far more than a script file (at most 8,388,608 are read)";

const std::vector<Source>& sources() {
    static const std::vector<Source> list{
        {"FifoWithoutAWriter",
         [](const fs::path& dir, const std::string& ext) {
             const fs::path fifo = dir / ("s." + ext);
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             return fifo.string();
         },
         kNotRegular},
        {"DevZero", [](const fs::path&, const std::string&) { return std::string("/dev/zero"); },
         kNotRegular, true},
        {"LinkToDevZero",
         [](const fs::path& dir, const std::string& ext) { return link_to(dir, ext, "/dev/zero"); },
         kNotRegular},
        {"LinkToDevUrandom",
         [](const fs::path& dir, const std::string& ext) {
             return link_to(dir, ext, "/dev/urandom");
         },
         kNotRegular},
        {"Folder",
         [](const fs::path& dir, const std::string& ext) {
             fs::create_directory(dir / ("s." + ext));
             return (dir / ("s." + ext)).string();
         },
         "is a folder, not a file"},
        // Sparse: refused by its size, or reading it would take gigabytes.
        {"SparseTenGiB",
         [](const fs::path& dir, const std::string& ext) {
             const fs::path path = dir / ("s." + ext);
             write_text(path, "");
             fs::resize_file(path, std::uintmax_t{10} << 30);
             return path.string();
         },
         "holds 10,737,418,240 bytes, " + std::string(kTooLarge)},
        {"SparseJustAboveTheLimit",
         [](const fs::path& dir, const std::string& ext) {
             const fs::path path = dir / ("s." + ext);
             write_text(path, "");
             fs::resize_file(path, kScriptLimit + 1);
             return path.string();
         },
         "holds 8,388,609 bytes, " + std::string(kTooLarge)},
        {"ValidButOneByteAboveTheLimit",
         [](const fs::path& dir, const std::string& ext) {
             const fs::path path = dir / ("s." + ext);
             write_text(path, valid_script(ext, kScriptLimit + 1));
             return path.string();
         },
         "holds 8,388,609 bytes, " + std::string(kTooLarge)},
        {"ShrinksWhileRead",
         [](const fs::path& dir, const std::string& ext) {
             const std::string file = shorter_than_its_size();
             return file.empty() ? file : link_to(dir, ext, file);
         },
         "of its 4,096 bytes: it shrank while it was read"},
        // Files under /proc report no size and then read a line.
        {"GrowsWhileRead",
         [](const fs::path& dir, const std::string& ext) {
             return link_to(dir, ext, "/proc/version");
         },
         "grew beyond its 0 bytes while it was read"},
    };
    return list;
}

struct Case {
    const Reader* reader;
    const Source* source;
};

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const Reader& r : kReaders) {
        for (const Source& s : sources()) {
            if (!s.any_name || std::string(r.ext) == "json") {
                cases.push_back({&r, &s});
            }
        }
    }
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.reader->name << "_" << c.source->name;
}

class ScriptFileRefused : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override { write_file(rom_, game_rom_image()); }

    TempDir dir_;
    fs::path rom_ = dir_ / "game.smc";
};

TEST_P(ScriptFileRefused, AtOnceNamingTheFileAndWritesNothing) {
    const Reader& reader = *GetParam().reader;
    const Source& source = *GetParam().source;
    const std::string script = source.make(dir_.path(), reader.ext);
    if (script.empty()) {
        GTEST_SKIP() << "this system has no file under /sys that reads shorter than its size";
    }
    const FolderState before = folder_state(dir_.path());

    const Outcome run = mftext_binary(reader.args(rom_.string(), script));

    EXPECT_EQ(run.signal, 0) << "the command did not end by itself";
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(lines_of(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("mftext: \"" + script + "\"", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(source.says), std::string::npos) << run.err;
    EXPECT_EQ(folder_state(dir_.path()), before) << changes(before, folder_state(dir_.path()));
}

INSTANTIATE_TEST_SUITE_P(Files, ScriptFileRefused, testing::ValuesIn(all_cases()),
                         [](const auto& info) {
                             return std::string(info.param.reader->name) + "_" +
                                    info.param.source->name;
                         });

// A file of exactly the limit is read like any other.
class ScriptFileAtTheLimit : public testing::TestWithParam<Reader> {};

TEST_P(ScriptFileAtTheLimit, IsRead) {
    const Reader& reader = GetParam();
    TempDir dir;
    const fs::path rom = dir / "game.smc";
    write_file(rom, game_rom_image());
    const fs::path script = dir / (std::string("s.") + reader.ext);
    write_text(script, valid_script(reader.ext, kScriptLimit));
    ASSERT_EQ(fs::file_size(script), kScriptLimit);

    const Outcome run = mftext(reader.args(rom.string(), script.string()));

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (std::string(reader.name) != "Lint") {
        const fs::path saved =
            std::string(reader.name) == "InsertToCopy" ? fs::path(rom.string() + ".out") : rom;
        const Outcome dump = mftext({"dump", saved.string()});
        ASSERT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(nlohmann::json::parse(dump.out)["entries"][2]["text"], "Servus");
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ScriptFileAtTheLimit, testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
