// JSON scripts from anywhere for `mftext insert`, run as insert runs them
// but in memory: insert_script on the entries of a ROM holding the demo
// script, then pack_entries and place_script into the image. Either a
// refusal (a kind insert refuses with, a message, the file named) or an
// image whose two regions hold exactly the entries the file numbers, the
// ROM's own elsewhere, and whose other bytes did not change.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/script_insert.h"
#include "common/latin1.h"
#include "rom/demo_rom.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "table/entry_cells.h"
#include "table/portraits.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kFile = "script.json";

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "insert_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

// The demo script in an image that ends with the script block and has no
// internal header, every byte outside the two regions set to a pattern a
// stray write would break.
struct Rom {
    Bytes pristine;
    std::vector<mf::Entry> entries;
    mf::PointerTable pointers{};
    Bytes image;     // written by each run, put back after it
    Bytes expected;  // likewise

    Rom() {
        const Bytes demo = mf::demo_rom_image();
        pristine.resize(mf::kScriptEnd);
        for (std::size_t i = 0; i < pristine.size(); ++i) {
            pristine[i] = static_cast<std::uint8_t>(i * 31 + 7);
        }
        std::copy(demo.begin() + mf::kPointerTableOffset, demo.begin() + mf::kScriptEnd,
                  pristine.begin() + mf::kPointerTableOffset);
        entries = mf::decode_script(
            std::span(pristine).subspan(mf::kScriptBlockOffset, mf::kScriptBlockSize));
        std::copy_n(pristine.begin() + mf::kPointerTableOffset, pointers.size(), pointers.begin());
        image = pristine;
        expected = pristine;
    }

    // Only the two regions are ever written.
    static void restore(Bytes& bytes, const Bytes& from) {
        std::copy(from.begin() + mf::kPointerTableOffset, from.begin() + mf::kScriptEnd,
                  bytes.begin() + mf::kPointerTableOffset);
    }
};

Rom& rom() {
    static Rom r;
    return r;
}

// The script as insert must have read it, for a file it accepted, read
// here on its own: the ROM's entries, with those the file numbers in their
// places.
std::vector<mf::Entry> accepted_script(std::string_view json, const std::vector<mf::Entry>& rom) {
    const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") ||
        !doc["entries"].is_array()) {
        fail("insert accepted a file that is not a script");
    }
    std::vector<mf::Entry> script = rom;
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

void check_refusal(const mf::Error& error, std::initializer_list<mf::ErrorKind> kinds) {
    if (std::find(kinds.begin(), kinds.end(), error.kind) == kinds.end()) {
        fail("a refusal of an unexpected kind:", mf::error_text(error));
    }
    if (error.message.empty() && error.details.empty()) {
        fail("a refusal without a message");
    }
    if (error.path != kFile && error.path != "") {
        fail("a refusal naming another file:", error.path);
    }
    for (const mf::Error& detail : error.details) {
        if (!detail.entry || *detail.entry < 1 || *detail.entry > 512 || detail.message.empty()) {
            fail("a detail without its entry or message:", mf::error_text(detail));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rom& r = rom();
    const std::string_view json(reinterpret_cast<const char*>(data), size);

    auto entries = mf::cli::insert_script(r.entries, json, kFile);
    if (!entries) {
        check_refusal(entries.error(), {mf::ErrorKind::BadInput, mf::ErrorKind::EncodeFailed});
        if (entries.error().path != kFile) {
            fail("a refusal of the file that does not name it:", mf::error_text(entries.error()));
        }
        return 0;
    }
    const std::vector<mf::Entry> model = accepted_script(json, r.entries);
    if (entries->size() != model.size()) {
        fail("insert made a script of another length");
    }
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (!mf::same_content((*entries)[i], model[i]) || (*entries)[i].number != i + 1) {
            fail("insert put another entry at", std::to_string(i + 1));
        }
    }

    auto packed = mf::pack_entries(*entries, r.pointers);
    if (!packed) {
        check_refusal(packed.error(), {mf::ErrorKind::EncodeFailed, mf::ErrorKind::ScriptTooLong});
        return 0;
    }
    if (!mf::place_script(r.image, *packed, {.shift = 0})) {
        fail("a packed script does not fit the ROM");
    }
    // The same entries packed and placed on their own.
    auto expected = mf::pack_entries(model, r.pointers);
    if (!expected || !mf::place_script(r.expected, *expected, {.shift = 0})) {
        fail("the entries insert accepted cannot be saved");
    }
    if (r.image != r.expected) {
        std::size_t at = 0;
        while (r.image[at] == r.expected[at]) {
            ++at;
        }
        fail("the saved ROM differs from the entries at offset", std::to_string(at));
    }
    if (!std::equal(r.image.begin(), r.image.begin() + mf::kPointerTableOffset,
                    r.pristine.begin())) {
        fail("a save wrote in front of the pointer table");
    }
    Rom::restore(r.image, r.pristine);
    Rom::restore(r.expected, r.pristine);
    return 0;
}
