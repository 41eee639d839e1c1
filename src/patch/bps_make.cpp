#include <algorithm>
#include <bit>
#include <string>

#include "common/number_text.h"
#include "patch/bps.h"
#include "patch/bps_format.h"
#include "patch/common_prefix.h"
#include "patch/crc32.h"
#include "patch/kgram_index.h"

namespace mf {
namespace {

using namespace bps;
using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// One source position in this many is indexed: a stretch that moved is
// found once it holds a whole k-gram at one of them, from 11 bytes on.
constexpr std::size_t kSourceStep = 4;
// Slots for the bytes stored so far, looked for repeats: they are few.
constexpr std::size_t kTargetIndexSize = std::size_t{1} << 15;
// A SourceRead this long is taken without looking for copies.
constexpr std::size_t kSureRead = 32;
// Where nothing matches for long (new data, or a file unlike the source),
// fewer positions are looked at: after every kMissesPerStep looked at in
// vain (nothing longer than a byte matched), two more are skipped, up to
// kMaxStep. An odd step meets every residue of the source index's
// power-of-two step in turn, so a stretch that moved is still found within
// a few steps and grown backwards over the positions skipped.
constexpr std::size_t kMissesPerStep = 64;
constexpr std::size_t kMaxStep = 15;
static_assert(kMaxStep % 2 == 1 && std::has_single_bit(kSourceStep));
// A match that saves fewer bytes than this is compared with the best
// matches at the next few positions before it is taken.
constexpr std::ptrdiff_t kLazyNet = 32;
constexpr std::size_t kLookAhead = kSourceStep;

// A way to make target[begin, end): read from `from` in the source or the
// target, at the cost of `cost` bytes of patch.
struct Match {
    Action action = TargetRead;  // TargetRead: nothing found
    std::size_t from = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t cost = 0;

    bool found() const { return action != TargetRead; }
    std::size_t length() const { return end - begin; }
    // Bytes saved against storing the target bytes.
    std::ptrdiff_t net() const {
        return static_cast<std::ptrdiff_t>(length()) - static_cast<std::ptrdiff_t>(cost);
    }
};

// Walks the target once. Unchanged stretches become SourceRead; elsewhere
// each position looks for a match in a few places: where the last
// SourceCopy left off, at the same displacement as that copy, where the
// source index saw the next eight bytes, in the byte before (a run) and
// where the target index saw them among the bytes stored so far. The match
// that saves most is taken, grown backwards over bytes not yet written;
// the rest is stored.
class DeltaEncoder {
  public:
    DeltaEncoder(ByteSpan source, ByteSpan target, Bytes& out)
        : source_(source),
          target_(target),
          out_(out),
          source_index_(KgramIndex::of_every(source, kSourceStep)),
          target_index_(std::min(target.size(), kTargetIndexSize)) {}

    void encode() {
        const std::size_t n = target_.size();
        std::size_t i = 0;
        Match ahead;  // the best match at i, when it was already looked for
        bool have_ahead = false;
        std::size_t misses = 0;  // positions looked at in vain since the last match
        while (i < n) {
            Match m = have_ahead ? ahead : best_at(i);
            have_ahead = false;
            if (!m.found() || !worth(m)) {
                const std::size_t step = std::min(1 + 2 * (misses / kMissesPerStep), kMaxStep);
                source_index_.prefetch(target_, i + step);
                for (const std::size_t end = std::min(n, i + step); i < end; ++i) {
                    store(i);
                }
                misses = m.found() && m.length() > 1 ? 0 : misses + 1;
                continue;
            }
            misses = 0;
            if (m.net() < kLazyNet) {
                // The stretch that really moved may be found only a few
                // positions on, where the source index has its start.
                std::size_t better = i;
                for (std::size_t k = 1; k < kLookAhead && i + k < n; ++k) {
                    const Match next = best_at(i + k);
                    if (next.found() && next.net() > m.net()) {
                        m = next;
                        better = i + k;
                    }
                }
                if (better != i) {
                    for (; i < better; ++i) {
                        store(i);
                    }
                    ahead = m;
                    have_ahead = true;
                    continue;
                }
            }
            take(m);
            i = m.end;
        }
        flush_literal(n);
    }

  private:
    Match best_at(std::size_t i) const {
        Match best;
        if (i < source_.size()) {
            consider(best, SourceRead, i, i);
            if (best.length() >= kSureRead) {
                return best;
            }
        }
        consider(best, SourceCopy, source_relative_, i);
        const auto displaced = static_cast<std::ptrdiff_t>(i) + displacement_;
        if (displaced >= 0) {
            consider(best, SourceCopy, static_cast<std::size_t>(displaced), i);
        }
        if (const auto p = source_index_.find(target_, i)) {
            consider(best, SourceCopy, *p, i);
        }
        if (i > 0) {
            consider(best, TargetCopy, i - 1, i);
        }
        if (const auto p = target_index_.find(target_, i)) {
            consider(best, TargetCopy, *p, i);
        }
        return best;
    }

