/*
 * Applies a BPS patch to a source image in a plain, byte-by-byte way, giving the target, or
 * nullopt when the patch does not fit. A Cursor reads the header and then the commands, each of
 * which appends bytes to the output from the source, the patch or the output itself. The checksums
 * in the last 12 bytes are compared at the end, if asked for.
 */
#include "bps_reference.h"

#include <cstring>

#include "crc32_reference.h"

namespace mf::test {
namespace {

// `failed` stays set once a number is cut short, so several reads can be made before it is tested.
struct Cursor {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
    bool failed = false;

    // Seven bits a byte, lowest first, with 0x80 marking the last. Adding `shift` after each
    // continued byte gives a value a single encoding: 0x80 is 0, while 0x00 0x80 is 0 + 128 + 0 =
    // 128.
    std::uint64_t number() {
        std::uint64_t data = 0;
        std::uint64_t shift = 1;
        for (int k = 0; k < 9; ++k) {  // no number of a real patch needs more
            if (pos >= bytes.size()) {
                break;
            }
            const std::uint8_t x = bytes[pos++];
            data += (x & 0x7F) * shift;
            if (x & 0x80) {
                return data;
            }
            shift <<= 7;
            data += shift;
        }
        failed = true;
        return 0;
    }

    // The lowest bit is the sign: 4 gives 2 and 5 gives -2.
    std::int64_t offset() {
        const std::uint64_t v = number();
        const auto magnitude = static_cast<std::int64_t>(v >> 1);
        return (v & 1) ? -magnitude : magnitude;
    }
};

std::uint32_t le32(std::span<const std::uint8_t> p, std::size_t at) {
    // The top byte is widened first, since shifting it by 24 as an int could reach the sign bit.
    return p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (std::uint32_t{p[at + 3]} << 24);
}

}  // namespace

std::optional<Bytes> reference_apply_bps(std::span<const std::uint8_t> patch,
                                         std::span<const std::uint8_t> source, bool check_crcs,
                                         std::uint64_t max_target) {
    // The magic, three header numbers of at least one byte each, and three 4-byte checksums: 19
    // bytes at least.
    if (patch.size() < 4 + 3 + 12 || std::memcmp(patch.data(), "BPS1", 4) != 0) {
        return std::nullopt;
    }
    const std::size_t end = patch.size() - 12;
    Cursor in{patch.first(end), 4};
    const std::uint64_t source_size = in.number();
    const std::uint64_t target_size = in.number();
    const std::uint64_t metadata_size = in.number();
    // Comparing with what remains avoids a sum that could wrap. The target size is checked before
    // it is used to allocate.
    if (in.failed || metadata_size > end - in.pos || source_size != source.size() ||
        target_size > max_target) {
        return std::nullopt;
    }
    in.pos += metadata_size;
    Bytes out(target_size);
    std::uint64_t output = 0;
    std::int64_t source_relative = 0;
    std::int64_t target_relative = 0;
    while (in.pos < end) {
        const std::uint64_t data = in.number();
        // The low two bits choose the command and the rest is the length less one: 13 is command 1
        // with length 4.
        const std::uint64_t length = (data >> 2) + 1;
        // `output` never passes target_size, so the subtraction cannot wrap.
        if (in.failed || length > target_size - output) {
            return std::nullopt;
        }
        for (std::uint64_t k = 0; k < length; ++k, ++output) {
            switch (data & 3) {
                case 0:  // SourceRead
                    if (output >= source.size()) {
                        return std::nullopt;
                    }
                    out[output] = source[output];
                    break;
                case 1:  // TargetRead
                    if (in.pos >= end) {
                        return std::nullopt;
                    }
                    out[output] = patch[in.pos++];
                    break;
                case 2:  // SourceCopy
                    // The offset is read once per command and moves a position that carries over
                    // from the previous command of the same kind.
                    if (k == 0) {
                        source_relative += in.offset();
                    }
                    if (source_relative < 0 ||
                        static_cast<std::uint64_t>(source_relative) >= source.size()) {
                        return std::nullopt;
                    }
                    out[output] = source[source_relative++];
                    break;
                case 3:  // TargetCopy
                    if (k == 0) {
                        target_relative += in.offset();
                    }
                    // The limit is what has been written so far, not the buffer's size. Source and
                    // destination may overlap: after one byte A, copying 3 from position 0 gives
                    // AAAA.
                    if (target_relative < 0 ||
                        static_cast<std::uint64_t>(target_relative) >= output) {
                        return std::nullopt;
                    }
                    out[output] = out[target_relative++];
                    break;
            }
            if (in.failed) {
                return std::nullopt;
            }
        }
    }
    // The commands ran out before the target was full.
    if (output != target_size) {
        return std::nullopt;
    }
    // In order, the checksums cover the source, the target and the patch up to its own last four
    // bytes.
    if (check_crcs && (le32(patch, end) != reference_crc32(source) ||
                       le32(patch, end + 4) != reference_crc32(out) ||
                       le32(patch, end + 8) != reference_crc32(patch.first(end + 8)))) {
        return std::nullopt;
    }
    return out;
}

}  // namespace mf::test
