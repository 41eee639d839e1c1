// JSON scripts from anywhere for `mftext insert`, run in-process against a
// ROM holding the demo script, in a temporary folder. Either a refusal (status 1, a message,
// the ROM byte for byte as it was, no file left behind) or a save whose
// regions hold exactly the entries' encoded strings and nothing else changed.
// An input of odd length goes through --output, an even one in place.

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_mftext.h"
#include "common/latin1.h"
#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "insert_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(fs::file_size(path));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        fail("cannot read", path.string());
    }
    return bytes;
}

void write_bytes(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        fail("cannot write", path.string());
    }
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The demo script in a file that ends with the script block and has no
// internal header: every run reads and writes the whole file, and the
// header's checksum would cost more than the rest of a run.
Bytes smallest_rom() {
    const Bytes demo = mf::demo_rom_image();
    Bytes rom(mf::kScriptEnd, 0);
    std::copy(demo.begin() + mf::kPointerTableOffset, demo.begin() + mf::kScriptEnd,
              rom.begin() + mf::kPointerTableOffset);
    return rom;
}

const std::string kPrefix = "mftext-insert-fuzz-";

// A run that ends on a finding leaves by abort, past every destructor; the
// next one removes the folders of processes that are gone.
void remove_orphans(const fs::path& base) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) {
            continue;
        }
        const long pid = std::atol(name.c_str() + kPrefix.size());
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            fs::remove_all(entry.path(), ec);
        }
    }
}

// One folder per process, in memory where the system has one, since every
// run writes a 3 MiB ROM.
struct Workspace {
    fs::path folder;
    fs::path rom, script, out;
    Bytes pristine = smallest_rom();
    bool rom_dirty = true;

    Workspace() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        remove_orphans(base);
        std::string pattern = (base / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            fail("cannot make a temporary folder");
        }
        folder = pattern;
        rom = folder / "game.smc";
        script = folder / "script.json";
        out = folder / "game Hack.smc";
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

// The script as the tool must have read it, for a file it accepted: the
// ROM's entries, with those the file numbers in their places.
std::vector<mf::Entry> accepted_script(std::string_view json, const Bytes& rom) {
    const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") ||
        !doc["entries"].is_array()) {
        fail("insert accepted a file that is not a script");
    }
    std::vector<mf::Entry> script =
        mf::decode_script(std::span(rom).subspan(mf::kScriptBlockOffset, mf::kScriptBlockSize));
    std::set<long long> numbers;
    for (const auto& e : doc["entries"]) {
        auto field = [&](const char* name) {
            if (!e.is_object() || !e.contains(name) || !e[name].is_string()) {
                fail("insert accepted an entry without a string", name);
            }
            return e[name].get<std::string>();
        };
        if (!e.contains("number") || !e["number"].is_number_integer()) {
            fail("insert accepted an entry without a number");
        }
        const long long number = e["number"].get<long long>();
        if (number < 1 || number > static_cast<long long>(script.size()) ||
            !numbers.insert(number).second) {
            fail("insert accepted an entry number outside the script or twice");
        }
        const auto text = mf::utf8_to_latin1(field("text"));
        const auto portrait = mf::portrait_named(field("portrait"));
        const auto colour = mf::colour_named(field("coloured"));
        if (!text || !portrait || !colour) {
            fail(
                "insert accepted a text beyond U+00FF, or a portrait or flag outside the "
                "catalogue");
        }
        mf::Entry& entry = script[static_cast<std::size_t>(number - 1)];
        entry.text = *text;
        entry.portrait = *portrait;
        entry.colour = *colour;
    }
    return script;
}

void check_saved(const Bytes& saved, const Bytes& before, const std::vector<mf::Entry>& script) {
    if (saved.size() != before.size()) {
        fail("the saved ROM changed its size");
    }
    Bytes expected = before;
    mf::PointerTable pointers{};
    std::copy_n(before.begin() + mf::kPointerTableOffset, pointers.size(), pointers.begin());
    auto packed = mf::pack_entries(script, pointers);
    if (!packed) {
        fail("insert saved a script that cannot be packed:", mf::error_text(packed.error()));
    }
    if (!mf::place_script(expected, *packed, {.shift = 0})) {
        fail("the packed script does not fit the ROM");
    }
    if (saved != expected) {
        std::size_t at = 0;
        while (saved[at] == expected[at]) {
            ++at;
        }
        fail("the saved ROM differs from the entries at offset", std::to_string(at));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Workspace& w = workspace();
    if (w.rom_dirty) {
        write_bytes(w.rom, w.pristine.data(), w.pristine.size());
        w.rom_dirty = false;
    }
    write_bytes(w.script, data, size);
    const bool to_copy = size % 2 == 1;
    const auto names_before = names_in(w.folder);

    std::vector<std::string> args{"mftext", "insert", w.rom.string(), w.script.string()};
    if (to_copy) {
        args.insert(args.end(), {"--output", w.out.string()});
    }
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const int status = run_mftext(static_cast<int>(args.size()), argv.data(), out, err);

    // The catch-all of run_mftext; the message may quote the input, so
    // only its own opening counts.
    if (err.str().starts_with("mftext: unexpected failure")) {
        fail("an exception escaped the command:", err.str());
    }
    const Bytes rom_now = read_bytes(w.rom);
    if (status != 0) {
        // The arguments are sound, so anything but a refusal of the file is wrong.
        if (status != 1 || err.str().empty() || !out.str().empty()) {
            fail("a failure without status 1 and a message, status", std::to_string(status));
        }
        if (rom_now != w.pristine) {
            fail("a refused insert changed the ROM");
        }
        if (names_in(w.folder) != names_before) {
            fail("a refused insert left a file behind");
        }
        return 0;
    }
    const auto entries =
        accepted_script(std::string_view(reinterpret_cast<const char*>(data), size), w.pristine);
    if (to_copy) {
        if (rom_now != w.pristine) {
            fail("insert --output changed the ROM");
        }
        check_saved(read_bytes(w.out), w.pristine, entries);
        fs::remove(w.out);
    } else {
        check_saved(rom_now, w.pristine, entries);
        w.rom_dirty = true;
    }
    return 0;
}
