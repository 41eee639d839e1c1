#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "rom_builder.h"

namespace mf::test {

// A plain reading of the BPS format, apart from apply_bps: the patches we
// make must be what any applier expects. Nothing for a patch it cannot
// read, a CRC32 that does not agree or a copy from outside its file.
std::optional<Bytes> reference_apply_bps(std::span<const std::uint8_t> patch,
                                         std::span<const std::uint8_t> source);

}  // namespace mf::test
