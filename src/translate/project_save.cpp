#include "translate/project_save.h"

#include <algorithm>

#include "common/file_io.h"
#include "common/quoted.h"
#include "rom/rom_identity.h"
#include "rom/snes_header.h"
#include "translate/project_json.h"

namespace mf {

SaveOptions project_save_options(const LoadedRom& working) {
    return {.shift = working.identity.shift, .fix_checksum = working.snes_header.has_value()};
}

Status write_project_script(std::vector<std::uint8_t>& image, std::span<const Entry> entries,
                            PointerTable& pointer_buffer, const SaveOptions& options,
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
    const auto from =
        static_cast<std::ptrdiff_t>(script_block_offset(shift) + packed->block.size());
    std::fill(out.begin() + from, out.begin() + static_cast<std::ptrdiff_t>(script_end(shift)), 0);
    if (options.fix_checksum) {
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

Result<ProjectSaveReport> save_rom_and_project(const std::string& rom_path,
                                               std::span<const Entry> entries,
                                               PointerTable& pointer_buffer,
                                               const SaveOptions& options,
                                               const std::string& project_path,
                                               const Project& project, const Progress& progress) {
    auto image = read_whole_file(rom_path);
    if (!image) {
        return image.error();
    }
    PointerTable table = pointer_buffer;
    if (auto written = write_project_script(*image, entries, table, options, progress); !written) {
        return in_file(written.error(), rom_path);
    }
    auto rom = AtomicFile::create(rom_path, true);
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

}  // namespace mf
