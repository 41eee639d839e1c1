#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "patch/patch_file.h"
#include "rom/loader.h"
#include "translate/project.h"
#include "translate/script_entries.h"
#include "translate/script_import.h"
#include "translate/store_import.h"

namespace mf {

struct ReleaseReport {
    PatchFormat format = PatchFormat::Bps;
    std::size_t patch_size = 0;
    std::string notes_path;
    std::size_t result_size = 0;
    std::uint32_t result_crc = 0;
    bool checksum_fixed = false;  // the working ROM's checksum was out of date
};

// Where the notes of a patch go: beside it, its name followed by ".txt"
// ("hack.bps.txt"), so that no file of the release is written over.
std::string release_notes_path(const std::string& patch_path);

// The notes published with a patch: the language, the patch, the original
// it applies to by size, copier header and CRC32, and the patched result's
// size and CRC32. The same project and bytes give the same text.
std::string release_notes(const Project& project, std::string_view patch_name, PatchFormat format,
                          std::size_t result_size, std::uint32_t result_crc);

// Export Patch in a project: the patch from `original` (the project's
// original ROM, as load_original_rom verified it) to `working` with its internal checksum brought
// up to date, in the format `out_path`'s extension names, and its notes
// beside it. The patch is written first; should its notes then fail, the
// error says so.
Result<ReleaseReport> write_release_patch(const Project& project,
                                          std::span<const std::uint8_t> original,
                                          std::vector<std::uint8_t> working,
                                          const std::string& out_path);

struct BuildReport {
    ReleaseReport release;
    StoreImport imported;  // what the translation file brought
};

// The working ROM of a project's store: the original ROM's image with the
// store's script written in as a project save writes it. Refuses a
// translation that cannot be made into game bytes.
Result<std::vector<std::uint8_t>> working_image(const Project& project, const LoadedRom& original);

// From a translation file to a release: the file's translations go into
// the project's store as an import takes them (the project's own
// translations do not count), the store's script into a copy of the
// original, and the patch from the original to that copy is written with
// its notes. Reads nothing but its arguments and writes nothing but the
// patch and its notes, so that the same inputs give the same bytes, and
// builds of several languages can run side by side.
Result<BuildReport> build_release(const Project& project, const LoadedRom& original,
                                  const ScriptFile& file, const ImportOptions& options,
                                  const std::string& out_path);

}  // namespace mf
