/*
 * Rebuilds a file from a source and a BPS patch. apply_bps() checks the patch's CRC32 first, then
 * reads the header, matches the source against it, and only then allocates the result and runs the
 * actions. Reader walks the patch up to the footer and decodes its numbers; stored bytes are
 * copied from the patch at the reader's position and then skipped. Every action appends at
 * `written`, and the two copy cursors carry over from one action to the next. The result is
 * returned only if its CRC32 matches too.
 */
#include "patch/bps.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "patch/bps_format.h"
#include "patch/crc32.h"

namespace mf {
namespace {

using namespace bps;
using Bytes = std::vector<std::uint8_t>;

// Lowest byte first: 78 56 34 12 gives 0x12345678. Each byte is widened before its shift, as a
// shift by 24 could overflow an int. The caller makes sure that four bytes are there.
std::uint32_t get32(std::span<const std::uint8_t> p, std::size_t at) {
    return std::uint32_t{p[at]} | (std::uint32_t{p[at + 1]} << 8) |
           (std::uint32_t{p[at + 2]} << 16) | (std::uint32_t{p[at + 3]} << 24);
}

std::string hex8(std::uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

Error bad(std::string message) {
    return make_error(ErrorKind::BadPatch, "BPS patch: " + std::move(message));
}

// Reads the patch's numbers and actions, never past the footer.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> patch, std::size_t end) : patch_(patch), end_(end) {}

    std::size_t pos() const { return pos_; }
    bool done() const { return pos_ >= end_; }
    std::size_t left() const { return end_ - pos_; }
    // Does not test `n`: callers compare it with left() first, since a position past the end would
    // make left() wrap around.
    void skip(std::size_t n) { pos_ += n; }

    // The variable-length numbers: seven bits a byte, the last byte marked
    // by its top bit, each continuation adding one to remove ambiguity.
    Result<std::uint64_t> number() {
        const std::size_t start = pos_;
        std::uint64_t value = 0;
        std::uint64_t shift = 1;
        constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
        while (true) {
            if (pos_ >= end_) {
                return bad("the patch ends inside a number at byte " + std::to_string(start));
            }
            const std::uint8_t byte = patch_[pos_++];
            const std::uint64_t part = byte & 0x7F;
            // The limits are tested by division and subtraction, before the arithmetic that could
            // overflow. A part of 0 adds nothing and must not be divided by.
            if (part != 0 && (shift > kMax / part || value > kMax - part * shift)) {
                return too_large(start);
            }
            value += part * shift;
            if (byte & 0x80) {
                return value;
            }
            // The first test keeps the shift from losing bits, the second keeps the sum below from
            // wrapping.
            if (shift > (kMax >> 7) || value > kMax - (shift << 7)) {
                return too_large(start);
            }
            shift <<= 7;
            // 127 is the single byte FF, and 128 is 00 80: the first byte adds 0, this step adds
            // 128, the last byte adds 0. Without the step, 00 80 would be a second way to write 0.
            value += shift;
        }
    }

  private:
    static Error too_large(std::size_t start) {
        return bad("the number at byte " + std::to_string(start) + " is too large");
    }

    std::span<const std::uint8_t> patch_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

// A relative offset: the lowest bit is the sign.
Result<std::int64_t> read_offset(Reader& reader) {
    const std::size_t start = reader.pos();
    auto raw = reader.number();
    if (!raw) {
        return raw.error();
    }
    // 6 gives 3 and 7 gives -3.
    const std::uint64_t magnitude = *raw >> 1;
    // The bound also lets the magnitude fit the signed type and keeps the callers' cursor sums
    // from overflowing.
    if (magnitude > kBpsMaxTarget) {
        return bad("the copy offset at byte " + std::to_string(start) + " is out of range");
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return (*raw & 1) ? -value : value;
}

}  // namespace

Result<std::vector<std::uint8_t>> apply_bps(std::span<const std::uint8_t> patch,
                                            std::span<const std::uint8_t> source) {
    // The size is tested first, because the comparison reads as many bytes as the magic has.
    if (patch.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), patch.begin())) {
        return bad("this is not a BPS patch: it does not begin with \"BPS1\"");
    }
    // The two sizes and the metadata length take at least a byte each, so the shortest patch has 4
    // + 3 + 12 = 19 bytes. This also keeps the footer reads below within the patch.
    if (patch.size() < kMagic.size() + 3 + kFooter) {
        return bad("the patch is cut short: it holds only " + std::to_string(patch.size()) +
                   " bytes");
    }
    const std::size_t end = patch.size() - kFooter;
    const std::uint32_t source_crc = get32(patch, end);
    const std::uint32_t target_crc = get32(patch, end + 4);
    const std::uint32_t patch_crc = get32(patch, end + 8);
    // Covers all but the last four bytes, so the other two CRC32s are protected as well.
    const std::uint32_t patch_actual = crc32_of(patch.first(end + 8));
    if (patch_actual != patch_crc) {
        return bad("the patch is damaged or cut short: its CRC32 is " + hex8(patch_actual) +
                   ", it should be " + hex8(patch_crc));
    }

