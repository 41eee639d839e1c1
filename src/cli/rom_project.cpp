/*
 * Finds the translation project a command works in, checks it against the loaded ROM and writes it
 * back. open_rom_project goes through find_project, which uses named_project when the user named a
 * project. Marking entries as translated happens in memory only, so a caller that wants to keep it
 * must save the project afterwards.
 */
#include "cli/rom_project.h"

#include "cli/messages.h"

namespace mf::cli {

// An empty result can only come from the search beside the ROM; a project named by the option must
// be readable, or the call fails.
Result<std::optional<ProjectFile>> find_project(const std::string& rom, const std::string& option) {
    if (option.empty()) {
        return project_for_rom(rom);
    }
    auto project = named_project(option);
    if (!project) {
        return project.error();
    }
    return std::optional<ProjectFile>(std::move(*project));
}

Result<ProjectFile> named_project(const std::string& path) {
    const std::string file = is_project_path(path) ? path : project_path_for(path);
    auto project = read_project(file);
    if (!project) {
        // When the path was a ROM, the missing file is one the user never typed, so the message
        // names the ROM and mentions the project file second.
        if (project.error().kind == ErrorKind::FileMissing && file != path) {
            return file_error(ErrorKind::FileMissing, path,
                              "has no translation project beside it (no " + in_quotes(file) +
                                  "); mftext project init starts one");
        }
        return project.error();
    }
    return ProjectFile{file, std::move(*project)};
}

Result<std::optional<ProjectFile>> open_rom_project(const std::string& rom,
                                                    const std::string& option,
                                                    const LoadedRom& loaded, std::ostream& err) {
    auto found = find_project(rom, option);
    // An error and "no project" both go back unchanged; the caller has to tell them apart.
    if (!found || !*found) {
        return found;
    }
    ProjectFile& file = **found;
    // The fit is checked before any warning or status change, so a project of another ROM is
    // refused untouched.
    if (auto fits = project_fits_rom(file.project, file.path, loaded, rom); !fits) {
        return fits.error();
    }
    if (const std::string warning = project_size_warning(file.project, loaded); !warning.empty()) {
        warn(err, rom, warning);
    }
    // This changes the project inside `found` through the reference, so the caller receives the
    // updated statuses.
    if (const std::size_t n = reconcile_statuses(file.project, loaded.entries)) {
        warn(err, file.path,
             std::to_string(n) +
                 (n == 1 ? " entry holds a translation" : " entries hold translations") +
                 " the project had as untranslated; " + (n == 1 ? "it counts" : "they count") +
                 " as translated now");
    }
    return found;
}

int save_project(const ProjectFile& file, const std::string& done, std::ostream& out,
                 std::ostream& err) {
    auto written = write_project(file.path, file.project);
    if (!written) {
        return fail(err, nothing_written(written.error()));
    }
    warn_other_names(err, file.path, *written);
    out << done << " in " << in_quotes(file.path) << '\n';
    return kExitOk;
}

}  // namespace mf::cli
