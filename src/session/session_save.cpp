// Saving a session: the ROM, and in a project the project beside it.

#include "common/number_text.h"
#include "common/quoted.h"
#include "rom/saver.h"
#include "rom/snes_header.h"
#include "session/session.h"
#include "translate/original_rom.h"
#include "translate/project_file.h"
#include "translate/project_json.h"
#include "translate/project_save.h"
#include "translate/project_start.h"

namespace mf {
namespace {

// The bytes are written but nothing at the path is replaced yet: the file goes back uncommitted,
// and the caller chooses when to commit it.
Result<AtomicFile> filled(const std::string& path, bool must_exist,
                          std::span<const std::uint8_t> bytes) {
    auto file = AtomicFile::create(path, must_exist);
    if (!file) {
        return file.error();
    }
    if (auto written = file->write_all(bytes); !written) {
        return written.error();
    }
    return file;
}

}  // namespace

Result<SnesHeader> Session::fix_checksum() {
    // Works on a copy of image_, so edits not yet saved stay out of the file, and image_ takes the
    // new bytes only once they are written.
    std::vector<std::uint8_t> image = image_;
    const auto before = find_snes_header(image);
    auto fixed = fix_snes_checksum(image);
    if (!fixed) {
        return in_file(fixed.error(), rom_path_);
    }
    // The header was read ahead of the fix, so it tells whether the checksum was already right. It
    // is used only here, after fix_snes_checksum has refused a ROM with no header.
    if (before->valid()) {
        return fixed;  // nothing to change
    }
    if (auto written = write_file_atomic(rom_path_, image, true); !written) {
        return written.error();
    }
    image_ = std::move(image);
    return fixed;
}

Result<SaveReport> Session::save(const SaveSettings& settings, const Progress& progress) {
    return save_to(rom_path_, project_path_, settings, progress);
}

Result<SaveReport> Session::save_as(const std::string& rom_path, const SaveSettings& settings,
                                    const Progress& progress) {
    const std::string project_path = project_ ? project_path_for(rom_path) : std::string();
    std::optional<std::string> recorded;
    if (project_) {
        // The project's record of its original is relative to its folder.
        recorded = project_->original_rom.file;
        // save_to writes project_ as it stands, so the record must be turned to the new folder
        // before the call. It is resolved against the old project_path_, which therefore changes
        // only after a successful save; a failed one puts the old record back.
        project_->original_rom.file =
            path_from(project_path, recorded_original_path(*project_, project_path_));
    }
    auto saved = save_to(rom_path, project_path, settings, progress);
    if (!saved) {
        if (recorded) {
            project_->original_rom.file = *recorded;
        }
        return saved;
    }
    rom_path_ = rom_path;
    project_path_ = project_path;
    return saved;
}

Result<SaveReport> Session::save_to(const std::string& rom_path, const std::string& project_path,
                                    const SaveSettings& settings, const Progress& progress) {
    const bool same_file = rom_path == rom_path_;
    if (const std::size_t n = unencodable_count()) {
        Error error =
            make_error(ErrorKind::EncodeFailed,
                       with_thousands(n) + (n == 1 ? " entry cannot" : " entries cannot") +
                           " be made into game bytes; nothing was written");
        for (const auto& u : unencodable_) {
            if (u) {
                error.details.push_back(*u);
            }
        }
        return error;
    }
    // The script is written into copies, so a refusal up to the ROM's commit leaves the session's
    // image and pointers as they were.
    std::vector<std::uint8_t> image = image_;
    PointerTable table = pointers_;
    if (project_) {
        if (auto written = write_project_script(image, entries_, table, {.shift = identity_.shift},
                                                project_->original_rom.script_block, progress);
            !written) {
            return in_file(written.error(), rom_path);
        }
    } else {
        const SaveOptions options{.shift = identity_.shift,
                                  .fix_checksum = settings.fix_checksum,
                                  .loaded = saved_entries_};
        if (auto written = write_script(image, entries_, table, options, progress); !written) {
            return in_file(written.error(), rom_path);
        }
    }
    // A save into the file loaded needs it there still; Save As makes its
    // file.
    auto rom = filled(rom_path, same_file, image);
    if (!rom) {
        return rom.error();
    }
    std::optional<AtomicFile> project_file;
    std::string text;
    // The project is written out in full before the ROM is committed, so a failure here, such as a
    // full disk, leaves both old files in place.
    if (project_) {
        text = project_json(*project_);
        // The span only points into text, which must stay unchanged until filled has written it.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        auto file = filled(project_path, false, std::span(bytes, text.size()));
        if (!file) {
            return file.error();
        }
        project_file.emplace(std::move(*file));
    }
    auto committed = rom->commit();
    if (!committed) {
        return committed.error();
    }
    SaveReport report{*committed, std::nullopt};
    // From here the new ROM is on disk, so the session takes it over even if the project's commit
    // then fails. That failure is only reported: save_as still moves to the new paths, and
    // saved_project_ keeps the older state.
    image_ = std::move(image);
    pointers_ = table;
    saved_entries_ = entries_;
    if (project_file) {
        if (auto done = project_file->commit(); !done) {
            Error error = done.error();
            error.message += "; the ROM " + quoted(rom_path) +
                             " was saved, and the project is written with the next save";
            report.project_unsaved = std::move(error);
        } else {
            saved_project_ = project_;
        }
    }
    return report;
}

}  // namespace mf
