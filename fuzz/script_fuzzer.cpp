// Script blocks from anywhere: cut, decode, build rows, encode, pack.
//
// The first byte picks the mode. Raw: the rest is a script block as a ROM
// may hold it; the save of the unedited rows must fit where they came from,
// and a second load and save changes nothing more. Clean and broad: the rest
// is mapped onto a script that must come back byte for byte (apart from the
// bytes the character table spells in two ways), pointers included.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "codec/char_table.h"
#include "rom/layout.h"
#include "rom/loader.h"
#include "rom/rom_bytes.h"
#include "rom/saver.h"
#include "script_shape.h"
#include "table/string_table.h"

namespace {

using mf::fuzz::Bytes;

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "script_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

std::vector<mf::Row> load_rows(std::span<const std::uint8_t> block) {
    auto records = mf::cut_strings(block);
    return mf::UpdateStringtable(records);
}

Bytes joined(const std::vector<std::string>& strings) {
    Bytes out;
    for (const auto& s : strings) {
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

// What every successful pack must hold, whatever its rows.
void check_packed(const mf::PackedScript& packed, std::size_t rows,
                  const mf::PointerTable& loaded) {
    if (packed.strings.size() != rows) {
        fail("pack lost or added strings");
    }
    if (packed.used > mf::kScriptBlockSize) {
        fail("packed script overflows the block", std::to_string(packed.used));
    }
    std::size_t offset = 0;
    for (std::size_t k = 0; k < rows; ++k) {
        const std::string& s = packed.strings[k];
        if (s.empty() || static_cast<std::uint8_t>(s.back()) != mf::kTerminator ||
            s.find(static_cast<char>(mf::kTerminator)) != s.size() - 1) {
            fail("encoded string not ended by its one 0xFF, row", std::to_string(k + 1));
        }
        if (mf::read_le16(packed.pointer_buffer, 2 * k) != mf::kPointerBase + offset) {
            fail("pointer does not match where the string landed, row", std::to_string(k + 1));
        }
        offset += s.size();
    }
    if (offset != packed.used) {
        fail("used bytes disagree with the strings");
    }
    for (std::size_t i = 2 * rows; i < loaded.size(); ++i) {
        if (packed.pointer_buffer[i] != loaded[i]) {
            fail("pointer entry behind the last row changed, byte", std::to_string(i));
        }
    }
}

mf::PackedScript pack_unedited(std::span<const std::uint8_t> block,
                               const mf::PointerTable& loaded) {
    const auto rows = load_rows(block);
    auto packed = mf::pack_rows(rows, loaded);
    if (!packed) {
        // Nothing was edited, so nothing can be beyond the encoder.
        fail("an unedited script was refused:", packed.error().message);
    }
    check_packed(*packed, rows.size(), loaded);
    return std::move(*packed);
}

mf::PointerTable pointers_from(std::span<const std::uint8_t> bytes) {
    mf::PointerTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = i < bytes.size() ? bytes[i] : static_cast<std::uint8_t>(0xA5 ^ i);
    }
    return table;
}

void raw_mode(std::span<const std::uint8_t> data) {
    const auto block = data.first(std::min(data.size(), mf::kScriptBlockSize));
    const auto loaded = pointers_from(data.last(std::min(data.size(), mf::kPointerTableSize)));
    const auto first = pack_unedited(block, loaded);

    // The bytes the load took: up to the 512th terminator or the last one.
    std::size_t bytes_taken = 0;
    std::size_t strings = 0;
    for (std::size_t i = 0; i < block.size() && strings < mf::kMaxStrings; ++i) {
        if (block[i] == mf::kTerminator) {
            ++strings;
            bytes_taken = i + 1;
        }
    }
    if (first.used > bytes_taken) {
        fail("an unedited save grew the script from",
             std::to_string(bytes_taken) + " to " + std::to_string(first.used));
    }

    // Saving again what the first save wrote must change nothing.
    const Bytes again_block = joined(first.strings);
    const auto second = pack_unedited(again_block, first.pointer_buffer);
    if (second.strings != first.strings || second.pointer_buffer != first.pointer_buffer) {
        fail("a second unedited save wrote other bytes");
    }
}

void shape_mode(std::span<const std::uint8_t> data, mf::fuzz::Shape shape) {
    const auto strings = mf::fuzz::shape_strings(data, shape);
    Bytes block;
    mf::PointerTable loaded{};
    for (std::size_t k = 0; k < strings.size(); ++k) {
        mf::write_le16(loaded, 2 * k, static_cast<std::uint16_t>(mf::kPointerBase + block.size()));
        block.insert(block.end(), strings[k].begin(), strings[k].end());
        block.push_back(mf::kTerminator);
    }
    const auto packed = pack_unedited(block, loaded);

    Bytes expected;
    for (const auto& s : strings) {
        const Bytes e = mf::fuzz::expected_after_save(s);
        expected.insert(expected.end(), e.begin(), e.end());
        expected.push_back(mf::kTerminator);
    }
    if (joined(packed.strings) != expected) {
        fail("round trip changed the script");
    }
    // Without a normalised run the pointer table comes back as it was.
    if (expected == block && packed.pointer_buffer != loaded) {
        fail("round trip changed the pointer table");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            raw_mode(rest);
            break;
        case 1:
            shape_mode(rest, mf::fuzz::Shape::Clean);
            break;
        default:
            shape_mode(rest, mf::fuzz::Shape::Broad);
    }
    return 0;
}
