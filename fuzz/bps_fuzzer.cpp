// BPS patches from anywhere, applied to a small file, against a plain
// reading of the format (tests/rom_extra/bps_reference.cpp): both accept
// the same patches and make the same bytes; a refusal says why.
//
// Input: a flags byte, a byte for the source's size (64 bytes a unit),
// then the patch. With flag 1 the harness writes the patch's three CRC32s
// for it (the target's from what the plain reading makes), so that the
// actions are read to the end instead of the patch being refused as
// damaged. A patch that declares a result beyond what the plain reading
// makes, yet within what apply_bps takes, is passed over: applying it would
// only fill a larger buffer, many times slower.

#include <cstdint>

#include "bps_reference.h"
#include "patch/bps.h"
#include "patch/crc32.h"
#include "patch_input.h"

namespace {

constexpr const char* kHarness = "bps_fuzzer";
// The plain reading makes no larger file; apply_bps may.
constexpr std::uint64_t kCompared = std::uint64_t{1} << 20;

using mf::fuzz::Bytes;
using mf::fuzz::fail;

void put32(Bytes& p, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// The result's size that the patch declares, when it can be read.
std::uint64_t declared_target(std::span<const std::uint8_t> p) {
    std::size_t i = 4;
    std::uint64_t value = 0;
    for (int n = 0; n < 2; ++n) {
        value = 0;
        std::uint64_t shift = 1;
        for (int k = 0; k < 9 && i < p.size(); ++k) {
            const std::uint8_t x = p[i++];
            value += (x & 0x7F) * shift;
            if (x & 0x80) {
                break;
            }
            shift <<= 7;
            value += shift;
        }
    }
    return value;
}

void seal(Bytes& patch, const Bytes& source) {
    if (patch.size() < 12) {
        return;
    }
    const std::size_t end = patch.size() - 12;
    put32(patch, end, mf::crc32_of(source));
    if (auto made = mf::test::reference_apply_bps(patch, source, false, kCompared)) {
        put32(patch, end + 4, mf::crc32_of(*made));
    }
    put32(patch, end + 8, mf::crc32_of(std::span<const std::uint8_t>(patch).first(end + 8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const Bytes source = mf::fuzz::patch_source(data[1]);
    Bytes patch(data + 2, data + size);
    const std::uint64_t declared = declared_target(patch);
    if (declared > kCompared && mf::bps_target_fits(declared)) {
        return 0;
    }
    if (data[0] & 1) {
        seal(patch, source);
    }

    auto applied = mf::apply_bps(patch, source);
    const auto reference = mf::test::reference_apply_bps(patch, source, true, kCompared);
    if (!applied) {
        mf::fuzz::check_refusal(kHarness, applied.error());
        if (reference) {
            fail(kHarness,
                 "apply_bps refuses a patch the plain reading takes:", applied.error().message);
        }
        return 0;
    }
    if (applied->size() > kCompared) {
        return 0;
    }
    if (!reference) {
        fail(kHarness, "apply_bps takes a patch the plain reading refuses");
    }
    if (*reference != *applied) {
        fail(kHarness, "apply_bps and the plain reading make different files");
    }
    return 0;
}
