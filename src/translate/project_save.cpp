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

namespace {

// The ROM read from `source_path` and written, with the project, as
// `rom_path` (the same file for a save, a new one for a copy).
Result<ProjectSaveReport> save_both(const std::string& source_path, const std::string& rom_path,
                                    std::span<const Entry> entries, PointerTable& pointer_buffer,
                                    const SaveOptions& options, const std::string& project_path,
                                    const Project& project, const Progress& progress) {
    auto image = read_whole_file(source_path);
    if (!image) {
        return image.error();
    }
    PointerTable table = pointer_buffer;
    if (auto written = write_project_script(*image, entries, table, options,
                                            project.original_rom.script_block, progress);
        !written) {
        return in_file(written.error(), rom_path);
    }
    auto rom = AtomicFile::create(rom_path, source_path == rom_path);
    if (!rom) {
        return rom.error();
    }
    if (auto written = rom->write_all(*image); !written) {
        return written.error();
    }
    const std::string text = project_json(project);
    auto file = AtomicFile::create(project_path, false);
    if (!file) {
        return file.error();
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto written = file->write_all(std::span(bytes, text.size())); !written) {
        return written.error();
    }
    auto saved = rom->commit();
    if (!saved) {
        return saved.error();
    }
    pointer_buffer = table;
    ProjectSaveReport report{*saved, std::nullopt};
    if (auto done = file->commit(); !done) {
        Error error = done.error();
        error.message += "; the ROM " + mf::quoted(rom_path) +
                         " was saved, and the project is written with the next save";
        report.project_unsaved = std::move(error);
    }
    return report;
}

}  // namespace

Result<ProjectSaveReport> save_rom_and_project(const std::string& rom_path,
                                               std::span<const Entry> entries,
                                               PointerTable& pointer_buffer,
                                               const SaveOptions& options,
                                               const std::string& project_path,
                                               const Project& project, const Progress& progress) {
    return save_both(rom_path, rom_path, entries, pointer_buffer, options, project_path, project,
                     progress);
}

Result<ProjectSaveReport> save_rom_and_project_copy(
    const std::string& source_path, const std::string& copy_path, std::span<const Entry> entries,
    PointerTable& pointer_buffer, const SaveOptions& options, const std::string& project_path,
    const Project& project, const Progress& progress) {
    return save_both(source_path, copy_path, entries, pointer_buffer, options, project_path,
                     project, progress);
}

}  // namespace mf
