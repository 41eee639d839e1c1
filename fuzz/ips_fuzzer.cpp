// IPS patches from anywhere, applied to a small file. A refusal says why;
// applying in place agrees with applying into a copy and leaves the file
// as it was when refused; a result we can patch again (16 MiB at most)
// comes back through make_ips.
//
// Input: one byte for the source's size (64 bytes a unit), then the patch.
// A patch with a record beyond the first MiB is passed over: it runs the
// same code as one within it, only on a larger buffer, many times slower.

#include <cstdint>

#include "patch/ips.h"
#include "patch_input.h"

namespace {

constexpr const char* kHarness = "ips_fuzzer";

constexpr std::size_t kLargest = std::size_t{1} << 20;

using mf::fuzz::Bytes;
using mf::fuzz::fail;

// Whether a record of the patch, as far as it can be read, ends beyond
// kLargest.
bool reaches_far(std::span<const std::uint8_t> p) {
    std::size_t i = 5;
    while (i + 5 <= p.size() && !(p[i] == 'E' && p[i + 1] == 'O' && p[i + 2] == 'F')) {
        const std::size_t offset = (std::size_t{p[i]} << 16) | (p[i + 1] << 8) | p[i + 2];
        std::size_t length = (std::size_t{p[i + 3]} << 8) | p[i + 4];
        std::size_t next = i + 5 + length;
        if (length == 0 && i + 8 <= p.size()) {
            length = (std::size_t{p[i + 5]} << 8) | p[i + 6];
            next = i + 8;
        }
        if (offset + length > kLargest) {
            return true;
        }
        i = next;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const Bytes source = mf::fuzz::patch_source(data[0]);
    const std::span<const std::uint8_t> patch(data + 1, size - 1);
    if (reaches_far(patch)) {
        return 0;
    }

    auto copied = mf::apply_ips(patch, source);
    Bytes image = source;
    auto in_place = mf::apply_ips_in_place(patch, image);
    if (copied.ok() != in_place.ok()) {
        fail(kHarness, "apply_ips and apply_ips_in_place disagree");
    }
    if (!copied) {
        mf::fuzz::check_refusal(kHarness, copied.error());
        if (copied.error().message != in_place.error().message) {
            fail(kHarness, "two refusals of one patch:", in_place.error().message);
        }
        if (image != source) {
            fail(kHarness, "a refused patch changed the image");
        }
        return 0;
    }
    if (image != *copied) {
        fail(kHarness, "in place and into a copy give different files");
    }
    if (copied->size() > mf::kIpsMaxTarget) {
        return 0;
    }
    auto again = mf::make_ips(source, *copied);
    if (!again) {
        fail(kHarness, "make_ips refuses a file an IPS patch made:", again.error().message);
    }
    auto back = mf::apply_ips(*again, source);
    if (!back || *back != *copied) {
        fail(kHarness, "make_ips does not give the file back");
    }
    return 0;
}