    // The match that reads from `from` to make the target from `i`, grown
    // backwards over the bytes still to store; kept if it saves more.
    void consider(Match& best, Action action, std::size_t from, std::size_t i) const {
        const ByteSpan bytes = action == TargetCopy ? target_ : source_;
        if (from >= bytes.size() || (action == TargetCopy && from >= i)) {
            return;
        }
        const std::size_t length = common_prefix(bytes.subspan(from), target_.subspan(i));
        if (length == 0) {
            return;
        }
        std::size_t back = 0;
        while (i - back > literal_ && from > back &&
               bytes[from - back - 1] == target_[i - back - 1]) {
            ++back;
        }
        Match m{action, from - back, i - back, i + length, 0};
        if (!reachable(m)) {
            return;
        }
        m.cost = cost(m);
        if (!best.found() || m.net() > best.net()) {
            best = m;
        }
    }

    std::size_t cost(const Match& m) const {
        std::size_t bytes = number_size(action_code(m.action, m.length()));
        if (m.action == SourceCopy) {
            bytes += number_size(offset_code(relative(m.from, source_relative_)));
        } else if (m.action == TargetCopy) {
            bytes += number_size(offset_code(relative(m.from, target_relative_)));
        }
        return bytes;
    }

    // Appliers refuse a copy offset beyond the largest target, whatever the
    // source's size.
    bool reachable(const Match& m) const {
        const std::size_t base = m.action == TargetCopy ? target_relative_ : source_relative_;
        const std::size_t distance = m.from > base ? m.from - base : base - m.from;
        return m.action == SourceRead || distance <= kBpsMaxTarget;
    }

    // Whether the match makes the patch smaller than storing its bytes: a
    // store begun here needs its own action; one that follows the match
    // needs another.
    bool worth(const Match& m) const {
        const std::size_t opens = m.begin == literal_ ? 1 : 0;
        const std::size_t reopens = m.end < target_.size() ? 1 : 0;
        return m.length() + opens >= m.cost + reopens;
    }

    void store(std::size_t i) { target_index_.add(target_, i); }

    void take(const Match& m) {
        flush_literal(m.begin);
        put_number(out_, action_code(m.action, m.length()));
        if (m.action == SourceCopy) {
            put_number(out_, offset_code(relative(m.from, source_relative_)));
            source_relative_ = m.from + m.length();
            displacement_ =
                static_cast<std::ptrdiff_t>(m.from) - static_cast<std::ptrdiff_t>(m.begin);
        } else if (m.action == TargetCopy) {
            put_number(out_, offset_code(relative(m.from, target_relative_)));
            target_relative_ = m.from + m.length();
        }
        literal_ = m.end;
    }

    void flush_literal(std::size_t end) {
        if (end > literal_) {
            put_number(out_, action_code(TargetRead, end - literal_));
            out_.insert(out_.end(), target_.begin() + static_cast<std::ptrdiff_t>(literal_),
                        target_.begin() + static_cast<std::ptrdiff_t>(end));
            literal_ = end;
        }
    }

    static std::int64_t relative(std::size_t to, std::size_t from) {
        return static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    }

    ByteSpan source_;
    ByteSpan target_;
    Bytes& out_;
    KgramIndex source_index_;
    KgramIndex target_index_;
    std::size_t literal_ = 0;  // the first target byte not yet in the patch
    std::size_t source_relative_ = 0;
    std::size_t target_relative_ = 0;
    std::ptrdiff_t displacement_ = 0;  // source minus target position of the last SourceCopy
};

void put32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

Result<std::vector<std::uint8_t>> make_bps(std::span<const std::uint8_t> source,
                                           std::span<const std::uint8_t> target) {
    if (!bps_target_fits(target.size())) {
        return make_error(ErrorKind::TooLarge,
                          "the modified file holds " + with_thousands(target.size()) +
                              " bytes, larger than any ROM; a BPS patch makes at most " +
                              with_thousands(kBpsMaxTarget));
    }
    Bytes out(kMagic.begin(), kMagic.end());
    put_number(out, source.size());
    put_number(out, target.size());
    put_number(out, 0);  // no metadata
    DeltaEncoder(source, target, out).encode();
    put32(out, crc32_of(source));
    put32(out, crc32_of(target));
    put32(out, crc32_of(out));
    return out;
}

}  // namespace mf
