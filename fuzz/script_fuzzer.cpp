// Script blocks from anywhere: an unedited load and save must write the
// block and the pointer table back byte for byte, but for the byte runs
// that the character table spells two ways.
//
// The first byte picks the mode. Raw: the rest is a script block as a ROM
// may hold it (any bytes), with a pointer table that matches its strings
// or, when the input is long enough, one taken from the input. Clean and
// broad: the rest is mapped onto a script of the game's own shape.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "rom/layout.h"
#include "script_shape.h"
#include "unedited_save.h"

namespace {

void check(std::span<const std::uint8_t> block, const mf::PointerTable& pointers) {
    const std::string mismatch = mf::test::unedited_save_mismatch(block, pointers);
    if (!mismatch.empty()) {
        std::fprintf(stderr, "script_fuzzer: an unedited save changed the script: %s\n",
                     mismatch.c_str());
        std::abort();
    }
}

void raw_mode(std::span<const std::uint8_t> data) {
    const auto block = data.first(std::min(data.size(), mf::kScriptBlockSize));
    mf::PointerTable pointers = mf::test::matching_pointers(block);
    check(block, pointers);
    if (data.size() > 2 * mf::kPointerTableSize) {
        const auto tail = data.last(mf::kPointerTableSize);
        std::copy(tail.begin(), tail.end(), pointers.begin());
        check(block, pointers);
    }
}

void shape_mode(std::span<const std::uint8_t> data, mf::fuzz::Shape shape) {
    mf::fuzz::Bytes block;
    for (const auto& s : mf::fuzz::shape_strings(data, shape)) {
        block.insert(block.end(), s.begin(), s.end());
        block.push_back(0xFF);
    }
    check(block, mf::test::matching_pointers(block));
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
