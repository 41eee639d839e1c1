/*
 * Turns a project and a translation file into a patch with a text file of notes beside it.
 * build_release resets a copy of the project, imports the translation file into that copy, has
 * working_image write the resulting script into a copy of the original ROM, and hands the image to
 * write_release_patch. That last step also works alone on a working image the caller already has.
 * Each step returns its error at once, and the output files are opened only after the patch and
 * the notes text exist in memory.
 */
#include "translate/release_patch.h"

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "patch/crc32.h"
#include "rom/rom_identity.h"
#include "rom/saver.h"
#include "rom/snes_header.h"
#include "translate/project_json.h"
#include "translate/project_save.h"
#include "translate/project_script.h"
#include "translate/working_entry.h"

namespace mf {
namespace {

// Cuts after the last '/', so "out/hack.bps" gives "hack.bps"; a path without a slash comes back
// whole.
std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the file and writes all the bytes but does not commit. The caller has to call commit()
// on the returned file, which lets it prepare several files before finishing the first.
Result<AtomicFile> filled(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto file = AtomicFile::create(path, false);
    if (!file) {
        return file.error();
    }
    if (auto written = file->write_all(bytes); !written) {
        return written.error();
    }
    return file;
}

}  // namespace

std::string release_notes_path(const std::string& patch_path) {
    return patch_path + ".txt";
}

std::string release_notes(const Project& project, std::string_view patch_name, PatchFormat format,
                          std::size_t result_size, std::uint32_t result_crc) {
    const OriginalRom& rom = project.original_rom;
    return "Marrowfen translation (" + project.language + ")\n\n" +
           "Patch:    " + std::string(patch_name) + " (" + std::string(patch_format_name(format)) +
           ")\n" + "Apply to: the original ROM, " + with_thousands(rom.size) + " bytes (" +
           (has_copier_header(rom.size) ? "with" : "without") + " a copier header), CRC32 " +
           crc32_text(rom.crc32) + "\n" + "Result:   " + with_thousands(result_size) +
           " bytes, CRC32 " + crc32_text(result_crc) + "\n";
}

Result<ReleaseReport> write_release_patch(const Project& project,
                                          std::span<const std::uint8_t> original,
                                          std::vector<std::uint8_t> working,
                                          const std::string& out_path) {
    const auto format = patch_format_for_path(out_path);
    if (!format) {
        return file_error(ErrorKind::BadInput, out_path,
                          "names no patch format: end it in .ips or .bps");
    }
    ReleaseReport report;
    report.format = *format;
    // The checksum is mended before the patch and the CRC32 are made, so that both describe the
    // same final bytes. An image in which no header is found is patched as it stands.
    if (const auto header = find_snes_header(working); header && !header->valid()) {
        [[maybe_unused]] const auto fixed = fix_snes_checksum(working);
        report.checksum_fixed = true;
    }
    auto patch = make_patch(*format, original, working);
    if (!patch) {
        return in_file(patch.error(), out_path);
    }
    report.patch_size = patch->size();
    report.result_size = working.size();
    report.result_crc = crc32_of(working);
    report.notes_path = release_notes_path(out_path);
    const std::string notes =
        release_notes(project, name_of(out_path), *format, report.result_size, report.result_crc);
    // Both files are filled before either is committed, so a failure to write the notes returns
    // before the patch is committed.
    auto patch_file = filled(out_path, *patch);
    if (!patch_file) {
        return patch_file.error();
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(notes.data());
    auto notes_file = filled(report.notes_path, std::span(bytes, notes.size()));
    if (!notes_file) {
        return notes_file.error();
    }
    if (auto done = patch_file->commit(); !done) {
        return done.error();
    }
    // The patch is already committed at this point and is not taken back, so the message has to
    // say that only the notes are lacking.
    if (auto done = notes_file->commit(); !done) {
        Error error = done.error();
        error.message += "; the patch " + name_of(out_path) + " was written without them";
        return error;
    }
    return report;
}

Result<std::vector<std::uint8_t>> working_image(const Project& project, const LoadedRom& original) {
    WorkingScript script = working_script(project);
    // One refused entry is enough to stop here; the refusals go along as the error's details.
    if (!script.refused.empty()) {
        Error error = make_error(ErrorKind::EncodeFailed, "cannot be made into game bytes");
        error.details = std::move(script.refused);
        return error;
    }
    // Image and pointer table are copies, so the loaded ROM stays unchanged and build_release can
    // still use it as the source of the patch.
    std::vector<std::uint8_t> image = original.original;
    PointerTable table = original.pointer_buffer;
    if (auto written =
            write_project_script(image, script.entries, table, project_save_options(original),
                                 project.original_rom.script_block);
        !written) {
        return written.error();
    }
    return image;
}

Result<BuildReport> build_release(const Project& project, const LoadedRom& original,
                                  const ScriptFile& file, const ImportOptions& options,
                                  const std::string& out_path) {
    // Checked ahead of the import so that a wrong file name fails before any work is done;
    // write_release_patch derives the format again from the same path.
    if (!patch_format_for_path(out_path)) {
        return file_error(ErrorKind::BadInput, out_path,
                          "names no patch format: end it in .ips or .bps");
    }
    // What the file translates is what counts, not what the project's own
    // store holds.
    Project from_file = project;
    // Each entry is rebuilt from its original alone, so a translation the project already had
    // cannot slip into the release where the file has none.
    for (ProjectEntry& e : from_file.entries) {
        e = untranslated_entry(e.original);
    }
    auto imported = import_into_store(from_file, file, options);
    if (!imported) {
        return imported.error();
    }
    auto image = working_image(imported->project, original);
    if (!image) {
        return image.error();
    }
    // The notes take the language and the original ROM's size and CRC32 from the caller's project,
    // not from the import's result.
    auto release = write_release_patch(project, original.original, std::move(*image), out_path);
    if (!release) {
        return release.error();
    }
    return BuildReport{*release, std::move(*imported)};
}

}  // namespace mf
