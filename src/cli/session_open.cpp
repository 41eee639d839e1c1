/*
 * Opens a ROM as a Session together with its translation project, and saves projects and sessions
 * for the commands. named_session turns a project path into its working ROM and then relies on
 * open_session, while named_project reads a project without loading the ROM. Saving reports what
 * was written on `out` and returns the exit status. A project whose translations are still only in
 * its ROM has them copied in before it is written.
 */
#include "cli/session_open.h"

#include "cli/messages.h"
#include "common/latin1.h"
#include "rom/rom_identity.h"

namespace mf::cli {

Result<Session> open_session(const std::string& rom, const std::string& project_option,
                             std::ostream& err) {
    auto session = Session::load(rom);
    if (!session) {
        return session.error();
    }
    // An empty text means there is nothing to report. The others are converted from Latin-1 to
    // UTF-8 before they are printed.
    for (const std::string& warning :
         {shift_status(session->identity()), pointer_warning(session->identity())}) {
        if (!warning.empty()) {
            warn(err, rom, latin1_to_utf8(warning));
        }
    }
    auto found = session->find_project(project_option);
    if (!found) {
        return found.error();
    }
    // Finding no project is no error here; the session is returned with the ROM alone.
    if (*found) {
        if (auto opened = session->open_project(**found); !opened) {
            return opened.error();
        }
        for (const std::string& note : session->notes()) {
            warn(err, **found, note);
        }
    }
    return session;
}

Result<ProjectFile> named_project(const std::string& path) {
    auto found = find_project_file(path, path);
    if (!found) {
        return found.error();
    }
    auto project = read_project(**found);
    if (!project) {
        return project.error();
    }
    return ProjectFile{**found, std::move(*project)};
}

Result<Session> named_session(const std::string& path, std::ostream& err) {
    std::string rom = path;
    if (is_project_path(path)) {
        auto working = working_rom_for(path);
        if (!working) {
            return working.error();
        }
        rom = *working;
    }
    // The path as the user gave it is passed on as the project option, so a named project file
    // takes part in the search and not just the ROM derived from it.
    auto session = open_session(rom, path, err);
    if (!session) {
        return session.error();
    }
    // open_session accepts a ROM without a project, so this function has to refuse it itself.
    if (!session->in_project()) {
        return file_error(ErrorKind::FileMissing, rom, "has no translation project");
    }
    return session;
}

namespace {

// A project of the first version kept its translations in the working ROM
// only: before it is written in the current version they are taken from
// there, as opening it with its ROM takes them, so that the file has them
// and reads again.
Status take_translations_from_rom(Project& project, const std::string& path) {
    auto rom = working_rom_for(path);
    if (!rom) {
        return rom.error();
    }
    auto session = Session::load(*rom);
    if (!session) {
        return session.error();
    }
    if (auto opened = session->open_project(path); !opened) {
        return opened.error();
    }
    const Project& taken = session->project();
    // The session read the project file a second time, so it may differ from the copy in memory.
    // The loop below pairs entries by index and needs lists of equal length.
    if (taken.entries.size() != project.entries.size()) {
        return file_error(ErrorKind::BadInput, path, "changed while it was read");
    }
    for (std::size_t i = 0; i < project.entries.size(); ++i) {
        ProjectEntry& e = project.entries[i];
        const ProjectEntry& t = taken.entries[i];
        e.translation = t.translation;
        e.portrait = t.portrait;
        e.colour = t.colour;
        e.status = t.status;
    }
    // Cleared only after every entry has been filled in; each failure above returns with the flag
    // still set.
    project.translations_in_rom = false;
    return Done{};
}

}  // namespace

int save_project(const ProjectFile& file, const std::string& done, std::ostream& out,
                 std::ostream& err) {
    // Works on a copy, so the caller's project stays as it was whether or not the save succeeds.
    Project project = file.project;
    if (project.translations_in_rom) {
        if (auto taken = take_translations_from_rom(project, file.path); !taken) {
            return fail(err, nothing_written(taken.error()));
        }
    }
    auto written = write_project(file.path, project);
    if (!written) {
        return fail(err, nothing_written(written.error()));
    }
    warn_other_names(err, file.path, *written);
    out << done << " in " << in_quotes(file.path) << '\n';
    return kExitOk;
}

int save_session(Session& session, const SaveSettings& settings, const std::string& done,
                 std::ostream& out, std::ostream& err) {
    auto saved = session.save(settings);
    if (!saved) {
        return fail(err, nothing_written(saved.error()));
    }
    warn_other_names(err, session.rom_path(), saved->rom);
    if (!done.empty()) {
        out << done << '\n';
    }
    out << "Wrote " << session.size() << (session.size() == 1 ? " entry" : " entries") << " into "
        << in_quotes(session.rom_path()) << '\n';
    // The ROM is already written at this point, which is why its line is printed first. The
    // command still fails, because the project did not follow.
    if (saved->project_unsaved) {
        return fail(err, *saved->project_unsaved);
    }
    if (session.in_project()) {
        out << "Wrote the project " << in_quotes(session.project_path()) << '\n';
    }
    return kExitOk;
}

}  // namespace mf::cli
