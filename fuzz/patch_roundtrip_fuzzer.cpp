// Any two files: the patch from one to the other, IPS and BPS, applied to
// the first, gives the second, and the plain reading of the BPS format
// agrees.
//
// Input: two bytes (little-endian) for the source's length, the source,
// then a script for the target, so that it holds what a real edit does:
// stretches of the source moved, new bytes and repeats. Each step is a
// byte, its low two bits the kind and the rest a length less one:
//   0  copy that many source bytes from the cursor on (wrapping)
//   1  that many new bytes, which follow in the input
//   2  move the cursor to the next byte times the step's length
//   3  repeat that many bytes of the target from the next byte's distance
//      back (the byte before, when there is no such distance)

#include <cstdint>

#include "bps_reference.h"
#include "patch/bps.h"
#include "patch/ips.h"
#include "patch_input.h"

namespace {

constexpr const char* kHarness = "patch_roundtrip_fuzzer";

using mf::fuzz::Bytes;
using mf::fuzz::fail;

Bytes target_from(const Bytes& source, std::span<const std::uint8_t> script) {
    Bytes target;
    std::size_t cursor = 0;
    std::size_t i = 0;
    while (i < script.size()) {
        const std::uint8_t step = script[i++];
        const std::size_t length = (step >> 2) + 1;
        switch (step & 3) {
            case 0:
                for (std::size_t k = 0; k < length && !source.empty(); ++k) {
                    target.push_back(source[cursor++ % source.size()]);
                }
                break;
            case 1:
                for (std::size_t k = 0; k < length && i < script.size(); ++k) {
                    target.push_back(script[i++]);
                }
                break;
            case 2:
                if (i < script.size()) {
                    cursor = std::size_t{script[i++]} * length;
                }
                break;
            case 3: {
                const std::size_t back = i < script.size() ? std::size_t{script[i++]} + 1 : 1;
                if (back <= target.size()) {
                    const std::size_t from = target.size() - back;
                    for (std::size_t k = 0; k < length; ++k) {
                        target.push_back(target[from + k]);
                    }
                }
                break;
            }
        }
    }
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    const std::size_t split = std::min<std::size_t>(data[0] | (data[1] << 8), rest.size());
    const Bytes source(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(split));
    const Bytes target = target_from(source, rest.subspan(split));

    auto bps = mf::make_bps(source, target);
    if (!bps) {
        fail(kHarness, "make_bps refuses:", bps.error().message);
    }
    auto from_bps = mf::apply_bps(*bps, source);
    if (!from_bps) {
        fail(kHarness, "apply_bps refuses what make_bps made:", from_bps.error().message);
    }
    if (*from_bps != target) {
        fail(kHarness, "the BPS patch does not make the target");
    }
    if (mf::test::reference_apply_bps(*bps, source) != target) {
        fail(kHarness, "the plain reading of the BPS patch does not make the target");
    }

    auto ips = mf::make_ips(source, target);
    if (!ips) {
        fail(kHarness, "make_ips refuses:", ips.error().message);
    }
    auto from_ips = mf::apply_ips(*ips, source);
    if (!from_ips || *from_ips != target) {
        fail(kHarness, "the IPS patch does not make the target");
    }
    Bytes image = source;
    if (!mf::apply_ips_in_place(*ips, image) || image != target) {
        fail(kHarness, "the IPS patch applied in place does not make the target");
    }
    return 0;
}
