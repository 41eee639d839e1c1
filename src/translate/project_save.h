#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/atomic_file.h"
#include "common/progress.h"
#include "common/result.h"
#include "rom/loader.h"
#include "rom/saver.h"
#include "translate/project.h"

namespace mf {

// How a working ROM is saved: where its script was found.
SaveOptions project_save_options(const LoadedRom& working);

// The script written into `image` as a project writes it: as write_script
// does, with the internal header's checksum brought up to date when there
// is one (so that the file a translator tests is the one a release patch
// makes), and with the rest of the script block behind the last string as
// `original_block` (the original ROM's script block) has it, so that the
// ROM depends only on the original and the script, never on what earlier
// saves left there: a release built from the original is then the working
// ROM byte for byte, and a save of nothing changed changes nothing. In a
// script of fewer than 512 strings a 0xFF there is written as 00, so that
// the script keeps its count.
Status write_project_script(std::vector<std::uint8_t>& image, std::span<const Entry> entries,
                            PointerTable& pointer_buffer, const SaveOptions& options,
                            std::span<const std::uint8_t> original_block,
                            const Progress& progress = {});

struct ProjectSaveReport {
    WriteReport rom;
    // Set when the ROM was saved but its project was not; the project in
    // memory is still right, and the next save writes it.
    std::optional<Error> project_unsaved;
};

// Save ROM in a project: the entries into the ROM at `rom_path` (as
// write_project_script writes them), then the project into
// `project_path`. Both new files are written in full beside
// the old ones before either replaces its old one, so that a refused
// entry, a full disk or a failed write leaves both as they were. The ROM
// is renamed first: should the project's rename then fail (or the program
// be killed between the two), the old project still holds every original,
// and opening the ROM marks the entries it holds translations of as
// translated again (reconcile_statuses); the other order would leave
// statuses that claim translations the ROM does not hold. On success
// `pointer_buffer` holds the table written.
Result<ProjectSaveReport> save_rom_and_project(
    const std::string& rom_path, std::span<const Entry> entries, PointerTable& pointer_buffer,
    const SaveOptions& options, const std::string& project_path, const Project& project,
    const Progress& progress = {});

// Save As Copy in a project: as save_rom_and_project, with the ROM read
// from `source_path` (the working ROM, which is not written) and the two
// new files `copy_path` and `project_path` (made, or replaced whole).
Result<ProjectSaveReport> save_rom_and_project_copy(
    const std::string& source_path, const std::string& copy_path, std::span<const Entry> entries,
    PointerTable& pointer_buffer, const SaveOptions& options, const std::string& project_path,
    const Project& project, const Progress& progress = {});

}  // namespace mf
