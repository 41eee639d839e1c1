#include "patch/ips.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "patch/common_prefix.h"

namespace mf {
namespace {

constexpr std::string_view kMagic = "PATCH";
constexpr std::string_view kEof = "EOF";
// Rewriting up to this many unchanged bytes is cheaper than a new record's
// five-byte head.
constexpr std::size_t kMergeGap = 4;

using Bytes = std::vector<std::uint8_t>;

void put24(Bytes& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void put16(Bytes& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

class Writer {
  public:
    explicit Writer(std::span<const std::uint8_t> target) : target_(target) {
        out_.assign(kMagic.begin(), kMagic.end());
    }

    // target[offset, offset + length) as literal records.
    void literal(std::size_t offset, std::size_t length) {
        while (length > 0) {
            // Readers would take this offset for "EOF": start a byte earlier.
            const std::size_t lead = offset == kIpsEofOffset ? 1 : 0;
            const std::size_t take = std::min(length, kIpsMaxRecord - lead);
            record(offset - lead, take + lead);
            offset += take;
            length -= take;
        }
    }

    // `count` bytes of target[offset] as run records.
    void run(std::size_t offset, std::size_t count) {
        const std::uint8_t value = target_[offset];
        while (count > 0) {
            if (offset == kIpsEofOffset) {
                // A run cannot take in the byte before; that byte and the
                // first of the run go as a literal record instead.
                record(offset - 1, 2);
                ++offset;
                --count;
                continue;
            }
            const std::size_t take = std::min(count, kIpsMaxRecord);
            put24(out_, offset);
            put16(out_, 0);
            put16(out_, take);
            out_.push_back(value);
            offset += take;
            count -= take;
        }
    }

    Bytes finish(std::optional<std::size_t> truncate_to) {
        out_.insert(out_.end(), kEof.begin(), kEof.end());
        if (truncate_to) {
            put24(out_, *truncate_to);
        }
        return std::move(out_);
    }

  private:
    void record(std::size_t offset, std::size_t length) {
        put24(out_, offset);
        put16(out_, length);
        const auto from = target_.begin() + static_cast<std::ptrdiff_t>(offset);
        out_.insert(out_.end(), from, from + static_cast<std::ptrdiff_t>(length));
    }

    std::span<const std::uint8_t> target_;
    Bytes out_;
};

// Runs of one value long enough to pay for a run record, the rest literal.
// A run in the middle splits a literal in two and so needs to be longer.
void write_region(Writer& writer, std::span<const std::uint8_t> target, std::size_t begin,
                  std::size_t end) {
    std::size_t literal_start = begin;
    std::size_t p = begin;
    while (p < end) {
        std::size_t q = p + 1;
        while (q < end && target[q] == target[p]) {
            ++q;
        }
        const int edges = (p == begin ? 1 : 0) + (q == end ? 1 : 0);
        const std::size_t worth = edges == 2 ? 4 : edges == 1 ? 9 : 14;
        if (q - p >= worth) {
            writer.literal(literal_start, p - literal_start);
            writer.run(p, q - p);
            literal_start = q;
        }
        p = q;
    }
    writer.literal(literal_start, end - literal_start);
}

std::string at_byte(std::size_t pos) {
    return " at byte " + std::to_string(pos) + " of the patch";
}

Error bad(std::string message) {
    return make_error(ErrorKind::BadPatch, "IPS patch: " + std::move(message));
}

std::size_t get24(std::span<const std::uint8_t> p, std::size_t at) {
    return (std::size_t{p[at]} << 16) | (std::size_t{p[at + 1]} << 8) | p[at + 2];
}

std::size_t get16(std::span<const std::uint8_t> p, std::size_t at) {
    return (std::size_t{p[at]} << 8) | p[at + 1];
}

// One record as read from a patch.
struct Record {
    std::size_t offset = 0;
    std::size_t length = 0;               // bytes it writes
    const std::uint8_t* bytes = nullptr;  // its bytes; none for a run
    std::uint8_t value = 0;               // the value of a run
};

// Reads the records of `patch` in order, checking each before it is handed
// to `visit`, and the truncation size behind "EOF". The size of the result:
// records behind the source's end grow it, the truncation size shortens it.
template <class Visit>
Result<std::size_t> read_records(std::span<const std::uint8_t> patch, std::size_t source_size,
                                 Visit&& visit) {
    if (patch.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), patch.begin())) {
        return bad("this is not an IPS patch: it does not begin with \"PATCH\"");
    }
    std::size_t size = source_size;
    std::size_t pos = kMagic.size();
    while (true) {
        if (patch.size() - pos < 3) {
            return bad("the patch ends without its \"EOF\" mark" + at_byte(pos));
        }
        if (std::equal(kEof.begin(), kEof.end(),
                       patch.begin() + static_cast<std::ptrdiff_t>(pos))) {
            pos += 3;
            break;
        }
        const std::size_t record = pos;
        if (patch.size() - pos < 5) {
            return bad("the patch ends inside the record" + at_byte(record));
        }
        Record r;
        r.offset = get24(patch, pos);
        r.length = get16(patch, pos + 3);
        pos += 5;
        if (r.length == 0) {
            if (patch.size() - pos < 3) {
                return bad("the patch ends inside the run record" + at_byte(record));
            }
            r.length = get16(patch, pos);
            r.value = patch[pos + 2];
            pos += 3;
            if (r.length == 0) {
                return bad("the run record" + at_byte(record) + " has a length of 0");
            }
        } else {
            if (patch.size() - pos < r.length) {
                return bad("the patch ends inside the record" + at_byte(record) + ", which holds " +
                           std::to_string(r.length) + " bytes");
            }
            r.bytes = patch.data() + pos;
            pos += r.length;
        }
        size = std::max(size, r.offset + r.length);
        visit(r);
    }
    const std::size_t rest = patch.size() - pos;
    if (rest == 3) {
        size = std::min(size, get24(patch, pos));
    } else if (rest != 0) {
        return bad(
            (rest == 1 ? std::string("1 byte follows") : std::to_string(rest) + " bytes follow") +
            " the \"EOF\" mark; only a three-byte truncation size may");
    }
    return size;
}

// The records of a patch that read_records() accepted, into `out`, which has
// the result's size already; what lies behind a truncation is cut off.
void write_records(std::span<const std::uint8_t> patch, std::vector<std::uint8_t>& out) {
    [[maybe_unused]] const auto size = read_records(patch, out.size(), [&out](const Record& r) {
        if (r.offset >= out.size()) {
            return;
        }
        const std::size_t length = std::min(r.length, out.size() - r.offset);
        const auto into = out.begin() + static_cast<std::ptrdiff_t>(r.offset);
        if (r.bytes) {
            std::copy_n(r.bytes, length, into);
        } else {
            std::fill_n(into, length, r.value);
        }
    });
}

}  // namespace

Result<std::vector<std::uint8_t>> make_ips(std::span<const std::uint8_t> source,
                                           std::span<const std::uint8_t> target) {
    const std::size_t n = target.size();
    const bool shorter = n < source.size();
    if (n > kIpsMaxTarget || (shorter && n >= kIpsMaxTarget)) {
        return make_error(ErrorKind::TooLarge,
                          "the modified file holds " + with_thousands(n) +
                              " bytes; an IPS patch reaches only the first 16 MiB (16,777,216 "
                              "bytes). Make a BPS patch instead");
    }
    auto differs = [&](std::size_t i) { return i >= source.size() || source[i] != target[i]; };
    Writer writer(target);
    std::size_t i = 0;
    const std::size_t common = std::min(n, source.size());
    while (i < n) {
        if (i < common) {
            // Skip the unchanged stretch at once.
            i += common_prefix(source.subspan(i, common - i), target.subspan(i, common - i));
            if (i == n) {
                break;
            }
        }
        const std::size_t begin = i;
        std::size_t end = i;
        while (true) {
            while (end < n && differs(end)) {
                ++end;
            }
            std::size_t next = end;
            while (next < n && next - end <= kMergeGap && !differs(next)) {
                ++next;
            }
            if (next < n && next - end <= kMergeGap) {
                end = next;  // bridge the short unchanged gap
                continue;
            }
            break;
        }
        write_region(writer, target, begin, end);
        i = end;
    }
    return writer.finish(shorter ? std::optional<std::size_t>(n) : std::nullopt);
}

Status apply_ips_in_place(std::span<const std::uint8_t> patch, std::vector<std::uint8_t>& image) {
    auto size = read_records(patch, image.size(), [](const Record&) {});
    if (!size) {
        return size.error();
    }
    image.resize(*size, 0);
    write_records(patch, image);
    return Done{};
}

Result<std::vector<std::uint8_t>> apply_ips(std::span<const std::uint8_t> patch,
                                            std::span<const std::uint8_t> source) {
    auto size = read_records(patch, source.size(), [](const Record&) {});
    if (!size) {
        return size.error();
    }
    Bytes out;
    out.reserve(*size);
    out.assign(source.begin(),
               source.begin() + static_cast<std::ptrdiff_t>(std::min(*size, source.size())));
    out.resize(*size, 0);
    write_records(patch, out);
    return out;
}

}  // namespace mf
