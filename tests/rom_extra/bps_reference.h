#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mf::test {

using Bytes = std::vector<std::uint8_t>;

// A plain reading of the BPS format, apart from apply_bps: the patches we
// make must be what any applier expects. Nothing for a patch it cannot
// read, a CRC32 that does not agree (unless `check_crcs` is false), a copy
// from outside its file or a result larger than `max_target`.
std::optional<Bytes> reference_apply_bps(std::span<const std::uint8_t> patch,
                                         std::span<const std::uint8_t> source,
                                         bool check_crcs = true,
                                         std::uint64_t max_target = std::uint64_t{1} << 26);

}  // namespace mf::test
