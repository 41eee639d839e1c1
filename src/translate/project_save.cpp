#include "translate/project_save.h"

#include <algorithm>

#include "common/file_io.h"
#include "common/quoted.h"
#include "rom/rom_identity.h"
#include "rom/snes_header.h"
#include "translate/project_json.h"

namespace mf {

SaveOptions project_save_options(const LoadedRom& working) {
    return {.shift = working.identity.shift};
}

Status write_project_script(std::vector<std::uint8_t>& image, std::span<const Entry> entries,
                            PointerTable& pointer_buffer, const SaveOptions& options,
                            std::span<const std::uint8_t> original_block,
                            const Progress& progress) {
    auto packed = pack_entries(entries, pointer_buffer, progress);
    if (!packed) {
        return packed.error();
    }
    std::ptrdiff_t shift = 0;
    if (options.shift) {
        shift = *options.shift;
    } else if (const auto identity = identify_rom(image)) {
        shift = identity->shift;
    }
    // Changed in a copy: `image` stays as it was when anything is refused.
    std::vector<std::uint8_t> out = image;
    if (auto placed = place_script(out, *packed, {.shift = shift}); !placed) {
        return placed.error();
    }
    // Behind the last string, the original's bytes: what was there before
    // this save depends on earlier saves, and a release made from the
    // original ROM could not give it back. In a script of fewer than 512
    // strings a 0xFF there would end one more string on the next load, so
    // it becomes 00.
    if (original_block.size() == kScriptBlockSize) {
        const std::size_t used = packed->block.size();
        const bool full = entries.size() >= kMaxStrings;
        auto at = out.begin() + static_cast<std::ptrdiff_t>(script_block_offset(shift) + used);
        for (std::size_t i = used; i < kScriptBlockSize; ++i, ++at) {
            const std::uint8_t b = original_block[i];
            *at = !full && b == 0xFF ? 0x00 : b;
        }
    }
    // A release has a valid checksum, and so has the working ROM it gives.
    if (options.fix_checksum || find_snes_header(out)) {
        if (auto fixed = fix_snes_checksum(out); !fixed) {
            Error error = fixed.error();
            error.message += "; nothing was written";
            return error;
        }
    }
    image = std::move(out);
    pointer_buffer = packed->pointer_buffer;
    return Done{};
}

}  // namespace mf