    Reader reader(patch, end);
    reader.skip(kMagic.size());
    auto source_size = reader.number();
    if (!source_size) {
        return source_size.error();
    }
    auto target_size = reader.number();
    if (!target_size) {
        return target_size.error();
    }
    auto metadata_size = reader.number();
    if (!metadata_size) {
        return metadata_size.error();
    }
    // Compared in 64 bits, before the cast to size_t could cut the number. The metadata itself is
    // skipped unread.
    if (*metadata_size > reader.left()) {
        return bad("the metadata runs past the end of the patch");
    }
    reader.skip(static_cast<std::size_t>(*metadata_size));

    const std::uint32_t file_crc = crc32_of(source);
    if (file_crc != source_crc || *source_size != source.size()) {
        std::string sizes;
        if (*source_size != source.size()) {
            sizes = "; it expects " + std::to_string(*source_size) + " bytes, the file has " +
                    std::to_string(source.size());
        }
        return make_error(ErrorKind::WrongSource,
                          "this patch is for a different ROM: source CRC32 is " + hex8(source_crc) +
                              ", the file's is " + hex8(file_crc) + sizes);
    }
    if (!bps_target_fits(*target_size)) {
        return make_error(ErrorKind::TooLarge, "BPS patch: it makes a file of " +
                                                   std::to_string(*target_size) +
                                                   " bytes, larger than any ROM");
    }

    Bytes out(static_cast<std::size_t>(*target_size));
    std::size_t written = 0;
    // Each kind of copy has its own cursor. They are signed so that an offset leading below 0
    // shows as negative and can be refused.
    std::int64_t source_relative = 0;
    std::int64_t target_relative = 0;
    while (!reader.done()) {
        const std::size_t at = reader.pos();
        // Made only for a refusal: a patch may hold millions of actions.
        auto where = [at] { return " (the action at byte " + std::to_string(at) + ")"; };
        auto data = reader.number();
        if (!data) {
            return data.error();
        }
        const auto action = static_cast<Action>(*data & 3);
        // The action sits in the two lowest bits, the length less one above them: 29 is action 1,
        // TargetRead, with length 7 + 1 = 8.
        const std::uint64_t length = (*data >> 2) + 1;
        // `written` never exceeds the result's size, so the subtraction cannot wrap, whereas
        // adding a huge length to `written` could.
        if (length > out.size() - written) {
            return bad("the patch writes past the end of the " + std::to_string(out.size()) +
                       "-byte result" + where());
        }
        const auto len = static_cast<std::size_t>(length);
        auto into = out.begin() + static_cast<std::ptrdiff_t>(written);
        switch (action) {
            case SourceRead:
                // Reads at the same position it writes to, so no offset follows; a result longer
                // than the source needs other actions for its tail.
                if (written + len > source.size()) {
                    return bad("the patch reads past the end of the source" + where());
                }
                std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(written), len, into);
                break;
            case TargetRead:
                if (len > reader.left()) {
                    return bad("the patch ends inside its stored bytes" + where());
                }
                std::copy_n(patch.begin() + static_cast<std::ptrdiff_t>(reader.pos()), len, into);
                reader.skip(len);
                break;
            case SourceCopy: {
                auto delta = read_offset(reader);
                if (!delta) {
                    return delta.error();
                }
                source_relative += *delta;
                // The sign is tested first, since the cast would turn a negative cursor into a
                // huge number.
                if (source_relative < 0 ||
                    static_cast<std::uint64_t>(source_relative) + len > source.size()) {
                    return bad("the patch copies from outside the source" + where());
                }
                std::copy_n(source.begin() + source_relative, len, into);
                // The next offset counts from the end of this copy: after 8 bytes from 100 the
                // cursor is 108, and an offset of -8 leads back to 100.
                source_relative += static_cast<std::int64_t>(len);
                break;
            }
            case TargetCopy: {
                auto delta = read_offset(reader);
                if (!delta) {
                    return delta.error();
                }
                target_relative += *delta;
                // Only the start must already be written; the length may reach beyond `written`,
                // because the copy itself fills those bytes.
                if (target_relative < 0 || static_cast<std::uint64_t>(target_relative) >= written) {
                    return bad("the patch copies from a part of the result not yet written" +
                               where());
                }
                const auto from = static_cast<std::size_t>(target_relative);
                const std::size_t distance = written - from;
                // Without overlap a plain copy will do. With "AB" written, a copy of 5 from
                // position 0 has distance 2 and must go byte by byte to give "ABABA".
                if (distance >= len) {
                    std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(from), len, into);
                } else if (distance == 1) {
                    std::fill_n(into, len, out[from]);  // a run of one value
                } else {
                    // Byte by byte: the copy repeats what it has just written.
                    for (std::size_t k = 0; k < len; ++k) {
                        out[written + k] = out[from + k];
                    }
                }
                target_relative += static_cast<std::int64_t>(len);
                break;
            }
        }
        written += len;
    }
    // No action can write too much, so a difference here means that the actions ended early and
    // the tail is still zeros.
    if (written != out.size()) {
        return bad("the patch ends after " + std::to_string(written) + " of the result's " +
                   std::to_string(out.size()) + " bytes");
    }
    const std::uint32_t result_crc = crc32_of(out);
    if (result_crc != target_crc) {
        return bad("the patched file's CRC32 is " + hex8(result_crc) + ", the patch expects " +
                   hex8(target_crc));
    }
    return out;
}

}  // namespace mf
