/*
 * Creates the two files of a new translation, a working ROM and the project file beside it, from
 * an original ROM already in memory. start_project makes its checks first, then fills the project
 * in memory and writes both files through AtomicFile. Neither is committed until both have been
 * written in full, so that little is left to fail between the two commits.
 */
#include "translate/project_start.h"

#include <unistd.h>

#include <filesystem>

#include "common/quoted.h"
#include "translate/project_file.h"
#include "translate/project_json.h"
#include "translate/starting_char_map.h"
#include "translate/timestamp.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Compares the files themselves and not the spelling of their paths, so a link to the original ROM
// counts as the original. A path that does not exist yet gives false, not an exception.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// The link itself is looked at, not its target: a dangling link counts as existing, and is not
// replaced unasked.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

Error exists_already(const std::string& path, const char* what) {
    return file_error(ErrorKind::FileExists, path,
                      std::string("exists already; replacing ") + what + " must be asked for");
}

}  // namespace

std::string path_from(const std::string& from_file, const std::string& target) {
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(from_file), ec).parent_path();
    const fs::path absolute = fs::absolute(fs::path(target), ec);
    if (ec) {
        return target;
    }
    // From `/w/de/a` to `/w/rom` this gives `../rom`. The result is empty when no relative path
    // exists, as between two different roots; the absolute path is then used.
    const fs::path relative = fs::relative(absolute, folder, ec);
    return ec || relative.empty() ? absolute.lexically_normal().string() : relative.string();
}

Result<StartedProject> start_project(const LoadedRom& original, const std::string& original_path,
                                     const std::string& working_path,
                                     const ProjectSettings& settings) {
    // The copy is made of the bytes as loaded, so they must all be there.
    if (original.original.size() != original.identity.file_size) {
        return file_error(ErrorKind::FileUnreadable, original_path,
                          "was not read whole, so no copy of it can be made");
    }
    if (!valid_language_code(settings.language)) {
        return make_error(ErrorKind::BadInput,
                          "the language " + mf::quoted(settings.language) +
                              " is not a language code such as \"de\" or \"pt_BR\"");
    }
    const std::string project_path = project_path_for(working_path);
    // The project's path is derived from the working ROM's, so it too could hit the original. This
    // is checked whatever `replace` says: that setting lets other files be replaced, never the
    // original.
    for (const std::string* path : {&working_path, &project_path}) {
        if (same_file(*path, original_path)) {
            return file_error(ErrorKind::BadInput, *path,
                              "is the original ROM " + mf::quoted(original_path) +
                                  ", which a project never writes; name a new file for the "
                                  "working ROM");
        }
    }
    if (!settings.replace) {
        if (exists(working_path)) {
            return exists_already(working_path, "a working ROM");
        }
        if (exists(project_path)) {
            return exists_already(project_path, "a project");
        }
    }
    StartedProject started;
    started.path = project_path;
    started.project = make_project(original, settings.language,
                                   settings.created.empty() ? po_timestamp_now() : settings.created,
                                   path_from(project_path, original_path));
    started.project.team = settings.team;
    if (settings.starting_char_map) {
        started.project.chars = starting_char_map(settings.language);
    }

    auto working = AtomicFile::create(working_path, false);
    if (!working) {
        return working.error();
    }
    if (auto written = working->write_all(original.original); !written) {
        return written.error();
    }
    // The text is made only now that the team and the character map are set; a change to
    // `started.project` below this line would not reach the file.
    const std::string text = project_json(started.project);
    auto project = AtomicFile::create(project_path, false);
    if (!project) {
        return project.error();
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto written = project->write_all(std::span(bytes, text.size())); !written) {
        return written.error();
    }
    // Asked before the commit, after which a file stands at the path either way.
    const bool working_existed = working->replaces_a_file();
    auto committed = working->commit();
    if (!committed) {
        return committed.error();
    }
    started.working = *committed;
    if (auto done = project->commit(); !done) {
        // A working ROM that replaced an older one stays, since removing it would not bring the
        // older one back.
        if (!working_existed) {
            ::unlink(working_path.c_str());
        }
        return done.error();
    }
    return started;
}

}  // namespace mf
