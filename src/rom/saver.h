#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/progress.h"
#include "common/result.h"
#include "rom/loader.h"
#include "rom/snes_header.h"
#include "table/entry.h"

namespace mf {

// The script as a save writes it: the encoded strings back to back and
// the pointer table rebuilt from where they landed.
struct PackedScript {
    std::string block;  // the strings, each ended by 0xFF
    PointerTable pointer_buffer{};
};

// Encodes every entry once, in order. Refuses, naming every entry that
// cannot be encoded (one detail each), or telling by how much the script is
// too long. Pointer entries behind the last entry keep the bytes of
// `loaded_pointers`. With `loaded` (the entries as loaded, as many), an
// entry whose text differs from its loaded one is refused as
// refuse_typed_string refuses it.
Result<PackedScript> pack_entries(std::span<const Entry> entries,
                                  const PointerTable& loaded_pointers,
                                  const Progress& progress = {},
                                  std::span<const Entry> loaded = {});

// How a save writes: where the script is, and whether the internal header's
// checksum is brought up to date. Without `fix_checksum` nothing outside the
// two script regions is written.
struct SaveOptions {
    // LoadedRom::identity.shift; without it the script goes where loading
    // finds it in the file saved into (identify_rom), 0 when nowhere.
    std::optional<std::ptrdiff_t> shift = std::nullopt;
    bool fix_checksum = false;
    // The entries as loaded: texts that differ from them were typed or
    // brought in, and are checked as such (pack_entries).
    std::span<const Entry> loaded = {};
};

// Writes the packed script into `image` (a whole ROM file): the strings,
// the table and, if asked, the checksum. `image` is left as it was on
// failure.
Status place_script(std::vector<std::uint8_t>& image, const PackedScript& packed,
                    const SaveOptions& options = {});

// pack_entries, then place_script; on success `pointer_buffer` holds the
// table written.
Status write_script(std::vector<std::uint8_t>& image, std::span<const Entry> entries,
                    PointerTable& pointer_buffer, const SaveOptions& options = {},
                    const Progress& progress = {});

// Save ROM: rewrites the two regions of the ROM at `path` in place, as one
// atomic replacement. On success `pointer_buffer` holds the table written.
Result<WriteReport> save_rom(const std::string& path, std::span<const Entry> entries,
                             PointerTable& pointer_buffer, const Progress& progress = {},
                             const SaveOptions& options = {});

// The name "Save As Copy" uses: the file name up to its last "." (or the
// whole name when it has none) followed by " Hack.smc".
std::string copy_name(const std::string& path);

// Save As Copy: the ROM at `path` as it is on disk, with the two regions
// rewritten, becomes the file `copy_path`; `path` is not touched.
Result<WriteReport> save_rom_copy(const std::string& path, const std::string& copy_path,
                                  std::span<const Entry> entries, PointerTable& pointer_buffer,
                                  const Progress& progress = {}, const SaveOptions& options = {});

// Fix Checksum: recomputes the checksum and its complement of the ROM at
// `path` and writes them when they were wrong; returns the header as it is
// now. Refuses a file without an internal header; writes nothing then.
Result<SnesHeader> fix_rom_checksum(const std::string& path);

}  // namespace mf
